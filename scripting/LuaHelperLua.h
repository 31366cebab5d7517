#pragma once
// Script binding of LuaHelper (module Vorkelgame).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaHelperLua(lua::LuaState& state);
}
