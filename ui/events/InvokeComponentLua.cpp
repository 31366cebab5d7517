// Script binding of InvokeComponent.
#include "lua/LuaBind.h"
#include "ui/events/BehaviourClass.h"
#include "ui/events/EventsLua.h"
#include "ui/events/InvokeComponent.h"

namespace Vorkelgame {

// The lambda takes auto because BindBehaviourClass passes it one of two builder types, with or
// without the base class, and it must compile for both. invokeAgent is not bound here, so these
// bindings reach it only through the delay.
void RegisterInvokeComponentLua(lua::LuaState& state) {
  BindBehaviourClass<InvokeComponent>(state, "Vorkelgame", "InvokeComponent", [](auto b) {
    b.Method("luaInvoke",
             [](InvokeComponent& c, lua::LuaTable table, lua::LuaFunction func, float time) {
               c.luaInvoke(std::move(table), std::move(func), time);
             })
        .Method("luaCancelInvoke", &InvokeComponent::luaCancelInvoke)
        .Method("Release", &InvokeComponent::Release);
  });
}

}  // namespace Vorkelgame
