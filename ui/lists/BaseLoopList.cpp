/*
 * Shows a long list or grid of equally sized cells with only as many cell objects as the view
 * needs. Init measures the template once and hooks the scroll view, so it has to run before
 * anything is shown. ShowList and ResetCount compute a fixed position for each item in
 * m_CellInfos, pick the window from m_startIndex to m_endIndex out of the content position, and
 * fill it. Scrolling then shifts that window, passing cells through poolsObj from one end to the
 * other. Index arguments and callbacks count from 1 in some methods and from 0 in others.
 */
#include "ui/lists/BaseLoopList.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "scripting/LuaDragComponent.h"
#include "ui/events/UIScrollRect.h"
#include "ui/events/UIUtils.h"

namespace Vorkelgame {
namespace {

engine::RectTransform* RectOf(engine::GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

}  // namespace

// The field stores a transform, so the object is reached through it; an unset reference gives
// null.
engine::GameObject* ObjectField::get(const engine::Component* owner) const {
  engine::Transform* t = ref_.get(owner);
  return t ? t->gameObject() : nullptr;
}

void ObjectField::set(engine::GameObject* go) { ref_.set(go ? go->transform() : nullptr); }

std::string BaseLoopList::Describe() const {
  return std::string(TypeName()) + " \"" + gameObject()->name() + "\"";
}

// Shared with AnyCellLoopList. The count is a long long so that a caller can pass the sum of two
// ints. Callers check before they change any state, so a refused count leaves the list as it was.
void CheckListCount(const std::string& who, const char* op, long long num) {
  if (num < 0) throw std::invalid_argument(who + ": " + op + " count " + std::to_string(num) + " is negative");
  if (num > kMaxListItems)
    throw std::invalid_argument(who + ": " + op + " count " + std::to_string(num) + " is more than the " +
                                std::to_string(kMaxListItems) + " items a list holds");
}

void BaseLoopList::CheckCount(const char* op, int num) const { CheckListCount(Describe(), op, num); }

// --- initialisation -------------------------------------------------------------------------------

void BaseLoopList::Init(CallBackFunc func) {
  // Stored before the common Init, whose DisposeAll releases only Lua handles and so leaves this
  // callback in place. The empty handles passed on mean that earlier Lua callbacks are gone
  // afterwards.
  m_CallBackFunc = std::move(func);
  Init(lua::LuaFunction(), lua::LuaFunction(), lua::LuaTable());
}

void BaseLoopList::Init(lua::LuaFunction LuaCallBackFunc, lua::LuaTable luaSelf) {
  Init(std::move(LuaCallBackFunc), lua::LuaFunction(), std::move(luaSelf));
}

void BaseLoopList::Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction OnClickCallBackFunc,
                        lua::LuaFunction OnButtonClickCallBackFunc, lua::LuaTable luaSelf) {
  // The header callback is stored first and stays set through the three-function form's DisposeAll;
  // a new one replaces (and releases) the one kept.
  if (OnButtonClickCallBackFunc) {
    m_LuaOnButtonClickCallBackFunc.Dispose();
    m_LuaOnButtonClickCallBackFunc = std::move(OnButtonClickCallBackFunc);
  }
  Init(std::move(LuaCallBackFunc), std::move(OnClickCallBackFunc), std::move(luaSelf));
}

void BaseLoopList::Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction OnClickCallBackFunc,
                        lua::LuaTable luaSelf) {
  // Runs on each Init, also a repeated one, so handlers can be swapped without setting up the
  // objects again. It releases the movement-end callback too, so SetMovementEndCallBackFunc has to
  // be called after Init.
  DisposeAll();
  if (luaSelf) m_LuaSelf = std::move(luaSelf);
  if (LuaCallBackFunc) m_LuaCallBackFunc = std::move(LuaCallBackFunc);
  if (OnClickCallBackFunc) m_LuaOnClickCallBackFunc = std::move(OnClickCallBackFunc);
  // m_isInited is set near the end of the setup, so an Init that throws on the way can be tried
  // again. It is a different flag from m_IsInited, which ShowList and ResetCount set.
  if (m_isInited) return;

  m_ScrollRect = engine::Ref<engine::ui::ScrollRect>(GetComponent<engine::ui::ScrollRect>());
  engine::ui::ScrollRect* scroll = m_ScrollRect.get();
  if (!scroll || !scroll->content())
    throw std::runtime_error(Describe() + ": the object has no scroll view with a content");
  m_UIScrollRect = engine::Ref<UIScrollRect>(dynamic_cast<UIScrollRect*>(scroll));
  engine::RectTransform* content = scroll->content();
  m_Content = engine::Ref<engine::GameObject>(content->gameObject());
  engine::GameObject* tpl = Template();
  // Without an assigned template the content's first child serves as one, and it is stored in the
  // field as well.
  if (!tpl) {
    if (content->childCount() == 0) throw std::runtime_error(Describe() + ": no cell template and an empty content");
    tpl = content->GetChild(0)->gameObject();
    m_CellGameObject.set(tpl);
  }
  m_Template = engine::Ref<engine::GameObject>(tpl);
  // With cellWillChange the template stays a hidden copy source beside the content, untouched by
  // fills. Otherwise it goes into the pool and becomes the first cell handed out.
  if (cellWillChange) {
    tpl->transform()->SetParent(content->parent(), false);
    tpl->transform()->set_localScale({0, 0, 0});
  } else {
    SetPoolsObj(tpl);
  }
  // The size is read after the anchors are set, because they can change the rect. All positions
  // and window counts are derived from this one measurement, so cells must not differ in size.
  if (engine::RectTransform* t = RectOf(tpl)) {
    t->set_pivot({0, 1});
    CheckAnchor(t);
    t->set_anchoredPosition({0, 0});
    const engine::Rect r = t->rect();
    m_CellObjectWidth = r.width;
    m_CellObjectHeight = r.height;
  }
  rectTrans = engine::Ref<engine::RectTransform>(RectOf(gameObject()));
  m_ContentRectTrans = engine::Ref<engine::RectTransform>(content);
  // Only first values: InitCellList replaces the extent along the scroll direction with the
  // computed one.
  m_ContentHeight = content->rect().height;
  m_ContentWidth = content->rect().width;
  content->set_pivot({0, 1});
  CheckAnchor(content);

  const engine::Ref<BaseLoopList> self(this);
  // This clears listeners added by other code before the first Init; those added later stay.
  scroll->onValueChanged().RemoveAllListeners();
  scroll->onValueChanged().AddListener([self](engine::Vector2 v) {
    if (BaseLoopList* l = self.get()) l->ScrollRectListener(v);
  });
  if (m_PointingFirstArrow.get(this) || m_PointingEndArrow.get(this)) {
    scroll->onValueChanged().AddListener([self](engine::Vector2) {
      if (BaseLoopList* l = self.get()) l->UpdateArrows();
    });
    UpdateArrows();
  }
  // The scroll bars are hidden here and shown only between OnBeginDrag and OnEndDrag.
  if (m_IsControlShowScrollBar) {
    if (auto* v = scroll->verticalScrollbar()) m_VerticalScrollBar = engine::Ref<engine::GameObject>(v->gameObject());
    if (auto* h = scroll->horizontalScrollbar())
      m_HorizontalScrollBar = engine::Ref<engine::GameObject>(h->gameObject());
    if (auto* v = m_VerticalScrollBar.get()) UIUtils::SetActive(v, false);
    if (auto* h = m_HorizontalScrollBar.get()) UIUtils::SetActive(h, false);
  }
  m_isInited = true;
  if (UIScrollRect* u = m_UIScrollRect.get()) u->onConentMovementEnd().AddListener([self](engine::Vector2) {
    if (BaseLoopList* l = self.get()) l->OnMovementEnd();
  });
}

