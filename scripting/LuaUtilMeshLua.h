#pragma once
// Script binding of the mesh, material and render helpers (into the LuaUtil table).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaUtilMesh(lua::LuaState& state);
}
