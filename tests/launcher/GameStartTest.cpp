// The game-start step: the first run adds the application object and idle power saving and runs the
// main script; a later run restarts the existing script state.
#include <gtest/gtest.h>

#include "content/AssetBundleManager.h"
#include "engine/scene/GameObject.h"
#include "foundation/StandbyProtection.h"
#include "launcher/GameStart.h"
#include "launcher/Launcher.h"
#include "scripting/GameApp.h"
#include "support/BundleBuilder.h"
#include "support/EngineFixture.h"

namespace {

using namespace Vorkelgame::Core::Launch::Runtime;
using Op = LauncherOperation;

class GameStartTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture runs first because it provides temp_, persistent_ and log_, which the lines
    // below use.
    EngineTest::SetUp();
    testsupport::BundleBuilder b(temp_->path() / "content");
    // The script logs one line when it is loaded and another from ReStart, so the two log counts
    // tell a first run from a restart.
    b.Asset("Lua64/ValcorStart.lua.bytes",
            "engine.Debug.Log('main script ran')\n"
            "function ReStart() engine.Debug.Log('script restarted') end\n"
            "function Update() end\n");
    b.Pack(persistent_);
    Vorkelgame::AssetBundleManager::Instance().Init();
    // With an empty step list the launcher runs nothing of its own; it only supplies the host
    // object while the test calls the step directly.
    Launcher::Instance()->ReplaceSteps({});
  }
};

TEST_F(GameStartTest, FirstRunStartsTheScriptsAndALaterRunRestartsThem) {
  GameStart step;
  EXPECT_EQ(step.StepName(), "启动游戏");
  EXPECT_FALSE(step.UI());
  // The null check shows that the component found after Init was added by that call.
  EXPECT_EQ(Vorkelgame::GameApp::Instance(), nullptr);
  EXPECT_EQ(step.Init(true), Op::NextStep);
  EXPECT_TRUE(log_->Contains("Game start"));
  Vorkelgame::GameApp* app = Vorkelgame::GameApp::Instance();
  ASSERT_NE(app, nullptr);
  engine::GameObject* host = Launcher::Instance()->gameObject();
  EXPECT_EQ(app->gameObject(), host);
  EXPECT_NE(host->GetComponent<Vorkelgame::StandbyProtection>(), nullptr);
  EXPECT_EQ(log_->Count("main script ran"), 1) << log_->Dump();

  GameStart again;  // the launcher runs again after a logout
  EXPECT_EQ(again.Init(false), Op::NextStep);
  // The same pointer, one load and one restart: the second run reuses the component and calls
  // ReStart instead of loading the main script again.
  EXPECT_EQ(Vorkelgame::GameApp::Instance(), app);
  EXPECT_EQ(log_->Count("main script ran"), 1);
  EXPECT_EQ(log_->Count("script restarted"), 1);
}

}  // namespace
