// UI layers: the layer set-up, canvas orders of panels placed at indexes on each layer, the orders
// of the effects under them, and the blur stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "launcher/UiManager.h"
#include "render/BlurManager.h"
#include "engine/render/Shader.h"
#include "world/camera/CameraUnit.h"
#include "render/ParticleScaler.h"
#include "scripting/LuaHelper.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"
#include "support/FeatureShaders.h"

using namespace Vorkelgame;

namespace {

// Shared scene for the layer tests and, through BlurStack, for the blur tests: a scaled root
// canvas, two blur images, a main camera and the frame-rate object, with the eight layers already
// built. Panels are not part of it; each test makes its own.
class LayerTest : public testsupport::EngineTest {
 protected:
  // AddAllLayer runs near the end, after the root, the blur images, the camera and the fps
  // reference are in place. An object that the layer set-up has to find belongs above that call.
  void SetUp() override {
    EngineTest::SetUp();
    root = engine::ui::CreateUIObject("UIRoot");
    root->set_layer(5);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::ui::CanvasScaler>()->set_referenceResolution({1280, 720});
    root->AddComponent<engine::ui::GraphicRaycaster>();
    UiManager::Instance().UIRoot = engine::Ref<engine::GameObject>(root);
    // Only a RawImage is put on these two objects, so the canvas and raycaster that the first test
    // finds on BlurImage come from the code under test and not from the fixture.
    for (const char* name : {"BlurImage", "BlurImageGuide"})
      engine::ui::CreateUIObject(name, root->transform())->AddComponent<engine::ui::RawImage>();
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    mainCamera = cam->AddComponent<engine::Camera>();
    cam->AddComponent<CameraUnit>();
    testsupport::InstallFeatureShaders(temp_->path() / "shaders", persistent_);
    fps = engine::ui::CreateUIObject("Fps", root->transform());
    helper = engine::GameObject::Create("App")->AddComponent<LuaHelper>();
    helper->fps = engine::Ref<engine::GameObject>(fps);
    LuaHelper::AddAllLayer(root, 8);
    Tick();
  }

  // A panel with a canvas whose order starts at `order`.
  engine::GameObject* Panel(const std::string& name, int order = 0) {
    // The panel starts without a parent and without a raycaster. Placing it on a layer supplies
    // both, which the tests check.
    auto* go = engine::ui::CreateUIObject(name);
    go->AddComponent<engine::Canvas>()->set_sortingOrder(order);
    return go;
  }
  static int Order(engine::GameObject* go) { return go->GetComponent<engine::Canvas>()->sortingOrder(); }
  // `authored` is the order an effect has before its panel is placed; later shifts are added to
  // it. Adding a ParticleSystem brings its renderer along, so the renderer is fetched without a
  // null check.
  static engine::ParticleSystemRenderer* Particle(engine::GameObject* parent, const std::string& name, int authored) {
    auto* go = engine::ui::CreateUIObject(name, parent->transform());
    go->AddComponent<engine::ParticleSystem>();
    auto* r = go->GetComponent<engine::ParticleSystemRenderer>();
    r->set_sortingOrder(authored);
    return r;
  }
  static engine::ui::RawImage* Raw() { return LuaHelper::blurGo()->GetComponent<engine::ui::RawImage>(); }
  // Goes through the current blur object, so the answer follows a switch to the guide object. The
  // object must have a parent, as the pointer is not checked.
  std::string BlurParent() const { return LuaHelper::blurGo()->transform()->parent()->gameObject()->name(); }

  engine::GameObject* root = nullptr;
  engine::GameObject* fps = nullptr;
  engine::Camera* mainCamera = nullptr;
  LuaHelper* helper = nullptr;
};

TEST_F(LayerTest, EightStretchedLayersUnderTheRootWithTheFrameRatePanelOnTop) {
  ASSERT_EQ(LuaHelper::LayerCount(), 8);
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* layer = LuaHelper::Layer(i);
    EXPECT_EQ(layer->name(), "Layer" + std::to_string(i));
    EXPECT_EQ(layer->transform()->parent(), root->transform());
    EXPECT_EQ(layer->layer(), 5);
    auto* rt = dynamic_cast<engine::RectTransform*>(layer->transform());
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rt->anchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(rt->offsetMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rt->offsetMax(), engine::Vector2(0, 0));
  }
  // The frame-rate object was created before the layers, yet it has to end up as the last child of
  // the root.
  EXPECT_EQ(fps->transform()->GetSiblingIndex(), root->transform()->childCount() - 1);
  auto* blur = engine::GameObject::Find("BlurImage");
  EXPECT_TRUE(blur->GetComponent<engine::Canvas>() && blur->GetComponent<engine::ui::GraphicRaycaster>());
  // Valid indexes run from 0 to 7: 8 is the first past the end and -1 the first below it. Both
  // raise instead of being ignored.
  EXPECT_THROW(LuaHelper::AddChild(8, Panel("p")), std::out_of_range);
  EXPECT_THROW(LuaHelper::SetLayerActive(-1, true), std::out_of_range);
  LuaHelper::SetLayerActive(3, false);
  EXPECT_FALSE(LuaHelper::Layer(3)->activeSelf());
}