void BaseLoopList::SetMovementEndCallBackFunc(lua::LuaFunction luaFunction) {
  if (luaFunction) m_LuaOnMovementEndCallBackFunc = std::move(luaFunction);  // the earlier one is released
}

void BaseLoopList::DisposeAll() {
  m_LuaCallBackFunc.Dispose();
  m_LuaSelf.Dispose();
  m_LuaOnClickCallBackFunc.Dispose();
  m_LuaOnMovementEndCallBackFunc.Dispose();
}

void BaseLoopList::OnDestroy() {
  DisposeAll();
  // The header callback is the one handle that DisposeAll leaves alone, so it is released here.
  m_LuaOnButtonClickCallBackFunc.Dispose();
}

// --- layout ----------------------------------------------------------------------------------------

void BaseLoopList::CheckAnchor(engine::RectTransform* rt) const {
  if (!rt) return;
  const engine::Vector2 mn = rt->anchorMin(), mx = rt->anchorMax();
  const engine::Vector2 tl(0, 1);
  // Two anchor settings are kept for each direction: the top left point, or the edge where the
  // list begins, stretched across it. Anything else is changed to the stretched form, so that
  // positions count from the top in a vertical list and from the left in a horizontal one.
  if (m_IsVertical) {
    if ((mn == tl && mx == tl) || (mn == tl && mx == engine::Vector2(1, 1))) return;
    rt->set_anchorMin(tl);
    rt->set_anchorMax({1, 1});
  } else {
    if ((mn == tl && mx == tl) || (mn == engine::Vector2(0, 0) && mx == tl)) return;
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax(tl);
  }
}

