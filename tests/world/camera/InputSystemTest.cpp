// Polled input dispatcher: events from injected mouse, touches and keys on the fixed-step player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "support/EngineFixture.h"
#include "world/camera/InputSystem.h"

using namespace Valcor;
using engine::Input;
using engine::KeyCode;

namespace {

// Records every call as one short line.
class Recorder : public IInputDelegate {
 public:
  // Filled during a frame and emptied by Take, so an expected string holds the calls of that one
  // frame in order.
  std::vector<std::string> calls;
  // Answers to UseKey, UseMouse and UseTouch; a test clears one to show that this kind of event is
  // then withheld.
  bool key = true, mouse = true, touch = true;

  static std::string Num(float v) { return std::to_string(static_cast<int>(v)); }
  void OnKeyDown(const KeyEvent& e) override { calls.push_back("KeyDown " + std::to_string(int(e.key))); }
  void OnKeyUp(const KeyEvent& e) override { calls.push_back("KeyUp " + std::to_string(int(e.key))); }
  void OnKeysDown(const std::vector<KeyEvent>& k) override { calls.push_back("KeysDown " + std::to_string(k.size())); }
  void OnKeysUp(const std::vector<KeyEvent>& k) override { calls.push_back("KeysUp " + std::to_string(k.size())); }
  bool UseKey() override { return key; }
  void OnMouseButtonDown(const MouseEvent& e) override { calls.push_back("Down " + std::to_string(int(e.mouseButton))); }
  void OnMouseButtonPressed(const MouseEvent&) override { calls.push_back("Pressed"); }
  void OnMouseButtonUp(const MouseEvent& e) override { calls.push_back("Up " + std::to_string(int(e.mouseButton))); }
  void OnMouseButtonDoubleClick(const MouseEvent&) override { calls.push_back("Double"); }
  void OnMouseMove(const MouseEvent& e) override {
    calls.push_back("Move " + Num(e.mouseMovement.x) + "," + Num(e.mouseMovement.y));
  }
  void OnMouseWheelBack() override { calls.push_back("WheelBack"); }
  void OnMouseWheelForward() override { calls.push_back("WheelForward"); }
  bool UseMouse() override { return mouse; }
  // Writes id:eventType for each touch. In the expected strings 22 stands for began, 23 moved, 24
  // stationary, 25 ended and 26 cancelled.
  void Touches(const char* what, const std::vector<TouchEvent>& t) {
    std::string s = what;
    for (const TouchEvent& e : t) s += " " + std::to_string(e.id) + ":" + std::to_string(int(e.eventType));
    calls.push_back(s);
  }
  void OnTouchsBegan(const std::vector<TouchEvent>& t) override { Touches("Began", t); }
  void OnTouchsMove(const std::vector<TouchEvent>& t) override { Touches("TMove", t); }
  void OnTouchsEnded(const std::vector<TouchEvent>& t) override { Touches("Ended", t); }
  void OnTouchsCanceled(const std::vector<TouchEvent>& t) override { Touches("Canceled", t); }
  void OnTouchsStationary(const std::vector<TouchEvent>& t) override { Touches("TStill", t); }
  bool UseTouch() override { return touch; }
  void OnStationary(const engine::Vector3& p) override { calls.push_back("Stationary " + Num(p.x) + "," + Num(p.y)); }
  // Joins the calls with | and clears the list, so an empty string means that nothing was called.
  std::string Take() {
    std::string s;
    for (const auto& c : calls) s += (s.empty() ? "" : "|") + c;
    calls.clear();
    return s;
  }
};

// Runs the shared dispatcher once per frame with a fresh recorder as its receiver. The dispatcher
// does not keep the recorder alive, so the fixture's shared_ptr has to hold it for the length of
// the test.
class InputSystemTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    InputSystem::Instance().Reset();
    rec = std::make_shared<Recorder>();
    InputSystem::Instance().set_CurDelgate(rec);
    hook = engine::Player::AddHook(engine::FramePhase::PreLate, [] { InputSystem::Instance().Update(); });
    Input::set_simulateMouseWithTouches(false);
  }
  void TearDown() override {
    // The hook goes first, so that Update cannot run again on a dispatcher that has been reset.
    engine::Player::RemoveHook(hook);
    InputSystem::Instance().Reset();
    EngineTest::TearDown();
  }
  // One frame of dt seconds; the calls it produced.
  std::string Frame(float dt = 0.1f) {
    Tick(1, dt);
    return rec->Take();
  }
  std::shared_ptr<Recorder> rec;
  int hook = 0;
};

