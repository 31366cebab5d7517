#pragma once
// Script binding of Logman (global) with its delegate types Logman.LogDelegate and
// Logman.LogFormatDelegate.
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLogmanLua(lua::LuaState& state);
}
