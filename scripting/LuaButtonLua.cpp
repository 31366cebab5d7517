// Script binding of LuaButton, and of the pointer events its drag callbacks receive.
#include "scripting/LuaButtonLua.h"

#include <map>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "scripting/EngineLua.h"
#include "scripting/LuaButton.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {
namespace {

// A template, so that the builders of both Preload forms below, with and without the engine's
// button as base, receive the same member list.
template <class B>
void Bind(B builder) {
  using lua::LuaFunction;
  using lua::LuaTable;
  // `curState` and `startTime` are exposed through getters without a setter, since ChangeState
  // keeps the two in step; `duration` and `audioId` are bound to the fields themselves.
  builder
      .Method("AddEvent",
              [](LuaButton& b, LuaTable self, LuaTable data, LuaFunction click, LuaFunction longPress, LuaFunction down,
                 LuaFunction up) {
                // The four functions have the same type, so a swapped pair would still compile and
                // call the wrong handler. The order must stay click, long press, down, up, as in
                // LuaButton::AddEvent.
                b.AddEvent(std::move(self), std::move(data), std::move(click), std::move(longPress), std::move(down),
                           std::move(up));
              })
      .Method("AddDragEvent",
              [](LuaButton& b, LuaTable self, LuaTable data, LuaFunction begin, LuaFunction drag, LuaFunction end) {
                b.AddDragEvent(std::move(self), std::move(data), std::move(begin), std::move(drag), std::move(end));
              })
      .Method("AddDropEvent", [](LuaButton& b, LuaTable self, LuaTable data, LuaFunction drop) {
        b.AddDropEvent(std::move(self), std::move(data), std::move(drop));
      })
      .Property("curState", [](LuaButton& b) { return b.curState; })
      .Property("duration", &LuaButton::duration)
      .Property("startTime", [](LuaButton& b) { return b.startTime; })
      .Property("audioId", &LuaButton::audioId);
}

}  // namespace

void RegisterLuaButtonLua(lua::LuaState& state) {
  // Comes first so that the event class is known to the script state before a drag callback can be
  // handed an event.
  EnsureEventDataLua(state);
  using S = LuaButton::ButtonState;
  // The nested enum Vorkelgame.LuaButton.ButtonState is published at once; the class itself is a
  // preload entry, whose table also carries the enum's values.
  lua::Module(state, "Vorkelgame.LuaButton")
      .Enum<S>("ButtonState", {{"NORMAL", S::NORMAL},
                               {"DOWN", S::DOWN},
                               {"LONG_PRESS", S::LONG_PRESS},
                               {"UP", S::UP},
                               {"DRAG", S::DRAG}});
  // Builds the name-to-number table for the class entry: NORMAL 0, DOWN 1, LONG_PRESS 2, UP 3,
  // DRAG 4. A state added to ButtonState has to be entered both here and in the Enum list above,
  // or the two views of the enum disagree.
  auto states = [] {
    return std::map<std::string, int>{{"NORMAL", static_cast<int>(S::NORMAL)},
                                      {"DOWN", static_cast<int>(S::DOWN)},
                                      {"LONG_PRESS", static_cast<int>(S::LONG_PRESS)},
                                      {"UP", static_cast<int>(S::UP)},
                                      {"DRAG", static_cast<int>(S::DRAG)}};
  };
  // Both branches below use this key. Which one runs is settled by a single lookup at this moment,
  // so the engine's button must be bound before this function is called for the derived form to be
  // chosen.
  constexpr const char* kKey = "Vorkelgame.LuaButton";
  // Derived from the engine's button when that class is bound, so button parameters accept it.
  if (lua::detail::FindClass(state.L(), typeid(engine::ui::Button)))
    Bind(lua::Preload<LuaButton, engine::ui::Button>(state, kKey).StaticProperty("ButtonState", states));
  else
    Bind(lua::Preload<LuaButton>(state, kKey).StaticProperty("ButtonState", states));
}

// Gives other bindings, such as the one for LuaDragComponent, access to the same event
// registration without registering LuaButton.
void EnsurePointerEventDataLua(lua::LuaState& state) { EnsureEventDataLua(state); }

}  // namespace Vorkelgame