TEST_F(InputSystemTest, MouseEdgesOrderAndWheel) {
  Input::InjectMousePosition({100, 100});
  Frame();
  struct Step {
    const char* what;
    engine::Vector2 pos;
    std::string calls;
  };
  // Leaving the screen drops the last position. Coming back from (0, 200) to (50, 50) therefore
  // reports no jump of 50,-150, and the next movement is measured from (50, 50): 60 - 50 = 10.
  const Step steps[] = {
      {"inside: movement", {110, 105}, "Move 10,5"},
      {"x = 0 counts as outside", {0, 200}, ""},
      {"first frame back inside: no movement", {50, 50}, ""},
      {"then movement again", {60, 50}, "Move 10,0"},
      {"top edge (y = height) is outside", {60, float(engine::Screen::height())}, ""},
      {"back", {70, 70}, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Input::InjectMousePosition(s.pos);
    EXPECT_EQ(Frame(), s.calls);
  }
  // A release and a press seen in one frame: button by button, each release before its press.
  Input::InjectMouseButton(0, true);
  EXPECT_EQ(Frame(), "Down 323");
  Input::InjectMouseButton(0, false);
  Input::InjectMouseButton(1, true);
  EXPECT_EQ(Frame(), "Up 323|Down 324");
  Input::InjectMouseButton(1, false);
  // A negative wheel y reads as back, a positive one as forward; within a frame the button events
  // come before the wheel.
  Input::InjectMouseScroll({0, -1});
  EXPECT_EQ(Frame(), "Up 324|WheelBack");
  Input::InjectMouseScroll({0, 1});
  EXPECT_EQ(Frame(), "WheelForward");
  rec->mouse = false;
  Input::InjectMousePosition({300, 300});
  EXPECT_EQ(Frame(), "");
}

TEST_F(InputSystemTest, HeldKeyGivesOneDownAndOneUp) {
  Input::InjectKey(KeyCode::A, true);
  Input::InjectKey(KeyCode::Space, true);
  // A was injected first, but the single events come in ascending key code, 32 before 97, followed
  // by one call for the whole group.
  EXPECT_EQ(Frame(), "KeyDown 32|KeyDown 97|KeysDown 2");
  // Both keys are still held: changes are reported, the held state is not.
  EXPECT_EQ(Frame(), "");
  EXPECT_EQ(Frame(), "");
  Input::InjectKey(KeyCode::A, false);
  EXPECT_EQ(Frame(), "KeyUp 97|KeysUp 1");
  Input::InjectKey(KeyCode::Space, false);
  Input::InjectKey(KeyCode::Menu, true);  // above 318: no key events
  EXPECT_EQ(Frame(), "KeyUp 32|KeysUp 1");
  EXPECT_TRUE(InputSystem::Instance().keysDown.empty());
  rec->key = false;
  Input::InjectKey(KeyCode::B, true);
  EXPECT_EQ(Frame(), "");
}

TEST_F(InputSystemTest, TouchesGroupedByPhase) {
  rec->mouse = false;
  Input::InjectTouch(1, engine::TouchPhase::Began, {100, 100});
  Input::InjectTouch(2, engine::TouchPhase::Began, {200, 100});
  EXPECT_EQ(Frame(), "Began 1:22 2:22");
  Input::InjectTouch(1, engine::TouchPhase::Moved, {120, 100});
  // Touch 2 got no new injection for this frame and so counts as stationary.
  EXPECT_EQ(Frame(), "TMove 1:23|TStill 2:24");
  Input::InjectTouch(1, engine::TouchPhase::Ended, {120, 100});
  Input::InjectTouch(2, engine::TouchPhase::Canceled, {200, 100});
  // The calls are ordered by group, cancelled before ended, although the end of touch 1 was
  // injected first.
  EXPECT_EQ(Frame(), "Canceled 2:26|Ended 1:25");
  EXPECT_EQ(Frame(), "");
}

TEST_F(InputSystemTest, StationaryFiresOnceAfterTheLimitAndIsCancelledByAMove) {
  Input::InjectMousePosition({100, 100});
  // Settles the pointer first, so that the press frame below carries no movement.
  Frame(0.2f);
  Input::InjectMouseButton(0, true);
  EXPECT_EQ(Frame(0.2f), "Down 323");  // 0.2 s
  EXPECT_EQ(Frame(0.2f), "");           // 0.4 s
  // The press frame already counts as 0.2 s, so the limit lies between 0.4 and 0.6 s. After firing
  // once, the dispatcher stays quiet while the button is held.
  EXPECT_EQ(Frame(0.2f), "Stationary 100,100");  // 0.6 s
  EXPECT_EQ(Frame(0.2f), "");
  Input::InjectMouseButton(0, false);
  Frame(0.2f);
  // A move before the limit cancels it.
  Input::InjectMouseButton(0, true);
  EXPECT_EQ(Frame(0.2f), "Down 323");
  Input::InjectMousePosition({105, 100});
  EXPECT_EQ(Frame(0.2f), "Move 5,0");
  EXPECT_EQ(Frame(0.2f), "");
  // 0.8 s after the press, well past the limit, there is still no call: one move ends the wait for
  // the rest of this press.
  EXPECT_EQ(Frame(0.2f), "");
  Input::InjectMouseButton(0, false);
  Frame(0.2f);
  // Hovered: the timer does not run and the flag is dropped.
  Input::InjectMouseButton(0, true);
  EXPECT_EQ(Frame(0.2f), "Down 323");
  InputSystem::IsHovered = true;
  EXPECT_EQ(Frame(0.2f), "");
  InputSystem::IsHovered = false;
  // This single frame of 1 s would exceed the limit by itself, so the silence shows that hovering
  // ended the wait and did not merely pause it.
  EXPECT_EQ(Frame(1.0f), "");
}

TEST_F(InputSystemTest, ClearedReceiverHearsNothing) {
  Input::InjectMousePosition({100, 100});
  Frame(0.2f);
  Input::InjectMouseButton(0, true);
  EXPECT_EQ(Frame(0.2f), "Down 323");
  InputSystem::Instance().set_CurDelgate(nullptr);  // cleared after the press
  Frame(0.2f);
  // The button has now been held for 0.6 s, past the stationary limit. That call, like the key and
  // the movement injected next, must not reach the old receiver.
  Frame(0.2f);
  Input::InjectKey(KeyCode::A, true);
  Input::InjectMousePosition({300, 300});
  Frame(0.2f);
  EXPECT_EQ(rec->Take(), "");
  // A receiver that is gone reads as none.
  auto gone = std::make_shared<Recorder>();
  InputSystem::Instance().set_CurDelgate(gone);
  gone.reset();
  EXPECT_EQ(InputSystem::Instance().CurDelgate(), nullptr);
  Frame();
  IInputSystem base;
  EXPECT_EQ(base.GetScreen().x, 0);
  try {
    base.RegisterSelf();
    // Reached only if RegisterSelf returns; the base class has to throw.
    ADD_FAILURE();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "RegisterSelf Err!!!");
  }
  // The derived dispatcher answers with the screen size where the base gives 0.
  EXPECT_EQ(InputSystem::Instance().GetScreen().x, float(engine::Screen::width()));
}

}  // namespace
