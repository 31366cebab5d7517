/*
 * Shows a long list with a few cells that are reused while scrolling. ShowList sets the number of
 * entries and fills the cells from the start; after that LateUpdate derives the first entry from
 * the content's position and calls Layout when it changes. mCells and mCellEntry run in parallel:
 * the second holds the zero-based entry each cell shows, or -1 for none. A drag goes either to a
 * LuaDragComponent or to the ScrollRect, decided when it begins.
 */
#include "ui/BaseLoopList.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "scripting/LuaDragComponent.h"

namespace Vorkelgame {
namespace {

const bool kRegistered = (engine::TypeRegistry::Register<BaseLoopList>(), true);

}  // namespace

void BaseLoopList::Init(CallBackFunc func) {
  mCallback = std::move(func);
  engine::RectTransform* c = content();
  // The start positions are read once, before any scrolling; reading them again later would take a
  // scrolled position as the origin. Without content the list stays uninitialised and ShowList
  // tries again.
  if (!mInited && c) {
    mOrigin = c->anchoredPosition();
    if (engine::RectTransform* t = cellTemplate.get(this)) {
      mTemplatePos = t->anchoredPosition();
      t->gameObject()->SetActive(false);
    }
    mInited = true;
  }
}

float BaseLoopList::Step() const {
  engine::RectTransform* t = cellTemplate.get(this);
  if (!t) return 0.0f;
  const engine::Rect r = t->rect();
  return (vertical() ? r.height : r.width) + spacing;
}

int BaseLoopList::VisibleSlots() const {
  const float step = Step();
  engine::RectTransform* view = viewRect();
  if (step <= 0.0f || !view) return std::min(mCount, 1);
  const engine::Rect r = view->rect();
  const float size = vertical() ? r.height : r.width;
  // The extra slot covers the cell cut off at each end: a view of 450 with a step of 110 needs
  // ceil(4.09) + 1 = 6.
  const int slots = static_cast<int>(std::ceil(std::max(0.0f, size) / step)) + 1;
  return std::min(mCount, std::max(1, slots));
}

int BaseLoopList::FirstFromContent() const {
  engine::RectTransform* c = content();
  const float step = Step();
  if (!c || step <= 0.0f) return 0;
  // Scrolling a vertical list moves the content up, a horizontal one to the left.
  const engine::Vector2 moved = c->anchoredPosition() - mOrigin;
  const float along = vertical() ? moved.y : -moved.x;
  const int first = static_cast<int>(std::floor(along / step));
  // With a step of 110, a move of 250 gives entry 2. Pulling past the start gives a negative
  // value, clamped to 0; with 20 entries and 6 slots the last possible first entry is 14.
  return std::clamp(first, 0, std::max(0, mCount - VisibleSlots()));
}

engine::GameObject* BaseLoopList::CellAt(size_t slot) {
  if (slot < mCells.size() && mCells[slot]) return mCells[slot].get();
  engine::RectTransform* t = cellTemplate.get(this);
  engine::RectTransform* c = content();
  if (!t || !c) return nullptr;
  if (mCells.size() <= slot) {
    mCells.resize(slot + 1);
    mCellEntry.resize(slot + 1, -1);
  }
  // A new cell, or one for a cell destroyed from outside.
  mCells[slot] = engine::GameObject::Instantiate(t->gameObject(), c);
  // No entry is -1, so Layout is bound to fill the new cell.
  mCellEntry[slot] = -1;
  return mCells[slot].get();
}

void BaseLoopList::Layout(int first, bool refill) {
  mFirst = first;
  const int slots = VisibleSlots();
  const float step = Step();
  // Cells past the slots in use are hidden.
  for (size_t i = static_cast<size_t>(slots); i < mCells.size(); ++i) {
    if (engine::GameObject* cell = mCells[i].get()) cell->SetActive(false);
    mCellEntry[i] = -1;
  }
  // Entry e always lives in slot e % slots, so scrolling by one entry refills one cell.
  for (int entry = first; entry < first + slots; ++entry) {
    // With 6 slots, entries 2 to 7 use slots 2, 3, 4, 5, 0, 1; moving on by one puts entry 8 into
    // slot 2, which entry 2 has left. With no entries the loop does not run, so there is no
    // division by zero.
    const size_t slot = static_cast<size_t>(entry % slots);
    engine::GameObject* cell = CellAt(slot);
    if (!cell) return;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(cell->transform())) {
      engine::Vector2 p = mTemplatePos;
      if (vertical()) p.y -= step * static_cast<float>(entry);
      else p.x += step * static_cast<float>(entry);
      rt->set_anchoredPosition(p);
    }
    cell->SetActive(true);
    if (!refill && mCellEntry[slot] == entry) continue;
    // Stored before the callback, so a callback that throws is not repeated for this entry on the
    // next scroll.
    mCellEntry[slot] = entry;
    cell->set_name(std::to_string(entry));
    if (mCallback) {
      try {
        // The callback counts from 1, while the cell's name and mCellEntry count from 0.
        mCallback(cell, entry + 1);
      } catch (const std::exception& e) {
        engine::Debug::LogException(e);
      }
    }
  }
}

