#pragma once
// Script binding of CoroutineUtil (module Vorkelgame).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterCoroutineUtil(lua::LuaState& state);
}
