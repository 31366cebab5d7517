/*
 * Start looks up the scroll view, its content, its viewport and the content's layout group once,
 * and isInitSucc records whether all four were found. LateUpdate then compares the child count
 * with lastChildCount every frame, and measures and moves the row only when the two differ.
 */
#include "ui/events/CenterOnChild.h"

#include "engine/core/Debug.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Vorkelgame {

void CenterOnChild::Start() {
  if (!scrollRect.get(this)) scrollRect.set(GetComponent<engine::ui::ScrollRect>());
  engine::ui::ScrollRect* s = scrollRect.get(this);
  scrollContent = engine::Ref<engine::RectTransform>(s ? s->content() : nullptr);
  viewTrans = engine::Ref<engine::RectTransform>(s ? s->viewport() : nullptr);
  engine::RectTransform* c = scrollContent.get();
  horizontalLayout = engine::Ref<engine::ui::HorizontalLayoutGroup>(
      c ? c->gameObject()->GetComponent<engine::ui::HorizontalLayoutGroup>() : nullptr);
  isInitSucc = s && c && viewTrans && horizontalLayout;
  if (!isInitSucc) engine::Debug::LogWarning("CenterOnChild init fail");
}

void CenterOnChild::LateUpdate() {
  if (!isInitSucc) return;
  engine::RectTransform* c = scrollContent.get();
  engine::RectTransform* view = viewTrans.get();
  engine::ui::HorizontalLayoutGroup* layout = horizontalLayout.get();
  engine::ui::ScrollRect* s = scrollRect.get(this);
  if (!c || !view || !layout || !s) return;
  const int count = c->childCount();
  // A child or viewport that merely changes size does not move the row. An empty row returns
  // before its count is stored.
  if (count == lastChildCount || count <= 0) return;
  lastChildCount = count;
  auto* first = dynamic_cast<engine::RectTransform*>(c->GetChild(0));
  const float childWidth = first ? first->rect().width : 0.0f;
  // Each child counts as wide as the first: 3 children of 100, spacing 10 and padding 5 + 5 give
  // 330, and in a viewport of 400 x becomes 200 - 165 = 35.
  const float total = childWidth * count + layout->spacing() * (count - 1) + layout->padding().left +
                      layout->padding().right;
  const float viewWidth = view->rect().width;
  s->set_enabled(total > viewWidth);
  engine::Vector3 p = c->localPosition();
  p.x = total > viewWidth ? 0.0f : viewWidth * 0.5f - total * 0.5f;
  c->set_localPosition(p);
}

void CenterOnChild::Fields(engine::FieldArchive& a) { scrollRect.Field(a, "scrollRect", this); }

}  // namespace Vorkelgame
