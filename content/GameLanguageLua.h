#pragma once
// Script binding of GameLanguage (preload "Vorkelgame.Asset.Runtime.GameLanguage").
namespace lua {
class LuaState;
}

namespace Vorkelgame::Asset::Runtime {
void RegisterGameLanguageLua(lua::LuaState& state);
}
