#pragma once
// Script binding of AssetsLoaderManager (module Vorkelgame.Asset.Runtime); registers AssetsLoader too
// unless that is registered already.
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterAssetsLoaderManager(lua::LuaState& state);
}
