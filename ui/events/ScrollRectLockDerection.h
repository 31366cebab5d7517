#pragma once
// Locks a two-way scroll view to the axis its drag moves first (name spelled so): the first change
// of more than 0.001 in the normalised position chooses horizontal when the horizontal change
// exceeds it, vertical otherwise, until the drag ends.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {
class ScrollRect;
}

namespace Vorkelgame {

class ScrollRectLockDerection : public engine::Behaviour,
                                public engine::ui::IBeginDragHandler,
                                public engine::ui::IEndDragHandler {
  ENGINE_TYPE("ScrollRectLockDerection")
 public:
  engine::Ref<engine::ui::ScrollRect> rect;
  bool isDrag = false;
  float x = 0.0f, y = 0.0f;
  bool isChoose = false;

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;
  void OnValueChanged(engine::Vector2 value);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
};

}  // namespace Vorkelgame
