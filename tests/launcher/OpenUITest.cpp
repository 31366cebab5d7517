// The launch-panel step: the launch panel with its notice texts, the black panel of a reboot closed,
// the splash hidden, the debug panels, and what its reset gives back.
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/host/HostActivity.h"
#include "engine/scene/GameObject.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/LauncherPanels.h"
#include "launcher/OpenUI.h"
#include "launcher/UiManager.h"
#include "platform/AndroidPlatform.h"
#include "platform/PlatformHelper.h"
#include "support/EngineFixture.h"

namespace {

using namespace Vorkelgame::Core::Launch::Runtime;
using Op = LauncherOperation;

// Runs the step against a real UiManager and a fixture loader. The panel builders and the launcher
// texts must be in place before the two Init calls. The SDK object comes last and carries both
// platform components, so it exists before any test body runs the step.
class OpenUITest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::HostActivity::Reset();
    loader = testsupport::FixtureLoader::Create();
    paneltest::AddLauncherContent(*loader);
    loader->builders["DebugRes/Prefab/FPS.prefab"] = [] { return paneltest::PanelBuilder("FPS").root; };
    loader->builders[OpenUI::ReporterPath] = [] { return engine::GameObject::Create("Reporter"); };
    LauncherMultiLanguage::Instance().Init();
    UiManager::Instance().Init(paneltest::MakeUIRoot());
    engine::GameObject* sdk = engine::GameObject::Create("VorkelGameSDK");
    sdk->AddComponent<Vorkelgame::PlatformHelper>()->type = "android";
    sdk->AddComponent<AndroidPlatform>();
  }
  void TearDown() override {
    // The panel hooks live in Launcher and not in the fixture, so they go back to their default
    // value here; otherwise the next test would start with hooks set by this one.
    Launcher::Panels() = LauncherPanels{};
    engine::HostActivity::Reset();
    EngineTest::TearDown();
  }
  UiManager& ui() { return UiManager::Instance(); }
  testsupport::FixtureLoader* loader = nullptr;
  OpenUI step;
};

TEST_F(OpenUITest, OpensTheLaunchPanelClosesTheBlackOneAndHidesTheSplash) {
  // Opened by hand to stand for the panel left over from a reboot; without it the check that Init
  // closes it would pass for nothing.
  ui().OpenUI(UIDefine::eBlackPanel);
  EXPECT_EQ(step.Init(true), Op::NextStep);
  ASSERT_NE(ui().GetUI(UIDefine::eLaunchPanel), nullptr);
  EXPECT_NE(step.LaunchPanel(), nullptr);
  EXPECT_EQ(ui().GetUI(UIDefine::eBlackPanel), nullptr);
  EXPECT_EQ(engine::HostActivity::Current().CallCount("HideSplash"), 1);
  EXPECT_NE(ui().GetUI(UIDefine::eFPSPanel), nullptr);  // debug build
  ASSERT_NE(step.Reporter(), nullptr);
  EXPECT_EQ(step.Reporter()->name(), "Reporter");
  EXPECT_EQ(log_->Count("Open LaunchPanel"), 1);
  EXPECT_EQ(log_->Count("Open FPSPanel"), 1);
  EXPECT_EQ(log_->Count("Open Reporter"), 1);
}

TEST_F(OpenUITest, AnOpenLaunchPanelIsKeptAndTheResetGivesEverythingBack) {
  step.Init(true);
  // The log is cleared between the two runs so that the Contains checks below see the second Init
  // alone.
  log_->Clear();
  EXPECT_EQ(step.Init(false), Op::NextStep);  // nothing is opened twice
  EXPECT_FALSE(log_->Contains("Open LaunchPanel"));
  EXPECT_FALSE(log_->Contains("Open FPSPanel"));
  EXPECT_FALSE(log_->Contains("Open Reporter"));
  // Hiding the splash does not depend on a panel having been opened: the second Init opens nothing
  // and still makes the call, hence 2.
  EXPECT_EQ(engine::HostActivity::Current().CallCount("HideSplash"), 2);

  const int unloads = loader->unloads;
  step.ResetStep();
  EXPECT_EQ(ui().GetUI(UIDefine::eLaunchPanel), nullptr);
  EXPECT_EQ(ui().GetUI(UIDefine::eFPSPanel), nullptr);
  // Three things were opened, the launch panel, the FPS panel and the reporter, so at least three
  // more unloads are due. It is a lower bound, counted from the value just before the reset.
  EXPECT_GE(loader->unloads, unloads + 3);
  EXPECT_EQ(step.Reporter(), nullptr);
  EXPECT_EQ(step.LaunchPanel(), nullptr);
}

TEST_F(OpenUITest, WithoutALaunchPanelTheBlackPanelStays) {
  // With the builder gone the loader cannot supply the launch panel. Init still answers NextStep,
  // but it leaves the black panel open and the splash untouched.
  loader->builders.erase("Prefabs/ui/start/LauncherPanel.prefab");
  ui().OpenUI(UIDefine::eBlackPanel);
  EXPECT_EQ(step.Init(true), Op::NextStep);
  EXPECT_NE(ui().GetUI(UIDefine::eBlackPanel), nullptr);
  EXPECT_EQ(engine::HostActivity::Current().CallCount("HideSplash"), 0);
}

}  // namespace