// An order is 3000 * layer + 50 * position + 1. The second panel on layer 7 gets 21000 + 50 + 1 =
// 21051.
TEST_F(LayerTest, PanelsAddedAtIndexesGetTheOrdersOfTheirPositions) {
  struct Case {
    int layer;
    std::vector<int> appended;     // orders after appending three panels
    std::vector<int> afterMove;    // orders of (moved third, first, second) after moving the third to 0
  };
  // Both columns hold the same numbers because an order belongs to a position, not to a panel.
  const std::vector<Case> cases = {
      {0, {1, 51, 101}, {1, 51, 101}},
      {2, {6001, 6051, 6101}, {6001, 6051, 6101}},
      {7, {21001, 21051, 21101}, {21001, 21051, 21101}},
  };
  for (const Case& c : cases) {
    std::vector<engine::GameObject*> panels;
    for (int i = 0; i < 3; ++i) {
      panels.push_back(Panel("L" + std::to_string(c.layer) + "P" + std::to_string(i)));
      LuaHelper::AddChild(c.layer, panels.back());
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Order(panels[i]), c.appended[i]) << c.layer << " " << i;
      EXPECT_TRUE(panels[i]->GetComponent<engine::Canvas>()->overrideSorting());
      EXPECT_TRUE(panels[i]->GetComponent<engine::ui::GraphicRaycaster>());
      // No test code sets a layer on the panels; they get the 5 that the root was given.
      EXPECT_EQ(panels[i]->layer(), 5);
    }
    // The panel is already a child, so this is a move. On layer 2 it drops from 6101 to 6001,
    // while the others rise from 6001 to 6051 and from 6051 to 6101.
    LuaHelper::AddChildByIndex(c.layer, panels[2], 0);
    EXPECT_EQ(Order(panels[2]), c.afterMove[0]) << c.layer;
    EXPECT_EQ(Order(panels[0]), c.afterMove[1]) << c.layer;
    EXPECT_EQ(Order(panels[1]), c.afterMove[2]) << c.layer;
  }
}

TEST_F(LayerTest, InactivePanelsKeepTheirOrderButHoldTheirPlace) {
  auto* a = Panel("a");
  auto* hidden = Panel("hidden", 9);
  auto* c = Panel("c");
  LuaHelper::AddChild(1, a);
  // Hidden before it is added, the panel keeps its 9 but still takes position 1. The next panel is
  // therefore at position 2 and gets 3000 + 100 + 1 = 3101; skipping hidden ones would give 3051.
  hidden->SetActive(false);
  LuaHelper::AddChild(1, hidden);
  LuaHelper::AddChild(1, c);
  EXPECT_EQ(Order(a), 3001);
  EXPECT_EQ(Order(hidden), 9);
  EXPECT_EQ(Order(c), 3101);
  LuaHelper::AddChild(1, nullptr);  // nothing
}