float BaseLoopList::ViewHeight() const {
  engine::RectTransform* r = rectTrans.get();
  return r ? r->rect().height : 0.0f;
}

float BaseLoopList::ViewWidth() const {
  engine::RectTransform* r = rectTrans.get();
  return r ? r->rect().width : 0.0f;
}

// Clearing obj matters as much as pooling the cell: an item that kept it would share the object
// with the next item to take it from the pool.
void BaseLoopList::ReturnAllCells() {
  for (CellInfo& info : m_CellInfos) {
    if (engine::GameObject* cell = info.obj.get()) SetPoolsObj(cell);
    info.obj.reset();
  }
}

void BaseLoopList::InitCellList() {
  engine::RectTransform* content = m_ContentRectTrans.get();
  const float cw = m_CellObjectWidth, ch = m_CellObjectHeight, s = m_Spacing;
  // At least 1, as it is used as a divisor below.
  const int r = std::max(1, m_Row);
  const int n = std::max(0, m_MaxCount);
  // A started line counts in full: 7 items with 3 per line need 3 lines.
  const float lines = std::ceil(static_cast<float>(n) / static_cast<float>(r));
  if (content) {
    if (m_IsVertical) {
      m_ContentHeight = (ch + s) * lines;
      m_ContentWidth = content->rect().width;
      // The rect is at least as long as the view, while m_ContentHeight keeps the computed length,
      // which UpdateArrows needs to see that a short list fits.
      content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, std::max(m_ContentHeight, ViewHeight()));
    } else {
      m_ContentWidth = (cw + s) * lines;
      m_ContentHeight = content->rect().height;
      content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::max(m_ContentWidth, ViewWidth()));
    }
  }
  // Must come before the resize: shrinking drops entries, and their cells would stay visible with
  // nothing left to return them.
  ReturnAllCells();
  m_CellInfos.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // a is the place within the line and b the line. With 3 per line, cells of 80 x 100 and
    // spacing 10, item 5 has a = 2 and b = 1, so it lies at (180, -110) in a vertical list and at
    // (90, -220) in a horizontal one.
    const float a = static_cast<float>(i % r), b = static_cast<float>(i / r);
    m_CellInfos[static_cast<size_t>(i)].pos =
        m_IsVertical ? engine::Vector2((cw + s) * a, -(ch + s) * b) : engine::Vector2((cw + s) * b, -(ch + s) * a);
  }
}

