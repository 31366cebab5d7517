#pragma once
// Script binding of Catwalk (preload "Catwalk").
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterCatwalkLua(lua::LuaState& state);
}
