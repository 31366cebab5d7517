// The launcher's content-download step: starting the hot update, its tips and progress, the record
// points it forwards, the half-second fade before a reboot, and its one bus listener.
#include "launcher/HotUpdateTest.h"

#include "content/GameLoader.h"
#include "content/MobileLoader.h"
#include "launcher/DownloadAssets.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "platform/RecordPointManager.h"
#include "support/BundleBuilder.h"

namespace hottest {
namespace {

using Vorkelgame::Core::Launch::Runtime::DownloadAssets;
using Vorkelgame::Core::Launch::Runtime::Launcher;
using Vorkelgame::Core::Launch::Runtime::LauncherMultiLanguage;
using Op = Vorkelgame::Core::Launch::Runtime::LauncherOperation;
using Reply = testsupport::HttpServer::Reply;

// Drives the step against the hot-update servers of the base fixture. The step starts the update
// in Init, and VersionControl then moves through its own states, so the tests wait for a state
// with UntilStep before they call Update.
class DownloadAssetsTest : public HotUpdateTest {
 protected:
  void TearDown() override {
    // The bus knows the step by its address, and a test that stops at a failed assertion never
    // reaches FinishStep. Removing the listener here keeps the bus from holding a pointer to a
    // destroyed step.
    AssemblyLinker::RemoveListener(&step_, "message");
    HotUpdateTest::TearDown();
  }
  // A small update that ends in Reboot.
  void ServeUpdate() {
    // The package holds a1 under 1.0.0 and the server offers a2 under 1.0.1, so there is exactly
    // one file to fetch.
    Package("1.0.0", {{"a.bytes", "a1"}});
    AnswerVersion("1.0.1", {Serve("1.0.1", {{"a.bytes", "a2"}})});
    AutoUpdate();
  }
  DownloadAssets step_;
};

TEST_F(DownloadAssetsTest, RunsTheHotUpdateAndHoldsOneListenerUntilItFinishes) {
  Package("1.0.0", {{"a.bytes", "a1"}});
  // The server answers with the version already installed, so the update ends in Finish with a
  // total of 0 and needs no reboot.
  AnswerVersion("1.0.0", {cdn_.Url("/")});
  VersionControl::Instance()->Initialize(false);
  EXPECT_EQ(step_.StepName(), "下载资源");
  EXPECT_TRUE(step_.UI());
  EXPECT_EQ(step_.Init(true), Op::UpdateProgressUI);
  EXPECT_EQ(Vc()->CurrentRunType(), ERunType::Launcher);
  EXPECT_TRUE(AssemblyLinker::HasListener(&step_, "message"));
  ASSERT_TRUE(UntilStep(EStep::Finish));
  EXPECT_EQ(step_.Total(), 0);
  EXPECT_EQ(step_.Update(1, 0.1f), Op::NextStep);

  // Points recorded while the update ran are dropped, so the count below belongs to the two
  // messages sent here.
  RecordPointManager::Instance().ClearRecorded();
  MessageParam point{{"param", std::string("Game_X")}, {"extraMsg", std::string("why")}};
  AssemblyLinker::Send(MessageDefine::RecordPoint, point);
  AssemblyLinker::Send(MessageDefine::CloseUI, point);  // other messages are not points
  auto recorded = RecordPointManager::Instance().Recorded();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].param, "Game_X");
  EXPECT_EQ(recorded[0].extraMsg, "why");

  step_.FinishStep();
  EXPECT_FALSE(AssemblyLinker::HasListener(&step_, "message"));
  EXPECT_EQ(Vc()->CurrentRunType(), ERunType::None);
  AssemblyLinker::Send(MessageDefine::RecordPoint, point);
  // Still one: after FinishStep the same message no longer reaches the recorder.
  EXPECT_EQ(RecordPointManager::Instance().Recorded().size(), 1u);

  // A second run registers one listener again; a reset drops it.
  const size_t listeners = AssemblyLinker::ListenerCount();
  step_.Init(false);
  step_.Init(false);  // refused by the hot update, and no second listener
  // The count was taken while the step was not registered, so two Init calls may add just one
  // listener. A second one would record every point twice.
  EXPECT_EQ(AssemblyLinker::ListenerCount(), listeners + 1);
  step_.ResetStep();
  EXPECT_FALSE(AssemblyLinker::HasListener(&step_, "message"));
}

TEST_F(DownloadAssetsTest, ALogoutRunStartsTheHotUpdateAfterALogout) {
  ServeUpdate();
  // Set before Init, which makes this run differ from the reboot test below: the same 1.0.1 update
  // is on offer, yet the run ends in Finish and not in Reboot.
  Launcher::Instance()->SetGameLogoutState(true);
  VersionControl::Instance()->Initialize(false);
  step_.Init(false);
  ASSERT_TRUE(UntilStep(EStep::Finish));  // no hot update after a logout
  EXPECT_EQ(step_.Update(1, 0.1f), Op::NextStep);
  step_.FinishStep();
  // The launcher instance is shared, so the flag is put back for the tests that follow.
  Launcher::Instance()->SetGameLogoutState(false);
}

