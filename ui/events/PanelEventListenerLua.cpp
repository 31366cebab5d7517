// Script binding of PanelEventListener: its four drag callables are assigned a script function
// (or a delegate made of a function and its table).
#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "scripting/LuaButtonLua.h"
#include "ui/events/BehaviourClass.h"
#include "ui/events/EventsLua.h"
#include "ui/events/PanelEventListener.h"

namespace Vorkelgame {

void RegisterPanelEventListenerLua(lua::LuaState& state) {
  using Data = std::shared_ptr<engine::ui::PointerEventData>;
  EnsurePointerEventDataLua(state);
  BindBehaviourClass<PanelEventListener>(state, "Vorkelgame", "PanelEventListener", [](auto b) {
    b.Property("initializePotentialDragHandler", &PanelEventListener::initializePotentialDragHandler)
        .Property("beginDragHandler", &PanelEventListener::beginDragHandler)
        .Property("dragHandler", &PanelEventListener::dragHandler)
        .Property("endDragHandler", &PanelEventListener::endDragHandler)
        .Method("OnScroll", [](PanelEventListener& p, Data d) { p.OnScroll(d.get()); })
        .Method("OnSelect", [](PanelEventListener& p, Data d) { p.OnSelect(d.get()); });
  });
  lua::Module(state, "Vorkelgame.PanelEventListener")
      .Delegate<void(engine::GameObject*, Data)>("VoidDragDelegate");
}

}  // namespace Vorkelgame
