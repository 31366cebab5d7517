// Script binding of NotificationCenter.
#include "foundation/NotificationCenterLua.h"

#include <memory>
#include <string>

#include "foundation/NotificationCenter.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {
namespace {

constexpr int kMaxParams = 4;

// Calls the observers of `id` with the parameters at stack slots first..last. On a script error
// the error value is left on top of the stack and false is returned.
bool DispatchFromScript(lua_State* L, int first, int last) {
  std::string id(lua_tostring(L, 2));
  bool failed = false;
  NotificationCenter::Instance().Dispatch(id, [&](const lua::LuaFunction& func, const lua::LuaTable& self) {
    func.Push(L);
    self.Push(L);
    for (int i = first; i <= last; ++i) lua_pushvalue(L, i);
    if (lua_pcall(L, 1 + (last - first + 1), 0, 0) != 0) {
      failed = true;
      return false;
    }
    return true;
  });
  return !failed;
}

// instance:Dispatcher(id[, p1[, p2[, p3[, p4]]]]): the handler's error reaches the caller.
int Dispatcher(lua_State* L) {
  luaL_checkstring(L, 2);
  const int last = lua_gettop(L);
  if (last - 2 > kMaxParams) return luaL_error(L, "Dispatcher takes at most %d parameters", kMaxParams);
  if (!DispatchFromScript(L, 3, last)) return lua_error(L);
  return 0;
}

std::shared_ptr<NotificationCenter> SharedInstance() {
  // The instance outlives the script state: an aliasing pointer without ownership.
  return std::shared_ptr<NotificationCenter>(std::shared_ptr<void>(), &NotificationCenter::Instance());
}

}  // namespace

void RegisterNotificationCenterLua(lua::LuaState& state) {
  lua::Preload<NotificationCenter>(state, "Vorkelgame.NotificationCenter")
      .StaticProperty("Instance", &SharedInstance)
      .Method("RegisterObserver",
              [](NotificationCenter& c, const std::string& id, lua::LuaFunction func, lua::LuaTable self) {
                c.RegisterObserver(id, std::move(func), std::move(self));
              })
      .Method("UnregisterObserver", [](NotificationCenter& c, const std::string& id, lua::LuaTable self) {
        c.UnregisterObserver(id, std::move(self));
      })
      .Method("Dispatcher", &Dispatcher)
      .Method("ClearObservers", &NotificationCenter::ClearObservers);
}

}  // namespace Vorkelgame
