// The SDK step: other builds go on at once; channel builds wait for the facade, record
// "Game_SDKLaunch_over", and end a wait that runs past the time limit on a retry-or-quit dialog.
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "launcher/InitSDK.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/LauncherPanels.h"
#include "launcher/UiManager.h"
#include "platform/PlatformHelper.h"
#include "platform/RecordPointManager.h"
#include "platform/SDKHelper.h"
#include "support/EngineFixture.h"

namespace {

using namespace Vorkelgame::Core::Launch::Runtime;
using Op = LauncherOperation;

// Calls the step's Init and Update directly and passes in the frame times, so a wait of several
// seconds is tested without real time going by. The relay is added by hand, since the environment
// step does not run here.
class InitSDKTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loader = testsupport::FixtureLoader::Create();
    paneltest::AddLauncherContent(*loader);
    LauncherMultiLanguage::Instance().Init();
    UiManager::Instance().Init(paneltest::MakeUIRoot());
    sdk = engine::GameObject::Create("VorkelGameSDK");
    relay = sdk->AddComponent<Vorkelgame::PlatformHelper>();
    RecordPointManager::Instance().ClearRecorded();
  }
  void TearDown() override {
    // The time limit is static and shared by all InitSDK objects, so a short limit set by one test
    // would carry over into the next if it were not put back.
    InitSDK::SetTimeLimit(InitSDK::kDefaultTimeLimit);
    RecordPointManager::Instance().ClearRecorded();
    Launcher::Panels() = LauncherPanels{};
    EngineTest::TearDown();
  }
  // Turns the fixture into a channel build. Call it before Init; the test then plays the SDK's
  // part by setting Success on the returned facade.
  Vorkelgame::SDKHelper* Channel() {
    relay->Channel = true;
    return sdk->AddComponent<Vorkelgame::SDKHelper>();
  }
  int LaunchPoints() const {
    int n = 0;
    for (const auto& p : RecordPointManager::Instance().Recorded()) n += p.param == "Game_SDKLaunch_over";
    return n;
  }
  // Null when no confirm panel is registered with UiManager, which the tests use as proof that no
  // dialog is showing.
  ConfirmPanel* Dialog() { return dynamic_cast<ConfirmPanel*>(UiManager::Instance().GetUI(UIDefine::eConfirmPanel)); }

  testsupport::FixtureLoader* loader = nullptr;
  engine::GameObject* sdk = nullptr;
  Vorkelgame::PlatformHelper* relay = nullptr;
  InitSDK step;
};

TEST_F(InitSDKTest, OtherBuildsGoOnAtOnce) {
  EXPECT_EQ(step.Init(true), Op::NextStep);
  EXPECT_FALSE(log_->Contains("Init SDK"));
  EXPECT_EQ(LaunchPoints(), 0);
}

TEST_F(InitSDKTest, AReadySdkIsRecordedAtOnce) {
  Channel()->Success = true;
  EXPECT_EQ(step.Init(true), Op::NextStep);
  EXPECT_TRUE(log_->Contains("Init SDK"));
  EXPECT_EQ(LaunchPoints(), 1);
}

TEST_F(InitSDKTest, WaitsForTheSdkThenRecordsOnce) {
  auto* facade = Channel();
  EXPECT_EQ(step.Init(true), Op::UpdateProgressUI);
  // Ten updates of 0.5 s add up to 5 s, which stays within the default limit, so the step keeps
  // waiting and no dialog opens.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(step.Update(i, 0.5f), Op::UpdateProgressUI);
  facade->Success = true;
  EXPECT_EQ(step.Update(11, 0.5f), Op::NextStep);
  EXPECT_EQ(LaunchPoints(), 1);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(InitSDKTest, TheWaitEndsAtTheLimitWithARetryOrQuitDialog) {
  InitSDK::SetTimeLimit(2.0f);
  auto* facade = Channel();
  step.Init(true);
  // Three updates make 1.5 s, still under the limit of 2 s. The fourth brings the wait to exactly
  // 2.0 s, and reaching the limit is enough to end it. The step still answers UpdateProgressUI
  // then, so the launcher stays on it while the dialog is open.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(step.Update(i, 0.5f), Op::UpdateProgressUI);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(step.Update(4, 0.5f), Op::UpdateProgressUI);
  EXPECT_TRUE(step.TimedOut());
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "did not report its initialisation within 2 s"), 1);

  Dialog()->OnOK();  // retry: a fresh wait
  EXPECT_FALSE(step.TimedOut());
  EXPECT_FLOAT_EQ(step.Waited(), 0.0f);
  Tick();
  EXPECT_EQ(step.Update(5, 0.5f), Op::UpdateProgressUI);
  facade->Success = true;
  EXPECT_EQ(step.Update(6, 0.5f), Op::NextStep);
  // The wait that timed out left no point behind; the one point comes from the success after the
  // retry.
  EXPECT_EQ(LaunchPoints(), 1);

  // A new step starts with no time waited, and the limit of 2 s still holds, so four updates of
  // 0.5 s open the dialog again, this time to test the cancel button.
  InitSDK again;
  facade->Success = false;
  again.Init(true);
  for (int i = 0; i < 4; ++i) again.Update(i, 0.5f);
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnCancel();
  EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(InitSDKTest, WithoutADialogTheClientQuitsInsteadOfHanging) {
  InitSDK::SetTimeLimit(1.0f);
  // Without the prefab the dialog cannot be built, so the player would have no way to answer. The
  // single update of 1.0 s below reaches the limit at once.
  loader->builders.erase("Prefabs/ui/common/ConfirmPanel.prefab");
  Channel();
  step.Init(true);
  step.Update(1, 1.0f);
  EXPECT_TRUE(engine::Application::isQuitting());
  EXPECT_TRUE(log_->Contains("InitSDK: no dialog can be shown; quitting"));
}

TEST_F(InitSDKTest, TimeLimitIsASetting) {
  InitSDK::SetTimeLimit(5.0f);
  EXPECT_FLOAT_EQ(InitSDK::TimeLimit(), 5.0f);
  // Zero is not taken as a limit that ends at once; it brings the default back.
  InitSDK::SetTimeLimit(0.0f);
  EXPECT_FLOAT_EQ(InitSDK::TimeLimit(), InitSDK::kDefaultTimeLimit);
}

}  // namespace