TEST_F(DownloadAssetsTest, AnInstalledUpdateFadesToBlackForHalfASecondThenReboots) {
  ServeUpdate();
  int blacks = 0;
  Launcher::Panels().openBlack = [&] { ++blacks; };
  VersionControl::Instance()->Initialize(false);
  step_.Init(false);
  ASSERT_TRUE(UntilStep(EStep::Reboot)) << log_->Dump();
  EXPECT_EQ(step_.Update(1, 0.25f), Op::UpdateProgressUI);  // black panel, timer at 0
  EXPECT_EQ(blacks, 1);
  EXPECT_EQ(step_.Update(2, 0.25f), Op::UpdateProgressUI);
  EXPECT_EQ(step_.Update(3, 0.25f), Op::UpdateProgressUI);  // half a second reached
  // The timer starts at 0 in the first update and grows by 0.25 s in the second and third. It
  // reaches 0.5 s there, and the fourth update asks for the reboot.
  EXPECT_EQ(step_.Update(4, 0.25f), Op::Reboot);
  // The panel is opened once for the whole fade, not on every update.
  EXPECT_EQ(blacks, 1);
  step_.ResetStep();
  EXPECT_EQ(Vc()->CurrentStep(), EStep::None);
}

TEST_F(DownloadAssetsTest, TipsAndQuestionsUseTheLauncherTexts) {
  const nlohmann::json texts = {
      {"GET_UPDATE_INFO", {{"Chinese", "获取更新"}}},   {"DOWNLOADING", {{"Chinese", "下载中 {0}/{1}"}}},
      {"DOWNLOAD_TIPS", {{"Chinese", "网络:{0} 大小:{1}"}}}, {"WIFI_NETWORK", {{"Chinese", "WIFI"}}},
      {"CELLULAR_NETWORK", {{"Chinese", "流量"}}},      {"UPDATE", {{"Chinese", "更新"}}},
      {"QUIT", {{"Chinese", "退出"}}}};
  testsupport::BundleBuilder v1(temp_->path() / "c1");
  v1.Asset("DynLoad/Launcher/LauncherMultiLanguage.json", texts.dump())
      .Asset("International/languageconfig/languageConfig.json", R"(["Chinese"])")
      .Asset("Text/t.txt", "one");
  ASSERT_TRUE(v1.Pack(package_).ok);
  testsupport::BundleBuilder v2(temp_->path() / "c2");
  // Both versions carry the same launcher texts; Text/t.txt is what differs, so the update has
  // something to download while the tips stay readable.
  v2.Asset("DynLoad/Launcher/LauncherMultiLanguage.json", texts.dump())
      .Asset("International/languageconfig/languageConfig.json", R"(["Chinese"])")
      .Asset("Text/t.txt", "two")
      .Version("1.0.1");
  const fs::path tree = temp_->path() / "tree";
  ASSERT_TRUE(v2.Pack(tree).ok);
  Reply held{200, VersionAnswer("1.0.1", {ServeFolder(tree, "1.0.1")})};
  // Keeping the version answer back freezes the update while it is still asking, so the first tip
  // can be read without racing the server.
  held.holdHeaders = true;
  version_.Route("/version", held);
  // The changed bundle is answered with 503, so none of its content arrives from this address and
  // the progress below stays at 0.
  cdn_.Route("/android/1.0.1/AssetBundles/text.gamepak.bytes", Reply{503});

  VersionControl::Instance()->Initialize(false);
  engine::GameObject* go = engine::GameObject::Create("Loader");
  go->AddComponent<Vorkelgame::MobileLoader>()->Initialize();
  // The texts are read out of a bundle, so the catalogue and the loader have to be ready before
  // this call.
  LauncherMultiLanguage::Instance().Init();
  ASSERT_TRUE(LauncherMultiLanguage::Instance().IsLoaded()) << log_->Dump();
  // Reporting no local network selects the cellular text for the {0} of the question; the WIFI
  // text would appear otherwise.
  VersionControl::NetworkIsLocalArea() = [] { return false; };

  step_.Init(false);
  EXPECT_EQ(step_.Tips(), "获取更新");
  version_.ReleaseHeld();
  ASSERT_TRUE(UntilPanels(1)) << log_->Dump();
  // The size is formatted with the same helper the texts use, so the expectation does not depend
  // on how large the packed bundle is.
  const std::string size = Vorkelgame::CommTools::CountSize(Vc()->Total());
  EXPECT_EQ(panels_[0].content, "网络:流量 大小:" + size);
  EXPECT_EQ(panels_[0].ok, "更新");
  EXPECT_EQ(panels_[0].cancel, "退出");
  EXPECT_EQ(step_.Tips(), "下载中 0.00 Byte/" + size);
  EXPECT_EQ(step_.Current(), 0);
  EXPECT_GT(step_.Total(), 0);
  step_.ResetStep();
  // With the update back at no step there is nothing to tell, and the tip is empty instead of the
  // last one shown.
  EXPECT_EQ(step_.Tips(), "");
}

}  // namespace
}  // namespace hottest