TEST_F(LayerTest, EffectsUnderAPanelFollowItsCanvasFromTheirAuthoredOrders) {
  auto* panel = Panel("panel");
  // An effect root (scaled, so its own renderer counts) under a child without a canvas.
  auto* fx = Particle(panel, "fx", 3);
  fx->gameObject()->AddComponent<ParticleScaler>();
  auto* spark = Particle(fx->gameObject(), "spark", 7);
  // A nested canvas with an effect below it: the effect follows the nested canvas's new order.
  auto* sub = engine::ui::CreateUIObject("sub", panel->transform());
  sub->AddComponent<engine::Canvas>()->set_sortingOrder(5);
  auto* fx2 = Particle(sub, "fx2", 2);
  auto* spark2 = Particle(fx2->gameObject(), "spark2", 2);
  auto* login = engine::ui::CreateUIObject("FX_login", panel->transform());
  login->AddComponent<engine::Canvas>()->set_sortingOrder(4);
  auto* loginFx = Particle(Particle(login, "fx3", 1)->gameObject(), "spark3", 1);

  struct Step {
    int index;
    int panelOrder, subOrder, fxOrder, sparkOrder, spark2Order;
  };
  // Placed first at 0 (delta 6001), then behind a sibling (delta 50), then back (delta -50). An
  // effect under a child without a canvas gets the delta on its authored order; one under a nested
  // canvas gets that canvas's new order on its authored order.
  LuaHelper::AddChild(2, Panel("other"));
  // In the first row fx is 3 + 6001 = 6004 and spark2 is 2 + 6006 = 6008. In the second, fx is 3 +
  // 50 = 53 and not 6004 + 50, so shifts do not pile up on an effect. The nested canvas does
  // accumulate them: 5, 6006, 6056, 6006.
  const std::vector<Step> steps = {
      {0, 6001, 6006, 6004, 6008, 6008},
      {1, 6051, 6056, 53, 57, 6058},
      {0, 6001, 6006, -47, -43, 6008},
  };
  for (const Step& s : steps) {
    LuaHelper::AddChildByIndex(2, panel, s.index);
    EXPECT_EQ(Order(panel), s.panelOrder) << s.index;
    EXPECT_EQ(Order(sub), s.subOrder) << s.index;
    EXPECT_EQ(fx->sortingOrder(), s.fxOrder) << s.index;
    EXPECT_EQ(spark->sortingOrder(), s.sparkOrder) << s.index;
    EXPECT_EQ(fx2->sortingOrder(), 2) << s.index;  // an unscaled effect root keeps its own order
    EXPECT_EQ(spark2->sortingOrder(), s.spark2Order) << s.index;
    // This object sits under the panel just as `sub` does and also has a canvas. Its name makes
    // the difference, so renaming it would change the expected orders.
    EXPECT_EQ(Order(login), 4);  // "FX_login" keeps its own orders
    EXPECT_EQ(loginFx->sortingOrder(), 1);
  }
}

TEST_F(LayerTest, APanelAlreadyAtItsOrderIsLeftUntouchedWithItsChildren) {
  // 6001 is what the first position on layer 2 gives (3000 * 2 + 1), so placing the panel changes
  // nothing and the nested canvas and the effect are not shifted either.
  auto* panel = Panel("panel", 6001);
  auto* sub = engine::ui::CreateUIObject("sub", panel->transform());
  sub->AddComponent<engine::Canvas>()->set_sortingOrder(17);
  auto* fx = Particle(panel, "fx", 3);
  LuaHelper::AddChild(2, panel);
  EXPECT_EQ(Order(panel), 6001);
  EXPECT_EQ(Order(sub), 17);
  EXPECT_EQ(fx->sortingOrder(), 3);
  EXPECT_THROW(LuaHelper::ResetCanvasOrder(fx->transform(), 10), std::runtime_error);  // no canvas
  // The panel above this effect has a canvas, but the lookup does not climb to it: the object
  // itself must carry one.
  EXPECT_THROW(LuaHelper::GetSortOrderByObj(fx->gameObject()), std::runtime_error);
  EXPECT_EQ(LuaHelper::GetSortOrderByObj(panel), 6001);
}

TEST_F(LayerTest, SetCanvasSortOrderGivesAnInactiveObjectItsOwnSortedCanvas) {
  auto* go = engine::ui::CreateUIObject("go", root->transform());
  go->SetActive(false);
  // The object starts without a canvas, while the root above it has one. The checks therefore look
  // for a canvas on the object itself, with its override flag set, and for the object still being
  // inactive afterwards.
  LuaHelper::SetCanvasSortOrder(go, 77);
  EXPECT_FALSE(go->activeSelf());
  ASSERT_TRUE(go->GetComponent<engine::Canvas>());
  EXPECT_TRUE(go->GetComponent<engine::Canvas>()->overrideSorting());
  EXPECT_EQ(Order(go), 77);
  EXPECT_TRUE(go->GetComponent<engine::ui::GraphicRaycaster>());
}

TEST_F(LayerTest, AddChild2ParentsAtTheOriginAndTakesTheLayer) {
  auto* parent = engine::ui::CreateUIObject("parent", root->transform());
  // 7 differs from the root's 5, which shows that the panel takes the layer of the parent it is
  // given.
  parent->set_layer(7);
  auto* panel = engine::ui::CreateUIObject("panel");
  auto* rt = dynamic_cast<engine::RectTransform*>(panel->transform());
  rt->set_anchoredPosition({40, 50});
  rt->set_localScale({2, 2, 2});
  LuaHelper::AddChild2(parent, panel);
  EXPECT_EQ(panel->transform()->parent(), parent->transform());
  EXPECT_EQ(panel->layer(), 7);
  EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(0, 0));
  EXPECT_EQ(rt->localScale(), engine::Vector3(1, 1, 1));
  LuaHelper::AddChild2(parent, nullptr);
}

