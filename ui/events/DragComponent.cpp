/*
 * Start pins the content to the top left corner of its parent, and BuildPages lists the resting
 * offset of each page. During a drag OnDrag writes the position; when the drag ends, OnEndDrag
 * picks an entry of listPageValue as targetPos and Update eases towards it. Update does nothing
 * while isDrag is set, so the two do not fight over the position.
 */
#include "ui/events/DragComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Vorkelgame {

void DragComponent::Start() {
  engine::Transform* parent = transform()->parent();
  panel = engine::Ref<engine::Transform>(parent);
  engine::Transform* outer = parent ? parent->parent() : nullptr;
  scroolRect = engine::Ref<engine::ui::ScrollRect>(outer ? outer->gameObject()->GetComponent<engine::ui::ScrollRect>()
                                                         : nullptr);
  rectTrans = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
  // Pivot and anchors at the top left make offset 0 the first page; further pages then lie at
  // negative x or positive y.
  if (engine::RectTransform* r = rectTrans.get()) {
    r->set_pivot({0, 1});
    r->set_anchorMin({0, 1});
    r->set_anchorMax({0, 1});
  }
  BuildPages();
}

// Page i lies one panel length further on; a panel of no size (or content of none) has one page.
void DragComponent::BuildPages() {
  listPageValue.clear();
  engine::RectTransform* content = rectTrans.get();
  auto* view = dynamic_cast<engine::RectTransform*>(panel.get());
  const bool horizontal = direciton == Direction::Horizontal;
  const float total = content ? (horizontal ? content->rect().width : content->rect().height) : 0.0f;
  const float page = view ? (horizontal ? view->rect().width : view->rect().height) : 0.0f;
  // Horizontally, a content of 1000 in a panel of 400 gives ceil(2.5) = 3 pages at 0, -400 and
  // -800. With isLimitSlideRange the last becomes -600, where the content's end meets the panel's
  // end.
  allPageCount = page > 0.0f && total > 0.0f ? std::max(1, static_cast<int>(std::ceil(total / page))) : 1;
  for (int i = 0; i < allPageCount; ++i) listPageValue.push_back(horizontal ? -(page * i) : page * i);
  if (isLimitSlideRange && allPageCount > 1) listPageValue.back() = horizontal ? -(total - page) : total - page;
}

float DragComponent::Along() const {
  engine::RectTransform* r = rectTrans.get();
  if (!r) return 0.0f;
  return direciton == Direction::Horizontal ? r->anchoredPosition().x : r->anchoredPosition().y;
}

void DragComponent::SetAlong(float v) {
  engine::RectTransform* r = rectTrans.get();
  if (!r) return;
  engine::Vector2 p = r->anchoredPosition();
  (direciton == Direction::Horizontal ? p.x : p.y) = v;
  r->set_anchoredPosition(p);
}

void DragComponent::OnBeginDrag(engine::ui::PointerEventData& e) {
  if (engine::ui::ScrollRect* s = scroolRect.get()) s->OnBeginDrag(e);
  // A drag may start while Update is still gliding, so this is the present position and not
  // necessarily a page offset.
  beginPos = Along();
  beginMousePos = direciton == Direction::Horizontal ? e.position.x : e.position.y;
  isDrag = true;
}

void DragComponent::OnDrag(engine::ui::PointerEventData& e) {
  if (engine::ui::ScrollRect* s = scroolRect.get()) s->OnDrag(e);
  if (!gameObject()->activeInHierarchy() || !isDrag) return;
  const bool horizontal = direciton == Direction::Horizontal;
  float v = beginPos + ((horizontal ? e.position.x : e.position.y) - beginMousePos);
  auto* view = dynamic_cast<engine::RectTransform*>(panel.get());
  if (isLimitSlideRange && rectTrans && view) {
    // The inner min holds the lower bound at 0 for content smaller than the panel; std::clamp
    // needs its low bound not above the high one.
    if (horizontal) v = std::clamp(v, std::min(0.0f, -(rectTrans->rect().width - view->rect().width)), 0.0f);
    else v = std::clamp(v, 0.0f, std::max(0.0f, rectTrans->rect().height - view->rect().height));
  }
  SetAlong(v);
}

void DragComponent::OnEndDrag(engine::ui::PointerEventData& e) {
  if (engine::ui::ScrollRect* s = scroolRect.get()) s->OnEndDrag(e);
  if (!gameObject()->activeInHierarchy()) return;
  const float a = Along();
  const bool forward = direciton == Direction::Horizontal ? beginPos - a > 0 : beginPos - a < 0;
  dragRange = engine::Mathf::Clamp(dragRange, 0.1f, 1.0f);
  // Scaling the offsets shifts the point where the choice flips. With pages at 0 and -400 and
  // dragRange 0.5, a forward drag from 0 compares with 0 and -200 and flips past -100; a drag back
  // from -400 compares with 0 and -600 and flips past -300. At dragRange 1 the nearest page wins.
  const float scale = forward ? dragRange : 2.0f - dragRange;
  size_t best = 0;
  float bestDistance = listPageValue.empty() ? 0.0f : std::fabs(a - listPageValue[0] * scale);
  for (size_t i = 1; i < listPageValue.size(); ++i) {
    const float d = std::fabs(a - listPageValue[i] * scale);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  targetPos = listPageValue.empty() ? 0.0f : listPageValue[best];
  isDrag = false;
}

void DragComponent::Update() {
  if (isDrag || !gameObject()->activeInHierarchy()) return;
  // Each frame covers a share of the remaining distance, 0.1 at speed 5 and a frame of 0.02 s. The
  // cap at 1 stops a long frame from overshooting.
  const float f = std::min(1.0f, engine::Time::deltaTime() * dragSpeed);
  const float cur = Along();
  SetAlong(cur + (targetPos - cur) * f);
}

void DragComponent::Fields(engine::FieldArchive& a) {
  a("isLimitSlideRange", isLimitSlideRange);
  a("dragSpeed", dragSpeed);
  a("dragRange", dragRange);
  a("direciton", direciton);
}

}  // namespace Vorkelgame
