// Script buttons and drag, driven by pointer input injected into the engine and fixed-step ticks:
// press, long press, drag, release inside and outside, the pointer button, the shrinking button
// and the panel drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "foundation/NotificationCenter.h"
#include "launcher/UiManager.h"
#include "scripting/LuaButton.h"
#include "scripting/LuaButtonLua.h"
#include "scripting/LuaDragComponent.h"
#include "scripting/LuaDragComponentLua.h"
#include "scripting/LuaNormalButton.h"
#include "scripting/LuaPointerButton.h"
#include "scripting/LuaPointerButtonLua.h"
#include "lua/LuaBind.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"
#include "ui/BtnAudioComponent.h"
#include "ui/events/TweenController.h"
#include "world/camera/NoviceGuideComponent.h"

using namespace Vorkelgame;
using engine::Vector2;

namespace {

// Four frames add up to exactly 1.0 s, the default hold duration, so the tests can name the very
// frame in which the long press fires.
constexpr float kDt = 0.25f;  // exact in binary: held times compare exactly

// Input is injected first and takes effect in the next Tick, where the event system finds the
// image under the pointer and calls its button, whose Lua handlers append to the global journal.
// The tests compare that journal as one string, which checks the calls, their order and their
// arguments together.
class ButtonTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* es = engine::GameObject::Create("EventSystem");
    es->AddComponent<engine::ui::EventSystem>();
    es->AddComponent<engine::ui::StandaloneInputModule>();
    engine::GameObject* cgo = engine::ui::CreateUIObject("Canvas");
    canvas = cgo->AddComponent<engine::Canvas>();
    cgo->AddComponent<engine::ui::GraphicRaycaster>();
    Tick(1, kDt);