void BaseLoopList::ShowList(int num) {
  if (!mInited) Init(mCallback);
  mCount = std::max(0, num);
  StopMovement();
  if (engine::RectTransform* c = content()) {
    c->set_anchoredPosition(mOrigin);
    const float step = Step();
    // The last entry has no gap after it: 20 entries with step 110 and spacing 10 give 2190.
    const float total = mCount > 0 ? step * static_cast<float>(mCount) - spacing : 0.0f;
    c->SetSizeWithCurrentAnchors(vertical() ? engine::RectTransform::Axis::Vertical
                                            : engine::RectTransform::Axis::Horizontal,
                                 std::max(0.0f, total));
  }
  // Refills every cell, since the data behind an unchanged entry number may be new.
  Layout(0, true);
}

std::vector<engine::GameObject*> BaseLoopList::visibleCells() const {
  std::vector<std::pair<int, engine::GameObject*>> shown;
  for (size_t i = 0; i < mCells.size(); ++i)
    if (engine::GameObject* c = mCells[i].get(); c && mCellEntry[i] >= 0) shown.emplace_back(mCellEntry[i], c);
  // Slots wrap around, so their order is not the order on screen.
  std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<engine::GameObject*> out;
  for (auto& s : shown) out.push_back(s.second);
  return out;
}

void BaseLoopList::LateUpdate() {
  ScrollRect::LateUpdate();
  if (!mInited || mCount == 0) return;
  const int first = FirstFromContent();
  if (first != mFirst) Layout(first, false);
}

LuaDragComponent* BaseLoopList::FindDragComponent() const {
  if (LuaDragComponent* d = dragComponent.get(this)) return d;
  // Searches outwards: each ancestor first, then its direct children, so the nearest level wins.
  for (engine::Transform* t = transform()->parent(); t; t = t->parent()) {
    if (auto* d = t->gameObject()->GetComponent<LuaDragComponent>()) return d;
    for (engine::Transform* c : t->children())
      if (auto* d = c->gameObject()->GetComponent<LuaDragComponent>()) return d;
  }
  return nullptr;
}

void BaseLoopList::OnBeginDrag(engine::ui::PointerEventData& e) {
  mHanded.reset();
  // If the component accepts the start, it gets the whole gesture and the ScrollRect sees none of
  // it.
  if (LuaDragComponent* d = FindDragComponent(); d && d->OnBeginDragFunc(e)) {
    mHanded = d;
    StopMovement();
    return;
  }
  ScrollRect::OnBeginDrag(e);
}

void BaseLoopList::OnDrag(engine::ui::PointerEventData& e) {
  if (LuaDragComponent* d = mHanded.get()) {
    d->OnDrag(e);
    return;
  }
  ScrollRect::OnDrag(e);
}

void BaseLoopList::OnEndDrag(engine::ui::PointerEventData& e) {
  if (LuaDragComponent* d = mHanded.get()) {
    // Cleared before the call, so the gesture is over even if the handler throws.
    mHanded.reset();
    d->OnEndDrag(e);
    return;
  }
  ScrollRect::OnEndDrag(e);
}

void BaseLoopList::Fields(engine::FieldArchive& a) {
  ScrollRect::Fields(a);
  cellTemplate.Field(a, "cellTemplate", this);
  dragComponent.Field(a, "dragComponent", this);
  a("spacing", spacing);
}

}  // namespace Vorkelgame
