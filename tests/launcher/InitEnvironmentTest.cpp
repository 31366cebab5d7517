// The environment step: the order of its parts, the SDK object and its services (normal and channel
// builds), cover-install detection, the UI root, and what a reboot keeps (the SDK object and the
// exception telemetry hook) and rebuilds (the UI root).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/CommTools.h"
#include "foundation/Config.h"
#include "launcher/InitEnvironment.h"
#include "launcher/Launcher.h"
#include "launcher/UiManager.h"
#include "net/HttpManager.h"
#include "platform/AndroidPlatform.h"
#include "platform/AndroidSDK.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/PlatformHelper.h"
#include "platform/RecordPointManager.h"
#include "platform/SDKHelper.h"
#include "platform/VexaManager.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace Vorkelgame::Core::Launch::Runtime;
using Op = LauncherOperation;

// Drives a single InitEnvironment by hand, outside the launcher's own loop. The fixture loader
// serves the prefabs from builders, so a test can take one away, and each test picks its build
// type by writing a config before it calls Init.
class InitEnvironmentTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loader = testsupport::FixtureLoader::Create();
    paneltest::AddLauncherContent(*loader);
    loader->builders[InitEnvironment::UIRootPath] = paneltest::MakeUIRoot;
    // An empty step list keeps the launcher from running its built-in steps, so the log lines and
    // objects a test finds come from the step it calls itself.
    Launcher::Instance()->ReplaceSteps({});
    RecordPointManager::Instance().ClearRecorded();
  }
  void TearDown() override {
    // The step goes first, while the engine is still up, because destroying it also takes away its
    // exception hook. The panels are then reset so that no callback outlives the test.
    step.reset();
    Launcher::Panels() = LauncherPanels{};
    RecordPointManager::Instance().ClearRecorded();
    EngineTest::TearDown();
  }
  // Must be called before Init. The config is destroyed after the file is written, so the next use
  // loads the new JSON instead of keeping values read earlier.
  void WriteConfig(const std::string& json) {
    fs::create_directories(package_ / "Resources");
    std::ofstream(package_ / "Resources" / "config.json") << json;
    Vorkelgame::Config::Destroy();
  }
  // Index of the first captured line containing `needle`, -1 when none.
  int LineOf(const std::string& needle) const {
    // Gives the first match only, so a text that is logged twice is placed by its earlier line.
    // Callers that compare positions must allow for -1, which is smaller than a real index.
    auto lines = log_->Lines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text.find(needle) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  testsupport::FixtureLoader* loader = nullptr;
  std::unique_ptr<InitEnvironment> step = std::make_unique<InitEnvironment>();
};

TEST_F(InitEnvironmentTest, FirstRunBringsUpTheEnvironmentInOrder) {
  WriteConfig(R"({"SDKType": "normal", "GroupId": "g1"})");
  EXPECT_EQ(step->StepName(), "初始化游戏环境");
  EXPECT_FALSE(step->UI());
  EXPECT_EQ(step->Init(true), Op::NextStep);

  // The 62-dash rule is logged twice, and LineOf finds the first one, which is why it can head the
  // list.
  const std::vector<std::string> order = {std::string(62, '-'),    "Init Settings",   "Init Loader",
                                          "Init LauncherMultiLanguage", "Init UIRoot", "Init SDK Environment",
                                          "Platform : android ------ Channel : False"};
  // Starting at -1 makes one check cover two failures. A line at index 0 passes, a line that was
  // never logged gives -1 and fails, and a line logged too early fails against the index of the
  // one before it.
  int last = -1;
  for (const auto& line : order) {
    const int at = LineOf(line);
    EXPECT_GT(at, last) << line << "\n" << log_->Dump();
    last = at;
  }
  EXPECT_EQ(log_->Count(std::string(62, '-')), 2);
  EXPECT_TRUE(log_->Contains("RenderTextureFormat ARGB32 Support is : True"));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);

  engine::GameObject* sdk = engine::GameObject::Find(InitEnvironment::SDKObjectName);
  ASSERT_NE(sdk, nullptr);
  EXPECT_NE(sdk->GetComponent<Vorkelgame::HttpManager>(), nullptr);
  EXPECT_NE(sdk->GetComponent<VexaManager>(), nullptr);
  EXPECT_NE(sdk->GetComponent<AndroidPlatform>(), nullptr);
  // In a normal build the account SDK components must be absent, while the platform component and
  // the relay exist in both kinds of build.
  EXPECT_EQ(sdk->GetComponent<Vorkelgame::SDKHelper>(), nullptr);
  EXPECT_EQ(sdk->GetComponent<AndroidSDK>(), nullptr);
  auto* relay = sdk->GetComponent<Vorkelgame::PlatformHelper>();
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->type, "android");
  EXPECT_FALSE(relay->Channel);
  EXPECT_TRUE(CDKeySDKImpl::Instance()->isChina);

  engine::GameObject* root = step->UIRoot();
  ASSERT_NE(root, nullptr);
  // The UI root has to be a top-level object, moved up to y = 100, and UiManager must hold this
  // same object rather than a second copy.
  EXPECT_EQ(root->transform()->parent(), nullptr);
  EXPECT_FLOAT_EQ(root->transform()->position().y, 100.0f);
  EXPECT_EQ(UiManager::Instance().UIRoot.get(), root);
}

