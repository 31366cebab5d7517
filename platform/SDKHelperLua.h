#pragma once
// Script binding of SDKHelper (preloaded as "Vorkelgame.SDKHelper").
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterSDKHelperLua(lua::LuaState& state);
}