// ---- blur stack

class BlurStack : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    // Mark returns a closure that appends its name to `calls`, so the list records which callbacks
    // ran and in what order.
    state.DoString("calls = {} function Mark(name) return function() calls[#calls + 1] = name end end");
  }
  // The scene goes first, while the Lua state is still open, so that a function handle dropped
  // during teardown still has a state to be returned to.
  void TearDown() override {
    LayerTest::TearDown();
    state.Close();
  }
  // The closure passes through the global `pending`, which the next call overwrites; the returned
  // handle is what refers to it from then on. The name is pasted into a quoted Lua string and so
  // must not contain a quote.
  lua::LuaFunction Mark(const std::string& name) {
    state.DoString("pending = Mark('" + name + "')");
    return state.GetFunction("pending");
  }
  // Joins the names with spaces, counting from 1 as Lua does. An entry that is not a string shows
  // up as "?".
  std::string Calls() {
    std::string out;
    auto t = state.GetTable("calls");
    for (size_t i = 1; i <= t.Length(); ++i) out += (i > 1 ? " " : "") + t.Get<std::string>(static_cast<int>(i)).value_or("?");
    return out;
  }
  // A capture waits as a command buffer on the camera, so this is 1 between the request and the
  // next frame and 0 once that frame has passed.
  static int Captures(engine::Camera* cam) { return cam->commandBufferCount(); }
  lua::LuaState state;
};

TEST_F(BlurStack, AFirstBlurCapturesAndShowsWhenTheFramePassed) {
  auto* panel = Panel("dialog");
  // The blur is requested before the panel is added, so it takes position 0 on layer 3 and the
  // panel position 1, hence 9000 + 50 + 1 = 9051 below.
  LuaHelper::ShowBlur(3, panel, false, Mark("a"), false);
  LuaHelper::AddChild(3, panel);
  engine::RenderTexture* rt = BlurManager::Instance()->current();
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->name(), "Blur RT " + std::to_string(rt->GetInstanceID()));
  // The capture has half the camera's width, rounded down: 1280 pixels would give 640.
  EXPECT_EQ(rt->width(), mainCamera->pixelWidth() >> 1);
  EXPECT_EQ(Captures(mainCamera), 1);
  EXPECT_EQ(Raw()->texture(), rt);
  // The texture is assigned at once, but the blur object stays inactive and the callback waits
  // until the frame that fills the texture is over.
  EXPECT_FALSE(LuaHelper::blurGo()->activeSelf());
  EXPECT_EQ(BlurParent(), "Layer3");
  EXPECT_EQ(Calls(), "");
  Tick();
  EXPECT_EQ(Calls(), "a");
  EXPECT_TRUE(LuaHelper::blurGo()->activeSelf());
  EXPECT_TRUE(Raw()->enabled() && Raw()->raycastTarget());
  ASSERT_EQ(LuaHelper::blurInfoList().size(), 1u);
  const auto& entry = *LuaHelper::blurInfoList()[0];
  EXPECT_EQ(entry.texture.get(), rt);
  EXPECT_EQ(entry.sortOrder, Order(LuaHelper::blurGo()));
  EXPECT_EQ(Order(panel), 9051);  // the panel placed after it draws above it
  EXPECT_LT(entry.sortOrder, Order(panel));
  EXPECT_EQ(Captures(mainCamera), 0);
  // The callback's handle is given back once it has run.
  EXPECT_EQ(state.RefCount(), 0);
}

TEST_F(BlurStack, ASecondBlurOnTheSameLayerReusesTheCaptureAndAnotherLayerCapturesAnew) {
  auto* first = Panel("first");
  LuaHelper::ShowBlur(3, first, false, Mark("a"), false);
  Tick();
  engine::RenderTexture* rt = BlurManager::Instance()->current();
  auto* second = Panel("second");
  // The layer matches the request before it, so the texture is shared, no frame has to pass and
  // the callback runs inside the call.
  LuaHelper::ShowBlur(3, second, false, Mark("b"), false);
  EXPECT_EQ(Calls(), "a b");  // at once
  EXPECT_EQ(Captures(mainCamera), 0);
  EXPECT_EQ(BlurManager::Instance()->current(), rt);
  EXPECT_EQ(LuaHelper::blurInfoList()[1]->texture.get(), rt);

  LuaHelper::ShowBlur(4, Panel("third"), false, Mark("c"), false);
  EXPECT_EQ(Captures(mainCamera), 1);
  EXPECT_TRUE(BlurManager::Instance()->current());  // (the pool may hand out the same texture again)
  Tick();
  EXPECT_EQ(Calls(), "a b c");
  // Three requests make three entries, although only two captures were taken.
  EXPECT_EQ(LuaHelper::blurInfoList().size(), 3u);
}

