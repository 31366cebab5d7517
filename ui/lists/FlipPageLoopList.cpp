/*
 * Makes a scroll list come to rest on pages. ShowList computes one normalized stop per page in
 * m_ListPageValue, while the end of a drag or SetToPageIndex picks a stop as m_TargetPos. Update
 * then slides the scroll position towards it, except during a drag. Page changes reach the script
 * through the click callback, with pages counted from 1.
 */
#include "ui/lists/FlipPageLoopList.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIObject.h"

namespace Vorkelgame {

// Reads the scroll position along the list's axis, or 0 without a scroll rect.
float FlipPageLoopList::Normalized() const {
  engine::ui::ScrollRect* s = m_ScrollRect.get();
  if (!s) return 0.0f;
  return m_IsVertical ? s->verticalNormalizedPosition() : s->horizontalNormalizedPosition();
}

void FlipPageLoopList::SetNormalized(float v) {
  engine::ui::ScrollRect* s = m_ScrollRect.get();
  if (!s) return;
  if (m_IsVertical) s->set_verticalNormalizedPosition(v);
  else s->set_horizontalNormalizedPosition(v);
}

void FlipPageLoopList::Report(int page) {
  if (m_LuaOnClickCallBackFunc) m_LuaOnClickCallBackFunc.Call(m_LuaSelf, page + 1);
}

// Marks the icon of m_NowIndex as selected, so m_NowIndex has to be updated before the call.
void FlipPageLoopList::ShowIcons() {
  for (size_t i = 0; i < m_NavigationList.size(); ++i)
    if (engine::ui::Image* img = m_NavigationList[i].get())
      img->set_sprite(static_cast<int>(i) == m_NowIndex ? m_SelectIcon.get() : m_NormalIcon.get());
}

void FlipPageLoopList::ShowList(int num) {
  // No page has this index, so the next drag end reports its page even if it is the same as
  // before.
  m_LastIndex = -1;
  BaseLoopList::ShowList(num);
  m_ListPageValue.assign(1, 0.0f);
  m_NavigationList.clear();
  // Stops lie one item apart: 5 items with 2 per page give n = 3 and the stops 0, 1/3, 2/3 and 1,
  // so 4 pages. When everything fits on one page only the stop 0 remains.
  const int n = m_AllPageCount = m_MaxCount - m_OnePageCount;
  if (m_MaxCount != 0 && n > 0)
    for (int k = 1; k <= n; ++k) m_ListPageValue.push_back(static_cast<float>(k) / static_cast<float>(n));
  // Fewer pages than before: the current page becomes the last one.
  const int last = static_cast<int>(m_ListPageValue.size()) - 1;
  // The target moves along with the index, otherwise Update would keep sliding to a stop of the
  // former list.
  if (m_NowIndex > last) {
    m_NowIndex = last;
    m_TargetPos = m_ListPageValue[static_cast<size_t>(last)];
  }
  if (m_IsOpenNavIcon && m_MaxCount > 1) {
    engine::GameObject* nav = m_ObjNavigation.get(this);
    if (!nav) {
      if (engine::Transform* t = transform()->Find("m_ObjNavigation")) nav = t->gameObject();
      m_ObjNavigation.set(nav);
    }
    if (!nav) throw std::runtime_error(Describe() + ": navigation icons need m_ObjNavigation");
    for (int i = 0; i < m_MaxCount; ++i) {
      const std::string name = "icon" + std::to_string(i);
      // Icons are found again by name, so showing another list reuses them instead of creating
      // duplicates.
      engine::Transform* t = nav->transform()->Find(name);
      engine::GameObject* icon = t ? t->gameObject() : engine::ui::CreateUIObject(name, nav->transform());
      icon->transform()->SetParent(nav->transform(), false);
      auto* img = icon->GetComponent<engine::ui::Image>();
      if (!img) img = icon->AddComponent<engine::ui::Image>();
      img->set_sprite(i == 0 ? m_SelectIcon.get() : m_NormalIcon.get());
      if (auto* rt = dynamic_cast<engine::RectTransform*>(icon->transform())) rt->set_sizeDelta({m_IconSize, m_IconSize});
      icon->transform()->set_localScale({1, 1, 1});
      // The division is in whole numbers: 5 icons at spacing 20 start at -2 * 20 = -40 and end at
      // 40.
      const float x = static_cast<float>(-m_MaxCount / 2) * m_IconSpacing + static_cast<float>(i) * m_IconSpacing;
      icon->transform()->set_localPosition({x, 0, 0});
      m_NavigationList.emplace_back(img);
    }
  }
  Report(m_NowIndex);
}

// Sets only the target, and Update does the sliding. Clearing m_IsDrag lets that start even during
// a drag. A page outside the stops throws before anything changes.
void FlipPageLoopList::SetToPageIndex(int index) {
  const int pages = static_cast<int>(m_ListPageValue.size());
  if (index < 1 || index > pages)
    throw std::out_of_range(Describe() + ": SetToPageIndex page " + std::to_string(index) + " is outside 1-" +
                            std::to_string(pages));
  m_IsDrag = false;
  m_NowIndex = index - 1;
  m_TargetPos = m_ListPageValue[static_cast<size_t>(m_NowIndex)];
  ShowIcons();
  Report(m_NowIndex);
}

// Covers a share of the remaining way each frame, so the slide slows down near the stop. At 0.02 s
// and speed 10 the share is 0.2, which takes 0 to 0.1 for a target of 0.5.
void FlipPageLoopList::Update() {
  if (m_IsDrag || !m_ScrollRect) return;
  const float dt = engine::Time::deltaTime();
  const float cur = Normalized();
  // Capped at 1 so that a long frame lands on the target instead of passing it.
  const float t = std::min(1.0f, dt * m_SlideSpeed);
  const float next = cur + (m_TargetPos - cur) * t;
  if (next != cur) SetNormalized(next);
}

void FlipPageLoopList::OnBeginDrag(engine::ui::PointerEventData& data) {
  BaseLoopList::OnBeginDrag(data);
  m_IsDrag = true;
}

void FlipPageLoopList::OnEndDrag(engine::ui::PointerEventData& data) {
  BaseLoopList::OnEndDrag(data);
  m_IsDrag = false;
  const int pages = static_cast<int>(m_ListPageValue.size());
  if (pages <= 1) return;
  const float p = Normalized();
  if (m_IsMaxRange) {
    int best = 0;
    // The strict comparison keeps the lower index when two stops are equally near.
    for (int i = 1; i < pages; ++i)
      if (std::fabs(m_ListPageValue[static_cast<size_t>(i)] - p) < std::fabs(m_ListPageValue[static_cast<size_t>(best)] - p))
        best = i;
    m_NowIndex = best;
  } else {
    m_NowIndex = std::clamp(m_NowIndex, 0, pages - 1);
    const float v = m_ListPageValue[static_cast<size_t>(m_NowIndex)];
    if (p > v) ++m_NowIndex;
    else if (p < v) --m_NowIndex;
    m_NowIndex = std::clamp(m_NowIndex, 0, pages - 1);
  }
  m_TargetPos = m_ListPageValue[static_cast<size_t>(m_NowIndex)];
  // A drag that falls back to the page of the last drag end is not reported again.
  if (m_NowIndex != m_LastIndex) Report(m_NowIndex);
  m_LastIndex = m_NowIndex;
  if (m_IsOpenNavIcon) ShowIcons();
}

// Only settings are archived. The current page, the stops and the target are run-time state.
void FlipPageLoopList::Fields(engine::FieldArchive& a) {
  BaseLoopList::Fields(a);
  a("m_OnePageCount", m_OnePageCount);
  a("m_SlideSpeed", m_SlideSpeed);
  a("m_IsMaxRange", m_IsMaxRange);
  a("m_IsOpenNavIcon", m_IsOpenNavIcon);
  a("m_IconSize", m_IconSize);
  a("m_IconSpacing", m_IconSpacing);
  engine::AssetField(a, "m_SelectIcon", m_SelectIcon);
  engine::AssetField(a, "m_NormalIcon", m_NormalIcon);
  m_ObjNavigation.Field(a, "m_ObjNavigation", this);
}

}  // namespace Vorkelgame
