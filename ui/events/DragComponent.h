#pragma once
// Turns a wide (or tall) content rectangle into pages that snap after each drag: the content
// follows the pointer during a drag and glides to the chosen page afterwards. It sits on the
// content; the content's parent is the page viewport, whose parent may carry a scroll view that
// receives the drag events as well.
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class RectTransform;
class Transform;
namespace ui {
class ScrollRect;
}
}  // namespace engine

namespace Vorkelgame {

enum class Direction { Horizontal = 0, Vertical = 1 };

class DragComponent : public engine::Behaviour,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
  ENGINE_TYPE("Vorkelgame.DragComponent")
 public:
  bool isLimitSlideRange = false;
  float dragSpeed = 5.0f;
  float dragRange = 0.5f;  // clamped to 0.1..1 at each end of drag
  Direction direciton = Direction::Horizontal;  // spelled so
  int allPageCount = 1;
  engine::Ref<engine::Transform> panel;
  engine::Ref<engine::ui::ScrollRect> scroolRect;  // spelled so
  engine::Ref<engine::RectTransform> rectTrans;
  bool isDrag = false;
  float beginPos = 0.0f, beginMousePos = 0.0f;
  float targetPos = 0.0f;
  std::vector<float> listPageValue;

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void BuildPages();
  float Along() const;
  void SetAlong(float v);
};

}  // namespace Vorkelgame
