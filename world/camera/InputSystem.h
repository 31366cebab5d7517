/*
 * Defines what passes between the input poller and its receiver: event kinds, key codes, small
 * value records and the two interfaces. The dispatcher fills the records with codes cast straight
 * from the engine's and asks the receiver's Use methods before the matching pass. It does not keep
 * the receiver alive, so somebody else must own it for events to arrive. Held keys, pointer
 * position and the stationary wait live in the dispatcher between frames, so movement and timing
 * are right only when Update runs once per frame.
 */
#pragma once
// Polled input dispatcher: once per Update it compares this frame's mouse, touch and key state with
// the last frame's and calls the current receiver's handlers, plus a "stationary" event when the
// pointer rests 0.5 s after a press. Whoever owns the frame loop sets the receiver and calls Update
// each frame. Main thread only.
#include <memory>
#include <set>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Valcor {

// Stored in the event records, so one handler can serve several kinds. Wheel and stationary events
// reach the receiver as plain calls without a record.
enum class InputEventType : int {
  InvalidType = 0, AppObtainFocus = 1, AppLoseFocus = 2, AppDisplayMini = 3, AppDisplayRestore = 4, Reset = 5,
  KeyDown = 6, KeyUp = 7, Character = 8, MouseMove = 9, RawMouseMove = 10, MouseButtonDown = 11,
  MouseButtonUp = 12, MouseButtonDoubleClick = 13, MouseWheelForward = 14, MouseWheelBackward = 15,
  BeginMouseCapture = 16, EndMouseCapture = 17, BeginKeyboardCapture = 18, EndKeyboardCapture = 19,
  GamePadButtonDown = 20, GamePadButtonUp = 21, TouchBegan = 22, TouchMove = 23, TouchStationary = 24,
  TouchEnded = 25, TouchCanceled = 26,
};

