#pragma once
// Script binding of the plane, ray and camera helpers (into the LuaUtil table).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaUtilPlane(lua::LuaState& state);
}
