// The network check: reachability kinds, the offline dialog, its retry one second later and quit.
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/storage/Application.h"
#include "engine/storage/Reachability.h"
#include "launcher/GameCheckNet.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/LauncherPanels.h"
#include "launcher/UiManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace Vorkelgame::Core::Launch::Runtime;
using engine::NetworkReachability;
using Op = LauncherOperation;

class GameCheckNetTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loader = testsupport::FixtureLoader::Create();
    paneltest::AddLauncherContent(*loader);
    loader->texts["DynLoad/Launcher/LauncherMultiLanguage.json"] =
        R"({"NO_NET_QUIT": {"Chinese": "无网络"}, "RETRY": {"Chinese": "重试"}, "QUIT": {"Chinese": "退出"}})";
    LauncherMultiLanguage::Instance().Init();
    UiManager::Instance().Init(paneltest::MakeUIRoot());
  }
  void TearDown() override {
    engine::Reachability::Reset();
    Launcher::Panels() = LauncherPanels{};
    EngineTest::TearDown();
  }
  ConfirmPanel* Dialog() { return dynamic_cast<ConfirmPanel*>(UiManager::Instance().GetUI(UIDefine::eConfirmPanel)); }

  testsupport::FixtureLoader* loader = nullptr;
  GameCheckNet step{1.0f};
};

TEST_F(GameCheckNetTest, ReachabilityKinds) {
  struct Case {
    NetworkReachability value;
    bool reachable;
    const char* line;
  } cases[] = {
      {NetworkReachability::ReachableViaCarrierDataNetwork, true, "GameCheckNet.CheckNet >> 当前网络环境为移动网络环境!"},
      {NetworkReachability::ReachableViaLocalAreaNetwork, true, "GameCheckNet.CheckNet >> 当前网络环境为wifi环境!"},
      {NetworkReachability::NotReachable, false, "GameCheckNet.CheckNet >> Error:当前网络不可用!"},
      {static_cast<NetworkReachability>(7), false, "GameCheckNet.CheckNet >> Error:网络信息错误!"},
  };
  for (const auto& c : cases) {
    engine::Reachability::Set(c.value);
    log_->Clear();
    EXPECT_EQ(GameCheckNet::CheckNet(), c.reachable) << c.line;
    EXPECT_EQ(log_->Count(c.reachable ? engine::LogType::Log : engine::LogType::Error, c.line), 1) << log_->Dump();
  }
  engine::Reachability::Reset();
  EXPECT_EQ(step.Init(false), Op::NextStep);
  EXPECT_EQ(step.StepName(), "检查网络环境");
  EXPECT_EQ(step.Current(), 1);
  EXPECT_EQ(step.Total(), 1);
}

TEST_F(GameCheckNetTest, OfflineWaitsOnTheDialogAndRetriesOneSecondAfterTheAnswer) {
  engine::Reachability::Set(NetworkReachability::NotReachable);
  EXPECT_EQ(step.Init(false), Op::UpdateProgressUI);
  EXPECT_TRUE(log_->Contains("GameCheckNet.Init()>>Error:当前网络不可用!"));
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->Member<engine::ui::Text>("TxtContent")->textUtf8(), "无网络");
  for (int i = 0; i < 100; ++i) EXPECT_EQ(step.Update(i, 1.0f), Op::UpdateProgressUI);  // no re-check meanwhile
  EXPECT_EQ(log_->Count("GameCheckNet.CheckNet >> Error:当前网络不可用!"), 1);

  engine::Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  Dialog()->OnOK();
  EXPECT_TRUE(log_->Contains("用户重试"));
  EXPECT_FLOAT_EQ(step.IntervalTime(), 1.0f);
  EXPECT_EQ(step.Update(1, 0.6f), Op::UpdateProgressUI);
  EXPECT_EQ(step.Update(2, 0.6f), Op::NextStep);
}

TEST_F(GameCheckNetTest, StillOfflineAfterTheRetryAsksAgainAndQuitEndsTheClient) {
  engine::Reachability::Set(NetworkReachability::NotReachable);
  step.Init(false);
  Dialog()->OnOK();
  Tick();  // the answered dialog goes at the end of the frame
  EXPECT_EQ(step.Update(1, 1.0f), Op::UpdateProgressUI);
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->OnCancel();
  EXPECT_TRUE(log_->Contains("用户退出了游戏"));
  EXPECT_TRUE(engine::Application::isQuitting());
}

}  // namespace
