// Catalogue maps, merge, comparisons and tool helpers.
#include <gtest/gtest.h>

#include <fstream>

#include "content/VersionInfos.h"
#include "engine/storage/Application.h"
#include "net/EncryptUtil.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;
using S = ABInPackageState;

namespace {

// Builds a record with an empty MD5 text. The default size of 10 matters, because the tests use
// size 0 to mean a withdrawn bundle.
ABRecordPtr R(const std::string& path, const std::string& hash, int64_t size = 10, S flags = S::None,
              std::vector<std::string> kinds = {"Default"}) {
  return std::make_shared<ABRecord>(path, hash, "", std::move(kinds), size, flags);
}

// Adds without force, so of two records with the same path the first would stay. The result is
// left dirty. Tests that hand a catalogue to a comparison or a merge as the server side call
// ToJson() on it first, which brings ABRecords() in line with the map.
std::unique_ptr<VersionInfos> Catalogue(std::vector<ABRecordPtr> records, const std::string& version = "1.0.0") {
  auto v = std::make_unique<VersionInfos>(version, "android");
  for (auto& r : records) v->AddABRecord(r, false, false);
  return v;
}

// Reduces a list to its paths in list order, so one vector comparison checks membership, order and
// the absence of duplicates together.
std::vector<std::string> Paths(const VersionInfos::RecordList& list) {
  std::vector<std::string> out;
  for (const auto& r : list) out.push_back(r->ABPath());
  return out;
}

// One fixture under four aliases: TEST_F takes the suite name from the alias, so the groups are
// reported separately while sharing the same set-up.
class Catalogue_ : public testsupport::EngineTest {};
using CatalogueMaps = Catalogue_;
using CatalogueMerge = Catalogue_;
using CatalogueCompare = Catalogue_;
using CatalogueTools = Catalogue_;

// Follows the order of the path map through adding, replacing and deleting. Places freed by
// deletion are filled again, the last freed first, and only then does the map grow at its end. The
// order matters because ToJson() writes the records in it.
TEST_F(CatalogueMaps, AddReplaceDeleteKeepTheWrittenOrder) {
  auto v = Catalogue({R("a", "1"), R("b", "1"), R("c", "1"), R("d", "1")});
  EXPECT_TRUE(v->Dirty());

  // The log is emptied before each step that counts lines, so that the count covers that step
  // alone. A refused duplicate is reported at Log level, not as an error.
  log_->Clear();
  v->AddABRecord(R("b", "2"), false, false);  // no force: kept as it was
  EXPECT_EQ(v->FindRecord("b")->Hash(), "1");
  EXPECT_EQ(log_->Count(engine::LogType::Log, "存在相同路径的AB包！"), 1);

  // The replacement also changes the kind from Default to Static. The kind lists must therefore
  // follow: b has to leave the Default list as well as enter the Static one.
  auto replacement = R("b", "2", 10, S::None, {"Static"});
  v->AddABRecord(replacement, true, false);  // forced: same place, the caller's object itself
  EXPECT_EQ(v->FindRecord("b"), replacement);
  EXPECT_EQ(Paths(*v->KindRecords("Static")), (std::vector<std::string>{"b"}));
  EXPECT_EQ(Paths(*v->KindRecords("Default")), (std::vector<std::string>{"a", "c", "d"}));

  // Places are a=0, b=1, c=2, d=3. Deleting a and then c frees 0 and then 2, so e goes to 2, f to
  // 0 and g to the new place 4, which reads f, b, e, d, g.
  v->DeleteABRecord("a");
  v->DeleteABRecord("c");
  v->DeleteABRecord("zz");  // absent: nothing
  v->AddABRecord(R("e", "1"), false, false);  // takes the place of c (deleted last)
  v->AddABRecord(R("f", "1"), false, false);  // then the place of a
  v->AddABRecord(R("g", "1"), false, false);  // then last
  EXPECT_EQ(Paths(v->PathMapRecords()), (std::vector<std::string>{"f", "b", "e", "d", "g"}));

  // Writing copies the map order into the record array and clears the dirty mark, so ABRecords()
  // must now give the same list as PathMapRecords().
  v->ToJson();
  EXPECT_FALSE(v->Dirty());
  EXPECT_EQ(Paths(v->ABRecords()), (std::vector<std::string>{"f", "b", "e", "d", "g"}));

  log_->Clear();
  v->AddABRecord(nullptr, false, false);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "ABRecord 为空!"), 1);

  // The third argument stores the record as the main one, outside the path map. It cannot be found
  // by path and leaves the dirty mark as it was.
  auto main = R("AssetBundles", "m");
  v->AddABRecord(main, false, true);
  EXPECT_EQ(v->MainAssetBundle(), main);
  EXPECT_FALSE(v->Dirty());
  EXPECT_FALSE(v->FindRecord("AssetBundles"));
}

