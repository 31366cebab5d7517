#pragma once
// Script binding of the effect sort-order and effect helpers (into the LuaUtil table).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaUtilEffect(lua::LuaState& state);
}
