#pragma once
// Script binding of the screenshot, file and device helpers (into the LuaUtil table).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaUtilDevice(lua::LuaState& state);
}
