#pragma once
// Script binding of LuaBehaviour (module Vorkelgame) and LuaObjFeild (module Vorkelgame.LuaBehaviour).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaBehaviourLua(lua::LuaState& state);
}