void BaseLoopList::ComputeStartIndex() {
  const float cellExtent = (m_IsVertical ? m_CellObjectHeight : m_CellObjectWidth) + m_Spacing;
  const float viewExtent = m_IsVertical ? ViewHeight() : ViewWidth();
  // Counted in lines at first. A view of 400 with cells of 100 and spacing 10 gives ceil(400 /
  // 110) = 4.
  m_InViewCount = cellExtent > 0 ? static_cast<int>(std::ceil(viewExtent / cellExtent)) : 1;
  const int n = static_cast<int>(m_CellInfos.size());
  if (n == 0) {
    // -1 marks an empty window, which UpdateList, the scroll methods and OnMovementEnd test for.
    m_startIndex = m_endIndex = -1;
    return;
  }
  int start = 0;
  if (engine::RectTransform* c = m_ContentRectTrans.get(); c && cellExtent > 0) {
    const engine::Vector2 p = c->anchoredPosition();
    if (m_IsVertical && p.y > 0) start = static_cast<int>(std::floor(p.y / cellExtent));
    if (!m_IsVertical && p.x < 0) start = static_cast<int>(std::floor(std::fabs(p.x) / cellExtent));
  }
  if (m_Row != 1) {
    m_InViewCount *= std::max(1, m_Row);
    start *= std::max(1, m_Row);
  }
  m_startIndex = std::min(start, n - 1);
  m_endIndex = std::min(m_startIndex + m_InViewCount - 1, n - 1);
  // With the content between two lines one more line shows at the far edge: it gets a cell too.
  while (m_endIndex + 1 < n && InView(m_CellInfos[static_cast<size_t>(m_endIndex + 1)].pos)) ++m_endIndex;
}

// --- showing ---------------------------------------------------------------------------------------

void BaseLoopList::SetOriginalPos() {
  if (engine::RectTransform* c = m_ContentRectTrans.get()) c->set_anchoredPosition({0, 0});
  // Kept in step with the content, so the next scroll event measures its distance from here.
  m_ContentPos = 0;
}

void BaseLoopList::ShowList(int num) {
  CheckCount("ShowList", num);
  // The position is reset first because ComputeStartIndex reads it; InitCellList must also come
  // before that, since it sizes m_CellInfos.
  SetOriginalPos();
  m_MaxCount = num;
  InitCellList();
  ComputeStartIndex();
  UpdateList();
  m_IsInited = true;
  UpdateArrows();
}

void BaseLoopList::ResetCount(int num) {
  CheckCount("ResetCount", num);
  m_MaxCount = num;
  InitCellList();
  const float cellExtent = (m_IsVertical ? m_CellObjectHeight : m_CellObjectWidth) + m_Spacing;
  const float viewExtent = m_IsVertical ? ViewHeight() : ViewWidth();
  m_InViewCount = cellExtent > 0 ? static_cast<int>(std::ceil(viewExtent / cellExtent)) : 1;
  // Unlike ShowList, the scroll position is kept unless the items no longer fill the view. With 4
  // lines of 3, any count below 12 goes back to the start. m_InViewCount is in lines here;
  // ComputeStartIndex sets it again in items.
  if (num < m_InViewCount * std::max(1, m_Row)) SetOriginalPos();
  ComputeStartIndex();
  UpdateList();
  m_IsInited = true;
  UpdateArrows();
}

// The index must be valid and the item without a cell, because the old reference is overwritten
// and not returned to the pool. The object is named from 0, while callbacks count from 1.
engine::GameObject* BaseLoopList::GiveCell(int index) {
  CellInfo& info = m_CellInfos[static_cast<size_t>(index)];
  engine::GameObject* cell = GetPoolsObj();
  if (!cell) return nullptr;
  info.obj = engine::Ref<engine::GameObject>(cell);
  if (engine::RectTransform* rt = RectOf(cell)) rt->set_anchoredPosition(info.pos);
  cell->set_name(std::to_string(index));
  return cell;
}

void BaseLoopList::Fill(engine::GameObject* cell, int index, bool updateForm) {
  if (!cell) return;
  // The Lua fill may destroy the cell; this reference then turns null and the C++ callback is
  // skipped.
  const engine::Ref<engine::GameObject> keep(cell);
  if (m_LuaCallBackFunc) {
    // A raising fill is logged by the protected call; window and pool are already consistent.
    if (updateForm) m_LuaCallBackFunc.Call(m_LuaSelf, cell, index + 1, true);
    else m_LuaCallBackFunc.Call(m_LuaSelf, cell, index + 1);
  }
  if (m_CallBackFunc && keep) {
    try {
      m_CallBackFunc(cell, index + 1);
    } catch (const std::exception& e) {
      // Logged and not passed on, so one failing fill does not stop the loop that fills the other
      // cells.
      engine::Debug::LogException(e);
    }
  }
}

void BaseLoopList::UpdateList() {
  const int n = static_cast<int>(m_CellInfos.size());
  if (n == 0 || m_startIndex < 0) return;
  m_endIndex = std::min(m_endIndex, n - 1);
  for (int i = m_startIndex; i <= m_endIndex; ++i) {
    // Items that already hold a cell keep it and are only filled again.
    engine::GameObject* cell = m_CellInfos[static_cast<size_t>(i)].obj.get();
    if (!cell) cell = GiveCell(i);
    Fill(cell, i, true);
  }
}

// The index counts from 1 as in the callbacks. An item outside the list or without a cell is
// skipped, since it gets filled when the window reaches it.
void BaseLoopList::UpdateCell(int index) {
  if (index < 1 || index > static_cast<int>(m_CellInfos.size())) return;
  if (engine::GameObject* cell = m_CellInfos[static_cast<size_t>(index - 1)].obj.get()) Fill(cell, index - 1, false);
}

// --- scrolling -------------------------------------------------------------------------------------

bool BaseLoopList::IsOutRange(engine::Vector2 pos) const {
  const engine::RectTransform* c = m_ContentRectTrans.get();
  const engine::Vector2 cp = c ? c->anchoredPosition() : engine::Vector2();
  if (m_IsVertical) {
    // The cell's top measured from the view's top, positive above it. With height 100, an item at
    // -110 and the content at 250 give 140, so the cell is wholly above the view.
    const float y = pos.y + cp.y;
    return y > m_CellObjectHeight || y < -ViewHeight();
  }
  const float x = pos.x + cp.x;
  return x < -m_CellObjectWidth || x > ViewWidth();
}

bool BaseLoopList::InView(engine::Vector2 pos) const {
  const engine::RectTransform* c = m_ContentRectTrans.get();
  const engine::Vector2 cp = c ? c->anchoredPosition() : engine::Vector2();
  if (m_IsVertical) {
    const float y = pos.y + cp.y;
    // The borders are strict here and in IsOutRange, so a cell that just touches the edge is
    // neither in view nor out of range. It is not given a cell by ComputeStartIndex, nor taken out
    // by scrolling.
    return y < m_CellObjectHeight && y > -ViewHeight();
  }
  const float x = pos.x + cp.x;
  return x > -m_CellObjectWidth && x < ViewWidth();
}

void BaseLoopList::ScrollRectListener(engine::Vector2) {
  if (m_CellInfos.empty()) return;
  engine::RectTransform* content = m_ContentRectTrans.get();
  if (!content) return;
  const float c = m_IsVertical ? content->anchoredPosition().y : content->anchoredPosition().x;
  const bool plus = c - m_ContentPos > 1, minus = m_ContentPos - c > 1;
  // Small moves leave m_ContentPos unchanged, so they add up until they exceed one unit.
  if (!plus && !minus) return;
  // Moving towards later items raises y in a vertical list but lowers x in a horizontal one, so
  // ScrollUp is right when the direction flag and plus agree.
  if (m_IsVertical == plus) ScrollUp();
  else ScrollDown();
  m_ContentPos = c;
}

