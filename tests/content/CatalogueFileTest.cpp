// Catalogue file format: golden text, reading, failures, path refusal, writing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/VersionInfos.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

// The MD5 text is derived from the hash, "h1" giving "md5-h1", so expected texts can be written by
// hand. It is a label and not a real digest.
ABRecordPtr R(const std::string& path, const std::string& hash, int64_t size,
              ABInPackageState flags = ABInPackageState::None, std::vector<std::string> kinds = {"Default"}) {
  return std::make_shared<ABRecord>(path, hash, "md5-" + hash, std::move(kinds), size, flags);
}

// Binary mode keeps the bytes as they are on disk, which an exact comparison with the golden text
// needs. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Creates the parent folder first, since an output stream does not. The temporary stream closes at
// the end of the statement, so the text is on disk before a reader opens it.
void WriteAll(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> Paths(const VersionInfos::RecordList& list) {
  std::vector<std::string> out;
  for (const auto& r : list) out.push_back(r->ABPath());
  return out;
}

// The exact text expected from ToJson(): no white space, keys in this order, flags as numbers (1
// for None, 2 for InPackage). The adjacent literals join into a single line. Changing a key, its
// place or a number's form breaks the comparisons below.
const char* const kGolden =
    R"({"m_Version":"2.3.4","m_Platform":"android","m_ABRecords":[)"
    R"({"m_ABPath":"lua.gamepak.bytes","m_Hash":"h1","m_MD5":"md5-h1","m_AssetKinds":["Launcher","Lua32"],"m_BundleSize":120,"m_InPackage":2},)"
    R"({"m_ABPath":"res/ui.gamepak.bytes","m_Hash":"h2","m_MD5":"md5-h2","m_AssetKinds":[],"m_BundleSize":0,"m_InPackage":1}],)"
    R"("m_MainAssetBundle":{"m_ABPath":"AssetBundles","m_Hash":"hm","m_MD5":"md5-hm","m_AssetKinds":["Default"],"m_BundleSize":77,"m_InPackage":2}})";

class CatalogueFile : public testsupport::EngineTest {};

// Takes one catalogue through memory, text, file and back, and compares with the golden text at
// each stage.
TEST_F(CatalogueFile, WritesGoldenTextAndReadsItBackEqual) {
  VersionInfos v("2.3.4", "android");
  v.AddABRecord(R("lua.gamepak.bytes", "h1", 120, ABInPackageState::InPackage, {"Launcher", "Lua32"}), false, false);
  v.AddABRecord(R("res/ui.gamepak.bytes", "h2", 0, ABInPackageState::None, {}), false, false);
  v.AddABRecord(R("AssetBundles", "hm", 77, ABInPackageState::InPackage), false, true);
  EXPECT_EQ(v.ToJson(), kGolden);

  // The name has to be this one, because GetVersionInfosFromPersistentData() takes no path and
  // looks for it in the persistent folder.
  auto file = persistent_ / "VersionInfos.vis";
  ASSERT_TRUE(v.OutputVersionInfos(file.string()));
  EXPECT_EQ(ReadAll(file), kGolden);
  // Writing goes through a neighbouring .tmp file, which must be gone after a successful write.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

  auto back = VersionInfos::GetVersionInfosFromPersistentData(true);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Version(), "2.3.4");
  EXPECT_EQ(back->Platform(), "android");
  ASSERT_EQ(back->ABRecords().size(), 2u);
  const ABRecord& first = *back->ABRecords()[0];
  EXPECT_EQ(first.ABPath(), "lua.gamepak.bytes");
  EXPECT_EQ(first.Hash(), "h1");
  EXPECT_EQ(first.MD5(), "md5-h1");
  EXPECT_EQ(first.AssetKinds(), (std::vector<std::string>{"Launcher", "Lua32"}));
  EXPECT_EQ(first.BundleSize(), 120);
  EXPECT_EQ(first.InPackage(), ABInPackageState::InPackage);
  EXPECT_EQ(back->MainAssetBundle()->ABPath(), "AssetBundles");
  // Comparing the whole text again also covers what is not checked field by field above, such as
  // the second record and the main record's values.
  EXPECT_EQ(back->ToJson(), kGolden);
  // Kind map: records without kinds are listed under the empty kind; the main record is not mapped.
  ASSERT_TRUE(back->KindRecords(""));
  EXPECT_EQ(Paths(*back->KindRecords("")), (std::vector<std::string>{"res/ui.gamepak.bytes"}));
  EXPECT_EQ(Paths(*back->KindRecords("Lua32")), (std::vector<std::string>{"lua.gamepak.bytes"}));
  EXPECT_FALSE(back->FindRecord("AssetBundles"));
}

// A catalogue that was never filled still writes a main record object with blank fields, not null,
// and starts at version 1.0.0.
TEST_F(CatalogueFile, FreshCatalogueWritesEveryKey) {
  VersionInfos v;
  EXPECT_EQ(v.ToJson(),
            R"({"m_Version":"1.0.0","m_Platform":"","m_ABRecords":[],"m_MainAssetBundle":{"m_ABPath":"","m_Hash":"",)"
            R"("m_MD5":"","m_AssetKinds":[],"m_BundleSize":0,"m_InPackage":1}})");
}

