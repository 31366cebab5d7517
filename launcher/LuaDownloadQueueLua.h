#pragma once
// Script binding of LuaDownloadQueue (a global module).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaDownloadQueue(lua::LuaState& state);
}
