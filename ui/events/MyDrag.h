#pragma once
// Pans a large image with the pointer so that it always covers a range rectangle.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class RectTransform;
}

namespace Vorkelgame {

class MyDrag : public engine::Behaviour, public engine::ui::IPointerDownHandler, public engine::ui::IDragHandler {
  ENGINE_TYPE("MyDrag")
 public:
  engine::ComponentRef<engine::RectTransform> canvas;       // pointer positions are taken in its local space
  engine::ComponentRef<engine::RectTransform> imgRect;      // the image panned
  engine::ComponentRef<engine::RectTransform> rangeObject;  // the rectangle the image must cover
  engine::Vector2 offset;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame
