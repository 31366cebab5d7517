#pragma once
// A timed input script for the headless editor: frame-numbered mouse moves, buttons, wheel steps,
// keys and typed text, injected into the engine's input before the frame they name.
//
//   # comment                 (blank lines and lines starting with '#' are skipped)
//   <frame> move <x> <y>      mouse position in pixels (origin lower left)
//   <frame> down <button>     mouse button pressed (0 left, 1 right, 2 middle) at the current position
//   <frame> up <button>       mouse button released
//   <frame> wheel <dy>        scroll wheel step (the "Mouse ScrollWheel" axis reads dy x 0.1)
//   <frame> keydown <name>    key pressed, by the names Input::GetKey takes ("a", "space", "left shift")
//   <frame> keyup <name>      key released
//   <frame> text <utf-8...>   characters typed (the rest of the line; "\n" return, "\b" backspace, "\\")
//
// Frames count from 0, the first frame after start-up; frames must not decrease.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

namespace com::vorkelgame::tools {

struct InputScriptEvent {
  enum class Kind { Move, Down, Up, Wheel, KeyDown, KeyUp, Text };
  int frame = 0;
  Kind kind = Kind::Move;
  engine::Vector2 pos;  // Move
  int button = 0;       // Down, Up
  float delta = 0;      // Wheel
  engine::KeyCode key = engine::KeyCode::None;
  std::string text;
};

class InputScript {
 public:
  // Parses a script; false with `error` ("line N: ...") for an unreadable file or a bad line.
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& text, std::string& error);

  // Injects the events of `frame` (call before running that frame).
  void Inject(int frame);
  // The last frame with an event, -1 for an empty script.
  int lastFrame() const { return events.empty() ? -1 : events.back().frame; }

  std::vector<InputScriptEvent> events;

 private:
  size_t next_ = 0;
};

}  // namespace com::vorkelgame::tools