void BaseLoopList::ScrollUp() {
  const int n = static_cast<int>(m_CellInfos.size());
  if (m_startIndex < 0 || m_startIndex >= n) return;
  while (IsOutRange(m_CellInfos[static_cast<size_t>(m_startIndex)].pos)) {
    // At the last item the window stops, even if its first cells are out of view.
    if (m_endIndex == n - 1) return;
    CellInfo& first = m_CellInfos[static_cast<size_t>(m_startIndex)];
    // The cell is pooled before GiveCell runs, so the same object can serve the item entering at
    // the other end and no new copy is needed.
    SetPoolsObj(first.obj.get());
    first.obj.reset();
    if (m_startIndex < n - 1) ++m_startIndex;
    if (m_endIndex < n - 1) {
      ++m_endIndex;
      if (!m_CellInfos[static_cast<size_t>(m_endIndex)].obj) Fill(GiveCell(m_endIndex), m_endIndex, false);
    }
  }
  // The swap above keeps the window's size. This adds cells for further items already in range,
  // for example when the content rests between two lines and one more line shows.
  for (int i = m_endIndex + 1; i < n; ++i) {
    if (IsOutRange(m_CellInfos[static_cast<size_t>(i)].pos)) break;
    m_endIndex = i;
    if (!m_CellInfos[static_cast<size_t>(i)].obj) Fill(GiveCell(i), i, false);
  }
}

// The mirror of ScrollUp for moving towards earlier items: cells leave at m_endIndex and enter at
// m_startIndex, down to item 0.
void BaseLoopList::ScrollDown() {
  const int n = static_cast<int>(m_CellInfos.size());
  if (m_endIndex < 0 || m_endIndex >= n) return;
  while (IsOutRange(m_CellInfos[static_cast<size_t>(m_endIndex)].pos)) {
    if (m_startIndex == 0) return;
    CellInfo& last = m_CellInfos[static_cast<size_t>(m_endIndex)];
    SetPoolsObj(last.obj.get());
    last.obj.reset();
    if (m_endIndex > 0) --m_endIndex;
    if (m_startIndex > 0) {
      --m_startIndex;
      if (!m_CellInfos[static_cast<size_t>(m_startIndex)].obj) Fill(GiveCell(m_startIndex), m_startIndex, false);
    }
  }
  for (int i = m_startIndex - 1; i >= 0; --i) {
    if (IsOutRange(m_CellInfos[static_cast<size_t>(i)].pos)) break;
    m_startIndex = i;
    if (!m_CellInfos[static_cast<size_t>(i)].obj) Fill(GiveCell(i), i, false);
  }
}

// --- pool ------------------------------------------------------------------------------------------

engine::GameObject* BaseLoopList::GetPoolsObj() {
  engine::GameObject* cell = nullptr;
  // Only one entry is tried; if that cell has been destroyed, a new one is made.
  if (!poolsObj.empty()) {
    cell = poolsObj.back().get();
    poolsObj.pop_back();
  }
  engine::GameObject* content = m_Content.get();
  if (!cell) {  // an empty pool, or a pooled cell destroyed from outside
    engine::GameObject* tpl = m_Template.get();
    // The template is a cell too (without cellWillChange): destroyed from outside, any living
    // cell serves as the copy source.
    for (auto& p : poolsObj)
      if (!tpl) tpl = p.get();
    for (auto& info : m_CellInfos)
      if (!tpl) tpl = info.obj.get();
    if (!tpl) throw std::runtime_error(Describe() + ": the cell template was destroyed");
    // Remembered, so later copies come from the same living cell without another search.
    m_Template = engine::Ref<engine::GameObject>(tpl);
    cell = engine::GameObject::Instantiate(tpl, content ? content->transform() : nullptr, true);
  }
  if (content) cell->transform()->SetParent(content->transform(), true);
  // Undoes the zero scale of pooling; a copy of a hidden template needs it too.
  cell->transform()->set_localScale({1, 1, 1});
  if (m_IsActiveMode) cell->SetActive(true);
  return cell;
}

// Pooled cells stay under their parent and are hidden by scale alone. Only m_IsActiveMode also
// switches the object off and on.
void BaseLoopList::SetPoolsObj(engine::GameObject* cell) {
  if (!cell) return;
  poolsObj.emplace_back(cell);
  cell->transform()->set_localScale({0, 0, 0});
  if (m_IsActiveMode) cell->SetActive(false);
}

// --- moving to an item -----------------------------------------------------------------------------

