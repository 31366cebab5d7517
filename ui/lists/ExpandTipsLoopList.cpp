/*
 * Lays a grid of cells out around one tips panel that opens behind the clicked line. Init measures
 * the panel, GetPoolsObj gives each cell object a click handler, and OnClickCell does the layout.
 * The click callbacks run first, and the panel's active state afterwards decides whether the list
 * counts as open. Positions are then computed afresh from the item index, so repeated clicks do
 * not add up.
 */
#include "ui/lists/ExpandTipsLoopList.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "world/camera/NoviceGuideComponent.h"

namespace Vorkelgame {
namespace {

engine::RectTransform* RectOf(engine::GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

// Pins pivot and anchors to the parent's top left corner, so that anchored positions use the same
// offsets as the cells: x to the right, negative y downwards.
void TopLeft(engine::RectTransform* r) {
  r->set_pivot({0, 1});
  r->set_anchorMin({0, 1});
  r->set_anchorMax({0, 1});
}

}  // namespace

// Throws before the base Init when the panel is missing, so nothing has been set up by then.
void ExpandTipsLoopList::Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction OnClickCallBackFunc,
                              lua::LuaTable luaSelf) {
  engine::GameObject* tips = m_ExpandTips.get(this);
  if (!tips) throw std::invalid_argument(Describe() + ": Init needs m_ExpandTips, the tips panel");
  BaseLoopList::Init(std::move(LuaCallBackFunc), std::move(OnClickCallBackFunc), std::move(luaSelf));
  tips->SetActive(false);
  if (engine::RectTransform* r = RectOf(tips)) {
    tipsRT = engine::Ref<engine::RectTransform>(r);
    TopLeft(r);
    r->set_anchoredPosition({0, 0});
    // The panel fills the content across the scroll direction. Its size is measured only after
    // this, and OnClickCell uses the measured values for the gap.
    if (m_IsVertical) r->set_sizeDelta({m_ContentWidth, r->rect().height});
    else r->set_sizeDelta({r->rect().width, m_ContentHeight});
    m_ExpandTipsHeight = r->rect().height;
    m_ExpandTipsWidth = r->rect().width;
  }
  if (engine::GameObject* arrow = m_Arrow.get(this)) {
    if (engine::RectTransform* r = RectOf(arrow)) {
      arrowRT = engine::Ref<engine::RectTransform>(r);
      TopLeft(r);
    }
    arrow->SetActive(false);
  }
}

// A new list starts closed, whatever was open before.
void ExpandTipsLoopList::ShowList(int num) {
  BaseLoopList::ShowList(num);
  m_IsExpand = false;
  if (engine::GameObject* tips = m_ExpandTips.get(this)) tips->SetActive(false);
  if (engine::GameObject* arrow = m_Arrow.get(this)) arrow->SetActive(false);
}

// Adds the click handler the first time an object leaves the pool, tracked by instance id, so
// reuse does not stack handlers. The handler passes the object on, and its name at that moment
// tells the item.
engine::GameObject* ExpandTipsLoopList::GetPoolsObj() {
  engine::GameObject* cell = BaseLoopList::GetPoolsObj();
  bool& added = isAddedListener[cell->GetInstanceID()];
  if (added) return cell;
  added = true;
  auto* button = cell->GetComponent<engine::ui::Button>();
  if (!button) button = cell->AddComponent<engine::ui::Button>();
  const engine::Ref<ExpandTipsLoopList> self(this);
  const engine::Ref<engine::GameObject> target(cell);
  button->onClick().AddListener([self, target] {
    ExpandTipsLoopList* l = self.get();
    engine::GameObject* c = target.get();
    if (!l || !c) return;
    l->OnClickCell(c);
    // The guide component is told after the list has handled the click.
    if (auto* guide = c->GetComponent<NoviceGuide::NoviceGuideComponent>()) guide->OnPointerClick();
  });
  return cell;
}

// The cell's name must be its whole index from 0. "12a" is refused because stoi uses only 2 of 3
// characters. Callbacks receive the index from 1.
void ExpandTipsLoopList::OnClickCell(engine::GameObject* cell) {
  if (!cell) return;
  int a = -1;
  try {
    size_t used = 0;
    a = std::stoi(cell->name(), &used);
    if (used != cell->name().size()) a = -1;
  } catch (const std::exception&) {
    a = -1;
  }
  int n = static_cast<int>(m_CellInfos.size());
  if (a < 0 || a >= n)
    throw std::out_of_range(Describe() + ": OnClickCell cell \"" + cell->name() + "\" names no item of " +
                            std::to_string(n));
  if (m_LuaOnClickCallBackFunc) m_LuaOnClickCallBackFunc.Call(m_LuaSelf, cell, a + 1);
  if (m_CallBackFunc) m_CallBackFunc(cell, a + 1);
  // The callbacks may have shown another list: lay out what is there now, and nothing when the
  // clicked item is gone.
  n = static_cast<int>(m_CellInfos.size());
  if (a >= n) return;
  engine::GameObject* tips = m_ExpandTips.get(this);
  // Read after the callbacks, because they are what opens or closes the panel.
  m_IsExpand = tips && tips->activeSelf();
  const int r = std::max(1, m_Row);
  // d is the first line behind the clicked one: with 3 cells per line, item 4 gives 4 / 3 + 1 = 2,
  // so items from 6 on are pushed.
  const int d = a / r + 1;
  const float s = m_Spacing, cw = m_CellObjectWidth, ch = m_CellObjectHeight, ts = m_TipsSpacing;
  const float th = m_ExpandTipsHeight, tw = m_ExpandTipsWidth;
  // With d = 2, spacing 10, cell height 50 and tips spacing 5 the panel's top is at -(5 + 120) =
  // -125, which is 5 below the clicked line's end at 120.
  if (engine::RectTransform* t = tipsRT.get())
    t->set_anchoredPosition(m_IsVertical ? engine::Vector2(0, -(ts + static_cast<float>(d) * (s + ch)))
                                         : engine::Vector2(ts + static_cast<float>(d) * (s + cw), 0));
  engine::RectTransform* content = m_ContentRectTrans.get();
  if (content) {
    if (m_IsVertical) {
      // m_ContentHeight itself stays unchanged, so the panel's share is not added again on the
      // next click.
      const float h = std::max(m_ContentHeight + (m_IsExpand ? th + ts : 0.0f), ViewHeight());
      content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
    } else {
      const float w = std::max(m_ContentWidth + (m_IsExpand ? tw + ts : 0.0f), ViewWidth());
      content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
    }
  }
  const float P = (m_IsVertical ? th : tw) + 2 * ts - s;
  for (int i = 0; i < n; ++i) {
    const int qi = i / r, mi = i % r;
    const float q = static_cast<float>(qi), m = static_cast<float>(mi);
    const float push = (m_IsExpand && qi >= d) ? P : 0.0f;
    // The position is stored for items without an object too.
    CellInfo& info = m_CellInfos[static_cast<size_t>(i)];
    info.pos = m_IsVertical ? engine::Vector2(cw * m + s * (m + 1), -(ch * q + s * (q + 1) + push))
                            : engine::Vector2(cw * q + s * (q + 1) + push, -(ch * m + s * (m + 1)));
    if (engine::GameObject* c = info.obj.get())
      if (engine::RectTransform* rt = RectOf(c)) rt->set_anchoredPosition(info.pos);
  }
  const engine::Vector2 clicked = m_CellInfos[static_cast<size_t>(a)].pos;
  if (engine::GameObject* arrow = m_Arrow.get(this)) {
    if (m_IsExpand) {
      arrow->transform()->SetAsLastSibling();
      if (engine::RectTransform* ar = arrowRT.get()) ar->set_anchoredPosition(clicked);
    }
    arrow->SetActive(m_IsExpand);
  }
  engine::ui::ScrollRect* scroll = m_ScrollRect.get();
  if (m_IsExpand && content) {
    const engine::Vector2 p = content->anchoredPosition();
    if (m_IsVertical) {
      // A negative value is how far the panel's end lies below the view. With the clicked cell at
      // -70, cell 50, panel 80, tips spacing 5, content at 0 and a view of 150 it is -205 + 150 =
      // -55, so the content moves to 55.
      const float over = clicked.y - (ch + th + ts) + p.y + ViewHeight();
      if (over < 0) content->set_anchoredPosition({p.x, p.y - over});
    } else {
      const float over = clicked.x + cw + tw - ViewWidth();
      content->set_anchoredPosition({over > 0 ? -over : 0.0f, p.y});
    }
    if (m_IsLock) {
      if (scroll) scroll->set_enabled(false);
      return;
    }
  }
  // Also turns scrolling back on when a click closes the panel that had locked it.
  if (scroll) scroll->set_enabled(true);
  ScrollRectListener({0, 0});
}

// The measured panel size and the open state are not archived, as Init and the clicks set them.
void ExpandTipsLoopList::Fields(engine::FieldArchive& a) {
  BaseLoopList::Fields(a);
  m_ExpandTips.Field(a, "m_ExpandTips", this);
  m_Arrow.Field(a, "m_Arrow", this);
  a("m_TipsSpacing", m_TipsSpacing);
  a("m_IsLock", m_IsLock);
}

}  // namespace Vorkelgame
