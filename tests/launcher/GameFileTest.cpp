// Script catalogue views, the update list and the version comparison.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/VersionInfos.h"
#include "foundation/CommTools.h"
#include "foundation/Logman.h"
#include "foundation/PathHelper.h"
#include "launcher/LuaGameFile.h"
#include "launcher/LuaGameFileLua.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

struct Rec {
  std::string path;
  std::string md5;
  std::vector<std::string> kinds;
  int64_t size = 10;
  ABInPackageState flags = ABInPackageState::None;
};

class GameFileTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CommTools::SetAppBaseVersion("1.1.0");
    RegisterLuaGameFile(state);
    Logman::LogError.Add([this](const std::string& s) { errors.push_back(s); }, 9001);
  }
  void TearDown() override {
    Logman::LogError.RemoveTag(9001);
    LuaGameFile::SetHotUpdateSource({});
    state.Close();
    EngineTest::TearDown();
  }
  void WriteCatalogue(const std::filesystem::path& file, const std::string& version, const std::vector<Rec>& recs) {
    VersionInfos v(version, "android");
    for (const Rec& r : recs)
      v.AddABRecord(std::make_shared<ABRecord>(r.path, "h" + r.path, r.md5, r.kinds, r.size, r.flags), true, false);
    ASSERT_TRUE(v.OutputVersionInfos(file.string()));
  }
  void SetNewVersion(std::string v) {
    LuaGameFile::SetHotUpdateSource({[v] { return v; }, nullptr});
  }
  std::string Eval(const std::string& expr) {
    EXPECT_TRUE(state.DoString("RESULT = tostring(" + expr + ")")) << expr;
    return state.GetTable("_G").Get<std::string>("RESULT").value_or("<none>");
  }
  // "path@realUrl" of out["1".."n"] joined by ",".
  std::string ListOf(const std::string& table) {
    return Eval("(function() local s, i = {}, 1 while " + table + "[tostring(i)] do local r = " + table +
                "[tostring(i)] s[#s + 1] = r.abPath .. '@' .. r.realUrl i = i + 1 end return table.concat(s, ',') end)()");
  }

  lua::LuaState state;
  std::vector<std::string> errors;
};

TEST_F(GameFileTest, NewVersionAgainstTheBaseVersion) {
  struct Case {
    std::string newVersion, base;
    bool greater;
  };
  for (const Case& c : {Case{"1.0.5", "1.1.0", false}, Case{"1.2.10", "1.2.9", true}, Case{"1.2", "1.2.0", false},
                        Case{"", "1.0.0", false}, Case{"1.x.0", "1.0.0", false}, Case{"2.0.0", "2.0.0", false},
                        Case{"1.1.1", "1.1.0", true}}) {
    SCOPED_TRACE(c.newVersion + " vs " + c.base);
    CommTools::SetAppBaseVersion(c.base);
    SetNewVersion(c.newVersion);
    errors.clear();
    EXPECT_EQ(LuaGameFile::NewVersionGTLocalVersion(), c.greater);
    if (c.newVersion == "1.2") {
      EXPECT_EQ(errors, (std::vector<std::string>{"1.2", CommTools::Version()}));
    } else if (c.newVersion == "1.0.5") {
      EXPECT_EQ(errors, (std::vector<std::string>{"1", "1", "0", "1"}));
    } else if (c.newVersion == "1.x.0") {
      EXPECT_EQ(errors.size(), 3u);
    }
  }
}

TEST_F(GameFileTest, UpdateListWithoutAHotUpdateCatalogue) {
  WriteCatalogue(persistent_ / "VersionInfos.vis", "1.1.0",
                 {{"ui/b.ab", "mb", {"Default"}}, {"ui/a.ab", "ma", {"Default", "Lang"}},
                  {"ui/p.ab", "mp", {"Default"}, 5, ABInPackageState::InPackage}});
  SetNewVersion("1.2.0");
  ASSERT_TRUE(state.DoString("out = {} LuaGameFile.GetUpdateAbRecordList('', out)"));
  EXPECT_EQ(ListOf("out"), "ui/a.ab@android/1.1.0/AssetBundles/ui/a.ab,ui/b.ab@android/1.1.0/AssetBundles/ui/b.ab");
  EXPECT_EQ(Eval("out['1'].md5 .. ' ' .. out['1'].hash .. ' ' .. out['1'].bundleSize .. ' ' .. out['1'].inPackage"),
            "ma hui/a.ab 10 1");
  EXPECT_EQ(Eval("out['1'].kinds.Lang and out['1'].kinds.Default and not out['1'].kinds.Other"), "true");
  EXPECT_EQ(Eval("out[1]"), "nil");  // string keys only
  EXPECT_TRUE(log_->Contains("[DynSpeed] GetUpdateAbRecordList "));

  ASSERT_TRUE(state.DoString("lang = {} LuaGameFile.GetUpdateAbRecordList('Lang', lang)"));
  EXPECT_EQ(ListOf("lang"), "ui/a.ab@android/1.1.0/AssetBundles/ui/a.ab");
}

