/*
 * Turns polled engine state into receiver calls, in a fixed order within each Update. The receiver
 * is looked up anew for each pass and held by a shared pointer until that pass ends, so a handler
 * may replace or drop it without destroying the object in use. The passes share the stationary
 * state: a mouse or touch press arms it, movement or release disarms it, and the timer at the end
 * counts.
 */
#include "world/camera/InputSystem.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace Valcor {
namespace {

using engine::Input;
using engine::KeyCode;

constexpr int kMouse0 = static_cast<int>(MyKeyCode::Mouse0);
constexpr int kLastKey = 318;  // codes above (Menu, mouse and joystick buttons) give no key events

}  // namespace

bool InputSystem::IsHovered = false;

void IInputSystem::RegisterSelf() { throw std::logic_error("RegisterSelf Err!!!"); }

InputSystem& InputSystem::Instance() {
  static InputSystem s_instance;
  return s_instance;
}

engine::Vector2 InputSystem::GetScreen() const {
  return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void InputSystem::Reset() {
  mCurDelgate.reset();
  mMousePixelPos = {};
  keysDown.clear();
  keysUp.clear();
  bOutScreen = false;
  Stationary = false;
  StationaryTime = 0.0f;
  StationaryTimeLimit = 0.5f;
  IsHovered = false;
}

void InputSystem::Update() {
  if (auto d = CurDelgate(); d && d->UseMouse()) MousePass(*d);
  if (auto d = CurDelgate(); d && d->UseTouch() && Input::touchCount() > 0) TouchPass(*d);
  if (auto d = CurDelgate(); d && d->UseKey()) KeyPass(*d);
  StationaryTimer();
}

void InputSystem::MousePass(IInputDelegate& d) {
  const engine::Vector3 raw = Input::mousePosition();
  const engine::Vector2 p(raw.x, raw.y);
  // Uses last frame's bOutScreen, so it must come before the flag is updated. A pointer coming
  // back at (500, 300) reports no movement; at (510, 300) one frame later it reports (10, 0).
  engine::Vector2 m = bOutScreen ? engine::Vector2(0, 0) : engine::Vector2(p.x - mMousePixelPos.x, p.y - mMousePixelPos.y);
  const engine::Vector2 screen = GetScreen();
  // The border counts as outside: on a screen 1920 wide, x = 0 and x = 1920 are both out.
  bOutScreen = p.x <= 0 || p.y <= 0 || p.x >= screen.x || p.y >= screen.y;
  if (bOutScreen) m = {0, 0};
  mMousePixelPos = p;
  for (int code = kMouse0; code <= kMouse0 + 2; ++code) {
    const auto key = static_cast<KeyCode>(code);
    if (Input::GetKeyUp(key)) {
      Stationary = false;
      d.OnMouseButtonUp({static_cast<MyKeyCode>(code), InputEventType::MouseButtonUp, mMousePixelPos, m});
    }
    if (Input::GetKeyDown(key)) {
      StationaryTime = 0.0f;
      Stationary = true;
      d.OnMouseButtonDown({static_cast<MyKeyCode>(code), InputEventType::MouseButtonDown, mMousePixelPos, m});
    }
  }
  const float wheel = Input::GetAxis("Mouse ScrollWheel");
  if (wheel < 0) d.OnMouseWheelBack();
  else if (wheel > 0) d.OnMouseWheelForward();
  // Runs after the buttons, so a press in a frame with movement does not start a stationary wait.
  // Mouse0 is a fixed value here and does not tell which button is held.
  if (m.x != 0 || m.y != 0) {
    Stationary = false;
    d.OnMouseMove({MyKeyCode::Mouse0, InputEventType::MouseMove, mMousePixelPos, m});
  }
}

void InputSystem::TouchPass(IInputDelegate& d) {
  // Sorting by phase gives each touch handler at most one call per frame, in the order of the
  // calls below and not in the engine's order.
  std::vector<TouchEvent> began, moved, stationary, ended, canceled;
  for (const engine::Touch& t : Input::touches()) {
    TouchEvent e{t.fingerId, InputEventType::InvalidType, t.position, t.deltaPosition, t.deltaTime};
    switch (t.phase) {
      case engine::TouchPhase::Began:
        e.eventType = InputEventType::TouchBegan;
        Stationary = true;
        StationaryTime = 0.0f;
        began.push_back(e);
        break;
      case engine::TouchPhase::Moved:
        e.eventType = InputEventType::TouchMove;
        Stationary = false;
        moved.push_back(e);
        break;
      case engine::TouchPhase::Stationary:
        // Leaves the flag and the time alone, so a wait begun by the press goes on.
        e.eventType = InputEventType::TouchStationary;
        stationary.push_back(e);
        break;
      case engine::TouchPhase::Ended:
        e.eventType = InputEventType::TouchEnded;
        Stationary = false;
        ended.push_back(e);
        break;
      case engine::TouchPhase::Canceled:
        e.eventType = InputEventType::TouchCanceled;
        canceled.push_back(e);
        break;
    }
  }
  if (!began.empty()) d.OnTouchsBegan(began);
  if (!canceled.empty()) d.OnTouchsCanceled(canceled);
  if (!moved.empty()) d.OnTouchsMove(moved);
  if (!ended.empty()) d.OnTouchsEnded(ended);
  if (!stationary.empty()) d.OnTouchsStationary(stationary);
}

void InputSystem::KeyPass(IInputDelegate& d) {
  keysUp.clear();
  for (MyKeyCode code : keysDown) {
    // Polls the held state instead of the release edge, so a key let go while the key pass was not
    // running is still reported at the next pass.
    if (Input::GetKey(static_cast<KeyCode>(code))) continue;
    const KeyEvent e{code, InputEventType::KeyUp};
    d.OnKeyUp(e);
    keysUp.push_back(e);
  }
  // Erased after the loop, because erasing inside it would invalidate the iterator over the set.
  for (const KeyEvent& e : keysUp) keysDown.erase(e.key);
  // Spares 319 polls in frames without a new press.
  if (Input::anyKeyDown()) {
    std::vector<KeyEvent> down;
    for (int code = 0; code <= kLastKey; ++code) {
      if (!Input::GetKeyDown(static_cast<KeyCode>(code))) continue;
      const KeyEvent e{static_cast<MyKeyCode>(code), InputEventType::KeyDown};
      d.OnKeyDown(e);
      down.push_back(e);
      keysDown.insert(e.key);
    }
    if (!down.empty()) d.OnKeysDown(down);
  }
  // Comes last, so a frame's order is single releases, single presses, all presses, all releases.
  if (!keysUp.empty()) d.OnKeysUp(keysUp);
}

void InputSystem::StationaryTimer() {
  if (!Stationary) return;
  // Hovering cancels the wait, it does not pause it: the state is cleared below and it takes a new
  // press to arm it again.
  if (!IsHovered) {
    StationaryTime += engine::Time::deltaTime();
    // The limit must be exceeded. At 0.2 s a frame and a limit of 0.5, the third count (0.6)
    // fires, and the frame of the press is counted too.
    if (StationaryTime <= StationaryTimeLimit) return;
    // The receiver may have been cleared since the press: then nobody is told.
    if (auto d = CurDelgate()) d->OnStationary(Input::mousePosition());
  }
  Stationary = false;
  StationaryTime = 0.0f;
}

}  // namespace Valcor
