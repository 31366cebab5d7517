/*
 * The static functions share one State fetched through S(), which holds the flags, the last handle
 * and the log of Open calls. Open logs its arguments there and returns a handle that the caller
 * and the state own together. Text, active flag and status live in each handle and change through
 * it alone.
 */
#include "engine/input/TouchScreenKeyboard.h"

#include "engine/render/PlayerHooks.h"
#include "engine/storage/Application.h"

namespace engine {
namespace {

struct State {
  std::optional<bool> supported;
  bool hideInput = false;
  std::shared_ptr<TouchScreenKeyboard> last;
  std::vector<TouchScreenKeyboard::OpenArgs> calls;
};

// The state of the current engine run (a player reset starts over).
State& S() { return RunState<State>(); }

}  // namespace

bool TouchScreenKeyboard::isSupported() {
  const State& s = S();
  return s.supported ? *s.supported : Application::isMobilePlatform();
}

void TouchScreenKeyboard::OverrideSupported(std::optional<bool> supported) { S().supported = supported; }
bool TouchScreenKeyboard::hideInput() { return S().hideInput; }
void TouchScreenKeyboard::set_hideInput(bool on) { S().hideInput = on; }

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::u16string text, TouchScreenKeyboardType type,
                                                               bool autocorrection, bool multiline, bool secure) {
  State& s = S();
  // Copies text before the move below, so the log and the handle each get the string.
  s.calls.push_back({text, type, autocorrection, multiline, secure});
  auto k = std::make_shared<TouchScreenKeyboard>();
  k->text_ = std::move(text);
  s.last = k;
  return k;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::last() { return S().last; }
const std::vector<TouchScreenKeyboard::OpenArgs>& TouchScreenKeyboard::openCalls() { return S().calls; }
// Handles still held elsewhere survive this, as they are shared.
void TouchScreenKeyboard::Reset() { S() = State{}; }

void TouchScreenKeyboard::set_active(bool on) {
  active_ = on;
  // Turning the flag off leaves the status alone: an open handle then still reads Visible.
  if (on) status_ = Status::Visible;
}

void TouchScreenKeyboard::Close(Status s) {
  status_ = s;
  active_ = false;
}

}  // namespace engine
