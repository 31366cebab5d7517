#pragma once
// Script binding of LocalDataUtil (preloaded as "Vorkelgame.LocalDataUtil").
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLocalDataUtil(lua::LuaState& state);
}
