#pragma once
// Turns script functions into plain native delegates that components can store. A delegate holds
// its function handle (and table handle, where given) until its last copy is destroyed.
#include <functional>
#include <string>

#include "lua/LuaRef.h"

namespace Vorkelgame {

class TezDelegateUtil {
 public:
  using StringDelegate = std::function<void(const std::string&)>;
  using VoidDelegate = std::function<void()>;

  // Calls func(arg).
  static StringDelegate OnLuaCallback(lua::LuaFunction func);
  // Calls func(self, arg); self is nil when the table is missing.
  static StringDelegate OnLuaCallback2(lua::LuaFunction func, lua::LuaTable self);
  // Calls func(self).
  static VoidDelegate OnLuaVoidCallback(lua::LuaFunction func, lua::LuaTable self);
};

}  // namespace Vorkelgame
