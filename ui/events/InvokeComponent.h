#pragma once
// A one-shot delayed script call: luaInvoke(table, func, time) calls func(table, object) after
// `time` seconds of game time. The pair stays stored, so the component serves one call and is then
// released by the script.
#include "engine/scene/Component.h"
#include "lua/LuaRef.h"

namespace Vorkelgame {

class InvokeComponent : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.InvokeComponent")
 public:
  lua::LuaTable m_Caller;
  lua::LuaFunction m_Func;

  // A second assignment logs "InvokeComponent already assignment" and releases the pair it got.
  void luaInvoke(lua::LuaTable table, lua::LuaFunction func, float time);
  void invokeAgent();
  void luaCancelInvoke();
  // Destroys the component.
  void Release();

 protected:
  void OnDestroy() override;

 private:
  int routine_ = 0;
};

}  // namespace Vorkelgame
