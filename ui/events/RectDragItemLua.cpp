// Script bindings of the drag components RectDragItem (with DragMode) and MyDrag (global names).
#include <memory>
#include <utility>

#include "engine/ui/RectTransform.h"
#include "lua/LuaBind.h"
#include "scripting/LuaButtonLua.h"
#include "ui/events/BehaviourClass.h"
#include "ui/events/EventsLua.h"
#include "ui/events/MyDrag.h"
#include "ui/events/RectDragItem.h"

namespace Vorkelgame {

// Publishes RectDragItem and MyDrag to scripts, building the bindings in dependency order: the
// pointer event type and the DragMode enum come first, then the classes that use them.
// RectDragItem goes through the shared behaviour helper, while MyDrag is preloaded and gets its
// three references in a loop.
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
                  // A script may pass no event, which arrives as an empty pointer; the call is
                  // then ignored instead of dereferencing null.
                  if (d) r.OnPointerDown(*d);
                })
        .Method("OnDrag",
                [](RectDragItem& r, Data d) {
                  if (d) r.OnDrag(*d);
                })
        .Method("AdjustPos", &RectDragItem::AdjustPos)
        .Method("AdjustCurPos", &RectDragItem::AdjustCurPos);
  });
  // The pan component's template references (the pointer drives it; scripts read and set them).
  using Rect = engine::ComponentRef<engine::RectTransform> MyDrag::*;
  // Turns a pointer to member into a getter and setter pair. The field is captured by value
  // because the accessors run long after this function has returned.
  auto rect = [](Rect field) {
    return std::pair([field](MyDrag& d) { return (d.*field).get(&d); },
                     [field](MyDrag& d, engine::RectTransform* t) { (d.*field).set(t); });
  };
  auto drag = lua::Preload<MyDrag, engine::Behaviour>(state, "MyDrag");
  for (auto [name, field] : {std::pair("canvas", &MyDrag::canvas), std::pair("imgRect", &MyDrag::imgRect),
                             std::pair("rangeObject", &MyDrag::rangeObject)}) {
    auto [get, set] = rect(field);
    drag.Property(name, get, set);
  }
}

}  // namespace Vorkelgame
