/*
 * Lays out cells whose height is known only after a script has filled them, so the work runs as
 * fill, measure, place. Init takes the templates out of the content and hooks the scroll event.
 * ShowList, AddToList and ScrollListener then move a window from startIndex to endIndex, and
 * AddCell gives an item its cell and writes its top and height to cellsHeight. Tops start at 0 and
 * go negative down the content. Each top is worked out from the item before it, so items must be
 * measured in order from 0.
 */
#include "ui/lists/AnyCellLoopList.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/lists/BaseLoopList.h"

namespace Vorkelgame {
namespace {

// Height changes smaller than this count as none, so rounding in the measured rects does not move
// the cells below.
constexpr float kEpsilon = 0.001f;

engine::RectTransform* RectOf(engine::GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

// With anchors and pivot in the top left corner, anchoredPosition is the plain offset from the
// parent's corner, which the stacking arithmetic relies on.
void TopLeft(engine::RectTransform* r) {
  if (!r) return;
  r->set_anchorMin({0, 1});
  r->set_anchorMax({0, 1});
  r->set_pivot({0, 1});
  r->set_anchoredPosition({0, 0});
}

}  // namespace

std::string AnyCellLoopList::Describe() const { return "AnyCellLoopList \"" + gameObject()->name() + "\""; }

// Both checks run before any member changes, so an Init that throws there leaves the list as it
// was.
void AnyCellLoopList::Init(lua::LuaFunction callBack, lua::LuaTable self) {
  if (luaCallBack) return;
  auto* scroll = GetComponent<engine::ui::ScrollRect>();
  engine::RectTransform* c = scroll ? scroll->content() : nullptr;
  if (!c) throw std::runtime_error(Describe() + ": the object has no scroll view with a content");
  if (c->childCount() == 0 && !cellGo) throw std::runtime_error(Describe() + ": the content has no cell template");
  if (callBack) luaCallBack = std::move(callBack);
  if (self) luaSelf = std::move(self);
  scrollRect = engine::Ref<engine::ui::ScrollRect>(scroll);
  content = engine::Ref<engine::RectTransform>(c);
  view = engine::Ref<engine::RectTransform>(RectOf(gameObject()));
  if (!cellGo) {  // the templates are taken once; a second setup after DisposeAll keeps them
    // The loop works on its own copy of the child list, because SetParent takes each child out of
    // the content.
    const std::vector<engine::Transform*> children = c->children();
    for (size_t i = 0; i < children.size(); ++i) {
      engine::GameObject* go = children[i]->gameObject();
      go->transform()->SetParent(transform(), true);
      go->transform()->set_localScale({0, 0, 0});
      if (i == 0) {
        TopLeft(RectOf(go));
        cellGo = engine::Ref<engine::GameObject>(go);
      } else {
        // One pool is added per sub-cell template, so the same index is valid in subCellGos and
        // subCellPools.
        subCellGos.emplace_back(go);
        subCellPools.emplace_back();
      }
    }
    TopLeft(c);
    // The listener holds a reference that is tested on each event, so an event after the list is
    // destroyed does nothing. It is added once, together with the templates.
    const engine::Ref<AnyCellLoopList> me(this);
    scroll->onValueChanged().AddListener([me](engine::Vector2) {
      if (AnyCellLoopList* l = me.get()) l->ScrollListener();
    });
  }
  contentPosY = 0;
  dataCount = 0;
  startIndex = endIndex = 0;
}

void AnyCellLoopList::DisposeAll() {
  luaCallBack.Dispose();
  luaSelf.Dispose();
}

float AnyCellLoopList::ViewHeight() const {
  engine::RectTransform* v = view.get();
  return v ? v->rect().height : 0.0f;
}

// The first test finds a cell wholly above the view, the second one wholly below it. With the
// content at 120, a cell with top -50 and height 50 gives 50 <= 70 and is out; with the content at
// 80 it gives 50 <= 30, so its lower part still shows.
bool AnyCellLoopList::IsOutRange(int k) const {
  const float a = content ? content->anchoredPosition().y : 0.0f;
  const engine::Vector2 e = cellsHeight[static_cast<size_t>(k)];
  return e.y <= a + e.x || a + e.x <= -ViewHeight();
}

engine::GameObject* AnyCellLoopList::TakeCell() {
  engine::GameObject* cell = nullptr;
  while (!cell && !poolsObj.empty()) {
    cell = poolsObj.back().get();
    poolsObj.pop_back();
  }
  if (!cell) {
    if (!cellGo) throw std::runtime_error(Describe() + ": the cell template was destroyed");
    cell = engine::GameObject::Instantiate(cellGo.get(), content->transform(), true);
  }
  // Needed for new copies as well: the template has scale zero and sits outside the content.
  cell->transform()->SetParent(content->transform(), true);
  cell->transform()->set_localScale({1, 1, 1});
  return cell;
}

void AnyCellLoopList::ReturnCell(engine::GameObject* cell) {
  if (!cell) return;
  poolsObj.emplace_back(cell);
  cell->transform()->set_localScale({0, 0, 0});
  cell->transform()->SetParent(transform(), true);
  // The cell's sub-cells go back to the pool of their kind, so the next fill of this cell starts
  // without any. The emptied stacks stay in objDict for reuse.
  auto it = objDict.find(cell->GetInstanceID());
  if (it == objDict.end()) return;
  for (size_t k = 0; k < it->second.size(); ++k) {
    Stack& taken = it->second[k];
    while (!taken.empty()) {
      engine::GameObject* sub = taken.back().get();
      taken.pop_back();
      if (!sub) continue;
      sub->transform()->set_localScale({0, 0, 0});
      sub->transform()->SetParent(transform(), true);
      subCellPools[k].emplace_back(sub);
    }
  }
}

// A positive d means item i grew. If it goes from 50 to 80, d is 30 and a following top of -150
// becomes -180.
void AnyCellLoopList::Shift(int i, float d) {
  for (int k = i + 1; k <= endIndex && k < dataCount; ++k) {
    auto it = cellDict.find(k);
    if (it == cellDict.end() || !it->second) break;
    cellsHeight[static_cast<size_t>(k)].x -= d;
    if (engine::RectTransform* r = RectOf(it->second.get())) r->set_anchoredPosition({0, cellsHeight[static_cast<size_t>(k)].x});
  }
}

void AnyCellLoopList::AddCell(int i) {
  engine::GameObject* cell = TakeCell();
  cell->set_name(std::to_string(i));
  cellDict[i] = engine::Ref<engine::GameObject>(cell);
  // The fill must run before the rect is read, since it may resize the cell. Lua gets the index
  // from 1.
  if (luaCallBack) luaCallBack.Call(luaSelf, cell, i + 1);
  engine::RectTransform* r = RectOf(cell);
  const float h = r ? r->rect().height : 0.0f;
  // The previous top minus the previous height: -50 and 30 put this cell at -80.
  const float t = i == 0 ? 0.0f
                         : cellsHeight[static_cast<size_t>(i - 1)].x - cellsHeight[static_cast<size_t>(i - 1)].y;
  if (r) r->set_anchoredPosition({0, t});
  // The height is 0 for an item never measured. An item that comes back with another height while
  // scrolling up pushes the cells below it by the difference.
  const float old = cellsHeight[static_cast<size_t>(i)].y;
  cellsHeight[static_cast<size_t>(i)] = {t, h};
  if (std::fabs(h - old) >= kEpsilon) Shift(i, h - old);
}

void AnyCellLoopList::SetContentHeight(float h) {
  if (engine::RectTransform* c = content.get()) c->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

// Items after the window are assumed to be as high as its last cell. With 10 items, endIndex 3, a
// bottom of 220 and a last height of 50, the length is 220 + 6 * 50 = 520.
void AnyCellLoopList::Estimate() {
  if (dataCount == 0) return;
  const float h = cellsHeight[static_cast<size_t>(endIndex)].y;
  SetContentHeight(Bottom(endIndex) + static_cast<float>(dataCount - endIndex - 1) * h);
}

void AnyCellLoopList::ShowList(int num) {
  CheckListCount(Describe(), "ShowList", num);
  if (!content) throw std::logic_error(Describe() + ": ShowList before Init");
  dataCount = num;
  for (auto& [i, cell] : cellDict) ReturnCell(cell.get());
  cellDict.clear();
  // Old measurements are dropped, as item i may now show something of another height.
  cellsHeight.assign(static_cast<size_t>(num), engine::Vector2());
  if (num == 0) {
    SetContentHeight(0);
    return;
  }
  content->set_anchoredPosition({0, 0});
  contentPosY = 0;
  startIndex = 0;
  int i = 0;
  // Cells are added until one ends below the view, then one more as a reserve. A view of 100 with
  // cells of 40 has bottoms 40, 80 and 120, so items 0 to 3 get cells.
  for (; i < num; ++i) {
    AddCell(i);
    if (Bottom(i) > ViewHeight()) break;
  }
  if (i < num - 1) AddCell(++i);
  // When the loop runs out of items, i equals num and has to be brought back to the last index.
  endIndex = std::min(i, num - 1);
  Estimate();
}

void AnyCellLoopList::ScrollListener() {
  if (dataCount == 0 || !content) return;
  const float y = content->anchoredPosition().y;
  // Moves of one unit or less return without storing contentPosY, so slow scrolling adds up until
  // it passes the limit.
  if (y - contentPosY > 1) {
    while (startIndex < dataCount && IsOutRange(startIndex)) {
      if (endIndex >= dataCount - 1) break;
      auto it = cellDict.find(startIndex);
      if (it != cellDict.end()) {
        ReturnCell(it->second.get());
        cellDict.erase(it);
      }
      // Both ends move together, so the window keeps its size. AddCell needs the item before
      // endIndex measured, which the previous step ensured.
      ++startIndex;
      ++endIndex;
      AddCell(endIndex);
    }
    Estimate();
  } else if (contentPosY - y > 1) {
    while (IsOutRange(endIndex) && startIndex > 0) {
      auto it = cellDict.find(endIndex);
      if (it != cellDict.end()) {
        ReturnCell(it->second.get());
        cellDict.erase(it);
      }
      // endIndex drops before AddCell, so that Shift stops at the last item that still has a cell.
      --endIndex;
      --startIndex;
      AddCell(startIndex);
    }
  } else {
    return;
  }
  contentPosY = y;
}

// Measures the cell as it stands, without calling the fill. Growth from 60 to 90 moves the
// following cells down by 30 and lengthens the content by 30.
void AnyCellLoopList::Refresh(int index) {
  auto it = cellDict.find(index);
  if (index < 0 || index >= dataCount || it == cellDict.end() || !it->second)
    throw std::out_of_range(Describe() + ": Refresh item " + std::to_string(index) + " has no cell");
  engine::RectTransform* r = RectOf(it->second.get());
  const float h = r ? r->rect().height : 0.0f;
  const float d = h - cellsHeight[static_cast<size_t>(index)].y;
  if (std::fabs(d) >= kEpsilon) {
    cellsHeight[static_cast<size_t>(index)].y = h;
    Shift(index, d);
  }
  if (engine::RectTransform* c = content.get()) SetContentHeight(c->rect().height + d);
}

void AnyCellLoopList::UpdateList() {
  if (dataCount == 0 || !content) return;
  float top = startIndex == 0 ? 0.0f
                              : cellsHeight[static_cast<size_t>(startIndex - 1)].x -
                                    cellsHeight[static_cast<size_t>(startIndex - 1)].y;
  for (int i = startIndex; i <= endIndex; ++i) {
    auto it = cellDict.find(i);
    // The pool hands out the object returned last, so a living cell comes straight back to its
    // item, with its sub-cells released for the fill to take again.
    if (it != cellDict.end()) ReturnCell(it->second.get());
    engine::GameObject* cell = TakeCell();
    cell->set_name(std::to_string(i));
    cellDict[i] = engine::Ref<engine::GameObject>(cell);
    if (luaCallBack) luaCallBack.Call(luaSelf, cell, i + 1);
    engine::RectTransform* r = RectOf(cell);
    const float h = r ? r->rect().height : 0.0f;
    if (r) r->set_anchoredPosition({0, top});
    cellsHeight[static_cast<size_t>(i)] = {top, h};
    top -= h;
  }
}

void AnyCellLoopList::AddToList(int num) {
  if (num < 0) throw std::invalid_argument(Describe() + ": AddToList count " + std::to_string(num) + " is negative");
  // The sum is made in long long, so it cannot overflow int before the limit is checked.
  CheckListCount(Describe(), "AddToList", static_cast<long long>(dataCount) + num);
  if (!content) throw std::logic_error(Describe() + ": AddToList before Init");
  if (num == 0) return;
  const bool reachesEnd = dataCount > 0 && endIndex >= dataCount - 1 && !cellDict.empty();
  const int from = dataCount;
  for (int i = 0; i < num; ++i) cellsHeight.emplace_back();
  dataCount += num;
  if (!reachesEnd && from > 0) {
    // The window is elsewhere: the new items are left unmeasured and get cells when the window
    // reaches them; the content length is estimated again.
    Estimate();
    return;
  }
  if (from == 0) {
    content->set_anchoredPosition({0, 0});
    contentPosY = 0;
    startIndex = 0;
  }
  // The window reached the old end, so each new item gets a cell at once. The last bottom is then
  // measured and the length needs no estimate.
  for (int i = from; i < dataCount; ++i) AddCell(i);
  endIndex = dataCount - 1;
  SetContentHeight(Bottom(endIndex));
}

engine::GameObject* AnyCellLoopList::GetSubCell(engine::GameObject* parent, int type) {
  const int kinds = static_cast<int>(subCellGos.size());
  if (type < 1 || type > kinds)
    throw std::out_of_range(Describe() + ": GetSubCell kind " + std::to_string(type) + " is outside 1-" +
                            std::to_string(kinds));
  if (!parent) throw std::invalid_argument(Describe() + ": GetSubCell needs the cell");
  const size_t k = static_cast<size_t>(type - 1);
  engine::GameObject* sub = nullptr;
  while (!sub && !subCellPools[k].empty()) {
    sub = subCellPools[k].back().get();
    subCellPools[k].pop_back();
  }
  if (!sub) {
    engine::GameObject* tpl = subCellGos[k].get();
    if (!tpl) throw std::runtime_error(Describe() + ": sub-cell template " + std::to_string(type) + " was destroyed");
    sub = engine::GameObject::Instantiate(tpl, parent->transform(), true);
  }
  sub->transform()->set_localScale({1, 1, 1});
  // Recording the sub-cell under the cell's id is what lets ReturnCell find it again.
  std::vector<Stack>& stacks = objDict[parent->GetInstanceID()];
  if (stacks.size() < subCellGos.size()) stacks.resize(subCellGos.size());
  stacks[k].emplace_back(sub);
  return sub;
}

}  // namespace Vorkelgame
