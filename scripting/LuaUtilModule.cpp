/*
 * Opens the module table that the binding files fill, and registers a package.preload loader so
 * that require returns that same table.
 */
#include "scripting/LuaUtilModule.h"

namespace Vorkelgame {
namespace {

constexpr const char* kPath = "Vorkelgame.LuaUtil";

int ReturnTable(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  return 1;
}

}  // namespace

lua::Module LuaUtilModule(lua::LuaState& state) {
  lua::Module m(state, kPath);
  lua_State* L = state.L();
  const int top = lua_gettop(L);
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "preload");
  lua_getfield(L, -1, kPath);
  const bool present = !lua_isnil(L, -1);
  lua_pop(L, 1);
  // Later calls find the loader in place and leave it alone.
  if (!present) {
    lua_getglobal(L, "Vorkelgame");
    lua_getfield(L, -1, "LuaUtil");
    lua_remove(L, -2);
    // The closure keeps the table itself as its upvalue, so functions added afterwards are visible
    // through require too.
    lua_pushcclosure(L, &ReturnTable, 1);
    lua_setfield(L, -2, kPath);
  }
  lua_settop(L, top);
  return m;
}

}  // namespace Vorkelgame
