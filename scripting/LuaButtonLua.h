#pragma once
// Script binding of LuaButton (module Vorkelgame).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaButtonLua(lua::LuaState& state);
// Registers the pointer event class scripts receive (engine.EventSystems.PointerEventData) unless
// it is registered already.
void EnsurePointerEventDataLua(lua::LuaState& state);
}