void BaseLoopList::ScrollInViewRange(int index) {
  // The window may jump anywhere, and UpdateList gives cells only to items inside it, so the cells
  // of the old window have to be returned first.
  ReturnAllCells();
  engine::RectTransform* c = m_ContentRectTrans.get();
  if (!c) return;
  const int line = std::max(0, index) / std::max(1, m_Row);
  const engine::Vector2 p = c->anchoredPosition();
  float target;
  if (m_IsVertical) {
    const float ch = m_CellObjectHeight, e = (ch + m_Spacing) * static_cast<float>(line), y = p.y;
    if (y - e > ch) target = e;
    else if (y - e < -ViewHeight()) target = e - ViewHeight() + ch;
    else target = y;
    target = std::clamp(target, 0.0f, std::max(0.0f, c->rect().height - ViewHeight()));
    c->set_anchoredPosition({p.x, target});
  } else {
    const float cw = m_CellObjectWidth, e = (cw + m_Spacing) * static_cast<float>(line), x = p.x;
    if (x + e < -cw) target = -e;
    else if (x + e > ViewWidth()) target = ViewWidth() - (e + cw);
    else target = x;
    // x runs from 0 down to minus the hidden width; the inner min keeps the range valid when the
    // content is narrower than the view.
    target = std::clamp(target, std::min(0.0f, -(c->rect().width - ViewWidth())), 0.0f);
    c->set_anchoredPosition({target, p.y});
  }
  m_ContentPos = target;
  ComputeStartIndex();
  UpdateList();
  UpdateArrows();
}

void BaseLoopList::ForcedRefresh(int index) {
  engine::RectTransform* c = m_ContentRectTrans.get();
  if (!c) return;
  const int line = std::max(0, index) / std::max(1, m_Row);
  const engine::Vector2 p = c->anchoredPosition();
  if (m_IsVertical) {
    const float y = (m_CellObjectHeight + m_Spacing) * static_cast<float>(line) - ViewHeight() + m_CellObjectHeight +
                    ForcedRefreshOffset.y;
    c->set_anchoredPosition({p.x, y});
    m_ContentPos = y;
  } else {
    const float x = ForcedRefreshOffset.x + ViewWidth() -
                    ((m_CellObjectWidth + m_Spacing) * static_cast<float>(line) + m_CellObjectWidth);
    c->set_anchoredPosition({x, p.y});
    m_ContentPos = x;
  }
  ComputeStartIndex();
  UpdateList();
  UpdateArrows();
}

void BaseLoopList::UpdateArrows() {
  engine::GameObject* first = m_PointingFirstArrow.get(this);
  engine::GameObject* end = m_PointingEndArrow.get(this);
  if (!first && !end) return;
  engine::ui::ScrollRect* scroll = m_ScrollRect.get();
  if (!scroll) return;
  auto show = [](engine::GameObject* go, bool on) {
    if (go) UIUtils::SetActive(go, on);
  };
  const float p = m_IsVertical ? scroll->verticalNormalizedPosition() : scroll->horizontalNormalizedPosition();
  // The length that does not fit in the view. It is negative for a short list, and below 10 units
  // both arrows are hidden.
  const float d = m_IsVertical ? m_ContentHeight - ViewHeight() : m_ContentWidth - ViewWidth();
  if (d < 10) {
    show(first, false);
    show(end, false);
  } else if (p >= 0.9f) {
    show(first, false);
    show(end, true);
  } else {
    // For positions between 0.1 and 0.9 both arrows show.
    show(first, true);
    show(end, !(p <= 0.1f));
  }
}

// --- dragging and rest -----------------------------------------------------------------------------

void BaseLoopList::OnBeginDrag(engine::ui::PointerEventData& data) {
  // A drag can arrive before Init has stored the scroll view, so it is looked up on the object
  // then.
  engine::ui::ScrollRect* scroll = m_ScrollRect ? m_ScrollRect.get() : GetComponent<engine::ui::ScrollRect>();
  if (m_IsOpenParentDrag && scroll) scroll->OnBeginDrag(data);
  // The drag panel below is also served only when m_IsControlShowScrollBar is set.
  if (!m_IsControlShowScrollBar) return;
  if (auto* v = m_VerticalScrollBar.get()) UIUtils::SetActive(v, true);
  if (auto* h = m_HorizontalScrollBar.get()) UIUtils::SetActive(h, true);
  if (LuaDragComponent* panel = DragPanel.get(this)) {
    // The panel's answer decides who gets the drag. While mTransmit is true, OnDrag forwards to
    // the panel and the list's own scroll axis is off.
    mTransmit = panel->OnBeginDragFunc(data);
    if (mTransmit && scroll) {
      if (m_IsVertical) scroll->set_vertical(false);
      else scroll->set_horizontal(false);
    }
  }
}

