#pragma once
// Script binding of the effect components scripts reach.
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterEffectsLua(lua::LuaState& state);
}
