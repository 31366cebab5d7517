#pragma once
// Script binding of PlatformHelper (preloaded as "Vorkelgame.PlatformHelper").
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterPlatformHelperLua(lua::LuaState& state);
}
