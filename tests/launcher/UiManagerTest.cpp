/*
 * Drives UiManager by the three routes that reach it: direct calls, OpenUI and CloseUI messages
 * sent through AssemblyLinker, and the hooks in Launcher::Panels(). The panels are built from the
 * fixture templates below one UI root, and the checks read their named parts back through the
 * panel's binding. Scripted launcher steps stand in for real ones, so each Tick moves the progress
 * panel by a known amount. A closed panel is gone from GetUI at once while its object lives until
 * the end of the frame, which is why several tests tick after a close.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "content/GameLanguage.h"
#include "engine/core/Layers.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "foundation/AssemblyLinker.h"
#include "foundation/CommTools.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/LauncherPanels.h"
#include "launcher/UiManager.h"
#include "scripting/LuaHelper.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame::Core::Launch::Runtime;
using Vorkelgame::Core::Runtime::AssemblyLinker;
using Vorkelgame::Core::Runtime::MessageCallback;
using Vorkelgame::Core::Runtime::MessageDefine;
using Op = LauncherOperation;

namespace {

// Gives "(none)" for a null panel as well as for a part without a text, so a failed lookup shows
// up as a readable mismatch and not as a crash.
std::string TextOf(const UIComponent* panel, const std::string& part) {
  auto* t = panel ? panel->Member<engine::ui::Text>(part) : nullptr;
  return t ? t->textUtf8() : "(none)";
}

// The order in SetUp matters: the loader content has to exist before LauncherMultiLanguage reads
// its table, and the root before UiManager is given it. The root is kept so that tests can compare
// parents and add layers below it.
class UiManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loader = testsupport::FixtureLoader::Create();
    paneltest::AddLauncherContent(*loader);
    LauncherMultiLanguage::Instance().Init();
    root = paneltest::MakeUIRoot();
    UiManager::Instance().Init(root);
  }
  void TearDown() override {
    Launcher::Panels() = LauncherPanels{};
    EngineTest::TearDown();
  }
  UiManager& ui() { return UiManager::Instance(); }

  testsupport::FixtureLoader* loader = nullptr;
  engine::GameObject* root = nullptr;
};

// A UI step of the launcher that shows a progress text from the launcher texts.
class DownloadStep : public LauncherStep {
 public:
  std::string StepName() override { return "download"; }
  std::string Tips() const override { return LauncherMultiLanguage::Instance().GetText("DOWNLOADING"); }
  int64_t Total() const override { return total; }
  int64_t Current() const override { return current; }
  // Answering UpdateProgressUI from Init makes the launcher show the panel with 0/10 before the
  // first Update has run.
  Op Init(bool) override { return Op::UpdateProgressUI; }
  Op Update(int, float) override {
    // The amount is added before the comparison: the first Update reaches 5 and asks for a redraw,
    // the second reaches 10 and ends the step, so 10/10 is never asked to be shown.
    current += 5;
    return current >= total ? Op::NextStep : Op::UpdateProgressUI;
  }
  int64_t current = 0, total = 10;
};

// A step without UI that waits until it is told to go on.
class WaitStep : public LauncherStep {
 public:
  // This is what makes the launcher close the progress panel when the step before it ends.
  bool UI() const override { return false; }
  std::string StepName() override { return "wait"; }
  Op Init(bool) override { return Op::Stop; }
  Op Update(int, float) override { return go ? Op::NextStep : Op::None; }
  bool go = false;
};

}  // namespace

TEST_F(UiManagerTest, InitKeepsTheRootReadsTheLayersAndListensOnce) {
  EXPECT_TRUE(ui().IsInit());
  EXPECT_EQ(UiManager::UILayer, engine::LayerMask::NameToLayer("UI"));
  EXPECT_EQ(UiManager::UIHideLayer, engine::LayerMask::NameToLayer("UIHide"));
  EXPECT_NE(UiManager::UILayer, UiManager::UIHideLayer);
  // Counted after the fixture's own Init, so a second Init that registered its message handlers
  // again would raise the number and every message would be handled twice.
  const size_t listeners = AssemblyLinker::ListenerCount();
  ui().Init(root);
  EXPECT_EQ(AssemblyLinker::ListenerCount(), listeners);
  EXPECT_EQ(ToString(UIDefine::eProgressPanel), "eProgressPanel");
  EXPECT_EQ(UIDataSetting::Instance().UIPrefabs.at(UIDefine::eBlackPanel).path,
            "Prefabs/ui/start/start_new/BlackPanel.prefab");
}

TEST_F(UiManagerTest, TheLauncherOpensUpdatesHidesAndClosesTheProgressPanel) {
  Launcher* launcher = Launcher::Instance();
  std::vector<std::unique_ptr<LauncherStep>> steps;
  steps.push_back(std::make_unique<DownloadStep>());
  auto wait = std::make_unique<WaitStep>();
  // Taken before the move, because the launcher owns the step from ReplaceSteps on; the pointer is
  // used later to release the step and to recognise it as the current one.
  WaitStep* waitStep = wait.get();
  steps.push_back(std::move(wait));
  steps.push_back(std::make_unique<DownloadStep>());
  launcher->ReplaceSteps(std::move(steps));
  launcher->Init();

  auto* progress = dynamic_cast<ProgressPanel*>(ui().GetUI(UIDefine::eProgressPanel));
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->uObj->transform()->parent(), root->transform());
  EXPECT_EQ(progress->textDownload->textUtf8(), "下载中 0/10");
  EXPECT_FLOAT_EQ(progress->sliderDownload->value(), 0.0f);

  Tick();  // 5 of 10
  EXPECT_EQ(progress->textDownload->textUtf8(), "下载中 5/10");
  EXPECT_FLOAT_EQ(progress->sliderDownload->value(), 0.5f);

  // Hidden by layer, shown again.
  Launcher::Panels().hideProgress(true);
  EXPECT_TRUE(progress->IsHide);
  EXPECT_EQ(progress->uObj->layer(), UiManager::UIHideLayer);
  // The children are checked too, since a camera decides by each object's own layer; moving just
  // the panel's root would leave its parts visible.
  for (auto* child : progress->uObj->transform()->children()) EXPECT_EQ(child->gameObject()->layer(), UiManager::UIHideLayer);
  Launcher::Panels().hideProgress(false);
  EXPECT_EQ(progress->uObj->layer(), UiManager::UILayer);

  Tick();  // the download step ends: the panel is closed for the step without UI
  EXPECT_EQ(ui().GetUI(UIDefine::eProgressPanel), nullptr);
  Tick();  // the closed panel's object goes at the end of the frame
  EXPECT_EQ(launcher->CurrentStep(), waitStep);

  waitStep->go = true;
  Tick();  // the next UI step opens a fresh panel from the template
  auto* again = dynamic_cast<ProgressPanel*>(ui().GetUI(UIDefine::eProgressPanel));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->textDownload->textUtf8(), "下载中 0/10");
  // Two updates bring the last step to 5 and then 10. No step follows, so the panel closes and
  // CurrentStep becomes null.
  Tick(2);
  EXPECT_EQ(ui().GetUI(UIDefine::eProgressPanel), nullptr);
  EXPECT_EQ(launcher->CurrentStep(), nullptr);
}

TEST_F(UiManagerTest, ProgressContentFollowsTotalAndPlaceholders) {
  auto* p = dynamic_cast<ProgressPanel*>(ui().OpenUI(UIDefine::eProgressPanel));
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->sliderDownload->value(), 0.0f);  // reset from the template's 0.7
  EXPECT_EQ(p->textDownload->textUtf8(), "");
  struct Case {
    int64_t current, total;
    std::string text, expectText;
    float expectValue;
  };
  // A total of zero or less gives a full bar instead of a division: 3 of 0 and 3 of -5 both show
  // 1.0. The fourth case exceeds the 32-bit range, 5000000000 / 10000000000 = 0.5, and its text
  // without {0} keeps {1} as written. The last case shows that an empty text does not stop the
  // bar: 2 / 8 = 0.25.
  const std::vector<Case> cases = {
      {3, 0, "检查资源", "检查资源", 1.0f},
      {3, -5, "{0} only", "3 only", 1.0f},
      {1, 4, "{0}/{1} MB", "1/4 MB", 0.25f},
      {5000000000LL, 10000000000LL, "{1} total", "{1} total", 0.5f},
      {2, 8, "", "", 0.25f},
  };
  // One panel serves all cases, so each call has to overwrite the text and the value left by the
  // one before.
  for (const auto& c : cases) {
    p->SetShowContent(c.current, c.total, c.text);
    EXPECT_EQ(p->textDownload->textUtf8(), c.expectText) << c.text;
    EXPECT_FLOAT_EQ(p->sliderDownload->value(), c.expectValue) << c.text;
  }
}

TEST_F(UiManagerTest, OpeningTwiceOrAnUnknownIdLogsAndGivesNone) {
  ASSERT_NE(ui().OpenUI(UIDefine::eProgressPanel), nullptr);
  // The second open gives null and not the panel already open, so a caller that wants the open one
  // has to use GetUI. OpenLaunchPanelOnLayer behaves differently and returns it.
  EXPECT_EQ(ui().OpenUI(UIDefine::eProgressPanel), nullptr);
  EXPECT_EQ(log_->Count("already open panelId:eProgressPanel,eProgressPanel"), 1) << log_->Dump();

  // A message without the id is treated as eNone, which has no panel setting: it is logged and
  // nothing opens.
  AssemblyLinker::Send(MessageDefine::OpenUI, {{"content", std::string("x")}});  // no "PanelId"
  EXPECT_EQ(log_->Count("not find panelId:eNone,eNone"), 1);
  EXPECT_EQ(ui().GetUI(UIDefine::eNone), nullptr);

  loader->builders.erase("Prefabs/ui/common/OkDialogPanel.prefab");
  EXPECT_EQ(ui().OpenUI(UIDefine::eOkPanel), nullptr);
  EXPECT_EQ(log_->Count("not load path:Prefabs/ui/common/OkDialogPanel.prefab"), 1);

  // Closing, showing or getting a panel that is not open does nothing.
  ui().CloseUIById(UIDefine::eConfirmPanel);
  ui().ShowUIById(UIDefine::eConfirmPanel, false);
  EXPECT_EQ(ui().GetUI(UIDefine::eConfirmPanel), nullptr);
}

TEST_F(UiManagerTest, ConfirmPanelAnswersCloseThePanelBeforeTheirCallback) {
  std::vector<std::string> answers;
  UIComponent* reopened = nullptr;
  // Opens by message and not by a direct call, so the parameter map passes through the same
  // handler that other modules use. PanelId 1 selects the confirm panel, as the GetUI call at the
  // end shows.
  auto open = [&](bool withCancel) {
    PanelParam p{{"content", std::string("有新版本")},
                 {"ok", std::string("更新")},
                 {"okCallBack", MessageCallback([&] {
                    // Records whether the panel was still registered when the callback ran. The
                    // plain "ok" expected later proves that the close came first, which is what
                    // lets the callback open the same id again without the "already open" refusal.
                    answers.push_back(ui().GetUI(UIDefine::eConfirmPanel) ? "ok (still open)" : "ok");
                    // A callback may open a new confirmation.
                    reopened = ui().OpenUI(UIDefine::eConfirmPanel, {{"content", std::string("again")}});
                  })},
                 {"PanelId", 1}};
    // The cancel button depends on these keys being present, so they are left out of the map
    // altogether and not set to empty values.
    if (withCancel) {
      p["cancel"] = std::string("退出");
      p["cancelCallBack"] = MessageCallback([&] { answers.push_back("cancel"); });
    }
    AssemblyLinker::Send(MessageDefine::OpenUI, p);
    return ui().GetUI(UIDefine::eConfirmPanel);
  };

  UIComponent* panel = open(true);
  ASSERT_NE(dynamic_cast<ConfirmPanel*>(panel), nullptr);
  EXPECT_EQ(TextOf(panel, "TxtContent"), "有新版本");
  EXPECT_EQ(TextOf(panel, "TxtOK"), "更新");
  EXPECT_EQ(TextOf(panel, "TxtCancel"), "退出");
  EXPECT_FALSE(panel->MemberObject("ToggleGroup")->activeSelf());
  EXPECT_TRUE(panel->MemberObject("BtnCancel")->activeSelf());
  // The template exports a button as its scene object, so Member has to find the Button component
  // on that object for the click to reach the panel's handler.
  panel->Member<engine::ui::Button>("BtnCancel")->onClick().Invoke();
  EXPECT_EQ(answers, (std::vector<std::string>{"cancel"}));
  EXPECT_EQ(ui().GetUI(UIDefine::eConfirmPanel), nullptr);
  Tick();

  panel = open(true);
  panel->Member<engine::ui::Button>("BtnOK")->onClick().Invoke();
  EXPECT_EQ(answers, (std::vector<std::string>{"cancel", "ok"}));
  ASSERT_NE(reopened, nullptr);
  // The panel opened inside the callback must survive the rest of the click handling; a close that
  // ran after the callback would remove it here.
  EXPECT_EQ(ui().GetUI(UIDefine::eConfirmPanel), reopened);
  EXPECT_EQ(TextOf(reopened, "TxtContent"), "again");
  EXPECT_EQ(TextOf(reopened, "TxtOK"), "template");  // keys absent from the map keep the template's text
  AssemblyLinker::Send(MessageDefine::CloseUI, {{"PanelId", 1}});
  EXPECT_EQ(ui().GetUI(UIDefine::eConfirmPanel), nullptr);
  Tick();

  // Without a cancel answer only the OK button shows, centred.
  panel = open(false);
  EXPECT_FALSE(panel->MemberObject("BtnCancel")->activeSelf());
  // Both buttons share this parent, placed at (-120, -200) by the template. Centring the remaining
  // one sets x to 0 and must leave y at -200.
  auto* buttons = dynamic_cast<engine::RectTransform*>(panel->MemberObject("BtnOK")->transform()->parent());
  EXPECT_EQ(buttons->anchoredPosition().x, 0.0f);
  EXPECT_EQ(buttons->anchoredPosition().y, -200.0f);
}

TEST_F(UiManagerTest, OkPanelAndBlackPanel) {
  bool ok = false;
  UIComponent* panel = ui().OpenUI(UIDefine::eOkPanel, {{"content", std::string("网络异常")},
                                                        {"ok", std::string("重试")},
                                                        {"okCallBack", MessageCallback([&] { ok = true; })}});
  ASSERT_NE(dynamic_cast<OkPanel*>(panel), nullptr);
  EXPECT_EQ(TextOf(panel, "msg"), "网络异常");
  EXPECT_EQ(TextOf(panel, "textOk"), "重试");
  // One click has two effects, the callback and the close, both visible without a frame in
  // between.
  panel->Member<engine::ui::Button>("btnOk")->onClick().Invoke();
  EXPECT_TRUE(ok);
  EXPECT_EQ(ui().GetUI(UIDefine::eOkPanel), nullptr);

  Launcher::Panels().openBlack();
  UIComponent* black = ui().GetUI(UIDefine::eBlackPanel);
  ASSERT_NE(black, nullptr);
  // The black panel has no class of its own and runs on the base component, so a dynamic_cast to a
  // specific panel type has nothing to find here.
  EXPECT_EQ(std::string(black->TypeName()), "UIComponent");
  // Showing and hiding by id works on the object's active flag, whereas hideProgress moves the
  // progress panel to another layer.
  ui().ShowUIById(UIDefine::eBlackPanel, false);
  EXPECT_FALSE(black->uObj->activeSelf());
  ui().Reset();
  EXPECT_EQ(ui().GetUI(UIDefine::eBlackPanel), nullptr);
}

TEST_F(UiManagerTest, LaunchPanelShowsTheCameraPictureVersionAndNotices) {
  // The script UI layers below the root, as the scripts build them.
  for (const char* name : {"BlurImage", "BlurImageGuide"}) {
    auto* go = paneltest::Part(root, name);
    go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::ui::RawImage>();
  }
  // The layers must exist before the panel is opened, because it becomes a child of Layer(7).
  Vorkelgame::LuaHelper::AddAllLayer(root, 8);
  Vorkelgame::Asset::Runtime::GameLanguage::Instance().SetCurrentLanguage("Chinese");
  // A baseline, so the texture checks measure what this panel takes and gives back, whatever was
  // in use before.
  const int inUse = engine::RenderTexture::temporaryInUseCount();
  auto* panel = dynamic_cast<LaunchPanel*>(ui().OpenLaunchPanelOnLayer(UIDefine::eLaunchPanel, 7));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextOf(panel, "txtDescEnglish"), "Zeph notice");
  EXPECT_EQ(TextOf(panel, "txtDescChinese"), "沃克尔版权");
  EXPECT_TRUE(panel->MemberObject("txtDescChinese")->activeSelf());
  EXPECT_EQ(TextOf(panel, "Version"), "ver:" + Vorkelgame::CommTools::Version());
  // Placed first in layer 7; its canvas sits 15 above the panel's own.
  EXPECT_EQ(panel->uObj->transform()->parent(), Vorkelgame::LuaHelper::Layer(7)->transform());
  EXPECT_EQ(panel->uObj->transform()->GetSiblingIndex(), 0);
  EXPECT_TRUE(panel->uObj->activeSelf());
  auto* own = panel->uObj->GetComponent<engine::Canvas>();
  // The panel's root may come without a canvas; its order then counts as 0 and the inner canvas is
  // expected at 15.
  const int base = own ? own->sortingOrder() : 0;
  EXPECT_EQ(panel->MemberObject("Canvas")->GetComponent<engine::Canvas>()->sortingOrder(), base + 15);
  ASSERT_TRUE(panel->m_RT);
  const int h = engine::Screen::currentResolution().height;
  EXPECT_EQ(panel->m_RT->height(), h);
  // The texture takes the screen's height and the 1600 x 900 shape of the template's RawImage. At
  // a height of 1080 that makes round(1.777... * 1080) = 1920.
  EXPECT_EQ(panel->m_RT->width(), static_cast<int>(std::lround(1600.0 / 900.0 * h)));
  // Camera and picture have to share the same texture: the camera draws into it and the RawImage
  // shows it, so a mismatch would leave the picture without the camera's image.
  EXPECT_EQ(panel->m_Camera->targetTexture(), panel->m_RT.get());
  EXPECT_EQ(panel->Member<engine::ui::RawImage>("RawImage")->texture(), panel->m_RT.get());
  EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), inUse + 1);
  // A second call takes the open panel.
  EXPECT_EQ(ui().OpenLaunchPanelOnLayer(UIDefine::eLaunchPanel, 7), panel);

  engine::Ref<engine::Camera> camera = panel->m_Camera;
  ui().CloseUIById(UIDefine::eLaunchPanel);
  Tick();
  // Closing must hand the temporary texture back, otherwise each opening of the panel would hold
  // one more.
  EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), inUse);

  Vorkelgame::Asset::Runtime::GameLanguage::Instance().SetCurrentLanguage("TraditionalChinese");
  panel = dynamic_cast<LaunchPanel*>(ui().OpenLaunchPanelOnLayer(UIDefine::eLaunchPanel, 7));
  ASSERT_NE(panel, nullptr);
  // In traditional Chinese the second notice is hidden, yet its text is still filled in from the
  // table, so visibility and content have to be checked apart.
  EXPECT_FALSE(panel->MemberObject("txtDescChinese")->activeSelf());
  EXPECT_EQ(TextOf(panel, "txtDescChinese"), "沃克爾版權");
}