TEST_F(GameFileTest, HotUpdateRecordsReplaceAndJoinWhenTheNewVersionIsGreater) {
  WriteCatalogue(package_ / "VersionInfos.vis", "1.1.0",
                 {{"ui/a.ab", "old", {"Default"}}, {"ui/b.ab", "mb", {"Default"}}});
  WriteCatalogue(persistent_ / "HotfixVersionInfos.vis", "1.2.0",
                 {{"ui/a.ab", "new", {"Default"}}, {"ui/c.ab", "mc", {"Default"}}, {"ui/z.ab", "mz", {"Fx"}},
                  {"ui/neg.ab", "mn", {"Default"}, -1}});
  SetNewVersion("1.2.0");
  ASSERT_TRUE(state.DoString("out = {} LuaGameFile.GetUpdateAbRecordList('Default', out)"));
  EXPECT_EQ(ListOf("out"),
            "ui/a.ab@android/1.2.0/AssetBundles/ui/a.ab,ui/b.ab@android/1.1.0/AssetBundles/ui/b.ab,"
            "ui/c.ab@android/1.2.0/AssetBundles/ui/c.ab");
  EXPECT_EQ(Eval("out['1'].md5"), "new");

  // Not greater: only the local records.
  SetNewVersion("1.1.0");
  ASSERT_TRUE(state.DoString("same = {} LuaGameFile.GetUpdateAbRecordList('Default', same)"));
  EXPECT_EQ(ListOf("same"), "ui/a.ab@android/1.1.0/AssetBundles/ui/a.ab,ui/b.ab@android/1.1.0/AssetBundles/ui/b.ab");

  // A kind the local catalogue does not know: the hot-update records of it still come.
  SetNewVersion("1.2.0");
  log_->Clear();
  ASSERT_TRUE(state.DoString("fx = {} LuaGameFile.GetUpdateAbRecordList('Fx', fx)"));
  EXPECT_EQ(ListOf("fx"), "ui/z.ab@android/1.2.0/AssetBundles/ui/z.ab");
  EXPECT_TRUE(log_->Contains("[Dyndownload] Fx not in KindMap"));
  EXPECT_TRUE(log_->Contains("Default "));
  ASSERT_TRUE(state.DoString("none = {} LuaGameFile.GetUpdateAbRecordList('Nothing', none)"));
  EXPECT_TRUE(log_->Contains("[DynGetABList] Not Kind HotFix Nothing"));
  EXPECT_EQ(Eval("next(none)"), "nil");
}

TEST_F(GameFileTest, CatalogueViews) {
  WriteCatalogue(package_ / "VersionInfos.vis", "1.0.0", {{"a.ab", "ma", {"K"}}, {"b.ab", "mb", {}}});
  ASSERT_TRUE(state.DoString("v = {} LuaGameFile.GetLocalVersionInfo('', v)"));
  EXPECT_EQ(Eval("v.version .. ' ' .. v.platform"), "1.0.0 android");
  EXPECT_EQ(ListOf("v.list"), "a.ab@android/1.1.0/AssetBundles/a.ab,b.ab@android/1.1.0/AssetBundles/b.ab");
  // The persistent catalogue wins over the packaged one.
  WriteCatalogue(persistent_ / "VersionInfos.vis", "1.0.1", {{"p.ab", "mp", {"K"}}});
  ASSERT_TRUE(state.DoString("k = {} LuaGameFile.GetLocalVersionInfo('K', k)"));
  EXPECT_EQ(Eval("k.version"), "1.0.1");
  EXPECT_EQ(ListOf("k.list"), "p.ab@android/1.1.0/AssetBundles/p.ab");
  ASSERT_TRUE(state.DoString("u = {} LuaGameFile.GetLocalVersionInfo('Unknown', u)"));
  EXPECT_EQ(Eval("next(u.list)"), "nil");
  EXPECT_TRUE(log_->Contains("[Dyndownload] Unknown not in KindMap"));

  EXPECT_EQ(Eval("LuaGameFile.GetHotfixVersionInfo('', {})"), "false");
  WriteCatalogue(persistent_ / "HotfixVersionInfos.vis", "1.3.0", {{"h.ab", "mh", {"K"}}});
  SetNewVersion("1.3.0");
  ASSERT_TRUE(state.DoString("h = {} HOT = LuaGameFile.GetHotfixVersionInfo(nil, h)"));
  EXPECT_EQ(Eval("HOT"), "true");
  EXPECT_EQ(ListOf("h.list"), "h.ab@android/1.3.0/AssetBundles/h.ab");

  EXPECT_EQ(Eval("LuaGameFile.EditorAssetBundleMode()"), "false");
  EXPECT_EQ(Eval("LuaGameFile.PAssetBundlePath()"), PathHelper::P_AssetBundlePath());
}

TEST_F(GameFileTest, ContentServerList) {
  ASSERT_TRUE(state.DoString("c = {} LuaGameFile.GetDownloadCDNList(c)"));
  EXPECT_EQ(Eval("#c"), "0");
  EXPECT_TRUE(log_->Contains("[Dyndownload] m_CDNList == null"));
  LuaGameFile::SetHotUpdateSource({nullptr, [] {
                                     return std::optional<std::vector<std::string>>(
                                         std::vector<std::string>{"http://a.example", "http://b.example/"});
                                   }});
  ASSERT_TRUE(state.DoString("c = {} LuaGameFile.GetDownloadCDNList(c)"));
  EXPECT_EQ(Eval("table.concat(c, ' ')"), "http://a.example/ http://b.example/");
  EXPECT_TRUE(log_->Contains("[Dyndownload] m_CDNList[0] = http://a.example/"));
}

}  // namespace
