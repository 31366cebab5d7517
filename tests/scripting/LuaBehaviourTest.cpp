/*
 * Checks how a panel component links UI widgets to Lua handlers and hands named objects to script
 * tables. A binding takes a function handle and a table handle; when the widget fires, the
 * function gets the table as its first argument. The handlers append to a Lua list that Calls
 * joins, so most tests compare one string that shows both what ran and in what order. Reference
 * counts taken before and after show whether the handles were given back. The click time and the
 * guide state are static and shared by all panels, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LuaTestSupport.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "foundation/NotificationCenter.h"
#include "foundation/NotificationCenterLua.h"
#include "scripting/LuaBehaviour.h"
#include "scripting/LuaBehaviourLua.h"
#include "lua/LuaBind.h"
#include "support/EngineFixture.h"
#include "ui/BtnAudioComponent.h"
#include "ui/input/FixAndroidInput.h"
#include "ui/input/VkInputField.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "world/camera/NoviceGuideComponent.h"

using Vorkelgame::LuaBehaviour;
using Vorkelgame::LuaObjFeild;
using Vorkelgame::NoviceGuide::NoviceGuideComponent;
using luatest::Eval;
using luatest::RunError;

namespace {

// Holds a Lua state with the engine classes registered and the script tables `panel` and `other`
// ready as handler owners. The canvas stays null until a test calls MakeCanvas.
class LuaBehaviourTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // These statics outlive a test. clickDeltaTime is not reset here, so a test that changes it
    // must put it back.
    LuaBehaviour::clickTime = 0.0f;
    NoviceGuideComponent::isInForceGuide = false;
    NoviceGuideComponent::curComponentId = -1;
    // The engine classes the panel hands to scripts.
    lua::Module ui(state, "engine.UI");
    ui.Class<engine::GameObject>("GameObject").Property("name", [](engine::GameObject& g) { return g.name(); });
    ui.Class<engine::ui::Button>("Button");
    ui.Class<engine::ui::Text>("Text");
    ui.Class<engine::ui::Slider>("Slider");
    ui.Class<engine::ui::Toggle>("Toggle");
    ui.Class<engine::RectTransform>("RectTransform");
    // The two name properties exist for the handlers below, which log the name of the widget they
    // are given.
    ui.Class<engine::ui::InputField>("InputField").Property("name", [](engine::ui::InputField& f) {
      return f.gameObject()->name();
    });
    ui.Class<engine::ui::Dropdown>("Dropdown");
    ui.Class<engine::ui::HyperText>("HyperText").Property("name", [](engine::ui::HyperText& t) {
      return t.gameObject()->name();
    });
    lua::Module(state, "Vorkelgame").Class<Vorkelgame::VkInputField>("VkInputField");
    Vorkelgame::RegisterLuaBehaviourLua(state);
    Vorkelgame::RegisterNotificationCenterLua(state);
    // Observers turn the sound and guide notifications into log lines, so they appear in `calls`
    // in sequence with the click handlers.
    ASSERT_EQ(RunError(state, R"(
      calls = {}
      function log(s) calls[#calls + 1] = s end
      NC = require("Vorkelgame.NotificationCenter").Instance
      sounds = { name = "sounds" }
      NC:RegisterObserver("PlayClickAudio", function(self, id) log("sound " .. tostring(id)) end, sounds)
      guides = { name = "guides" }
      NC:RegisterObserver("startNextGuide", function(self, id) log("guide " .. tostring(id)) end, guides)
      panel = { name = "panel" }
      function panel.OnClick(self, btn) log(self.name .. " clicked"); lastBtn = btn end
      other = { name = "other" }
      function other.OnClick(self, btn) log(self.name .. " clicked") end
    )"),
              "");
    Vorkelgame::NotificationCenter::Instance();
  }
  // The notification centre holds observers registered by the script, so it is destroyed while the
  // Lua state is still open.
  void TearDown() override {
    Vorkelgame::NotificationCenter::Destroy();
    state.Close();
    EngineTest::TearDown();
  }

  // A screen-space canvas with an event system, and a panel below it carrying the binding component.
  void MakeCanvas() {
    // Needed only where input has to travel through the event system. Tests that invoke a widget's
    // event directly do without it.
    canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::ui::GraphicRaycaster>();
    auto* es = engine::GameObject::Create("EventSystem");
    es->AddComponent<engine::ui::EventSystem>();
    es->AddComponent<engine::ui::StandaloneInputModule>();
  }
  // Stretches over its parent when there is a canvas, and has no parent otherwise. The component
  // is added while the panel is active and childless, so a test that needs it to wake with its
  // children in place builds the panel by hand.
  engine::GameObject* MakePanel(const std::string& name = "Panel") {
    auto* go = engine::ui::CreateUIObject(name, canvas ? canvas->transform() : nullptr);
    auto* rt = engine::ui::GetOrAddRectTransform(go);
    rt->set_anchorMin(engine::Vector2(0, 0));
    rt->set_anchorMax(engine::Vector2(1, 1));
    rt->set_sizeDelta(engine::Vector2(0, 0));
    go->AddComponent<LuaBehaviour>();
    return go;
  }
  // With the default position the button is centred on its parent, where the simulated mouse
  // clicks. The image gives the raycaster something to hit.
  engine::ui::Button* MakeButton(engine::GameObject* parent, const std::string& name, engine::Vector2 pos = {}) {
    auto* go = engine::ui::CreateUIObject(name, parent->transform());
    auto* rt = engine::ui::GetOrAddRectTransform(go);
    rt->set_sizeDelta(engine::Vector2(200, 100));
    rt->set_anchoredPosition(pos);
    go->AddComponent<engine::ui::Image>();
    return go->AddComponent<engine::ui::Button>();
  }
  // Binds panel.OnClick (or `func`) with the table `panel` to the button.
  void BindClick(LuaBehaviour* lb, engine::ui::Button* b, const std::string& func = "panel.OnClick",
                 const std::string& table = "panel") {
    // The chunk leaves the function at -2 and the table at -1. The component receives handles to
    // them, so the two stack values can be popped afterwards.
    lua_State* L = state.L();
    luaL_dostring(L, ("return " + func + ", " + table).c_str());
    lb->AddClick(b, lua::LuaFunction::FromStack(L, -2), lua::LuaTable::FromStack(L, -1));
    lua_pop(L, 2);
  }
  std::string Calls() { return Eval(state, "table.concat(calls, '; ')"); }
  // Replaces the list instead of emptying it. `log` looks up the global on each call and so writes
  // to the new one.
  void ClearCalls() { RunError(state, "calls = {}"); }

  lua::LuaState state;
  engine::GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(LuaBehaviourTest, RegisterTableExportsTheNamedObjectsAndFitsTheSafeArea) {
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  engine::ui::Button* ok = MakeButton(panel, "BtnOK");
  auto* title = engine::ui::CreateUIObject("Title", panel->transform())->AddComponent<engine::ui::Text>();
  auto* area = engine::ui::CreateUIObject("SafeArea", panel->transform());
  auto* plain = engine::GameObject::Create("Plain");
  plain->transform()->SetParent(panel->transform());
  lb->aObjs = {{"BtnOK", ok}, {"Title", title}, {"Dup", title}, {"Dup", ok->gameObject()},
               {"SafeArea", area->transform()}, {"SafeBG", plain->transform()}};
  // A size other than zero, so that the fitting done by RegisterTable shows in the checks at the
  // end.
  engine::ui::GetOrAddRectTransform(area)->set_sizeDelta(engine::Vector2(10, 10));

  // Taken before the call so that the handle passed to RegisterTable can be seen to come back.
  const long before = state.RefCount();
  ASSERT_EQ(RunError(state, "t = {}"), "");
  lua_State* L = state.L();
  lua_getglobal(L, "t");
  lb->RegisterTable(lua::LuaTable::FromStack(L, -1));
  lua_pop(L, 1);
  EXPECT_EQ(state.RefCount(), before);  // the table handle was given back

  lua_getglobal(L, "t");
  lua_getfield(L, -1, "BtnOK");
  EXPECT_EQ(lua::LuaValue<engine::ui::Button*>::Check(L, -1), ok);
  lua_getfield(L, -2, "Dup");  // the later entry of a name wins
  EXPECT_EQ(lua::LuaValue<engine::GameObject*>::Check(L, -1), ok->gameObject());
  lua_settop(L, 0);
  // The rectangle named "SafeArea" was fitted; the plain transform named "SafeBG" counted as absent.
  auto* rt = dynamic_cast<engine::RectTransform*>(area->transform());
  EXPECT_EQ(rt->sizeDelta().x, 0.0f);
  EXPECT_EQ(rt->anchorMin().y, 0.0f);
  EXPECT_EQ(rt->anchorMax().y, 1.0f);
}

TEST_F(LuaBehaviourTest, ClickThroughTheEventSystemReachesTheScriptWithSelfFirst) {
  MakeCanvas();
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  engine::ui::Button* ok = MakeButton(panel, "BtnOK");
  // The id goes out with the click sound. Buttons without this component post -1, as the other
  // tests show.
  ok->gameObject()->AddComponent<Vorkelgame::BtnAudioComponent>()->audioID = 12;
  BindClick(lb, ok);
  Tick(10);  // game time well past the debounce

  const engine::Vector2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
  // Press and release are injected in separate frames, since the click completes on the release.
  engine::Input::InjectMouse(centre, 0, true);
  Tick();
  engine::Input::InjectMouse(centre, 0, false);
  Tick();
  // The sound is posted before the handler runs.
  EXPECT_EQ(Calls(), "sound 12; panel clicked");
  lua_State* L = state.L();
  lua_getglobal(L, "lastBtn");
  EXPECT_EQ(lua::LuaValue<engine::ui::Button*>::Check(L, -1), ok);
  lua_pop(L, 1);
}

TEST_F(LuaBehaviourTest, OneDebounceForAllPanelsAndOneClickWhileTimeStandsStill) {
  engine::GameObject* a = MakePanel("A");
  engine::GameObject* b = MakePanel("B");
  engine::ui::Button* ba = MakeButton(a, "Btn");
  engine::ui::Button* bb = MakeButton(b, "Btn");
  BindClick(a->GetComponent<LuaBehaviour>(), ba);
  BindClick(b->GetComponent<LuaBehaviour>(), bb, "other.OnClick", "other");
  // The gap between clicks is 0.1 s. The second click comes after 0.05 s and is dropped; the third
  // comes 0.05 + 0.06 = 0.11 s after the first and passes. It is only 0.06 s after the dropped
  // one, so a dropped click does not restart the wait.
  Tick(10, 0.05f);
  ba->onClick().Invoke();
  Tick(1, 0.05f);  // 0.05 s later: blocked, no sound either
  bb->onClick().Invoke();
  EXPECT_EQ(Calls(), "sound -1; panel clicked");
  Tick(1, 0.06f);
  bb->onClick().Invoke();
  EXPECT_EQ(Calls(), "sound -1; panel clicked; sound -1; other clicked");

  ClearCalls();
  Tick(10, 0.5f);
  // The gap is measured in scaled game time. The first click passes because 5 s went by before the
  // stop; after that the clock stands still and further clicks on either panel stay blocked,
  // however many frames run.
  engine::Time::set_timeScale(0.0f);
  ba->onClick().Invoke();
  Tick(10, 0.5f);
  bb->onClick().Invoke();
  ba->onClick().Invoke();
  EXPECT_EQ(Calls(), "sound -1; panel clicked");
  // The time scale is global, so it is put back for the tests that follow.
  engine::Time::set_timeScale(1.0f);
}

TEST_F(LuaBehaviourTest, ForcedGuideLetsOnlyTheCurrentStepThroughButAlwaysPostsTheSound) {
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  struct Case {
    const char* name;
    int componentId;  // -2: no guide component
    std::string expect;
  };
  // With step 7 current, the matching button runs its handler and then posts its guide id. Id -1
  // runs but posts no guide id. Id 3 is held back, yet its id is still posted. A button without a
  // guide component only makes its sound.
  const std::vector<Case> cases = {
      {"step", 7, "sound -1; panel clicked; guide 7"},
      {"always", -1, "sound -1; panel clicked"},
      {"other", 3, "sound -1; guide 3"},
      {"none", -2, "sound -1"},
  };
  NoviceGuideComponent::isInForceGuide = true;
  NoviceGuideComponent::curComponentId = 7;
  for (const auto& c : cases) {
    engine::ui::Button* btn = MakeButton(panel, c.name);
    if (c.componentId != -2) {
      auto* g = btn->gameObject()->AddComponent<NoviceGuideComponent>();
      g->componentId = c.componentId;
    }
    BindClick(lb, btn);
    // Half a second clears the 0.1 s gap, so a missing handler call can only come from the guide
    // rule.
    Tick(1, 0.5f);
    ClearCalls();
    btn->onClick().Invoke();
    EXPECT_EQ(Calls(), c.expect) << c.name;
  }
  // Outside a forced guide, a button without a guide component works normally again.
  NoviceGuideComponent::isInForceGuide = false;
  engine::ui::Button* free = MakeButton(panel, "free");
  BindClick(lb, free);
  Tick(1, 0.5f);
  ClearCalls();
  free->onClick().Invoke();
  EXPECT_EQ(Calls(), "sound -1; panel clicked");
}

TEST_F(LuaBehaviourTest, RebindingKeepsOrReplacesTheDelegate) {
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  engine::ui::Button* btn = MakeButton(panel, "Btn");
  const long before = state.RefCount();
  BindClick(lb, btn);
  BindClick(lb, btn);  // same table and function: kept, the new handles given back
  EXPECT_EQ(btn->onClick().GetListenerCount(), 1);
  EXPECT_EQ(lb->BindingCount(), 1u);
  // One binding holds two handles, one for the function and one for the table. Binding again must
  // not raise this number.
  EXPECT_EQ(state.RefCount(), before + 2);
  BindClick(lb, btn, "other.OnClick", "other");  // another table: the same delegate takes the new handles
  EXPECT_EQ(state.RefCount(), before + 2);
  Tick(10);
  btn->onClick().Invoke();
  EXPECT_EQ(Calls(), "sound -1; other clicked");

  // A slider bound twice with the same table and another function keeps the first function.
  auto* sgo = engine::ui::CreateUIObject("Slider", panel->transform());
  auto* slider = sgo->AddComponent<engine::ui::Slider>();
  ASSERT_EQ(RunError(state, R"(
    function panel.First(self, s, v) log(self.name .. " first " .. string.format("%.2f", v)) end
    function panel.Second(self, s, v) log("second") end
  )"),
            "");
  lua_State* L = state.L();
  // For a slider the table alone decides whether a binding counts as the same, so panel.Second is
  // dropped and its handles are not used.
  for (const char* fn : {"panel.First", "panel.Second"}) {
    luaL_dostring(L, (std::string("return ") + fn + ", panel").c_str());
    lb->AddSliderValueChangeEvent(slider, lua::LuaFunction::FromStack(L, -2), lua::LuaTable::FromStack(L, -1));
    lua_pop(L, 2);
  }
  ClearCalls();
  slider->set_value(0.25f);
  EXPECT_EQ(Calls(), "panel first 0.25");

  lb->RemoveClick(btn);
  // Removing a null button is accepted and does nothing.
  lb->RemoveClick(nullptr);
  EXPECT_EQ(btn->onClick().GetListenerCount(), 1);  // the listener stays, doing nothing
  Tick(10);
  ClearCalls();
  btn->onClick().Invoke();
  EXPECT_EQ(Calls(), "");
}

TEST_F(LuaBehaviourTest, DefaultPressedColourIsReplacedWithinATolerance) {
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  struct Case {
    engine::Color pressed;
    bool replaced;
  };
  // In the red channel 0.7845 is near enough to the default to be replaced, while 0.79 is not. The
  // other channels are the same in both cases, so red alone decides.
  const std::vector<Case> cases = {{{0.7845f, 0.784f, 0.784f, 1}, true}, {{0.79f, 0.784f, 0.784f, 1}, false}};
  for (const auto& c : cases) {
    engine::ui::Button* btn = MakeButton(panel, "Btn");
    engine::ui::ColorBlock colors;
    colors.normalColor = engine::Color(0.1f, 0.2f, 0.3f, 1);
    colors.pressedColor = c.pressed;
    btn->set_colors(colors);
    BindClick(lb, btn);
    const engine::ui::ColorBlock& now = btn->colors();
    const engine::ui::ColorBlock def = engine::ui::ColorBlock::defaultColorBlock();
    if (c.replaced) {
      // Replacing resets the whole colour block and not just the pressed colour: the custom normal
      // colour set above is lost and the default one comes back.
      EXPECT_EQ(now.pressedColor, engine::Color(0.8f, 0.8f, 0.6f, 1));
      EXPECT_EQ(now.normalColor, def.normalColor);
      EXPECT_EQ(now.highlightedColor, def.highlightedColor);
      EXPECT_EQ(now.disabledColor, def.disabledColor);
    } else {
      // A pressed colour chosen on purpose leaves the block as it was, including the custom normal
      // colour.
      EXPECT_EQ(now.pressedColor, c.pressed);
      EXPECT_EQ(now.normalColor, engine::Color(0.1f, 0.2f, 0.3f, 1));
    }
  }
}

TEST_F(LuaBehaviourTest, NullWidgetOrFunctionIsLoggedAndItsHandlesGivenBack) {
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  engine::ui::Button* btn = MakeButton(panel, "Btn");
  luatest::ErrorLog errors;
  const long before = state.RefCount();
  lua_State* L = state.L();
  luaL_dostring(L, "return panel.OnClick, panel");
  // The handles are created before the call can fail, so the failing call has to return them. The
  // second call checks the other half: a valid button with an empty function.
  lb->AddClick(nullptr, lua::LuaFunction::FromStack(L, -2), lua::LuaTable::FromStack(L, -1));
  lb->AddClick(btn, lua::LuaFunction(), lua::LuaTable::FromStack(L, -1));
  lb->AddTextClick(nullptr, lua::LuaFunction::FromStack(L, -2), lua::LuaTable::FromStack(L, -1));
  lb->AddSliderValueChangeEvent(nullptr, lua::LuaFunction::FromStack(L, -2), lua::LuaTable::FromStack(L, -1));
  lua_pop(L, 2);
  EXPECT_EQ(state.RefCount(), before);
  // One line is logged for each refused call, in call order, and the text is compared exactly.
  EXPECT_EQ(errors.lines, (std::vector<std::string>{"AddClick slider is null or luafunc is null",
                                                    "AddClick slider is null or luafunc is null",
                                                    "AddTextClick text is null or luafunc is null",
                                                    "AddSliderValueChangeEvent slider is null or luafunc is null"}));
  EXPECT_EQ(lb->BindingCount(), 0u);
}

TEST_F(LuaBehaviourTest, TextClickAddsAButtonWithoutTheClickRule) {
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  auto* text = engine::ui::CreateUIObject("Link", panel->transform())->AddComponent<engine::ui::Text>();
  lua_State* L = state.L();
  luaL_dostring(L, "return panel.OnClick, panel");
  // The text has no button at first; the binding adds one to the same object, and the click is
  // raised through it.
  lb->AddTextClick(text, lua::LuaFunction::FromStack(L, -2), lua::LuaTable::FromStack(L, -1));
  lua_pop(L, 2);
  auto* btn = text->GetComponent<engine::ui::Button>();
  ASSERT_NE(btn, nullptr);
  btn->onClick().Invoke();
  btn->onClick().Invoke();  // no debounce, no sound
  EXPECT_EQ(Calls(), "panel clicked; panel clicked");
}

TEST_F(LuaBehaviourTest, DestroyedPanelReleasesEveryHandler) {
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  // A widget outside the panel outlives it.
  auto* outside = engine::ui::CreateUIObject("Outside");
  engine::ui::Button* btn = MakeButton(outside, "Btn");
  auto* toggle = engine::ui::CreateUIObject("Toggle", outside->transform())->AddComponent<engine::ui::Toggle>();
  const long before = state.RefCount();
  BindClick(lb, btn);
  lua_State* L = state.L();
  luaL_dostring(L, "return function(self, on, t) log('toggle ' .. tostring(on)) end, panel");
  lb->AddToggleValueChanged(toggle, lua::LuaFunction::FromStack(L, -2), lua::LuaTable::FromStack(L, -1));
  lua_pop(L, 2);
  // Two bindings with two handles each make 4.
  EXPECT_EQ(state.RefCount(), before + 4);
  toggle->set_isOn(!toggle->isOn());
  EXPECT_EQ(Calls(), "toggle " + std::string(toggle->isOn() ? "true" : "false"));

  // Destroyed immediately, so the handles must be back by the next line without a frame in
  // between.
  engine::Object::DestroyImmediate(panel);
  EXPECT_EQ(state.RefCount(), before);
  Tick(10);
  ClearCalls();
  // The widgets outlive the panel and still have their listeners, which must no longer reach Lua.
  btn->onClick().Invoke();
  toggle->set_isOn(!toggle->isOn());
  EXPECT_EQ(Calls(), "");
}

TEST_F(LuaBehaviourTest, PooledObjectsAreShownByScaleOrByActivation) {
  // Type 1 shows and hides pooled objects by scale, and type 0 by activation. The rest of the
  // pool's behaviour is the same for both.
  for (int poolType : {1, 0}) {
    auto* panel = engine::ui::CreateUIObject("Panel");
    auto* list = engine::ui::CreateUIObject("List", panel->transform());
    auto* item = engine::ui::CreateUIObject("Item", list->transform());
    // Components read their fields when added through a prefab; here the fields are set first by
    // adding the component to an inactive object.
    panel->SetActive(false);
    auto* lb = panel->AddComponent<LuaBehaviour>();
    lb->poolType = poolType;
    // The entry is named "item" but the object "Item", and the lookups below use the object's
    // name.
    lb->cloneGos = {{"item", item}};
    // Activating the panel wakes the component, which builds the pool from cloneGos. Fields set
    // later than this would not be seen at that point.
    panel->SetActive(true);
    ASSERT_TRUE(lb->HasPool("Item")) << poolType;
    // The template itself went into the pool: hidden and moved up one level.
    EXPECT_EQ(item->transform()->parent(), panel->transform());
    // One template yields two different objects, so the pool makes more when it runs out.
    engine::GameObject* a = lb->GetGoByName("Item");
    engine::GameObject* b = lb->GetGoByName("Item");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(lb->UsedCount("Item"), 2u);
    if (poolType == 1) {
      EXPECT_EQ(a->transform()->localScale(), engine::Vector3::one());
    } else {
      EXPECT_TRUE(a->activeSelf());
    }
    // An unknown name gives null and no error.
    EXPECT_EQ(lb->GetGoByName("Unknown"), nullptr);
    // Takes back all objects in use at once; the caller does not return them one by one.
    lb->ReleaseGos();
    EXPECT_EQ(lb->UsedCount("Item"), 0u);
    if (poolType == 1) {
      EXPECT_EQ(a->transform()->localScale(), engine::Vector3::zero());
    } else {
      EXPECT_FALSE(a->activeSelf());
    }
    EXPECT_EQ(lb->GetGoByName("Item"), b);  // the last returned object comes back first
    engine::Object::DestroyImmediate(panel);
  }
}

TEST_F(LuaBehaviourTest, NamedObjectsOfACopyPointIntoTheCopy) {
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  engine::ui::Button* ok = MakeButton(panel, "BtnOK");
  auto* deep = engine::ui::CreateUIObject("Deep", ok->transform());
  auto* text = deep->AddComponent<engine::ui::Text>();
  // Four kinds of target: a component on a child, one on a grandchild, the panel itself, and an
  // object outside the panel.
  lb->aObjs = {{"BtnOK", ok}, {"Label", text}, {"Self", panel}, {"Outside", engine::GameObject::Create("Far")}};
  engine::GameObject* copy = engine::GameObject::Instantiate(panel);
  auto* clb = copy->GetComponent<LuaBehaviour>();
  ASSERT_EQ(clb->aObjs.size(), 4u);
  // References inside the hierarchy must lead to the matching object in the copy. If they still
  // led to the original, binding through the copy would change the wrong panel.
  EXPECT_EQ(clb->aObjs[0].obj.get(), copy->transform()->Find("BtnOK")->gameObject()->GetComponent<engine::ui::Button>());
  EXPECT_EQ(clb->aObjs[1].obj.get(), copy->transform()->Find("BtnOK/Deep")->gameObject()->GetComponent<engine::ui::Text>());
  EXPECT_EQ(clb->aObjs[2].obj.get(), copy);
  EXPECT_EQ(clb->aObjs[2].name, "Self");
  EXPECT_EQ(clb->aObjs[3].obj.get(), nullptr);  // outside the hierarchy: not carried over
}

TEST_F(LuaBehaviourTest, ScriptsSeeTheSharedClickStateAndTheBindingOperations) {
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  engine::ui::Button* ok = MakeButton(panel, "BtnOK");
  lb->aObjs = {{"BtnOK", ok}};
  lua_State* L = state.L();
  // Pushes the component as a typed Lua object and makes it the global `lb` that the script works
  // on.
  lua::LuaValue<LuaBehaviour*>::Push(L, lb);
  lua_setglobal(L, "lb");
  // RegisterTable has to come before AddClick, because it is what puts BtnOK into the `panel`
  // table that the next line reads.
  ASSERT_EQ(RunError(state, R"(
    local LB = Vorkelgame.LuaBehaviour
    delta = LB.clickDeltaTime
    LB.clickDeltaTime = 0.5
    pressR = LB.DEFAULT_PRESS_COLOR.b
    lb:RegisterTable(panel)
    lb:AddClick(panel.BtnOK, panel.OnClick, panel)
    names = lb.aObjs[1].name
  )"),
            "");
  // The C++ value is a float. Widened to Lua's double and printed with 14 digits, 0.1 reads
  // 0.10000000149012; the 0.6 below shows the same effect.
  EXPECT_EQ(Eval(state, "delta"), "0.10000000149012");
  // Assigning the class field from Lua changes the C++ static itself, not a copy on the script
  // side.
  EXPECT_FLOAT_EQ(LuaBehaviour::clickDeltaTime, 0.5f);
  EXPECT_EQ(Eval(state, "pressR"), "0.60000002384186");
  EXPECT_EQ(Eval(state, "names"), "BtnOK");
  // The script raised the gap to 0.5 s, so more frames are run before the click than in the other
  // tests.
  Tick(30);
  ok->onClick().Invoke();
  EXPECT_EQ(Calls(), "sound -1; panel clicked");
  ASSERT_EQ(RunError(state, "lb:RemoveClick(panel.BtnOK); lb:ClearAll()"), "");
  EXPECT_EQ(lb->BindingCount(), 0u);
  // Restores the static that SetUp leaves alone; otherwise later tests would run with the 0.5 s
  // gap.
  LuaBehaviour::clickDeltaTime = 0.1f;
}

namespace {

// Binds `func` with the table `table` through one of the panel's Add... operations.
template <class W>
void BindWith(lua::LuaState& state, LuaBehaviour* lb,
              void (LuaBehaviour::*add)(W*, lua::LuaFunction, lua::LuaTable), W* widget, const std::string& func,
              const std::string& table = "panel") {
  // `func` and `table` are Lua expressions, evaluated in one chunk so that the function ends up at
  // -2 and the table at -1. Passing the operation as a member pointer lets one helper serve each
  // widget type.
  lua_State* L = state.L();
  luaL_dostring(L, ("return " + func + ", " + table).c_str());
  (lb->*add)(widget, lua::LuaFunction::FromStack(L, -2), lua::LuaTable::FromStack(L, -1));
  lua_pop(L, 2);
}

}  // namespace

TEST_F(LuaBehaviourTest, InputFieldAndDropdownHandlersGetSelfFirstAndAreReleasedWithThePanel) {
  MakeCanvas();
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  // The widgets are kept outside the panel so that they survive it and can be fired again at the
  // end.
  auto* outside = engine::ui::CreateUIObject("Outside", canvas->transform());
  auto* input = engine::ui::CreateUIObject("Name", outside->transform())->AddComponent<engine::ui::InputField>();
  auto* vk = engine::ui::CreateUIObject("Chat", outside->transform())->AddComponent<Vorkelgame::VkInputField>();
  auto* dropdown = engine::ui::CreateUIObject("Pick", outside->transform())->AddComponent<engine::ui::Dropdown>();
  dropdown->AddOptions({"a", "b", "c"});
  auto* label = engine::ui::CreateUIObject("Notice", outside->transform())->AddComponent<engine::ui::HyperText>();
  ASSERT_EQ(RunError(state, R"(
    function panel.Link(self, l, href) log(self.name .. " link " .. href .. " " .. l.name) end
    function panel.End(self, text, f) log(self.name .. " end " .. text .. " " .. f.name) end
    function panel.Changed(self, text, f) log(self.name .. " changed " .. text .. " " .. f.name) end
    function panel.VkEnd(self, text, finished) log(self.name .. " vk " .. text .. " " .. tostring(finished)) end
    function panel.Pick(self, index) log(self.name .. " pick " .. index) end
  )"),
            "");
  const long before = state.RefCount();
  BindWith(state, lb, &LuaBehaviour::AddInputFieldEndEdit, input, "panel.End");
  BindWith(state, lb, &LuaBehaviour::AddInputFieldValueChanged, input, "panel.Changed");
  BindWith(state, lb, &LuaBehaviour::AddVkInputFieldEndEdit, vk, "panel.VkEnd");
  BindWith(state, lb, &LuaBehaviour::AddDropdownValueChanged, dropdown, "panel.Pick");
  BindWith(state, lb, &LuaBehaviour::AddDropdownValueChanged, dropdown, "panel.End");  // same table: kept
  BindWith(state, lb, &LuaBehaviour::AddHyperTextCallback, label, "panel.Link");
  // Six calls give five bindings, as the second dropdown call is ignored, and five bindings hold
  // ten handles.
  EXPECT_EQ(lb->BindingCount(), 5u);
  EXPECT_EQ(state.RefCount(), before + 10);
  EXPECT_EQ(input->onEndEdit().GetListenerCount(), 1);

  input->Select();
  // Each typed character raises a change, first "h" and then "hi". The newline is not added to the
  // text; it ends the edit.
  engine::Input::InjectText("hi\n");
  Tick();
  engine::TouchScreenKeyboard::OverrideSupported(false);  // hardware keys edit in place
  // This field is created without a text component, so it gets one before it is activated.
  vk->set_textComponent(engine::ui::CreateUIObject("Text", vk->transform())->AddComponent<engine::ui::Text>());
  vk->Select();
  Tick();  // activation runs in the next late update
  engine::Input::InjectText("yo\n");
  Tick();
  // The field is opened a second time so that it can be left without confirming. The same text
  // then arrives with false, where the newline gave true.
  vk->ActivateInputField();
  Tick();
  input->Select();  // vk loses the selection: not confirmed
  // The dropdown passes the zero-based index on unchanged, so the script sees 2 for the third
  // option.
  dropdown->set_value(2);
  label->onLinkClick().Invoke("shop");
  EXPECT_EQ(Calls(),
            "panel changed h Name; panel changed hi Name; panel end hi Name; panel vk yo true; panel vk yo false; "
            "panel pick 2; panel link shop Notice");

  // Removal leaves the listener doing nothing.
  lb->RemoveValueChanged(input);
  lb->RemoveVkEndEdit(vk);
  lb->RemoveEndEdit(nullptr);
  lb->RemoveHyperTextCallBack(label);
  // Three of the five bindings are gone, and removing with null does not count. The end-edit and
  // dropdown bindings remain, with two handles each.
  EXPECT_EQ(lb->BindingCount(), 2u);
  EXPECT_EQ(state.RefCount(), before + 4);
  ClearCalls();
  // Setting the text raises the change event again, which now finds no handler.
  input->set_text(std::string_view("x"));
  label->onLinkClick().Invoke("shop");
  EXPECT_EQ(Calls(), "");

  engine::Object::DestroyImmediate(panel);
  EXPECT_EQ(state.RefCount(), before);
  // Ending the edit and changing the dropdown from 2 to 0 would both have called handlers that
  // went away with the panel.
  input->DeactivateInputField();
  dropdown->set_value(0);
  EXPECT_EQ(Calls(), "");
}

TEST_F(LuaBehaviourTest, InputBindingsRefuseANullWidgetOrFunction) {
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  luatest::ErrorLog errors;
  const long before = state.RefCount();
  // The widget type is spelled out because it cannot be deduced from nullptr.
  BindWith<engine::ui::InputField>(state, lb, &LuaBehaviour::AddInputFieldEndEdit, nullptr, "panel.OnClick");
  BindWith<engine::ui::InputField>(state, lb, &LuaBehaviour::AddInputFieldValueChanged, nullptr, "panel.OnClick");
  BindWith<Vorkelgame::VkInputField>(state, lb, &LuaBehaviour::AddVkInputFieldEndEdit, nullptr, "panel.OnClick");
  BindWith<engine::ui::Dropdown>(state, lb, &LuaBehaviour::AddDropdownValueChanged, nullptr, "panel.OnClick");
  BindWith<engine::ui::HyperText>(state, lb, &LuaBehaviour::AddHyperTextCallback, nullptr, "panel.OnClick");
  // Five refused calls were given ten handles, and all of them must be back.
  EXPECT_EQ(state.RefCount(), before);
  EXPECT_EQ(errors.lines, (std::vector<std::string>{"AddInputFieldEndEdit input is null or luafunc is null",
                                                    "AddInputFieldValueChanged input is null or luafunc is null",
                                                    "AddInputFieldEndEdit input is null or luafunc is null",
                                                    "AddDropdownValueChanged dropdown is null or luafunc is null",
                                                    "AddHyperTextCallback input is null or luafunc is null"}));
  EXPECT_EQ(lb->BindingCount(), 0u);
}

TEST_F(LuaBehaviourTest, InputFieldsOfAPanelGetTheFocusFix) {
  MakeCanvas();
  // The panel is built inactive so the component wakes once its children exist.
  auto* go = engine::ui::CreateUIObject("Panel", canvas->transform());
  go->SetActive(false);
  auto* lb = go->AddComponent<LuaBehaviour>();
  auto* input = engine::ui::CreateUIObject("Name", go->transform())->AddComponent<engine::ui::InputField>();
  auto* hidden = engine::ui::CreateUIObject("Hidden", go->transform());
  hidden->SetActive(false);
  auto* hiddenInput = hidden->AddComponent<engine::ui::InputField>();
  auto* vk = engine::ui::CreateUIObject("Chat", go->transform())->AddComponent<Vorkelgame::VkInputField>();
  // The component wakes here and goes through the fields below it. Inactive children count too,
  // whereas a VkInputField is left without the focus fix.
  go->SetActive(true);
  ASSERT_NE(lb, nullptr);
  EXPECT_NE(input->GetComponent<FixAndroidInput>(), nullptr);
  EXPECT_NE(hiddenInput->GetComponent<FixAndroidInput>(), nullptr);
  EXPECT_EQ(vk->GetComponent<FixAndroidInput>(), nullptr);

  int ends = 0;
  input->onEndEdit().AddListener([&](std::string) { ++ends; });
  input->Select();
  engine::Player::SendApplicationFocus(false);  // losing focus does nothing
  EXPECT_TRUE(input->isFocused());
  // Regaining the focus is what ends the edit: the field closes, its end event fires once and the
  // event system no longer has a selection.
  engine::Player::SendApplicationFocus(true);
  EXPECT_FALSE(input->isFocused());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(LuaBehaviourTest, ScriptsBindAndRemoveInputFieldHandlers) {
  engine::GameObject* panel = MakePanel();
  auto* lb = panel->GetComponent<LuaBehaviour>();
  auto* input = engine::ui::CreateUIObject("Name", panel->transform())->AddComponent<engine::ui::InputField>();
  auto* dropdown = engine::ui::CreateUIObject("Pick", panel->transform())->AddComponent<engine::ui::Dropdown>();
  dropdown->AddOptions({"a", "b"});
  lua_State* L = state.L();
  lua::LuaValue<LuaBehaviour*>::Push(L, lb);
  lua_setglobal(L, "lb");
  lua::LuaValue<engine::ui::InputField*>::Push(L, input);
  lua_setglobal(L, "field");
  lua::LuaValue<engine::ui::Dropdown*>::Push(L, dropdown);
  lua_setglobal(L, "dd");
  // Scripts pass the widget, then the function, then the table, in the same order as the C++
  // operations.
  ASSERT_EQ(RunError(state, R"(
    lb:AddInputFieldValueChanged(field, function(self, text, f) log(self.name .. " " .. text) end, panel)
    lb:AddInputFieldEndEdit(field, function(self, text, f) log("end") end, panel)
    lb:AddDropdownValueChanged(dd, function(self, i) log(self.name .. " pick " .. i) end, panel)
  )"),
            "");
  input->set_text(std::string_view("a"));
  dropdown->set_value(1);
  EXPECT_EQ(Calls(), "panel a; panel pick 1");
  // The dropdown binding is cleared without naming the widget, while the two input field bindings
  // are removed by passing the field.
  ASSERT_EQ(RunError(state, "lb:RemoveValueChanged(field); lb:RemoveEndEdit(field); lb:ClearDropdownValueChanged()"),
            "");
  EXPECT_EQ(lb->BindingCount(), 0u);
}
