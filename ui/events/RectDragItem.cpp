/*
 * Both modes turn the pointer into a point of the parent's local space through LocalPoint, which
 * fails without a parent rectangle, and then set localPosition. Rect mode needs the press first,
 * as OnPointerDown stores the grab offset that OnDrag adds; Child mode ignores the press and puts
 * the pivot under the pointer. Start must have run before either, since it finds parentT and
 * rectTrans.
 */
#include "ui/events/RectDragItem.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Vorkelgame {

void RectDragItem::Start() {
  parentT = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()->parent()));
  rectTrans = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
}

bool RectDragItem::LocalPoint(const engine::ui::PointerEventData& e, engine::Vector2& lp) const {
  return parentT && engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentT.get(), e.position,
                                                                                       e.pressEventCamera(), lp);
}

void RectDragItem::OnPointerDown(engine::ui::PointerEventData& e) {
  engine::Vector2 lp;
  if (dragMode != DragMode::Rect || !LocalPoint(e, lp)) return;
  const engine::Vector3 p = transform()->localPosition();
  clickPos = engine::Vector3(p.x - lp.x, p.y - lp.y, 0);
}

void RectDragItem::OnDrag(engine::ui::PointerEventData& e) {
  engine::Vector2 lp;
  engine::RectTransform* self = rectTrans.get();
  if (!self || !LocalPoint(e, lp)) return;
  const float z = transform()->localPosition().z;
  if (dragMode == DragMode::Rect) {
    transform()->set_localPosition(AdjustPos(engine::Vector3(lp.x + clickPos.x, lp.y + clickPos.y, z)));
    return;
  }
  // The pivot goes to the pointer, the item kept inside the parent (whose origin is its centre).
  const float W = parentT->rect().width, H = parentT->rect().height;
  const float w = self->rect().width, h = self->rect().height;
  const engine::Vector2 pv = self->pivot();
  float x = lp.x, y = lp.y;
  // For a parent of 400 and an item of 100 with pivot 0.5, x stays between -150 and 150. An item
  // wider than the parent ends with the right edges aligned, as that test comes last.
  if (x - w * pv.x < -W / 2) x = -W / 2 + w * pv.x;
  if (x - w * pv.x + w > W / 2) x = W / 2 - w * (1 - pv.x);
  if (y - h * pv.y < -H / 2) y = -H / 2 + h * pv.y;
  if (y - h * pv.y + h > H / 2) y = H / 2 - h * (1 - pv.y);
  transform()->set_localPosition(engine::Vector3(x, y, z));
  // The follower gets the same local coordinates, so it lines up with the item only where its own
  // parent's space agrees.
  if (engine::RectTransform* f = fllowT.get(this)) f->set_localPosition(engine::Vector3(x, y, z));
}

engine::Vector3 RectDragItem::AdjustPos(engine::Vector3 p) const {
  engine::RectTransform* parent = parentT.get();
  engine::RectTransform* self = rectTrans.get();
  if (!parent || !self) return p;
  const float Pw = parent->rect().width * parent->localScale().x, Ph = parent->rect().height * parent->localScale().y;
  const engine::Vector2 q = parent->pivot(), pv = self->pivot();
  const float ws = self->rect().width * self->localScale().x, hs = self->rect().height * self->localScale().y;
  // The reverse of the Child limits: with a parent of 400, an item of 1000, both pivots 0.5 and no
  // scaling, x may run from -300 to 300. At 350 the left edge is at -150, right of the parent's at
  // -200, so x becomes 500 - 200 = 300.
  if (p.x - ws * pv.x > -Pw * q.x) p.x = ws * pv.x - Pw * q.x;
  if (p.x + ws * (1 - pv.x) < Pw * (1 - q.x)) p.x = Pw * (1 - q.x) - ws * (1 - pv.x);
  if (p.y - hs * pv.y > -Ph * q.y) p.y = hs * pv.y - Ph * q.y;
  if (p.y + hs * (1 - pv.y) < Ph * (1 - q.y)) p.y = Ph * (1 - q.y) - hs * (1 - pv.y);
  return p;
}

// Applies the same limits without a drag, for instance after the item was resized or scaled.
void RectDragItem::AdjustCurPos() { transform()->set_localPosition(AdjustPos(transform()->localPosition())); }

void RectDragItem::Fields(engine::FieldArchive& a) {
  fllowT.Field(a, "fllowT", this);
  a("dragMode", dragMode);
}

}  // namespace Vorkelgame