// With two requests on different layers, hiding the upper one has to restore the parent, sibling
// place, order and texture that belong to the lower one.
TEST_F(BlurStack, HidingTheTopRequestPutsTheBlurBackBelowThePanelUnderneath) {
  auto* lower = Panel("lower");
  LuaHelper::ShowBlur(2, lower, false, {}, false);
  LuaHelper::AddChild(2, lower);
  Tick();
  engine::Texture* lowerTexture = LuaHelper::blurInfoList()[0]->texture.get();
  auto* upper = Panel("upper");
  LuaHelper::ShowBlur(4, upper, false, {}, false);
  LuaHelper::AddChild(4, upper);
  Tick();
  EXPECT_EQ(BlurParent(), "Layer4");

  LuaHelper::HideBlur(upper, false);
  ASSERT_EQ(LuaHelper::blurInfoList().size(), 1u);
  EXPECT_EQ(BlurParent(), "Layer2");
  // The blur sits directly before the lower panel, so it covers what is behind that panel but not
  // the panel itself.
  EXPECT_EQ(LuaHelper::blurGo()->transform()->GetSiblingIndex() + 1, lower->transform()->GetSiblingIndex());
  EXPECT_EQ(Raw()->texture(), lowerTexture);
  EXPECT_TRUE(Raw()->enabled() && Raw()->raycastTarget());
  EXPECT_TRUE(LuaHelper::blurGo()->activeSelf());
  EXPECT_TRUE(upper->activeSelf());
  EXPECT_LT(Order(LuaHelper::blurGo()), Order(lower));
}

TEST_F(BlurStack, HidingWithOneRequestClearsEverythingAndReleasesTheCapture) {
  auto* panel = Panel("only");
  LuaHelper::ShowBlur(3, panel, false, {}, false);
  Tick();
  // Switched off by hand so that the last check can show that emptying the stack turns the main
  // camera on again.
  mainCamera->set_enabled(false);
  LuaHelper::HideBlur(panel, false);
  EXPECT_TRUE(LuaHelper::blurInfoList().empty());
  EXPECT_FALSE(BlurManager::Instance()->current());
  EXPECT_FALSE(Raw()->enabled() || Raw()->raycastTarget());
  EXPECT_EQ(BlurParent(), "UIRoot");
  EXPECT_TRUE(mainCamera->enabled());
}

TEST_F(BlurStack, HidingAPanelNotOnTheStackHidesTheBlurAndKeepsTheStack) {
  LuaHelper::ShowBlur(3, Panel("a"), false, {}, false);
  LuaHelper::ShowBlur(3, Panel("b"), false, {}, false);
  Tick();
  // This panel never asked for a blur. No entry is removed, but the image is still switched off
  // and moved back to the root.
  LuaHelper::HideBlur(Panel("stranger"), false);
  EXPECT_EQ(LuaHelper::blurInfoList().size(), 2u);
  EXPECT_FALSE(Raw()->enabled());
  EXPECT_EQ(BlurParent(), "UIRoot");
  EXPECT_TRUE(BlurManager::Instance()->current());  // the capture is kept
}

TEST_F(BlurStack, AGuideBlurUsesItsOwnObjectAndItsHideDoesNotRestoreTheOneBelow) {
  auto* normal = Panel("normal");
  LuaHelper::ShowBlur(3, normal, false, {}, false);
  Tick();
  auto* guided = Panel("guided");
  LuaHelper::ShowBlur(5, guided, false, {}, true);
  // The last argument selects the guide object, and blurGo then returns that one, so Raw and
  // BlurParent read it too.
  EXPECT_EQ(LuaHelper::blurGo()->name(), "BlurImageGuide");
  LuaHelper::HideBlur(guided, true);
  EXPECT_EQ(LuaHelper::blurInfoList().size(), 1u);
  // One entry is left, yet the blur goes to the root and not to Layer3, unlike a normal hide with
  // a request underneath.
  EXPECT_EQ(BlurParent(), "UIRoot");
  LuaHelper::SetBlurLocalScale(2.0f);
  EXPECT_EQ(LuaHelper::blurGo()->transform()->localScale(), engine::Vector3(2, 2, 2));
  LuaHelper::HideAllBlur();
  EXPECT_TRUE(LuaHelper::blurInfoList().empty());
}

}  // namespace
