// Script binding of NoviceGuideComponent.
#include "world/camera/NoviceGuideComponentLua.h"

#include "lua/LuaBind.h"
#include "world/camera/NoviceGuideComponent.h"

namespace Vorkelgame::NoviceGuide {

// The static fields are bound through their addresses, so scripts and C++ share the same two
// variables. The lifecycle handlers are not bound; a script that changes componentId on a live
// object can call AddGuideGameObject to announce the new id.
void RegisterNoviceGuideComponentLua(lua::LuaState& state) {
  using C = NoviceGuideComponent;
  lua::Preload<C>(state, "Vorkelgame.NoviceGuide.NoviceGuideComponent")
      .StaticProperty("isInForceGuide", &C::isInForceGuide)
      .StaticProperty("curComponentId", &C::curComponentId)
      .Property("componentId", &C::componentId)
      .Property("isOnEnable", &C::isOnEnable)
      .Property("isRemoveGuideObj", &C::isRemoveGuideObj)
      .Property("guideId", &C::guideId)
      .Property("isOpenGuide", &C::isOpenGuide)
      .Property("isExecuteFunctionOnAwake", &C::isExecuteFunctionOnAwake)
      .Method("OnPointerClick", &C::OnPointerClick)
      .Method("AddGuideGameObject", &C::AddGuideGameObject);
}

}  // namespace Vorkelgame::NoviceGuide