    // A GameObject class with the name alone is enough here, since the handlers read nothing else
    // from the objects they are given.
    lua::Module(state, "").Class<engine::GameObject>("GameObject").Property("name", [](engine::GameObject& g) {
      return g.name();
    });
    RegisterLuaButtonLua(state);
    RegisterLuaPointerButtonLua(state);
    RegisterLuaDragComponentLua(state);
    ASSERT_TRUE(state.DoString(R"(
      journal = {}
      function J(s) journal[#journal + 1] = s end
      owner = { name = "owner" }
      data = { id = 7 }
    )"));
  }
  // The observers go first because they hold functions of this test's Lua state in a shared
  // notification centre. The state closes last: a destroyed button gives its Lua handles back,
  // which needs the state to be open still.
  void TearDown() override {
    NotificationCenter::Instance().ClearObservers();
    engine::DeviceProfile::Reset();
    EngineTest::TearDown();
    state.Close();
  }

  // An image covering a screen rectangle, under `parent` (the canvas when null).
  engine::GameObject* MakeImage(const std::string& name, engine::Rect screen, engine::Transform* parent = nullptr) {
    if (!parent) parent = canvas->transform();
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    // With anchors and pivot in the lower left corner, the anchored position counts from the
    // parent's lower left corner, while the local point counts from its pivot. Subtracting the
    // rect's minimum converts one to the other: in a parent 200 wide with a central pivot, rect x
    // is -100, so local x -60 becomes 40.
    const engine::Vector3 origin = parent->InverseTransformPoint(engine::Vector3(screen.x, screen.y, 0));
    const engine::Rect pr = dynamic_cast<engine::RectTransform*>(parent)->rect();
    rt->set_anchoredPosition({origin.x - pr.x, origin.y - pr.y});
    rt->set_sizeDelta({screen.width, screen.height});
    go->AddComponent<engine::ui::Image>();
    return go;
  }

  // Covers x 100 to 300 and y 100 to 200: (150, 150) hits it and (600, 600) misses it.
  LuaButton* MakeLuaButton() {
    auto* button = MakeImage("Btn", {100, 100, 200, 100})->AddComponent<LuaButton>();
    Publish("btn", button);
    return button;
  }
  // The class of T has to be registered in the state beforehand. lua_setglobal pops the pushed
  // value, so the stack ends as it began.
  template <class T>
  void Publish(const char* name, T* object) {
    lua_State* L = state.L();
    lua::LuaValue<T*>::Push(L, object);
    lua_setglobal(L, name);
  }

  void Press(Vector2 p) { engine::Input::InjectMouse(p, 0, true); }
  void Move(Vector2 p) { engine::Input::InjectMousePosition(p); }
  void Release(Vector2 p) { engine::Input::InjectMouse(p, 0, false); }
  void Frames(int n) { Tick(n, kDt); }
  // A failed assertion returns from Run alone; the test that called it carries on.
  void Run(const std::string& code) { ASSERT_TRUE(state.DoString(code)); }

  std::string Journal() {
    std::string out;
    lua::LuaTable t = state.GetTable("journal");
    // Lua arrays count from 1. An entry that cannot be read as a string shows as ?, so it makes
    // the comparison fail instead of vanishing.
    for (size_t i = 1; i <= t.Length(); ++i) out += (i > 1 ? " " : "") + t.Get<std::string>(static_cast<int>(i)).value_or("?");
    return out;
  }

  // Every handler of the button records its call with the arguments it got.
  void BindAllHandlers() {
    // The drag entry gets a ! when the x passed separately differs from the event's own position,
    // so a journal without one also proves that the two agree.
    Run(R"(
      btn:AddEvent(owner, data,
        function(self, d) J("click:" .. self.name .. d.id) end,
        function(self, d) J("long") end,
        function(self, d) J("down") end,
        function(self, held, d) J(string.format("up%.2f", held)) end)
      btn:AddDragEvent(owner, data,
        function(self, d, e) J("begin") end,
        function(self, d, x, y, e) J("drag" .. math.floor(x) .. (e.position.x == x and "" or "!")) end,
        function(self, d, e) J("end") end)
    )");
  }

  engine::Canvas* canvas = nullptr;
  lua::LuaState state;
};

TEST_F(ButtonTest, HoldingPastTheDurationFiresOneLongPressThenUpWithTheTimeHeldThenClick) {
  LuaButton* button = MakeLuaButton();
  BindAllHandlers();
  Press({150, 150});
  Frames(1);
  EXPECT_EQ(Journal(), "down");
  EXPECT_EQ(button->curState, LuaButton::ButtonState::DOWN);
  // The hold is counted from the frame that reported down, so these three frames make 0.75 s and
  // the fourth reaches the duration of 1 s.
  Frames(3);  // 0.75 s
  EXPECT_EQ(Journal(), "down");
  Frames(1);  // 1.0 s
  EXPECT_EQ(Journal(), "down long");
  EXPECT_EQ(button->curState, LuaButton::ButtonState::LONG_PRESS);
  Frames(1);  // 1.25 s: still once
  Frames(1);  // 1.5 s
  EXPECT_EQ(Journal(), "down long");
  Release({150, 150});
  Frames(1);  // takes effect at 1.75 s
  // Seven frames after the down one give 7 * 0.25 = 1.75. Up comes before click, and the long
  // press does not suppress the click.
  EXPECT_EQ(Journal(), "down long up1.75 click:owner7");
  EXPECT_EQ(button->curState, LuaButton::ButtonState::NORMAL);
  // Scripts see the button states as integers: NORMAL is 0 and LONG_PRESS is 2.
  Run("state = btn.curState long = Vorkelgame.LuaButton.ButtonState.LONG_PRESS");
  EXPECT_EQ(state.GetTable("_G").Get<int>("state"), 0);
  EXPECT_EQ(state.GetTable("_G").Get<int>("long"), 2);
}

TEST_F(ButtonTest, ADragBeforeTheLongPressStopsTheTimer) {
  LuaButton* button = MakeLuaButton();
  BindAllHandlers();
  Press({150, 150});
  Frames(1);
  Move({180, 150});  // beyond the drag threshold after 0.25 s
  Frames(1);
  EXPECT_EQ(button->curState, LuaButton::ButtonState::DRAG);
  // Four frames with moves, then four at rest and one for the release: with the frame that began
  // the drag that is 10 * 0.25 = 2.50 s, well past the long-press duration. The frames at rest add
  // no drag entries.
  for (int x = 190; x <= 250; x += 20) {  // keeps dragging for 1 s
    Move({static_cast<float>(x), 150});
    Frames(1);
  }
  Frames(4);
  Release({250, 150});
  Frames(1);
  EXPECT_EQ(Journal(), "down begin drag180 drag190 drag210 drag230 drag250 up2.50 click:owner7 end");  // no long press
}

TEST_F(ButtonTest, ADragAfterTheLongPressSkipsBeginDragButStillReportsDragAndEnd) {
  LuaButton* button = MakeLuaButton();
  BindAllHandlers();
  Press({150, 150});
  Frames(5);  // 1.25 s: long press
  Move({200, 150});
  Frames(1);
  Release({200, 150});
  Frames(1);
  EXPECT_EQ(Journal(), "down long drag200 up1.50 click:owner7 end");  // released over the button
  EXPECT_EQ(button->curState, LuaButton::ButtonState::NORMAL);
}

TEST_F(ButtonTest, ReleasingOutsideReportsUpWithoutAClick) {
  MakeLuaButton();
  BindAllHandlers();
  Press({150, 150});
  Frames(1);
  // The pressed button keeps receiving the drag after the pointer has left it; releasing out here
  // costs the click alone.
  Move({600, 600});
  Frames(1);
  Release({600, 600});
  Frames(1);
  EXPECT_EQ(Journal(), "down begin drag600 up0.50 end");
}

TEST_F(ButtonTest, HandlersGivenLaterReplaceOnlyTheirSlots) {
  LuaButton* button = MakeLuaButton();
  BindAllHandlers();
  // A nil argument keeps what was there, so the owner stays. The data is shared by the handlers:
  // the click handler from the first call also gets id 8.
  Run(R"(btn:AddEvent(nil, { id = 8 }, nil, nil, nil, function(self, held, d) J("up2:" .. self.name .. d.id) end))");
  EXPECT_TRUE(button->onClick && button->onDown && button->onLongPress);
  Press({150, 150});
  Frames(1);
  Release({150, 150});
  Frames(1);
  EXPECT_EQ(Journal(), "down up2:owner8 click:owner8");
  // Counted while the button still holds its handles, so that the zero afterwards proves a release
  // and not that there was nothing to release.
  const long refs = state.RefCount();
  engine::Object::DestroyImmediate(button);
  EXPECT_GT(refs, 0);
  EXPECT_EQ(state.RefCount(), 0);  // the destroyed button gave its handles back
}

TEST_F(ButtonTest, AClickPostsItsSoundAndAdvancesTheTutorial) {
  LuaButton* button = MakeLuaButton();
  button->gameObject()->AddComponent<BtnAudioComponent>()->audioID = 12;
  auto* guide = button->gameObject()->AddComponent<NoviceGuide::NoviceGuideComponent>();
  guide->componentId = 5;
  Run(R"(
    listener = {}
    function listener.audio(self, id) J("audio" .. id) end
    function listener.guide(self, id) J("guide" .. id) end
  )");
  NotificationCenter::Instance().RegisterObserver("PlayClickAudio", state.GetFunction("listener.audio"),
                                                  state.GetTable("listener"));
  NotificationCenter::Instance().RegisterObserver("startNextGuide", state.GetFunction("listener.guide"),
                                                  state.GetTable("listener"));
  Run(R"(btn:AddEvent(owner, data, function() J("click") end, nil, nil, nil))");
  EXPECT_EQ(button->audioId, 12);
  Press({150, 150});
  Frames(1);
  Release({150, 150});
  Frames(1);
  EXPECT_EQ(Journal(), "click audio12 guide5");
}

TEST_F(ButtonTest, ThePointerButtonReportsTheObjectsInvolved) {
  auto* button = MakeImage("PBtn", {100, 100, 200, 100})->AddComponent<LuaPointerButton>();
  MakeImage("Other", {400, 100, 100, 100});
  Publish("pbtn", button);
  Run(R"(
    pbtn:AddPointerClick(owner, function(self, go) J("down:" .. go.name) end,
                                function(self, go, under) J("up:" .. go.name .. ":" .. (under and under.name or "nil")) end)
    pbtn:AddClick(owner, function(self, go) J("click:" .. self.name .. ":" .. go.name) end)
  )");
  Press({150, 150});
  Frames(1);
  Release({150, 150});
  Frames(1);
  Press({150, 150});
  Frames(1);
  Move({420, 120});
  Frames(1);
  // (420, 120) lies on Other: up names the object under the pointer, and no click follows since
  // that is not the pressed button.
  Release({420, 120});
  Frames(1);
  EXPECT_EQ(Journal(), "down:PBtn up:PBtn:PBtn click:owner:PBtn down:PBtn up:PBtn:Other");
  EXPECT_FALSE(log_->Contains("is not activated"));
  button->DisposeAll();
  EXPECT_EQ(state.RefCount(), 0);
}

TEST_F(ButtonTest, APointerButtonNeverActivatedSaysSoWithItsAncestors) {
  engine::GameObject* a = engine::GameObject::Create("A");
  // The root is switched off and the chain parented before the button is added, so the button's
  // Awake does not run until A becomes active.
  a->SetActive(false);
  engine::GameObject* b = engine::GameObject::Create("B");
  b->transform()->SetParent(a->transform());
  engine::GameObject* c = engine::GameObject::Create("C");
  c->transform()->SetParent(b->transform());
  auto* button = c->AddComponent<LuaPointerButton>();
  EXPECT_FALSE(button->m_IsAwake);
  Publish("sleepy", button);
  Run(R"(sleepy:AddClick(owner, function() end))");
  EXPECT_TRUE(log_->Contains("This GameObject(//A/B/C) is not activated")) << log_->Dump();
  EXPECT_TRUE(button->m_LuaPointerClickCallback);
  a->SetActive(true);
  EXPECT_TRUE(button->m_IsAwake);
}

TEST_F(ButtonTest, TheNormalButtonShrinksWhilePressedAndRestoresAtRelease) {
  auto* button = MakeImage("NBtn", {100, 100, 200, 100})->AddComponent<LuaNormalButton>();
  // Has to be set before the first frame, in which Start hands it to the tween runner.
  button->duration = 0.5f;
  Frames(1);  // Start: the tween runner and the target graphic
  auto* runner = button->gameObject()->GetComponent<Tween::TweenController>();
  ASSERT_TRUE(runner);
  EXPECT_EQ(runner->time, 0.5f);
  EXPECT_EQ(runner->animGameObj.get(), button->gameObject());
  EXPECT_EQ(button->targetGraphic(), button->gameObject()->GetComponent<engine::ui::Image>());
  Press({150, 150});
  Frames(1);
  ASSERT_EQ(runner->objAttributeList.size(), 1u);  // a scale tween alone
  EXPECT_EQ(runner->objAttributeList[0]->scaleType, Tween::TweenType::Normal);
  EXPECT_EQ(runner->objAttributeList[0]->moveType, Tween::TweenType::None);
  // Two frames make 0.5 s, the whole tween, which ends at 0.9. The release then brings back full
  // size within one frame.
  Frames(2);
  EXPECT_NEAR(button->transform()->localScale().x, 0.9f, 1e-5);
  Release({150, 150});
  Frames(1);
  EXPECT_EQ(button->transform()->localScale().x, 1.0f);
  // A tap shorter than the tween ends at full size too.
  Press({150, 150});
  Frames(1);
  Release({150, 150});
  Frames(3);
  EXPECT_EQ(button->transform()->localScale().x, 1.0f);
}

TEST_F(ButtonTest, AQuickTapOfTheNormalButtonEndsItsPressTweenAndItStaysAtFullSize) {
  auto* button = MakeImage("NBtn", {100, 100, 200, 100})->AddComponent<LuaNormalButton>();  // 0.05 s press tween
  engine::Transform* parent = button->transform()->parent();
  Frames(1);
  auto* runner = button->gameObject()->GetComponent<Tween::TweenController>();
  ASSERT_TRUE(runner);
  Press({150, 150});
  // Steps of 0.02 s are needed to release inside the 0.05 s tween; one step of kDt would run past
  // it.
  Tick(1, 0.02f);
  EXPECT_EQ(runner->objAttributeList.size(), 1u);
  EXPECT_EQ(button->transform()->parent(), parent);  // the runner sits on the button: no reparenting
  Release({150, 150});
  Tick(1, 0.02f);
  // The release removes the running tween instead of letting it finish, which is what keeps the
  // button at full size.
  EXPECT_TRUE(runner->objAttributeList.empty());
  EXPECT_EQ(button->transform()->localScale(), engine::Vector3(1, 1, 1));
  Tick(5, 0.02f);  // past the tween's time: nothing shrinks it again
  EXPECT_EQ(button->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
}

// Sets up a 1080 pixel wide screen on a canvas with a reference width of 720, so one pixel of
// pointer movement is 720 / 1080 = 2/3 of a unit for the panel.
class DragTest : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    engine::DeviceProfile profile;  // a fresh engine restarts the profile: set it afterwards
    profile.screenWidth = 1080;
    profile.screenHeight = 1920;
    profile.orientation = engine::ScreenOrientation::Portrait;
    engine::DeviceProfile::Set(profile);
    Frames(1);
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<engine::Camera>();
    auto* scaler = canvas->gameObject()->AddComponent<engine::ui::CanvasScaler>();
    scaler->set_referenceResolution({720, 1280});
    UiManager::Instance().UIRoot = engine::Ref<engine::GameObject>(canvas->gameObject());
    // panel / content / handle: the handle drags its grandparent.
    panel = engine::ui::CreateUIObject("Panel", canvas->transform());
    auto* content = engine::ui::CreateUIObject("Content", panel->transform());
    dynamic_cast<engine::RectTransform*>(panel->transform())->set_sizeDelta({1080, 1920});
    dynamic_cast<engine::RectTransform*>(content->transform())->set_sizeDelta({1080, 1920});
    handle = MakeImage("Handle", {100, 100, 800, 800}, content->transform());
    drag = handle->AddComponent<LuaDragComponent>();
    Publish("drag", drag);
    Frames(1);
  }
  float PanelX() const { return panel->transform()->localPosition().x; }

