#pragma once
// Registers a component class for scripts below engine.Behaviour when that class is bound (so
// component parameters accept it), else on its own. Include in binding files only.
#include <string>

#include "engine/scene/Component.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {

template <class T, class Bind>
void BindBehaviourClass(lua::LuaState& state, const std::string& module, const std::string& name, Bind bind) {
  lua::Module m(state, module);
  if (lua::detail::FindClass(state.L(), typeid(engine::Behaviour)))
    bind(m.Class<T, engine::Behaviour>(name));
  else
    bind(m.Class<T>(name));
}

}  // namespace Vorkelgame
