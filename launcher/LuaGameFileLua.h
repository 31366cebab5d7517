#pragma once
// Script binding of LuaGameFile (a global module).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaGameFile(lua::LuaState& state);
}