// Checks replacement on a parsed catalogue, where the records come from the file's array and not
// from AddABRecord().
TEST_F(CatalogueMaps, ForcedReplacementKeepsItsPlaceInTheFile) {
  auto v = VersionInfos::AnalysisVersionInfos(
      R"({"m_ABRecords":[{"m_ABPath":"a"},{"m_ABPath":"b"},{"m_ABPath":"c"}]})", true);
  ASSERT_TRUE(v);
  // The text written next has to reflect this call: an array left as parsed would still give b an
  // empty hash.
  v->AddABRecord(R("b", "new"), true, false);
  auto back = VersionInfos::AnalysisVersionInfos(v->ToJson(), true);
  ASSERT_TRUE(back);
  EXPECT_EQ(Paths(back->ABRecords()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(back->ABRecords()[1]->Hash(), "new");
}

// Checks the flags a merge leaves on each record. As numbers the flags are None 1, InPackage 2,
// Change 4, Add 8 and Delete 16, and a server record of size 0 counts as withdrawn.
TEST_F(CatalogueMerge, FlagsFollowTheDecisionTable) {
  // The first three paths also exist on the server. The last does not, and it must come through
  // the merge with its place and flags unchanged.
  auto local = Catalogue({R("known-inpkg", "1", 10, S::InPackage), R("known-plain", "1", 10, S::None),
                          R("known-withdrawn", "1", 10, S::InPackage), R("local-only", "1", 10, S::InPackage)},
                         "1.0.0");
  // For known paths the expected value joins the local flags with the outcome: known-inpkg is 2 |
  // 4 = 6, known-plain is 1 | 4 = 5, known-withdrawn is 2 | 16 = 18.
  struct Case {
    const char* path;
    int64_t size;
    int32_t flags;
  } cases[] = {
      {"known-inpkg", 10, 2 | 4},      // known, positive size: local flags or Change (same hash or not)
      {"known-plain", 10, 1 | 4},
      {"known-withdrawn", 0, 2 | 16},  // known, withdrawn: local flags or Delete
      {"new-withdrawn", 0, 16},        // unknown, withdrawn: exactly Delete
      {"new", 5, 8},                   // unknown: exactly Add
  };
  // Each server record carries InPackage itself, so a leak of the server's own flag would show:
  // "new" must end as exactly 8, not 8 | 2 = 10.
  VersionInfos::RecordList serverRecords;
  for (const auto& c : cases) serverRecords.push_back(R(c.path, "2", c.size, S::InPackage));
  auto serverText = Catalogue(serverRecords, "1.2.0");
  serverText->AddABRecord(R("AssetBundles", "main2"), false, true);
  serverText->ToJson();  // the server's array is its map order

  local->UpdateVersionInfos(serverText.get());
  EXPECT_EQ(local->Version(), "1.2.0");
  EXPECT_EQ(local->MainAssetBundle()->Hash(), "main2");
  for (const auto& c : cases) {
    auto r = local->FindRecord(c.path);
    ASSERT_TRUE(r) << c.path;
    EXPECT_EQ(static_cast<int32_t>(r->InPackage()), c.flags) << c.path;
    // Since the objects are shared, the flags set by the merge are visible through the server
    // catalogue too. After a merge its records no longer hold the flags they arrived with.
    EXPECT_EQ(r, serverText->FindRecord(c.path)) << "the server record itself joins the local catalogue";
  }
  // Known paths keep their local places although their objects were exchanged. Unknown ones follow
  // in server order, so new-withdrawn comes before new.
  EXPECT_EQ(local->FindRecord("local-only")->InPackage(), S::InPackage);
  EXPECT_EQ(Paths(local->PathMapRecords()),
            (std::vector<std::string>{"known-inpkg", "known-plain", "known-withdrawn", "local-only", "new-withdrawn", "new"}));

  log_->Clear();
  local->UpdateVersionInfos(nullptr);
  EXPECT_TRUE(log_->Contains("服务器版本信息为空！"));

  // A server catalogue without a main record still replaces it (blank), without a refusal.
  VersionInfos blank;
  log_->Clear();
  local->UpdateVersionInfos(&blank);
  EXPECT_EQ(local->MainAssetBundle()->ABPath(), "");
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
}

// Compares one pair of catalogues with HotCompare() and Compare(), so that the differences between
// the two results show which rules belong to the hot comparison alone.
TEST_F(CatalogueCompare, HotCompareDecisionTable) {
  // Starts from the current settings and changes just the platform, so the other values of the
  // fixture stay in force.
  engine::Application::Settings s = engine::Application::Current();
  s.platform = engine::RuntimePlatform::LinuxPlayer;  // no 32-bit script skipping in this table
  engine::Application::Configure(s);
  // Puts one downloaded bundle on disk and leaves gone.gamepak.bytes out. The file holds a single
  // byte although its record says 10, so passing the comparison depends on its existence, not on
  // its content.
  std::filesystem::create_directories(persistent_ / "AssetBundles" / "dl");
  std::ofstream(persistent_ / "AssetBundles" / "dl" / "present.gamepak.bytes") << "x";

  // The hash is equal on both sides for same, withdrawn, same-inpkg and the two dl records, so
  // another rule must decide those. The record "static" has no kind but Static and is passed over
  // despite its new hash, while static2 is compared because it also has Default.
  auto local = Catalogue({R("same", "1"), R("changed", "1"), R("withdrawn", "1"), R("same-inpkg", "1", 10, S::InPackage),
                          R("dl/present.gamepak.bytes", "1"), R("dl/gone.gamepak.bytes", "1"),
                          R("static", "1", 10, S::None, {"Static"}), R("static2", "1", 10, S::None, {"Static", "Default"})});
  // "same": local lacks InPackage and the persistent file is absent: a download that went missing.
  auto server = Catalogue({R("same", "1"), R("changed", "2"), R("withdrawn", "1", 0), R("same-inpkg", "1"),
                           R("dl/present.gamepak.bytes", "1"), R("dl/gone.gamepak.bytes", "1"), R("added", "1"),
                           R("static", "2", 10, S::None, {"Static"}), R("static2", "2", 10, S::None, {"Static", "Default"})});
  server->ToJson();

  auto hot = local->HotCompare(server.get());
  ASSERT_TRUE(hot);
  // The result follows the server's array. "withdrawn" is listed for its size of 0 although the
  // hash matches, and same-inpkg is left out because the local record is marked as shipped in the
  // package.
  EXPECT_EQ(Paths(*hot), (std::vector<std::string>{"same", "changed", "withdrawn", "dl/gone.gamepak.bytes", "added",
                                                   "static2"}));
  // The plain comparison has no missing-file rule.
  auto plain = local->Compare(server.get());
  ASSERT_TRUE(plain);
  // The two entries that were listed only because their file is absent, "same" and
  // dl/gone.gamepak.bytes, drop out here, which takes the list from six to four.
  EXPECT_EQ(Paths(*plain), (std::vector<std::string>{"changed", "withdrawn", "added", "static2"}));
  // The records handed out are the server's own.
  EXPECT_EQ((*plain)[0], server->FindRecord("changed"));

  // With a kinds list only records of a listed kind are compared; "Static" then counts like any kind.
  VersionInfos::KindList kinds{"Static"};
  EXPECT_EQ(Paths(*local->HotCompare(server.get(), &kinds)), (std::vector<std::string>{"static", "static2"}));
  // An empty kinds list differs from passing none at all: it selects no record, whereas leaving it
  // out compares all but the records that are purely Static.
  VersionInfos::KindList none;
  EXPECT_TRUE(local->HotCompare(server.get(), &none)->empty());

  // Without a server catalogue the result is null, which callers can tell from an empty list
  // meaning "nothing to fetch". Each of the two calls logs one line.
  log_->Clear();
  EXPECT_FALSE(local->HotCompare(nullptr));
  EXPECT_FALSE(local->Compare(nullptr));
  EXPECT_EQ(log_->Count(engine::LogType::Log, "服务器版本信息为空！"), 2);
}

// The local catalogue is empty, so each server record is new and only the script rule can remove
// one. It looks at the start of the path: lua/ and lua.gamepak.bytes are skipped, while
// res/lua.gamepak.bytes stays.
TEST_F(CatalogueCompare, SixtyFourBitAndroidNeverFetchesThirtyTwoBitScripts) {
  // The test relies on the fixture starting as 64-bit Android. These checks stop it at once if
  // that changes, before the lists below fail for a less obvious reason.
  ASSERT_EQ(engine::Application::platform(), engine::RuntimePlatform::Android);
  ASSERT_TRUE(engine::Application::is64Bit());
  auto local = Catalogue({});
  auto server = Catalogue({R("lua/a.gamepak.bytes", "1"), R("lua.gamepak.bytes", "1"), R("lua64.gamepak.bytes", "1"),
                           R("res/lua.gamepak.bytes", "1")});
  server->ToJson();
  EXPECT_EQ(Paths(*local->HotCompare(server.get())), (std::vector<std::string>{"lua64.gamepak.bytes", "res/lua.gamepak.bytes"}));
  EXPECT_EQ(local->Compare(server.get())->size(), 4u);

  // With the 64-bit setting off, the same pair yields all four records, which ties the skipping to
  // that setting.
  engine::Application::Settings s = engine::Application::Current();
  s.is64Bit = false;
  engine::Application::Configure(s);
  EXPECT_EQ(local->HotCompare(server.get())->size(), 4u);
}

// The server record has no InPackage flag, so it is the local flag that excuses the absent file.
// The check on the disk comes first because a present file would make the empty result prove
// nothing.
TEST_F(CatalogueCompare, InPackageRecordIsNotRefetchedWhenNoDownloadedCopyExists) {
  auto local = Catalogue({R("a.gamepak.bytes", "1", 10, S::InPackage)});
  auto server = Catalogue({R("a.gamepak.bytes", "1", 10)});
  server->ToJson();
  EXPECT_FALSE(std::filesystem::exists(persistent_ / "AssetBundles" / "a.gamepak.bytes"));
  EXPECT_TRUE(local->HotCompare(server.get())->empty());
}

// Covers two questions asked of a pair of catalogues: which paths are new, and which downloaded
// bundles a newly installed package makes useless.
TEST_F(CatalogueCompare, AddedAndObsoleteAssets) {
  auto local = Catalogue({R("a", "1"), R("b", "1")});
  auto server = Catalogue({R("a", "2"), R("c", "1"), R("d", "1", 0)});
  server->ToJson();
  // Only the path counts here. "a" is left out in spite of its changed hash, and "d" is listed in
  // spite of its size of 0.
  EXPECT_EQ(Paths(*local->GetAddAssets(server.get())), (std::vector<std::string>{"c", "d"}));
  EXPECT_FALSE(local->GetAddAssets(nullptr));

  // Persistent catalogue against the packaged one of a new installation.
  auto persistent = Catalogue({R("gone", "1"), R("now-in-package", "1"), R("changed", "1"), R("same", "1")});
  persistent->ToJson();
  auto packaged = Catalogue({R("now-in-package", "1", 10, S::InPackage), R("changed", "2"), R("same", "1")});
  auto obsolete = VersionInfos::ObsoleteAssetCompare(persistent.get(), packaged.get());
  ASSERT_TRUE(obsolete);
  EXPECT_EQ(Paths(*obsolete), (std::vector<std::string>{"gone", "now-in-package", "changed"}));

  log_->Clear();
  EXPECT_FALSE(VersionInfos::ObsoleteAssetCompare(nullptr, packaged.get()));
  EXPECT_TRUE(log_->Contains("服务器版本信息为空！"));
  // Without the packaged catalogue nothing is judged obsolete (nothing gets deleted on a guess).
  EXPECT_FALSE(VersionInfos::ObsoleteAssetCompare(persistent.get(), nullptr));
}

// The resolver maps a bundle name to a file path, and an empty path means that the bundle is
// missing.
TEST_F(CatalogueTools, MissingAssetsByKind) {
  auto v = Catalogue({R("a", "1", 10, S::None, {"Launcher"}), R("b", "1", 10, S::None, {"Launcher", "fr"}),
                      R("c", "1", 10, S::None, {"fr"})});
  // The inner lambda captures the name by value, because it is called after the outer one has
  // returned.
  auto resolveOnly = [](std::string present) {
    return [present](const std::string& name) { return name == present ? "/x/" + name : std::string(); };
  };
  EXPECT_EQ(Paths(*v->GetMissingAssetsByKind("Launcher", resolveOnly("a"))), (std::vector<std::string>{"b"}));
  // When nothing is missing the result is null and not an empty list, so a caller must test the
  // pointer before reading it. An unknown kind also gives null, but with an error logged.
  EXPECT_FALSE(v->GetMissingAssetsByKind("fr", [](const std::string& n) { return "/x/" + n; }));  // none missing
  log_->Clear();
  EXPECT_FALSE(v->GetMissingAssetsByKind("de", resolveOnly("a")));
  EXPECT_EQ(log_->Count(engine::LogType::Error), 1);
  // The answer follows the catalogue and not the order of the kinds asked for: taking "fr" first
  // would have given c before a.
  EXPECT_EQ(Paths(*v->GetMissingAssetsByKinds({"fr", "Launcher"}, resolveOnly("b"))), (std::vector<std::string>{"a", "c"}));
  log_->Clear();
  EXPECT_FALSE(v->GetMissingAssetsByKinds({}, resolveOnly("a")));
  EXPECT_TRUE(log_->Contains("资源种类为空！"));
}

// Checks a folder of built bundles against the catalogue, including the main record. The last
// argument of VerifyBaseVersionAB() decides whether file digests are compared as well.
TEST_F(CatalogueTools, VerifyBaseVersionBundles) {
  auto dir = temp_->path() / "base" / "AssetBundles";
  std::filesystem::create_directories(dir / "res");
  std::ofstream(dir / "res" / "a.gamepak.bytes") << "bundle-a";
  std::ofstream(dir / "AssetBundles") << "manifest";
  // The digests are taken from the same texts as were written to the files, so the first check
  // with digests must pass.
  auto md5a = EncryptUtil::CalculateMD5OfText("bundle-a");
  auto md5m = EncryptUtil::CalculateMD5OfText("manifest");
  VersionInfos v;
  v.AddABRecord(std::make_shared<ABRecord>("res/a.gamepak.bytes", "h", md5a, std::vector<std::string>{}, 8), false, false);
  v.AddABRecord(std::make_shared<ABRecord>("AssetBundles", "h", md5m, std::vector<std::string>{}, 8), false, true);
  EXPECT_TRUE(v.VerifyBaseVersionAB("1.0.0", dir.string(), true));

  // "tampered" has 8 bytes, just like "bundle-a", so the size cannot give the change away. Only
  // the call that compares digests fails.
  std::ofstream(dir / "res" / "a.gamepak.bytes") << "tampered";
  EXPECT_TRUE(v.VerifyBaseVersionAB("1.0.0", dir.string(), false));
  EXPECT_FALSE(v.VerifyBaseVersionAB("1.0.0", dir.string(), true));
  // Even without digests the main bundle's file has to exist.
  std::filesystem::remove(dir / "AssetBundles");
  EXPECT_FALSE(v.VerifyBaseVersionAB("1.0.0", dir.string(), false));

  // An empty folder name and a folder that does not exist are both refused, each with its own log
  // line.
  log_->Clear();
  EXPECT_FALSE(v.VerifyBaseVersionAB("1.0.0", "", false));
  EXPECT_TRUE(log_->Contains("AB包路径为空"));
  auto none = (temp_->path() / "nothing").string();
  EXPECT_FALSE(v.VerifyBaseVersionAB("1.0.0", none, false));
  EXPECT_TRUE(log_->Contains("基础版本AB包目录 " + none + " 不存在，本次打包将会构建完整包！"));
}

}  // namespace
