#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "content/VersionInfos.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/AppConst.h"
#include "foundation/CommTools.h"
#include "foundation/PathHelper.h"
#include "foundation/SearchHelper.h"
#include "foundation/SingletonRegistry.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;
namespace fs = std::filesystem;

namespace {

class PathsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    catalogue_ = std::make_unique<VersionInfos>("1.3.7", "android");
    catalogue_->AddABRecord(std::make_shared<ABRecord>("AssetBundles", "h0", "m0", std::vector<std::string>{}, 1),
                            false, true);
    catalogue_->AddABRecord(std::make_shared<ABRecord>("ui.gamepak.bytes", "h1", "m1", std::vector<std::string>{}, 1,
                                                       ABInPackageState::InPackage),
                            false, false);
    catalogue_->AddABRecord(std::make_shared<ABRecord>("hot.gamepak.bytes", "h2", "m2", std::vector<std::string>{}, 1,
                                                       ABInPackageState::None | ABInPackageState::Add),
                            false, false);
  }
  void UseCatalogue() {
    PathHelper::SetCurrentVersionInfosSource([this] { return catalogue_.get(); });
  }
  void Download(const std::string& name) {
    fs::create_directories(persistent_ / "AssetBundles");
    std::ofstream(persistent_ / "AssetBundles" / name) << "x";
  }
  std::unique_ptr<VersionInfos> catalogue_;
};

TEST_F(PathsTest, RootsFollowTheApplicationFolders) {
  EXPECT_EQ(PathHelper::DataPath(), persistent_.string());
  EXPECT_EQ(PathHelper::StreamingPath(), package_.string());
  EXPECT_EQ(PathHelper::P_AssetBundlePath(), persistent_.string() + "/AssetBundles");
  EXPECT_EQ(PathHelper::S_AssetBundlePath(), package_.string() + "/AssetBundles");
  EXPECT_EQ(PathHelper::LuaDirPath(), install_.string() + "/../LuaProj/LuaScripts");
  EXPECT_EQ(SearchHelper::LuaDir(), PathHelper::LuaDirPath());

  // Fixed at first use: a later change of the application folders does not move them.
  auto s = engine::Application::Current();
  s.persistentDataPath = (temp_->path() / "elsewhere").string();
  engine::Application::Configure(s);
  EXPECT_EQ(PathHelper::DataPath(), persistent_.string());
}