void BaseLoopList::OnDrag(engine::ui::PointerEventData& data) {
  engine::ui::ScrollRect* scroll = m_ScrollRect ? m_ScrollRect.get() : GetComponent<engine::ui::ScrollRect>();
  if (m_IsOpenParentDrag && scroll) scroll->OnDrag(data);
  if (LuaDragComponent* panel = DragPanel.get(this); panel && mTransmit) panel->OnDrag(data);
}

void BaseLoopList::OnEndDrag(engine::ui::PointerEventData& data) {
  engine::ui::ScrollRect* scroll = m_ScrollRect ? m_ScrollRect.get() : GetComponent<engine::ui::ScrollRect>();
  if (m_IsOpenParentDrag && scroll) scroll->OnEndDrag(data);
  if (!m_IsControlShowScrollBar) return;
  if (auto* v = m_VerticalScrollBar.get()) UIUtils::SetActive(v, false);
  if (auto* h = m_HorizontalScrollBar.get()) UIUtils::SetActive(h, false);
  if (LuaDragComponent* panel = DragPanel.get(this); panel && mTransmit) {
    panel->OnEndDrag(data);
    // Turns the axis switched off in OnBeginDrag back on; without this the list would no longer
    // scroll after a drag taken by the panel.
    if (scroll) {
      if (m_IsVertical) scroll->set_vertical(true);
      else scroll->set_horizontal(true);
    }
    mTransmit = false;
  }
}

void BaseLoopList::OnMovementEnd() {
  const int n = static_cast<int>(m_CellInfos.size());
  // m_endIndex may be -1 for an empty list, so it is checked before it is used as an index.
  if (n == 0 || m_endIndex < 0 || m_endIndex >= n || !m_LuaOnMovementEndCallBackFunc) return;
  engine::GameObject* cell = m_CellInfos[static_cast<size_t>(m_endIndex)].obj.get();
  engine::GameObject* prev = m_endIndex > 0 ? m_CellInfos[static_cast<size_t>(m_endIndex - 1)].obj.get() : nullptr;
  // The script gets the window's last index counted from 0, unlike the fill callback, then that
  // item's cell and the one before it, which is null when the last item is item 0. Without a self
  // table the arguments start at the index.
  if (m_LuaSelf) m_LuaOnMovementEndCallBackFunc.Call(m_LuaSelf, m_endIndex, cell, prev);
  else m_LuaOnMovementEndCallBackFunc.Call(m_endIndex, cell, prev);
}

// Covers the configured settings only. The window, the pool and m_CellInfos are left out, as Init
// and ShowList build them at run time.
void BaseLoopList::Fields(engine::FieldArchive& a) {
  Behaviour::Fields(a);
  a("m_Row", m_Row);
  a("m_IsVertical", m_IsVertical);
  a("m_Spacing", m_Spacing);
  m_CellGameObject.Field(a, "m_CellGameObject", this);
  a("cellWillChange", cellWillChange);
  m_PointingFirstArrow.Field(a, "m_PointingFirstArrow", this);
  m_PointingEndArrow.Field(a, "m_PointingEndArrow", this);
  a("m_IsControlShowScrollBar", m_IsControlShowScrollBar);
  a("m_IsCloseLowPerformanceMode", m_IsCloseLowPerformanceMode);
  a("m_IsOpenParentDrag", m_IsOpenParentDrag);
  a("m_IsActiveMode", m_IsActiveMode);
  a("ForcedRefreshOffset", ForcedRefreshOffset);
  DragPanel.Field(a, "DragPanel", this);
}

}  // namespace Vorkelgame
