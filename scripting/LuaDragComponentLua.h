#pragma once
// Script binding of LuaDragComponent (module Vorkelgame).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaDragComponentLua(lua::LuaState& state);
}