// Key names numbered as the engine's key codes (printable keys by their ASCII code).
enum class MyKeyCode : int {
  // Values are cast to and from the engine's key codes without a table, so a changed number would
  // silently report another key.
  None = 0, Backspace = 8, Tab = 9, Clear = 12, Return = 13, Pause = 19, Escape = 27, Space = 32,
  Exclaim = 33, DoubleQuote = 34, Hash = 35, Dollar = 36, Ampersand = 38, Quote = 39, LeftParen = 40,
  RightParen = 41, Asterisk = 42, Plus = 43, Comma = 44, Minus = 45, Period = 46, Slash = 47, Alpha0 = 48,
  Alpha1 = 49, Alpha2 = 50, Alpha3 = 51, Alpha4 = 52, Alpha5 = 53, Alpha6 = 54, Alpha7 = 55, Alpha8 = 56,
  Alpha9 = 57, Colon = 58, Semicolon = 59, Less = 60, Equals = 61, Greater = 62, Question = 63,
  At = 64, LeftBracket = 91, Backslash = 92, RightBracket = 93, Caret = 94, Underscore = 95, BackQuote = 96,
  // Letters have their lower-case ASCII codes, 97 to 122; the upper-case codes 65 to 90 have no
  // name here.
  A = 97, B = 98, C = 99, D = 100, E = 101, F = 102, G = 103, H = 104, I = 105, J = 106, K = 107,
  L = 108, M = 109, N = 110, O = 111, P = 112, Q = 113, R = 114, S = 115, T = 116, U = 117, V = 118,
  W = 119, X = 120, Y = 121, Z = 122, Delete = 127, Keypad0 = 256, Keypad1 = 257, Keypad2 = 258,
  Keypad3 = 259, Keypad4 = 260, Keypad5 = 261, Keypad6 = 262, Keypad7 = 263, Keypad8 = 264, Keypad9 = 265,
  KeypadPeriod = 266, KeypadDivide = 267, KeypadMultiply = 268, KeypadMinus = 269, KeypadPlus = 270,
  KeypadEnter = 271, KeypadEquals = 272, UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
  Insert = 277, Home = 278, End = 279, PageUp = 280, PageDown = 281, F1 = 282, F2 = 283, F3 = 284,
  F4 = 285, F5 = 286, F6 = 287, F7 = 288, F8 = 289, F9 = 290, F10 = 291, F11 = 292, F12 = 293,
  F13 = 294, F14 = 295, F15 = 296, Numlock = 300, CapsLock = 301, ScrollLock = 302, RightShift = 303,
  LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308, RightApple = 309,
  // The Command and Apple names share the values 309 and 310, so a switch cannot have a case for
  // both names of a pair.
  RightCommand = 309, LeftApple = 310, LeftCommand = 310, LeftWindows = 311, RightWindows = 312,
  // The mouse pass counts from Mouse0 to Mouse0 + 2, so the first three buttons must stay
  // consecutive.
  AltGr = 313, Help = 315, Print = 316, SysReq = 317, Break = 318, Menu = 319, Mouse0 = 323, Mouse1 = 324,
  Mouse2 = 325, Mouse3 = 326, Mouse4 = 327, Mouse5 = 328, Mouse6 = 329, JoystickButton0 = 330,
  JoystickButton1 = 331, JoystickButton2 = 332, JoystickButton3 = 333, JoystickButton4 = 334, JoystickButton5 = 335,
  JoystickButton6 = 336, JoystickButton7 = 337, JoystickButton8 = 338, JoystickButton9 = 339, JoystickButton10 = 340,
  JoystickButton11 = 341, JoystickButton12 = 342, JoystickButton13 = 343, JoystickButton14 = 344,
  JoystickButton15 = 345, JoystickButton16 = 346, JoystickButton17 = 347, JoystickButton18 = 348,
  // Joystick codes come in blocks of 20: 330 + 20 * joystick + button, with 0 for the names
  // without a joystick number. Joystick2Button3 is 330 + 40 + 3 = 373.
  JoystickButton19 = 349, Joystick1Button0 = 350, Joystick1Button1 = 351, Joystick1Button2 = 352,
  Joystick1Button3 = 353, Joystick1Button4 = 354, Joystick1Button5 = 355, Joystick1Button6 = 356,
  Joystick1Button7 = 357, Joystick1Button8 = 358, Joystick1Button9 = 359, Joystick1Button10 = 360,
  Joystick1Button11 = 361, Joystick1Button12 = 362, Joystick1Button13 = 363, Joystick1Button14 = 364,
  Joystick1Button15 = 365, Joystick1Button16 = 366, Joystick1Button17 = 367, Joystick1Button18 = 368,
  Joystick1Button19 = 369, Joystick2Button0 = 370, Joystick2Button1 = 371, Joystick2Button2 = 372,
  Joystick2Button3 = 373, Joystick2Button4 = 374, Joystick2Button5 = 375, Joystick2Button6 = 376,
  Joystick2Button7 = 377, Joystick2Button8 = 378, Joystick2Button9 = 379, Joystick2Button10 = 380,
  Joystick2Button11 = 381, Joystick2Button12 = 382, Joystick2Button13 = 383, Joystick2Button14 = 384,
  Joystick2Button15 = 385, Joystick2Button16 = 386, Joystick2Button17 = 387, Joystick2Button18 = 388,
  Joystick2Button19 = 389, Joystick3Button0 = 390, Joystick3Button1 = 391, Joystick3Button2 = 392,
  Joystick3Button3 = 393, Joystick3Button4 = 394, Joystick3Button5 = 395, Joystick3Button6 = 396,
  Joystick3Button7 = 397, Joystick3Button8 = 398, Joystick3Button9 = 399, Joystick3Button10 = 400,
  Joystick3Button11 = 401, Joystick3Button12 = 402, Joystick3Button13 = 403, Joystick3Button14 = 404,
  Joystick3Button15 = 405, Joystick3Button16 = 406, Joystick3Button17 = 407, Joystick3Button18 = 408,
  Joystick3Button19 = 409, Joystick4Button0 = 410, Joystick4Button1 = 411, Joystick4Button2 = 412,
  Joystick4Button3 = 413, Joystick4Button4 = 414, Joystick4Button5 = 415, Joystick4Button6 = 416,
  Joystick4Button7 = 417, Joystick4Button8 = 418, Joystick4Button9 = 419, Joystick4Button10 = 420,
  Joystick4Button11 = 421, Joystick4Button12 = 422, Joystick4Button13 = 423, Joystick4Button14 = 424,
  Joystick4Button15 = 425, Joystick4Button16 = 426, Joystick4Button17 = 427, Joystick4Button18 = 428,
  Joystick4Button19 = 429,
};

// The same record is passed to the single-key handler and then again in the batch for all keys of
// the frame.
struct KeyEvent {
  MyKeyCode key = MyKeyCode::None;
  InputEventType eventType = InputEventType::InvalidType;
};

struct MouseEvent {
  // Tells the button for presses and releases only; moves carry Mouse0 whatever is held.
  MyKeyCode mouseButton = MyKeyCode::None;
  InputEventType eventType = InputEventType::InvalidType;
  engine::Vector2 mousePostion;   // pixels
  // Zero while the pointer is off the screen and in the frame it returns.
  engine::Vector2 mouseMovement;  // pixels since the last frame
};

struct TouchEvent {
  // Follow a finger by this id, not by its place in a vector: touches are grouped by phase, so a
  // finger changes vector as its phase changes.
  int id = 0;  // finger id
  InputEventType eventType = InputEventType::InvalidType;
  engine::Vector2 touchPostion;
  engine::Vector2 touchMovement;  // as the engine reports it
  float deltaTime = 0.0f;         // seconds since the touch's last change
};