  engine::GameObject* panel = nullptr;
  engine::GameObject* handle = nullptr;
  LuaDragComponent* drag = nullptr;
};

TEST_F(DragTest, ADragMovesThePanelInReferenceUnitsAndNeverLeftOfZero) {
  EXPECT_EQ(drag->mPixelX, 1080.0f);
  EXPECT_EQ(drag->mResolutionX, 720.0f);
  // The begin handler's result accepts or refuses the drag, and the end handler's result keeps the
  // panel or sends it back. The global keep is read when the end handler runs, so the test can
  // change it later without binding again.
  Run(R"(
    keep = true
    drag:AddDragCallback(function(pos, pixels) J("begin" .. math.floor(pos.x) .. "/" .. pixels) return true end,
                         function(pos, width) J(string.format("end%.1f/%d", pos.x, width)) return keep end)
  )");
  Press({300, 300});
  Frames(1);
  Move({320, 300});  // the drag begins here
  Frames(1);
  EXPECT_EQ(PanelX(), 0.0f);
  // The drag began at 320, so 100 pixels * 2/3 = 66.67 units.
  Move({420, 300});  // 100 pixels to the right
  Frames(1);
  EXPECT_NEAR(PanelX(), 66.67f, 0.01f);
  Move({120, 300});  // further left than the panel can go
  Frames(1);
  EXPECT_EQ(PanelX(), 0.0f);
  Move({20, 300});  // at 0, a move to the left is ignored
  Frames(1);
  EXPECT_EQ(PanelX(), 0.0f);
  // Movement counts from the last pointer position, not from where the drag began: 170 - 20 = 150
  // pixels, or 100 units.
  Move({170, 300});
  Frames(1);
  EXPECT_NEAR(PanelX(), 100.0f, 0.01f);
  Release({170, 300});
  Frames(1);
  EXPECT_NEAR(PanelX(), 100.0f, 0.01f);  // the script keeps it
  // The begin handler gets the screen width in pixels, the end handler the reference width.
  EXPECT_EQ(Journal(), "begin320/1080 end100.0/720");
  EXPECT_FALSE(drag->mActive);
  EXPECT_EQ(drag->mBeginPosition.x, 0.0f);

  Run("keep = false");
  Press({300, 300});
  Frames(1);
  Move({350, 300});
  Frames(1);
  Release({350, 300});
  Frames(1);
  // This drag started with the panel at 100, yet a refusal sends it to 0 and not back to 100.
  EXPECT_EQ(panel->transform()->localPosition().x, 0.0f);  // snapped back
  EXPECT_EQ(panel->transform()->localPosition().y, 0.0f);
}

