/*
 * Binds the three delegate factories as static functions of a global class table, then adds the
 * StringDelegate type under that same name with a second module call.
 */
#include "scripting/TezDelegateUtilLua.h"

#include "scripting/TezDelegateUtil.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {

void RegisterTezDelegateUtil(lua::LuaState& state) {
  lua::Module(state, "")
      .Class<TezDelegateUtil>("TezDelegateUtil")
      .Static("OnLuaCallback", &TezDelegateUtil::OnLuaCallback)
      .Static("OnLuaCallback2", &TezDelegateUtil::OnLuaCallback2)
      .Static("OnLuaVoidCallback", &TezDelegateUtil::OnLuaVoidCallback);
  lua::Module(state, "TezDelegateUtil").Delegate<void(const std::string&)>("StringDelegate");
}

}  // namespace Vorkelgame
