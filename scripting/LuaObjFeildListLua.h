#pragma once
// Script binding of the generic list of LuaObjFeild
// (System.Collections.Generic.List_Vorkelgame_LuaBehaviour_LuaObjFeild) and of the predicate, action
// and comparison delegate types over it (module System).
namespace lua {
class LuaState;
}

namespace Vorkelgame {
void RegisterLuaObjFeildListLua(lua::LuaState& state);
}
