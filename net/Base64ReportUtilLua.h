#pragma once
#include "lua/LuaState.h"

namespace Vorkelgame {
// Preloads "Vorkelgame.Base64ReportUtil": Base64ReportUtil.New():Decrypt(code).
void RegisterBase64ReportUtilLua(lua::LuaState& state);
}  // namespace Vorkelgame
