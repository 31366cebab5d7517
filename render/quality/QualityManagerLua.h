#pragma once
// Script binding of the quality manager and its records (module Vorkelgame.Quality.Runtime).
namespace lua {
class LuaState;
}

namespace Vorkelgame::Quality::Runtime {
void RegisterQualityManagerLua(lua::LuaState& state);
}