// The array has two entries, but null is dropped without failing the read, so one record remains.
// The main record exists even though its key is absent.
TEST_F(CatalogueFile, MissingKeysReadAsDefaults) {
  auto v = VersionInfos::AnalysisVersionInfos(R"({"m_ABRecords":[{"m_ABPath":"a.gamepak.bytes"},null]})", true);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Version(), "1.0.0");
  ASSERT_EQ(v->ABRecords().size(), 1u);
  const ABRecord& r = *v->ABRecords()[0];
  EXPECT_EQ(r.Hash(), "");
  EXPECT_TRUE(r.AssetKinds().empty());
  EXPECT_EQ(r.BundleSize(), 0);
  EXPECT_EQ(r.InPackage(), ABInPackageState::None);
  EXPECT_TRUE(v->MainAssetBundle());
}

// A wrong type anywhere in a known key rejects the whole text, not just the record concerned. A
// number in quotes is not converted, and 4294967296, which is 2 to the power of 32, does not fit
// the 32-bit flags.
TEST_F(CatalogueFile, BadTextsReadAsAbsentWithTheirLogLine) {
  struct Case {
    std::string text;
    const char* line;
  } cases[] = {
      {"", "Json为空!"},
      {"{\"m_Version\":\"1.0\",\"m_ABRecords\":[{\"m_ABPath\":\"a\"", "转换失败!"},  // truncated
      {"not json", "转换失败!"},
      {"[1,2]", "转换失败!"},
      {R"({"m_Version":3})", "转换失败!"},
      {R"({"m_ABRecords":{}})", "转换失败!"},
      {R"({"m_ABRecords":[7]})", "转换失败!"},
      {R"({"m_ABRecords":[{"m_BundleSize":"12"}]})", "转换失败!"},
      {R"({"m_ABRecords":[{"m_AssetKinds":[1]}]})", "转换失败!"},
      {R"({"m_ABRecords":[{"m_InPackage":4294967296}]})", "转换失败!"},
      {R"({"m_MainAssetBundle":"x"})", "转换失败!"},
  };
  // Exactly one line per text is expected, so a failure must be neither silent nor reported twice.
  for (const auto& c : cases) {
    log_->Clear();
    EXPECT_FALSE(VersionInfos::AnalysisVersionInfos(c.text, true)) << c.text;
    EXPECT_EQ(log_->Count(engine::LogType::Error, c.line), 1) << c.text << "\n" << log_->Dump();
  }
}

// The readers differ in what a missing file means. The persistent copies may be absent, so that is
// silent, while a path given by the caller or the packaged copy is expected to exist and its
// absence is logged.
TEST_F(CatalogueFile, FileReadersReportMissingAndCorruptFiles) {
  // Persistent copies that do not exist read as absent without a log line.
  EXPECT_FALSE(VersionInfos::GetVersionInfosFromPersistentData(true));
  EXPECT_FALSE(VersionInfos::GetHotfixVersionInfosFromPersistentData(true));
  EXPECT_EQ(log_->Lines().size(), 0u) << log_->Dump();

  auto missing = (persistent_ / "nope.vis").string();
  EXPECT_FALSE(VersionInfos::GetVersionInfos(missing, true));
  EXPECT_TRUE(log_->Contains(missing + " 文件不存在！"));

  // Half of the golden text is certain to be cut inside the JSON. Two messages are expected: that
  // the conversion failed, and which file it was.
  std::string golden = kGolden;
  WriteAll(persistent_ / "HotfixVersionInfos.vis", golden.substr(0, golden.size() / 2));
  log_->Clear();
  EXPECT_FALSE(VersionInfos::GetHotfixVersionInfosFromPersistentData(true));
  EXPECT_TRUE(log_->Contains("转换失败!"));
  EXPECT_TRUE(log_->Contains("解析VersionInfos失败 " + (persistent_ / "HotfixVersionInfos.vis").string()));

  log_->Clear();
  EXPECT_FALSE(VersionInfos::GetVersionInfosFromStreamingAssets(true));
  EXPECT_TRUE(log_->Contains("加载VersionInfos失败 ")) << log_->Dump();

  // The same reader succeeds once the file exists. The count is 2 because the main record is not
  // part of the path map.
  WriteAll(package_ / "VersionInfos.vis", kGolden);
  auto packaged = VersionInfos::GetVersionInfosFromStreamingAssets(true);
  ASSERT_TRUE(packaged);
  EXPECT_EQ(packaged->PathMapCount(), 2u);

  WriteAll(package_ / "VersionInfos.vis", "{");
  log_->Clear();
  EXPECT_FALSE(VersionInfos::GetVersionInfosFromStreamingAssets(true));
  EXPECT_TRUE(log_->Contains("解析VersionInfos失败 " + (package_ / "VersionInfos.vis").string()));
}

