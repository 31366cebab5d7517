#pragma once
#include "scripting/lua/LuaState.h"

namespace Vorkelgame {
// Preloads "Vorkelgame.Base64ReportUtil": Base64ReportUtil.New():Decrypt(code).
void RegisterBase64ReportUtilLua(lua::LuaState& state);
}  // namespace Vorkelgame
