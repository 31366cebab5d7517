#include "ui/events/UIScrollRect.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/ui/RectTransform.h"

namespace Vorkelgame {

void UIScrollRect::OnBeginDrag(engine::ui::PointerEventData& e) {
  ScrollRect::OnBeginDrag(e);
  _lastPosition = engine::Vector2::zero();
}

void UIScrollRect::OnDrag(engine::ui::PointerEventData& e) { ScrollRect::OnDrag(e); }

void UIScrollRect::OnEndDrag(engine::ui::PointerEventData& e) {
  ScrollRect::OnEndDrag(e);
  m_OnEventCallback = &m_OnConentMovementEnd;
  if (engine::RectTransform* c = content()) SetContentAnchoredPosition(c->anchoredPosition());
}

void UIScrollRect::SetContentAnchoredPosition(engine::Vector2 pos) {
  if (m_OnEventCallback && std::fabs(velocity().y) < 10.0f && engine::Vector2::Distance(pos, _lastPosition) < 2.0f) {
    set_velocity(engine::Vector2::zero());
    engine::Debug::Log("m_OnEventCallback");
    MovementEndEvent* fire = m_OnEventCallback;
    m_OnEventCallback = nullptr;
    fire->Invoke(pos);
    return;
  }
  ScrollRect::SetContentAnchoredPosition(pos);
  _lastPosition = pos;
}

}  // namespace Vorkelgame