// Shows that index and array may differ in a parsed catalogue: a lookup finds the first record
// while the array still holds both.
TEST_F(CatalogueFile, DuplicatePathsIndexFirstAndWriteUnchangedArray) {
  std::string text =
      R"({"m_Version":"1","m_Platform":"","m_ABRecords":[)"
      R"({"m_ABPath":"a.gamepak.bytes","m_Hash":"first","m_MD5":"","m_AssetKinds":[],"m_BundleSize":1,"m_InPackage":1},)"
      R"({"m_ABPath":"a.gamepak.bytes","m_Hash":"second","m_MD5":"","m_AssetKinds":[],"m_BundleSize":1,"m_InPackage":1}],)"
      R"("m_MainAssetBundle":{"m_ABPath":"","m_Hash":"","m_MD5":"","m_AssetKinds":[],"m_BundleSize":0,"m_InPackage":1}})";
  // Parsing reports the duplicate but does not mark the catalogue dirty, so ToJson() writes the
  // array as read. A rebuild from the map would have lost the second record.
  auto v = VersionInfos::AnalysisVersionInfos(text, true);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->FindRecord("a.gamepak.bytes")->Hash(), "first");
  EXPECT_EQ(v->ABRecords().size(), 2u);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "存在相同路径的AB包！a.gamepak.bytes"), 1) << log_->Dump();
  EXPECT_FALSE(v->Dirty());
  EXPECT_EQ(v->ToJson(), text);  // not dirty: duplicates kept
}

// Rules for bundle paths, first for the check alone, then for parsing and for adding.
TEST_F(CatalogueFile, RefusesPathsThatLeaveTheBundleFolder) {
  // Whole path segments count: "..x" is an ordinary name, but ".." is refused even in "a/..",
  // which does not climb above its start. Backslashes separate segments like slashes, and an empty
  // path, a leading separator or a drive letter is refused as well.
  struct Case {
    const char* path;
    bool safe;
  } cases[] = {
      {"lua.gamepak.bytes", true}, {"standard assets/3rd/postprocessing.gamepak.bytes", true},
      {"a/./b.gamepak.bytes", true}, {"..x/y", true},
      {"", false}, {"../x.gamepak.bytes", false}, {"a/../../x", false}, {"a/..", false},
      {"/etc/passwd", false}, {"\\share\\x", false}, {"C:/x", false}, {"a\\..\\..\\x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ABRecord::IsSafePath(c.path), c.safe) << c.path;

  // A refused path costs only its own record and the rest is still read. Two records and the main
  // one give the three log lines, and the main record falls back to a blank one.
  auto v = VersionInfos::AnalysisVersionInfos(
      R"({"m_ABRecords":[{"m_ABPath":"ok.gamepak.bytes"},{"m_ABPath":"../../evil"},{"m_ABPath":"/abs"}],)"
      R"("m_MainAssetBundle":{"m_ABPath":"../AssetBundles"}})",
      true);
  ASSERT_TRUE(v);
  EXPECT_EQ(Paths(v->ABRecords()), (std::vector<std::string>{"ok.gamepak.bytes"}));
  EXPECT_EQ(v->MainAssetBundle()->ABPath(), "");
  EXPECT_EQ(log_->Count(engine::LogType::Error, "unsafe bundle path"), 3) << log_->Dump();

  log_->Clear();
  // Force replaces an existing record but does not lift the path rule. A refused add leaves the
  // catalogue unchanged, so it must not become dirty either.
  v->AddABRecord(R("../up.gamepak.bytes", "h", 1), true, false);
  EXPECT_FALSE(v->FindRecord("../up.gamepak.bytes"));
  EXPECT_FALSE(v->Dirty());
  EXPECT_EQ(log_->Count(engine::LogType::Error, "unsafe bundle path: ../up.gamepak.bytes"), 1);
}

// Both failures have to come back as false with a log line, because callers get no exception to
// catch.
TEST_F(CatalogueFile, WriteFailureIsLoggedNotThrown) {
  VersionInfos v;
  // The parent folder does not exist, and the writer does not create it.
  auto bad = (persistent_ / "no-such-folder" / "VersionInfos.vis").string();
  EXPECT_FALSE(v.OutputVersionInfos(bad));
  EXPECT_TRUE(log_->Contains("输出版本信息文件" + bad + "失败，")) << log_->Dump();

  // A folder in the way of the rename: the write fails, nothing is thrown.
  auto blocked = persistent_ / "blocked.vis";
  // The target name is taken by a folder with something in it, so a file cannot be moved onto it.
  std::filesystem::create_directories(blocked / "inner");
  log_->Clear();
  EXPECT_FALSE(v.OutputVersionInfos(blocked.string()));
  EXPECT_TRUE(log_->Contains("输出版本信息文件")) << log_->Dump();
  // The temporary file has to be removed on failure too, or it would stay beside the target.
  EXPECT_FALSE(std::filesystem::exists(blocked.string() + ".tmp"));
}

}  // namespace
