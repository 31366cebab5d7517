#pragma once
// Script binding of AssetsLoader (module Vorkelgame.Asset.Runtime).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterAssetsLoader(lua::LuaState& state);
}
