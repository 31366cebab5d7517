#pragma once
// Script binding of LuaButton (module Vorkelgame).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaButtonLua(lua::LuaState& state);
}
