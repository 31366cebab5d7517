#pragma once
// Script binding of LuaPointerButton (module Vorkelgame).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaPointerButtonLua(lua::LuaState& state);
}