TEST_F(PathsTest, BundleNamesOfAssetPaths) {
  const std::string ext = AppConst::AssetBundleExtName;
  struct Case {
    const char* path;
    bool byFolder;
    std::string expected;
  } cases[] = {
      {"Assets/Res/UI/Main.prefab", false, "assets/res/ui/main" + ext},
      {"Assets/Res/UI/Main.prefab", true, "assets/res/ui" + ext},
      {"Assets/Res/UI/NoExt", false, "assets/res/ui/noext" + ext},
      {"Assets/Res.d/UI/NoExt", false, "assets/res.d/ui/noext" + ext},  // a dot in a folder is no extension
      {"Assets/Lua/a.lua.bytes", false, "assets/lua/a.lua" + ext},
      {"Main.prefab", true, ""},  // no folder part
      {"Main.prefab", false, "main" + ext},
      {"/Main.prefab", true, ""},
      {"", false, ""},
      {"", true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PathHelper::GetBundleNameByAssetPath(c.path, c.byFolder), c.expected) << c.path << " " << c.byFolder;
}

TEST_F(PathsTest, CombineAndSlashes) {
  struct Case {
    const char* a;
    const char* b;
    const char* expected;
  } cases[] = {
      {"a/", "/b", "a/b"}, {"", "x", "x"},      {"x", "", "x"},          {"a\\b", "c", "a/b/c"},
      {"a", "b\\c", "a/b/c"}, {"a//", "b", "a//b"}, {"http://h/", "android", "http://h/android"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathHelper::Combine(c.a, c.b), c.expected) << c.a << " + " << c.b;
  EXPECT_EQ(PathHelper::ReplaceBackSlash("a\\b\\c"), "a/b/c");
}

TEST_F(PathsTest, OstrelPathsAgainstTheDataFolder) {
  const std::string d = install_.string();
  EXPECT_EQ(PathHelper::GetOstrelPath(d + "/Res/a.prefab", true), "Assets/Res/a.prefab");
  EXPECT_EQ(PathHelper::GetOstrelPath(d + "/Res/a.prefab", false), "Res/a.prefab");
  EXPECT_EQ(PathHelper::GetOstrelPath("Assets\\Res\\a.prefab", true), "Assets/Res/a.prefab");
  EXPECT_EQ(PathHelper::GetOstrelPath("Assets/Res/a.prefab", false), "/Res/a.prefab");
}

// Persistent folder before packaged folder; cover installs and the catalogue decide the rest.
TEST_F(PathsTest, BundleFileResolution) {
  UseCatalogue();
  Download("ui.gamepak.bytes");
  Download("hot.gamepak.bytes");
  const std::string p = persistent_.string() + "/AssetBundles/";
  const std::string s = package_.string() + "/AssetBundles/";
  struct Case {
    const char* name;
    bool cover;
    std::string expected;
  } cases[] = {
      {"ui.gamepak.bytes", false, p + "ui.gamepak.bytes"},
      {"hot.gamepak.bytes", false, p + "hot.gamepak.bytes"},
      {"ui.gamepak.bytes", true, s + "ui.gamepak.bytes"},  // downloaded copy ignored, packaged one resolves
      {"hot.gamepak.bytes", true, ""},                     // not in the package
      {"AssetBundles", false, s + "AssetBundles"},         // the main bundle is always packaged
      {"missing.gamepak.bytes", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    CommTools::SetIsCoverInstall(c.cover);
    EXPECT_EQ(PathHelper::GetBundlePathByBundleName(c.name, false), c.expected) << c.name << " cover=" << c.cover;
  }
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
}

TEST_F(PathsTest, PackageQueriesLogOnlyWhenAsked) {
  EXPECT_FALSE(PathHelper::IsInPackage("ui.gamepak.bytes", false));
  EXPECT_EQ(log_->Count("版本信息为空！"), 0);
  EXPECT_FALSE(PathHelper::IsInPackage("ui.gamepak.bytes", true));
  EXPECT_EQ(log_->Count(engine::LogType::Error, "版本信息为空！"), 1);

  UseCatalogue();
  EXPECT_TRUE(PathHelper::IsInPackage("ui.gamepak.bytes", true));
  EXPECT_TRUE(PathHelper::IsInPackage("AssetBundles", true));
  EXPECT_FALSE(PathHelper::IsInPackage("hot.gamepak.bytes", false));
  EXPECT_FALSE(PathHelper::IsInPackage("nothing", false));
  EXPECT_EQ(log_->Count(engine::LogType::Error), 1);
  EXPECT_FALSE(PathHelper::IsInPackage("hot.gamepak.bytes", true));
  EXPECT_EQ(log_->Count(engine::LogType::Error, "包名为 hot.gamepak.bytes 的资源未包含在首包内！"), 1);
  EXPECT_EQ(PathHelper::GetBundlePathByBundleName("nothing", true), "");
  EXPECT_EQ(log_->Count(engine::LogType::Error, "未找到包名为 nothing 的记录！"), 1);
}

TEST_F(PathsTest, BundleNamesNeverLeaveTheBundleFolders) {
  UseCatalogue();
  std::ofstream(persistent_ / "secret") << "x";
  for (const char* name : {"../secret", "/etc/passwd", "a/../../secret", "C:/x"}) {
    EXPECT_EQ(PathHelper::GetBundlePathByBundleName(name, false), "") << name;
  }
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Refused bundle name"), 4);
}

TEST_F(PathsTest, VersionComesFromTheCatalogueElseTheApplication) {
  EXPECT_EQ(CommTools::Version(), "1.0.0");
  EXPECT_EQ(log_->Count("使用Application.version!"), 1);
  UseCatalogue();
  EXPECT_EQ(CommTools::Version(), "1.3.7");
  EXPECT_EQ(log_->Count("使用Application.version!"), 1);
}

TEST_F(PathsTest, BaseVersionIsStoredOnFirstReadAndFlushed) {
  EXPECT_EQ(CommTools::AppBaseVersion(), "1.0.0");
  EXPECT_EQ(log_->Count("未存储基础版本，使用Application.version : 1.0.0"), 1) << log_->Dump();
  EXPECT_EQ(log_->Count("保存基础版本号 1.0.0"), 1);
  // Flushed at once: a reopened store has it.
  engine::PlayerPrefs::Close();
  EXPECT_EQ(engine::PlayerPrefs::GetString(CommTools::AppBaseVersionKey), "1.0.0");

  CommTools::SetAppBaseVersion("0.9.1");
  Vorkelgame::SingletonRegistry::ResetAll();  // forget the kept text: read from the store again
  engine::PlayerPrefs::Close();
  EXPECT_EQ(CommTools::AppBaseVersion(), "0.9.1");
  EXPECT_EQ(log_->Count("存储基础版本为 : 0.9.1"), 1);
}

TEST_F(PathsTest, CoverInstallIsAnInstallationOverAnotherBaseVersion) {
  EXPECT_FALSE(CommTools::DetectCoverInstall());  // first run: the application version is stored
  EXPECT_FALSE(CommTools::IsCoverInstall());
  EXPECT_EQ(log_->Count("检测到覆盖安装！"), 0);

  CommTools::SetAppBaseVersion("1.2.0");
  EXPECT_TRUE(CommTools::DetectCoverInstall());
  EXPECT_TRUE(CommTools::IsCoverInstall());
  EXPECT_EQ(log_->Count("检测到覆盖安装！"), 1);
}

TEST_F(PathsTest, CountSizeUnitsAndRounding) {
  struct Case {
    int64_t size;
    const char* expected;
  } cases[] = {
      {0, "0.00 Byte"},
      {512, "512.00 Byte"},
      {1023, "1023.00 Byte"},
      {-5, "-5.00 Byte"},
      {-2048, "-2048.00 Byte"},
      {1024, "1.00 K"},
      {1536, "1.50 K"},
      {2176, "2.13 K"},  // 2.125: half away from zero
      {1048575, "1024.00 K"},
      {1048576, "1.00 M"},
      {1073741823, "1024.00 M"},
      {1073741824, "1.00 G"},
      {5368709120, "5.00 G"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommTools::CountSize(c.size), c.expected) << c.size;
}

TEST_F(PathsTest, InstallTimeIsADateTimeText) {
  const std::string t = CommTools::GetGameAppInstallTime();
  EXPECT_TRUE(std::regex_match(t, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"))) << t;
}

}  // namespace
