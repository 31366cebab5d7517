// Script binding of UIUtils: SetActive takes a scene object or its transform.
#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "ui/events/EventsLua.h"
#include "ui/events/UIUtils.h"

namespace Vorkelgame {

void RegisterUIUtilsLua(lua::LuaState& state) {
  lua::Module(state, "Vorkelgame").Class<UIUtils>("UIUtils").Static("SetActive", [](engine::Object* panel, bool on) {
    if (auto* go = dynamic_cast<engine::GameObject*>(panel)) UIUtils::SetActive(go, on);
    else if (auto* c = dynamic_cast<engine::Component*>(panel)) UIUtils::SetActive(c->transform(), on);
  });
}

}  // namespace Vorkelgame
