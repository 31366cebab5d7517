/*
 * Start subscribes to the scroll view's value events, and during a drag those events are compared
 * with the position saved at its beginning, with isDrag and isChoose limiting the decision to one
 * per drag.
 */
#include "ui/events/ScrollRectLockDerection.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace Vorkelgame {
namespace {
constexpr float kThreshold = 0.001f;
}

void ScrollRectLockDerection::Start() {
  rect = engine::Ref<engine::ui::ScrollRect>(GetComponent<engine::ui::ScrollRect>());
  // The listener holds a Ref, not a raw pointer, so an event arriving after this component is gone
  // does nothing.
  if (engine::ui::ScrollRect* r = rect.get())
    listener_ = r->onValueChanged().AddListener([self = engine::Ref<ScrollRectLockDerection>(this)](engine::Vector2 v) {
      if (ScrollRectLockDerection* s = self.get()) s->OnValueChanged(v);
    });
}

void ScrollRectLockDerection::OnDestroy() {
  if (engine::ui::ScrollRect* r = rect.get()) r->onValueChanged().RemoveListener(listener_);
}

void ScrollRectLockDerection::OnBeginDrag(engine::ui::PointerEventData&) {
  engine::ui::ScrollRect* r = rect.get();
  if (!r) return;
  isDrag = true;
  x = r->horizontalNormalizedPosition();
  y = r->verticalNormalizedPosition();
}

void ScrollRectLockDerection::OnValueChanged(engine::Vector2 v) {
  engine::ui::ScrollRect* r = rect.get();
  if (!r || !isDrag || isChoose) return;
  const float dh = std::fabs(v.x - x), dv = std::fabs(v.y - y);
  if (dh <= kThreshold && dv <= kThreshold) return;
  // Horizontal wins whenever it passes the threshold, even if vertical moved further: 0.004
  // against 0.02 still locks to horizontal.
  const bool horizontal = dh > kThreshold;
  r->set_horizontal(horizontal);
  r->set_vertical(!horizontal);
  isChoose = true;
}

void ScrollRectLockDerection::OnEndDrag(engine::ui::PointerEventData&) {
  isDrag = false;
  isChoose = false;
  if (engine::ui::ScrollRect* r = rect.get()) {
    r->set_horizontal(true);
    r->set_vertical(true);
  }
}

}  // namespace Vorkelgame
