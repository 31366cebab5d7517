/*
 * Extends the scroll view with a per-frame pinch check and a filter on content movement. A drag
 * that begins with two or more touches sets isMove, which keeps OnDrag from reaching the base
 * class, while Update measures the touches and scales the content.
 */
#include "ui/events/TechScrollRect.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/FieldArchive.h"
#include "engine/ui/RectTransform.h"

namespace Vorkelgame {

void TechScrollRect::SetBounds(float x0, float x1, float y0, float y1) {
  minX = x0;
  maxX = x1;
  minY = y0;
  maxY = y1;
}

void TechScrollRect::OnBeginDrag(engine::ui::PointerEventData& e) {
  if (engine::Input::touchCount() < 2) ScrollRect::OnBeginDrag(e);
  else isMove = true;
}

void TechScrollRect::OnDrag(engine::ui::PointerEventData& e) {
  if (!isMove) ScrollRect::OnDrag(e);
}

void TechScrollRect::OnEndDrag(engine::ui::PointerEventData& e) {
  if (engine::Input::touchCount() == 1) isMove = false;
  ScrollRect::OnEndDrag(e);
}

void TechScrollRect::SetContentAnchoredPosition(engine::Vector2 pos) {
  engine::RectTransform* c = content();
  if (!c) return;
  const engine::Vector2 cur = c->anchoredPosition();
  if (!horizontal()) pos.x = cur.x;
  if (!vertical()) pos.y = cur.y;
  if (pos == cur) return;
  // A coordinate outside the limits is refused, not clamped: with maxX 100, a move from 95 to 103
  // leaves x at 95.
  if (dragLimit) {
    if (pos.x < minX || pos.x > maxX) pos.x = cur.x;
    if (pos.y < minY || pos.y > maxY) pos.y = cur.y;
  }
  c->set_anchoredPosition(pos);
  UpdateBounds();
}

// Pinch: the change of the touches' separation (|dx| + |dy|) over half the content's width.
void TechScrollRect::Update() {
  if (engine::Input::touchCount() != 2) return;
  engine::RectTransform* c = content();
  const engine::Touch t0 = engine::Input::GetTouch(0), t1 = engine::Input::GetTouch(1);
  const float dx = std::fabs(t0.position.x - t1.position.x);
  const float dy = std::fabs(t0.position.y - t1.position.y);
  const bool began = t0.phase == engine::TouchPhase::Began || t1.phase == engine::TouchPhase::Began;
  const bool moved = t0.phase == engine::TouchPhase::Moved && t1.phase == engine::TouchPhase::Moved;
  // The frame in which a touch begins only stores the separation, since the previous one belongs
  // to an earlier gesture.
  if (!began && moved && c) {
    const float half = 0.5f * c->rect().width;
    if (half != 0.0f) {
      // With a content width of 400, a separation growing from 300 to 320 adds 20 / 200 = 0.1 to
      // the scale.
      const float s = (dx + dy - preX - preY) / half + c->localScale().x;
      if (minScale < s && s < maxScale) c->set_localScale(engine::Vector3(s, s, 0));
    }
  }
  preX = dx;
  preY = dy;
}

void TechScrollRect::Fields(engine::FieldArchive& a) {
  ScrollRect::Fields(a);
  a("minScale", minScale);
  a("maxScale", maxScale);
  a("minX", minX);
  a("maxX", maxX);
  a("minY", minY);
  a("maxY", maxY);
  a("dragLimit", dragLimit);
}

}  // namespace Vorkelgame
