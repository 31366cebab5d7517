// Script binding of RectDragItem and DragMode (global names).
#include <memory>

#include "engine/ui/RectTransform.h"
#include "lua/LuaBind.h"
#include "scripting/LuaButtonLua.h"
#include "ui/events/BehaviourClass.h"
#include "ui/events/EventsLua.h"
#include "ui/events/RectDragItem.h"

namespace Vorkelgame {

void RegisterRectDragItemLua(lua::LuaState& state) {
  using Data = std::shared_ptr<engine::ui::PointerEventData>;
  EnsurePointerEventDataLua(state);
  lua::Module(state, "").Enum<DragMode>("DragMode", {{"Child", DragMode::Child}, {"Rect", DragMode::Rect}});
  BindBehaviourClass<RectDragItem>(state, "", "RectDragItem", [](auto b) {
    b.Property("fllowT", [](RectDragItem& r) { return r.fllowT.get(&r); },
               [](RectDragItem& r, engine::RectTransform* t) { r.fllowT.set(t); })
        .Property("dragMode", &RectDragItem::dragMode)
        .Method("OnPointerDown",
                [](RectDragItem& r, Data d) {
                  if (d) r.OnPointerDown(*d);
                })
        .Method("OnDrag",
                [](RectDragItem& r, Data d) {
                  if (d) r.OnDrag(*d);
                })
        .Method("AdjustPos", &RectDragItem::AdjustPos)
        .Method("AdjustCurPos", &RectDragItem::AdjustCurPos);
  });
}

}  // namespace Vorkelgame
