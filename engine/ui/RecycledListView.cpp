/*
 * Shows a long list through a small pool of row objects placed over a scroll view's content. Init
 * finds the scroll view and the row template and subscribes Layout to the scroll's value event.
 * From then on each scroll notification moves the pooled rows and binds those whose index changed.
 * Refresh marks the pooled rows unbound first, so the same pass binds them all again. Init has to
 * succeed before Refresh does anything.
 */
#include "engine/ui/RecycledListView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

void RecycledListItem::OnRenderer(int index, const std::any& data) {
  index_ = index;
  data_ = data;
}

void RecycledListItem::Select() {
  if (RecycledListView* v = view_.get()) v->Raise(this);
}

bool RecycledListView::Init(SelectCallback onSelect) {
  onSelect_ = std::move(onSelect);
  ScrollRect* scroll = gameObject()->GetComponent<ScrollRect>();
  if (!scroll) scroll = gameObject()->GetComponentInChildren<ScrollRect>(true);
  if (!scroll || !scroll->content()) return false;
  if (ScrollRect* old = scroll_.get(); old && scrollListener_) old->onValueChanged().RemoveListener(scrollListener_);
  scroll_ = Ref<ScrollRect>(scroll);
  content_ = Ref<RectTransform>(scroll->content());
  RectTransform* tpl = ItemTemplate();
  if (!tpl) return false;
  template_ = Ref<RectTransform>(tpl);
  tpl->gameObject()->SetActive(false);
  Ref<RecycledListView> self(this);
  scrollListener_ = scroll->onValueChanged().AddListener([self](Vector2) {
    // Calls Layout rather than Refresh, so scrolling within one row moves no data.
    if (RecycledListView* v = self.get()) v->Layout();
  });
  inited_ = true;
  return true;
}

RectTransform* RecycledListView::ItemTemplate() const {
  if (RectTransform* t = itemTemplate_.get(this)) return t;
  RectTransform* content = content_.get();
  if (!content || content->childCount() == 0) return nullptr;
  return dynamic_cast<RectTransform*>(content->GetChild(0));
}

// The floor of 1 keeps the divisions in Layout finite when the template has no height.
float RecycledListView::itemHeight() const {
  RectTransform* t = template_.get();
  return t ? std::max(1.0f, t->rect().height) : 1.0f;
}

void RecycledListView::Refresh() {
  if (!inited_) return;
  for (auto& r : pool_)
    if (RecycledListItem* item = r.get()) item->index_ = -1;  // force a re-bind
  Layout();
}

// With rows 40 high, a view of 100 and the content scrolled by 90, first is 2 and shown is 4, so
// slots 0 to 3 hold rows 2 to 5.
void RecycledListView::Layout() {
  RectTransform* content = content_.get();
  RectTransform* tpl = template_.get();
  ScrollRect* scroll = scroll_.get();
  if (!content || !tpl || !scroll) return;
  const size_t n = count();
  const float h = itemHeight();
  Vector2 size = content->sizeDelta();
  size.y = static_cast<float>(n) * h;
  content->set_sizeDelta(size);

  const float viewHeight = scroll->viewRect() ? scroll->viewRect()->rect().height : h;
  const float offset = std::max(0.0f, content->anchoredPosition().y);
  const size_t first = static_cast<size_t>(offset / h);
  // The extra row covers a view that cuts a row at both ends: 100 units starting at 30 touch rows
  // 0 to 3, four rows, while the rounded-up quotient is 3.
  const size_t shown = static_cast<size_t>(std::ceil(viewHeight / h)) + 1;
  const Vector2 base = tpl->anchoredPosition();
  for (size_t k = 0; k < shown; ++k) {
    const size_t i = first + k;
    // Slots past the end of the list are hidden and drop their element, and no object is made for
    // them.
    if (i >= n) {
      if (k < pool_.size())
        if (RecycledListItem* item = pool_[k].get()) {
          item->gameObject()->SetActive(false);
          item->index_ = -1;
          item->data_.reset();
        }
      continue;
    }
    // A slot whose row object is gone is filled again in place, so slot numbers stay stable.
    if (k >= pool_.size() || !pool_[k]) {
      GameObject* go = GameObject::Instantiate(tpl->gameObject(), content);
      RecycledListItem* item = go->GetComponent<RecycledListItem>();
      if (!item) item = go->AddComponent<RecycledListItem>();
      item->view_ = Ref<RecycledListView>(this);
      if (k >= pool_.size()) pool_.emplace_back(item);
      else pool_[k] = Ref<RecycledListItem>(item);
    }
    RecycledListItem* item = pool_[k].get();
    GameObject* go = item->gameObject();
    if (!go->activeSelf()) go->SetActive(true);
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform()))
      rt->set_anchoredPosition({base.x, base.y - static_cast<float>(i) * h});
    // This test reads the index that the base OnRenderer stores, so a derived row that skips the
    // base is bound again on each pass.
    if (item->index_ != static_cast<int>(i)) item->OnRenderer(static_cast<int>(i), at_(i));
  }
  // Slots left over after the viewport shrank are unbound too, so they bind afresh when it grows.
  for (size_t k = shown; k < pool_.size(); ++k)
    if (RecycledListItem* item = pool_[k].get()) {
      item->gameObject()->SetActive(false);
      item->index_ = -1;
      item->data_.reset();
    }
}

std::vector<RecycledListItem*> RecycledListView::visibleItems() const {
  std::vector<RecycledListItem*> out;
  for (const auto& r : pool_)
    if (RecycledListItem* item = r.get(); item && item->index_ >= 0 && item->gameObject()->activeSelf()) out.push_back(item);
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->index() < b->index(); });
  return out;
}

void RecycledListView::Raise(RecycledListItem* item) {
  if (item && item->index_ >= 0 && onSelect_) onSelect_(item);
}

void RecycledListView::Fields(FieldArchive& a) { itemTemplate_.Field(a, "itemTemplate", this); }

void RecycledListView::OnDestroy() {
  if (ScrollRect* s = scroll_.get(); s && scrollListener_) s->onValueChanged().RemoveListener(scrollListener_);
}

}  // namespace engine::ui