// The receiver of the dispatcher's events.
class IInputDelegate {
 public:
  // Virtual so that a receiver can be deleted through a pointer to this interface.
  virtual ~IInputDelegate() = default;
  virtual void OnKeyDown(const KeyEvent& e) = 0;
  virtual void OnKeyUp(const KeyEvent& e) = 0;
  // The vectors given to the batch handlers for keys and touches are not empty and belong to the
  // dispatcher. Copy whatever must outlast the call.
  virtual void OnKeysDown(const std::vector<KeyEvent>& keys) = 0;
  virtual void OnKeysUp(const std::vector<KeyEvent>& keys) = 0;
  // Asked in each Update. While it answers false, held keys stay recorded, and those let go
  // meanwhile are reported once it answers true again.
  virtual bool UseKey() = 0;
  virtual void OnMouseButtonDown(const MouseEvent& e) = 0;
  virtual void OnMouseButtonPressed(const MouseEvent& e) = 0;
  virtual void OnMouseButtonUp(const MouseEvent& e) = 0;
  virtual void OnMouseButtonDoubleClick(const MouseEvent& e) = 0;
  virtual void OnMouseMove(const MouseEvent& e) = 0;
  // The wheel's sign picks the handler and its amount is not passed on: there is at most one wheel
  // call per frame.
  virtual void OnMouseWheelBack() = 0;
  virtual void OnMouseWheelForward() = 0;
  virtual bool UseMouse() = 0;
  virtual void OnTouchsBegan(const std::vector<TouchEvent>& touches) = 0;
  virtual void OnTouchsMove(const std::vector<TouchEvent>& touches) = 0;
  virtual void OnTouchsEnded(const std::vector<TouchEvent>& touches) = 0;
  virtual void OnTouchsCanceled(const std::vector<TouchEvent>& touches) = 0;
  virtual void OnTouchsStationary(const std::vector<TouchEvent>& touches) = 0;
  virtual bool UseTouch() = 0;
  // Comes at most once per press. The position is the engine's mouse position when the wait ends,
  // also when a touch began it.
  virtual void OnStationary(const engine::Vector3& position) = 0;
};

// Base with working defaults for the receiver and the pointer position. Without an override,
// GetScreen gives (0, 0), Update does nothing and RegisterSelf throws.
class IInputSystem {
 public:
  virtual ~IInputSystem() = default;
  // The receiver; held weakly, so a receiver that is gone reads as none.
  virtual std::shared_ptr<IInputDelegate> CurDelgate() const { return mCurDelgate.lock(); }
  // A pointer whose last owner goes away right after the call leaves no receiver; a null one
  // clears it.
  virtual void set_CurDelgate(const std::shared_ptr<IInputDelegate>& d) { mCurDelgate = d; }
  virtual engine::Vector2 MousePixelPos() const { return mMousePixelPos; }
  // The next movement is measured from this position: set to (100, 100) with the pointer at (130,
  // 100), the mouse pass reports (30, 0), unless the pointer was or is off the screen.
  virtual void set_MousePixelPos(engine::Vector2 p) { mMousePixelPos = p; }
  virtual engine::Vector2 GetScreen() const { return {0, 0}; }
  virtual void Update() {}
  // Throws std::logic_error "RegisterSelf Err!!!".
  virtual void RegisterSelf();

 protected:
  std::weak_ptr<IInputDelegate> mCurDelgate;
  engine::Vector2 mMousePixelPos;
};

class InputSystem : public IInputSystem {
 public:
  // The instance is built on the first call and the same one is returned from then on.
  static InputSystem& Instance();
  // While true the stationary timer does not run.
  static bool IsHovered;

  std::shared_ptr<IInputDelegate> CurDelgate() const override { return mCurDelgate.lock(); }
  void set_CurDelgate(const std::shared_ptr<IInputDelegate>& d) override { mCurDelgate = d; }
  engine::Vector2 MousePixelPos() const override { return mMousePixelPos; }
  void set_MousePixelPos(engine::Vector2 p) override { mMousePixelPos = p; }
  // The screen resolution (width, height).
  engine::Vector2 GetScreen() const override;
  // Mouse pass, touch pass, key pass, then the stationary timer.
  void Update() override;

  // Back to the just-created state (tests).
  void Reset();

  // Keys seen going down and not yet reported as released. Being an ordered set, it gives releases
  // within a frame in ascending code order.
  std::set<MyKeyCode> keysDown;
  // Releases found by the latest key pass; the next pass starts by emptying it.
  std::vector<KeyEvent> keysUp;
  // Result of the latest mouse pass, read by the next one to suppress a jump on return.
  bool bOutScreen = false;
  // True while a press is waiting to count as a rest.
  bool Stationary = false;
  // Seconds counted since the latest press; a new press starts again from zero.
  float StationaryTime = 0.0f;
  float StationaryTimeLimit = 0.5f;

 private:
  // The passes borrow the receiver from the shared pointer Update holds for the length of the
  // call, so they must not store the reference.
  void MousePass(IInputDelegate& d);
  void TouchPass(IInputDelegate& d);
  void KeyPass(IInputDelegate& d);
  // Takes no receiver because it runs even when there is none, so that a wait already begun still
  // ends.
  void StationaryTimer();
};

}  // namespace Valcor
