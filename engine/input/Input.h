#pragma once
// Device input injected by the app or by tests: touches, mouse, keys and named axes.
//
// Injected events take effect at the start of the next frame (the player's Early phase), so what a
// frame reads is stable during that frame (main thread only): GetKeyDown, GetMouseButtonDown and a touch in phase Began
// are true for exactly the one frame in which the event took effect. A second change of the same key,
// button or finger within one frame waits for the following frame, so a quick tap is never lost.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class TouchType { Direct = 0, Indirect = 1, Stylus = 2 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 rawPosition;
  Vector2 deltaPosition;
  float deltaTime = 0.0f;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
  TouchType type = TouchType::Direct;
  float pressure = 1.0f;
};

// Key codes with the engine's numbering.
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Clear = 12,
  Return = 13,
  Pause = 19,
  Escape = 27,
  Space = 32,
  Quote = 39,
  Comma = 44,
  Minus = 45,
  Period = 46,
  Slash = 47,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Semicolon = 59,
  Equals = 61,
  LeftBracket = 91,
  Backslash = 92,
  RightBracket = 93,
  BackQuote = 96,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod = 266,
  KeypadDivide = 267,
  KeypadMultiply = 268,
  KeypadMinus = 269,
  KeypadPlus = 270,
  KeypadEnter = 271,
  KeypadEquals = 272,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Insert = 277,
  Home = 278,
  End = 279,
  PageUp = 280,
  PageDown = 281,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Numlock = 300,
  CapsLock = 301,
  ScrollLock = 302,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  RightCommand = 309,
  LeftCommand = 310,
  Menu = 319,
  Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
};

// Modifier bits of a key event.
enum class EventModifiers : int { None = 0, Shift = 1, Control = 2, Alt = 4, Command = 8 };

enum class KeyEventType { KeyDown = 0, ValidateCommand = 1, ExecuteCommand = 2 };

// One keyboard event as text fields read them: a key press (key code, or 0 for a typed character),
// the character it types (0 for none) and the modifiers held, or a named command ("SelectAll", ...).
struct KeyEvent {
  KeyEventType type = KeyEventType::KeyDown;
  KeyCode keyCode = KeyCode::None;
  char16_t character = 0;
  int modifiers = 0;
  std::string commandName;

  bool shift() const { return (modifiers & static_cast<int>(EventModifiers::Shift)) != 0; }
  bool control() const { return (modifiers & static_cast<int>(EventModifiers::Control)) != 0; }
  bool alt() const { return (modifiers & static_cast<int>(EventModifiers::Alt)) != 0; }
  bool command() const { return (modifiers & static_cast<int>(EventModifiers::Command)) != 0; }
};

// How the platform's input method composes characters.
enum class IMECompositionMode { Auto = 0, On = 1, Off = 2 };

class Input {
 public:
  // --- touches
  static int touchCount();
  // The touch at index 0..touchCount-1; a default touch for an index out of range.
  static Touch GetTouch(int index);
  static std::vector<Touch> touches();
  static bool touchSupported();
  static bool multiTouchEnabled();
  static void set_multiTouchEnabled(bool on);
  // When on (the default, as on a phone), the first touch also drives the mouse position and button 0.
  static bool simulateMouseWithTouches();
  static void set_simulateMouseWithTouches(bool on);

  // --- mouse
  static bool mousePresent();
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  // Buttons 0 (left), 1 (right), 2 (middle), up to 6.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // --- keys
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Key by name ("a", "space", "return", "escape", "up", "left shift", ...); unknown names log an error.
  static bool GetKey(const std::string& name);
  static bool GetKeyDown(const std::string& name);
  static bool GetKeyUp(const std::string& name);
  // The key of a name as GetKey(name) takes it; false (nothing logged) for an unknown name.
  static bool KeyFromName(const std::string& name, KeyCode& key);
  static bool anyKey();
  static bool anyKeyDown();
  // Characters typed this frame, UTF-8; a backspace is "\b", return "\n".
  static std::string inputString();
  // This frame's key events in order: each key press (with the modifiers held), each typed character
  // (key code None; "\b" comes as Backspace) and each command. False when none is left.
  static bool PopKeyEvent(KeyEvent& e);

  // --- the input method's composition: the text being composed, its mode, the cursor position
  static std::u16string compositionString();
  static IMECompositionMode imeCompositionMode();
  static void set_imeCompositionMode(IMECompositionMode mode);
  static Vector2 compositionCursorPos();
  static void set_compositionCursorPos(Vector2 p);

  // --- named axes and buttons. Axes: "Horizontal", "Vertical" (arrow keys and WASD), "Mouse X",
  // "Mouse Y" (mouse movement x 0.1), "Mouse ScrollWheel" (scroll x 0.1), and any axis set with
  // InjectAxis (which takes precedence). Buttons: "Submit" (return, keypad enter, space), "Cancel"
  // (escape), "Fire1" (left control, mouse 0), "Fire2", "Fire3", "Jump" (space), and the keys of
  // "Horizontal" and "Vertical".
  static float GetAxis(const std::string& name);
  static float GetAxisRaw(const std::string& name);
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);
  static void ResetInputAxes();

  // --- injection (app and tests)
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position, TouchType type = TouchType::Direct);
  static void InjectMousePosition(Vector2 position);
  static void InjectMouseButton(int button, bool down);
  // Moves the mouse there and presses (down) or releases (up) the button.
  static void InjectMouse(Vector2 position, int button, bool down);
  static void InjectMouseScroll(Vector2 delta);
  static void InjectKey(KeyCode key, bool down);
  // Typed characters (UTF-8; "\b" backspace, "\n" return), seen as inputString in the next frame.
  static void InjectText(const std::string& utf8);
  // A key event exactly as given (modifiers included), seen by PopKeyEvent in the next frame.
  static void InjectKeyEvent(const KeyEvent& e);
  // The input method's current composition text (empty when nothing is being composed).
  static void InjectCompositionString(std::u16string text);
  // A named axis value that stays until changed (0 clears the override).
  static void InjectAxis(const std::string& name, float value);
  static void SetMousePresent(bool present);
  static void SetTouchSupported(bool supported);

  // Applies injected events and ages the per-frame state. The player calls it at the start of every
  // frame (registered automatically on first use); tests of code outside the player may call it.
  static void NewFrame();
  // Releases everything and forgets queued events and axis overrides.
  static void Reset();
};

}  // namespace engine
