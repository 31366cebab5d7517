/*
 * Keeps one shared state: the first button of a new frame drops the previous frame's records,
 * while clicks that hit nothing stay pending across frames.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Time.h"

namespace engine {
namespace {

struct State {
  int frame = -1;
  std::vector<GUI::ButtonRecord> buttons;
  std::vector<Vector2> clicks;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

bool GUI::Button(const Rect& position, const std::string& text) {
  State& s = S();
  const int frame = Time::frameCount();
  if (frame != s.frame) {
    s.frame = frame;
    s.buttons.clear();
  }
  s.buttons.push_back(ButtonRecord{position, text});
  // Erasing invalidates the iterator, so the call returns at once; a second click inside the
  // rectangle waits for a later call.
  for (auto it = s.clicks.begin(); it != s.clicks.end(); ++it)
    if (position.Contains(*it)) {
      s.clicks.erase(it);
      return true;
    }
  return false;
}

std::vector<GUI::ButtonRecord> GUI::buttons() {
  const State& s = S();
  return s.frame == Time::frameCount() ? s.buttons : std::vector<ButtonRecord>{};
}

void GUI::InjectClick(Vector2 guiPoint) { S().clicks.push_back(guiPoint); }

void GUI::Reset() { S() = State{}; }

}  // namespace engine
