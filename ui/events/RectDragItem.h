#pragma once
// Drags a rectangle with the pointer: in Child mode inside its parent (an optional follower moves
// along), in Rect mode a larger rectangle over its parent, always covering it.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class RectTransform;
}

namespace Vorkelgame {

enum class DragMode { Child = 0, Rect = 1 };

class RectDragItem : public engine::Behaviour, public engine::ui::IPointerDownHandler, public engine::ui::IDragHandler {
  ENGINE_TYPE("RectDragItem")
 public:
  engine::Ref<engine::RectTransform> parentT;
  engine::Ref<engine::RectTransform> rectTrans;
  engine::Vector3 clickPos;                  // grab offset of a Rect drag
  engine::ComponentRef<engine::RectTransform> fllowT;  // spelled so
  DragMode dragMode = DragMode::Child;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  // movePos moved so that the item covers its parent (an item smaller than its parent ends with
  // its right and top edges on the parent's).
  engine::Vector3 AdjustPos(engine::Vector3 movePos) const;
  void AdjustCurPos();

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;

 private:
  bool LocalPoint(const engine::ui::PointerEventData& e, engine::Vector2& lp) const;
};

}  // namespace Vorkelgame
