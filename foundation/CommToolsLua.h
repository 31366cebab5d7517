#pragma once
// Script binding of CommTools (module Vorkelgame.Core.Runtime).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterCommToolsLua(lua::LuaState& state);
}
