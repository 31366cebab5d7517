#pragma once
// The script table of the static utility LuaUtil. Its operations come from several binding files
// (one per group of helpers); each adds its functions to this one table, published as
// Vorkelgame.LuaUtil and returned by require("Vorkelgame.LuaUtil"). Include in *Lua.cpp files only.
#include "lua/LuaBind.h"

namespace Vorkelgame {

lua::Module LuaUtilModule(lua::LuaState& state);

}  // namespace Vorkelgame
