/*
 * Binds two engine classes into a Lua state, the base class first because the second registration
 * names it as its base.
 */
#include "scripting/GameObjectLua.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "scripting/lua/LuaBind.h"

namespace Vorkelgame {

void RegisterGameObjectLua(lua::LuaState& state) {
  lua::Module m(state, "UnityEngine");
  if (!lua::detail::FindClass(state.L(), typeid(engine::Object)))
    m.Class<engine::Object>("Object").Property(
        "name", [](engine::Object& o) { return o.name(); }, [](engine::Object& o, const std::string& n) { o.set_name(n); });
  if (!lua::detail::FindClass(state.L(), typeid(engine::GameObject)))
    m.Class<engine::GameObject, engine::Object>("GameObject")
        .Property("activeSelf", [](engine::GameObject& go) { return go.activeSelf(); })
        .Method("SetActive", [](engine::GameObject& go, bool active) { go.SetActive(active); });
}

}  // namespace Vorkelgame
