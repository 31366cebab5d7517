#pragma once
// Script binding of the transform and rect-transform helpers (into the LuaUtil table).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaUtilTransform(lua::LuaState& state);
}
