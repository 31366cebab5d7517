/*
 * Routes template listeners of the UI into a script state. The installed invoker pushes a C
 * function, the target, the method name and the arguments, and runs them in one protected call;
 * the C function then does the lookup and the real call. Keeping the lookup inside that call
 * matters because indexing the target can raise too. The first result comes back as a boolean,
 * number or string.
 */
#include "lua/LuaPersistentCalls.h"

#include <lua.hpp>

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/PersistentCalls.h"
#include "lua/LuaObject.h"
#include "lua/LuaState.h"

namespace lua {
namespace {

using engine::ui::PersistentArgument;

// (target, method, args...) -> target[method](target, args...), first result.
int CallMethod(lua_State* L) {
  const int n = lua_gettop(L);
  lua_pushvalue(L, 2);
  // Honours __index, so inherited methods are found; a nil target raises here.
  lua_gettable(L, 1);
  // Tables and userdata pass because they may have a __call metamethod.
  if (!lua_isfunction(L, -1) && !lua_isuserdata(L, -1) && !lua_istable(L, -1))
    return luaL_error(L, "'%s' is not a method of %s", lua_tostring(L, 2), detail::TypeNameAt(L, 1).c_str());
  lua_pushvalue(L, 1);
  for (int i = 3; i <= n; ++i) lua_pushvalue(L, i);
  // The target replaces the pair of target and name, hence n - 1: with two listener arguments n is
  // 4 and the method receives 3.
  lua_call(L, n - 1, 1);
  return 1;
}

void PushArgument(lua_State* L, const PersistentArgument& a) {
  if (const bool* b = std::get_if<bool>(&a)) lua_pushboolean(L, *b);
  else if (const double* d = std::get_if<double>(&a)) lua_pushnumber(L, *d);
  else {
    const std::string& s = std::get<std::string>(a);
    lua_pushlstring(L, s.data(), s.size());
  }
}

// Switches on the exact type, because lua_isstring would also accept numbers. Nil, tables and
// other types give nullopt, which the caller cannot tell from a failed call.
std::optional<PersistentArgument> ReadResult(lua_State* L, int idx) {
  switch (lua_type(L, idx)) {
    case LUA_TBOOLEAN: return PersistentArgument(lua_toboolean(L, idx) != 0);
    case LUA_TNUMBER: return PersistentArgument(static_cast<double>(lua_tonumber(L, idx)));
    case LUA_TSTRING: {
      size_t len = 0;
      const char* s = lua_tolstring(L, idx, &len);
      return PersistentArgument(std::string(s, len));
    }
    default: return std::nullopt;
  }
}

}  // namespace

void InstallPersistentCalls(LuaState& state) {
  // The closure holds the shared token and not the LuaState, so it can still test for a closed
  // state after that object is gone.
  std::shared_ptr<StateLife> life = state.life();
  engine::ui::PersistentCalls::SetInvoker(
      [life](engine::Component* target, const std::string& method,
             const std::vector<PersistentArgument>& args) -> std::optional<PersistentArgument> {
        lua_State* L = life->L;
        if (!L) {
          detail::LogScriptError("the script state is closed: " + method + " is not called");
          return std::nullopt;
        }
        const int top = lua_gettop(L);
        std::optional<PersistentArgument> out;
        try {
          lua_pushcfunction(L, &CallMethod);
          detail::PushEngineObject(L, target, typeid(engine::Component));
          lua_pushlstring(L, method.data(), method.size());
          for (const PersistentArgument& a : args) PushArgument(L, a);
          // The 2 counts the target and the method name; the C function below them is not an
          // argument.
          if (detail::ProtectedCall(L, static_cast<int>(args.size()) + 2, 1)) out = ReadResult(L, -1);
        } catch (const std::exception& e) {
          detail::LogScriptError("cannot call " + method + ": " + e.what());
        }
        // Runs on success, on a script error and after a caught exception, so half-pushed
        // arguments never stay on the stack.
        lua_settop(L, top);
        return out;
      });
}

}  // namespace lua
