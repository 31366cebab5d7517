#pragma once
// Script binding of SpriteLanguageManager (preload "Vorkelgame.Asset.Runtime.SpriteLanguageManager").
namespace lua {
class LuaState;
}

namespace Vorkelgame::Asset::Runtime {
void RegisterSpriteLanguageManagerLua(lua::LuaState& state);
}