TEST_F(InitEnvironmentTest, ChannelBuildAddsTheAccountSdkWithItsGroup) {
  WriteConfig(R"({"SDKType": "channel", "GroupId": "g7"})");
  step->Init(true);
  engine::GameObject* sdk = engine::GameObject::Find(InitEnvironment::SDKObjectName);
  ASSERT_NE(sdk, nullptr);
  auto* facade = sdk->GetComponent<Vorkelgame::SDKHelper>();
  ASSERT_NE(facade, nullptr);
  EXPECT_EQ(facade->sdkType, "android");
  // The group id travels from config.json through the step into the facade, so g7 here proves that
  // the value was passed on and is not a default.
  EXPECT_EQ(facade->GroupId(), "g7");
  EXPECT_NE(sdk->GetComponent<AndroidSDK>(), nullptr);
  EXPECT_TRUE(Vorkelgame::PlatformHelper::Instance()->Channel);
  EXPECT_TRUE(log_->Contains("Platform : android ------ Channel : True"));
}

TEST_F(InitEnvironmentTest, CoverInstallIsDetectedBeforeTheLoaderStarts) {
  WriteConfig("{}");
  // The stored base version has to be in place before Init, because the check for a cover install
  // is made during that call.
  Vorkelgame::CommTools::SetAppBaseVersion("0.9.0");
  step->Init(true);
  EXPECT_TRUE(Vorkelgame::CommTools::IsCoverInstall());
  const int cover = LineOf("检测到覆盖安装！");
  // This guard is needed before the order check: a missing line gives -1, which is less than the
  // index of the loader line and would let the comparison pass.
  ASSERT_GE(cover, 0) << log_->Dump();
  EXPECT_LT(cover, LineOf("Init Loader"));
}

TEST_F(InitEnvironmentTest, RebootKeepsTheSdkObjectAndTheExceptionHookAndRebuildsTheUiRoot) {
  WriteConfig("{}");
  step->Init(true);
  Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance();
  // The id is kept instead of the pointer, since the first root is destroyed later and a new
  // object could be given the same address.
  const int firstRoot = step->UIRoot()->GetInstanceID();
  ASSERT_TRUE(step->HookRegistered());

  step->ResetStep();
  EXPECT_EQ(step->UIRoot(), nullptr);
  EXPECT_TRUE(step->HookRegistered());  // kept across the reboot
  Tick();                               // the old root goes at the end of the frame
  // Clearing the log drops the lines of the first run. Without it the check that the SDK
  // environment is not set up again would find the old line and fail.
  log_->Clear();
  EXPECT_EQ(step->Init(false), Op::NextStep);
  EXPECT_FALSE(log_->Contains("Init SDK Environment"));
  // The same relay pointer after the second Init shows that the SDK object was reused and not
  // created again.
  EXPECT_EQ(Vorkelgame::PlatformHelper::Instance(), relay);
  ASSERT_NE(step->UIRoot(), nullptr);
  EXPECT_NE(step->UIRoot()->GetInstanceID(), firstRoot);

  // Points recorded during the two Init calls are dropped, so the count below covers just the two
  // log calls that follow.
  RecordPointManager::Instance().ClearRecorded();
  // Of these two calls, the exception alone becomes a point. Its message and stack are joined by a
  // carriage return and line feed, as in "bad things", then "at frame 1". One point also shows
  // that the second Init did not register the hook twice.
  engine::Debug::LogException("bad things", "at frame 1");
  engine::Debug::LogError("an error is not an exception");
  auto points = RecordPointManager::Instance().Recorded();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].param, "Game_Ostrel_Error");
  EXPECT_EQ(points[0].extraMsg, "Exception_log=bad things\r\nat frame 1");
}

TEST_F(InitEnvironmentTest, TheHookGoesWithTheStep) {
  WriteConfig("{}");
  step->Init(true);
  // Destroying the step must remove its hook. A hook left behind would still record the exception
  // logged below, after its owner is gone.
  step.reset();
  RecordPointManager::Instance().ClearRecorded();
  engine::Debug::LogException("after the launcher", "");
  EXPECT_TRUE(RecordPointManager::Instance().Recorded().empty());
}

TEST_F(InitEnvironmentTest, WithoutAUiRootTheLauncherRunsWithoutPanels) {
  WriteConfig("{}");
  // With no builder for this path the UI root cannot be made. Init still answers NextStep, leaves
  // UIRoot null and does not initialise UiManager, so callers must be ready for a launcher without
  // panels.
  loader->builders.erase(InitEnvironment::UIRootPath);
  EXPECT_EQ(step->Init(true), Op::NextStep);
  EXPECT_EQ(step->UIRoot(), nullptr);
  EXPECT_FALSE(UiManager::Instance().IsInit());
}

TEST_F(InitEnvironmentTest, DeviceInfoLinesHoldEveryFormatTable) {
  const auto lines = InitEnvironment::DeviceInfoLines();
  int blending = 0, render = 0, texture = 0;
  for (const auto& l : lines) {
    EXPECT_EQ(l.back(), '\n');
    // rfind with position 0 is a starts-with test, and its result adds 0 or 1. A
    // "BlendingOnRenderTextureFormat" line therefore does not count as a "RenderTextureFormat"
    // line, although it contains that text.
    blending += l.rfind("BlendingOnRenderTextureFormat ", 0) == 0;
    render += l.rfind("RenderTextureFormat ", 0) == 0;
    texture += l.rfind("TextureFormat ", 0) == 0;
  }
  EXPECT_GT(blending, 0);
  // Each render texture format is listed once in both tables, so the two counts must match
  // whatever number of formats the engine defines.
  EXPECT_EQ(blending, render);
  EXPECT_GT(texture, 0);
  EXPECT_EQ(lines.front().rfind("Application.dataPath : ", 0), 0u);
}

}  // namespace
