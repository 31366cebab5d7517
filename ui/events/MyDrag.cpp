/*
 * A press stores the gap between the image and the pointer, and each drag event adds it to the
 * pointer's new position, so the image does not jump to the pointer. Cover then corrects each axis
 * by itself when rangeObject is set; without it the image moves freely.
 */
#include "ui/events/MyDrag.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Vorkelgame {
namespace {

// Moves `centre` along one axis so that the image covers the range; the far edges win when both
// edges fall short.
float Cover(float centre, float size, float rangeCentre, float rangeSize) {
  const float out = centre;
  float v = centre;
  // An image of 300 over a range of 100 centred at 0 may have its centre from -100 to 100. At 130
  // its left edge is at -20, right of the range's edge at -50, so v becomes -50 + 150 = 100.
  if (out - size / 2 > rangeCentre - rangeSize / 2) v = rangeCentre - rangeSize / 2 + size / 2;
  if (out + size / 2 < rangeCentre + rangeSize / 2) v = rangeCentre + rangeSize / 2 - size / 2;
  return v;
}

}  // namespace

void MyDrag::OnPointerDown(engine::ui::PointerEventData& e) {
  engine::RectTransform* img = imgRect.get(this);
  engine::Vector2 lp;
  if (!img || !engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas.get(this), e.position,
                                                                                    e.pressEventCamera(), lp))
    return;
  offset = img->anchoredPosition() - lp;
}

void MyDrag::OnDrag(engine::ui::PointerEventData& e) {
  engine::RectTransform* img = imgRect.get(this);
  engine::Vector2 lp;
  if (!img || !engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas.get(this), e.position,
                                                                                    e.pressEventCamera(), lp))
    return;
  engine::Vector2 p = offset + lp;
  if (engine::RectTransform* range = rangeObject.get(this)) {
    // Cover reads these as centres and full sizes, so both rectangles need middle pivots and
    // anchors that do not stretch.
    const engine::Vector2 size = img->sizeDelta(), rs = range->sizeDelta(), rc = range->anchoredPosition();
    p.x = Cover(p.x, size.x, rc.x, rs.x);
    p.y = Cover(p.y, size.y, rc.y, rs.y);
  }
  img->set_anchoredPosition(p);
}

void MyDrag::Fields(engine::FieldArchive& a) {
  canvas.Field(a, "canvas", this);
  imgRect.Field(a, "imgRect", this);
  rangeObject.Field(a, "rangeObject", this);
}

}  // namespace Vorkelgame