TEST_F(DragTest, AScriptThatRefusesTheDragOrMissingHandlersNeverMoveThePanel) {
  // One nil handler makes the call log a message, and the drag that follows moves nothing.
  Run(R"(drag:AddDragCallback(nil, function() return true end))");
  EXPECT_TRUE(log_->Contains("beginDrag is null or endDrag is null"));
  EXPECT_FALSE(drag->mLuaBeginDrag);
  Press({300, 300});
  Frames(1);
  Move({500, 300});
  Frames(1);
  Release({500, 300});
  Frames(1);
  EXPECT_EQ(PanelX(), 0.0f);

  Run(R"(drag:AddDragCallback(function() return nil end, function() return true end))");
  Press({300, 300});
  Frames(1);
  Move({500, 300});
  Frames(1);
  // Checked before the release, because the end of a drag clears the flag too.
  EXPECT_FALSE(drag->mActive);
  Release({500, 300});
  Frames(1);
  EXPECT_EQ(PanelX(), 0.0f);
  engine::Object::DestroyImmediate(drag);
  EXPECT_EQ(state.RefCount(), 0);
}

}  // namespace

#include "scripting/EngineLua.h"

namespace {

class ScriptButtonClasses : public testsupport::EngineTest {};

TEST_F(ScriptButtonClasses, WithTheEngineClassesBoundTheScriptButtonsAreEngineButtons) {
  lua::LuaState s;
  // The engine classes are registered first, so that the Button base class exists when the script
  // buttons are registered as derived from it.
  RegisterEngineLua(s);
  RegisterLuaButtonLua(s);
  RegisterLuaPointerButtonLua(s);
  RegisterLuaDragComponentLua(s);
  auto* engineButton = lua::detail::FindClass(s.L(), typeid(engine::ui::Button));
  ASSERT_TRUE(engineButton);
  EXPECT_TRUE(lua::detail::FindClass(s.L(), typeid(LuaButton))->IsA(engineButton));
  EXPECT_TRUE(lua::detail::FindClass(s.L(), typeid(LuaPointerButton))->IsA(engineButton));
  auto* go = engine::GameObject::Create("b");
  lua::LuaValue<LuaButton*>::Push(s.L(), go->AddComponent<LuaButton>());
  lua_setglobal(s.L(), "btn");
  EXPECT_TRUE(s.DoString("assert(btn.gameObject.name == 'b') assert(btn.duration == 1)")) << log_->Dump();
}

}  // namespace
