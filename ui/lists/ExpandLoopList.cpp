/*
 * Turns a text of cell counts into headers and cells placed by arithmetic, with scene objects
 * given only to cells in view. ShowList builds the group records in m_ExpandInfos. Toggling a
 * group changes the content length and lets UpdateExpand place that group and the later ones
 * again, while scrolling only swaps cell objects in and out at stored positions. Positions rest on
 * two running numbers: the shown groups before a group, and the lines of open cells before it.
 * Headers and cells are pooled and renamed on reuse, and the click handlers read the name to learn
 * which group or cell was hit. Init must have found a header template before a group can be shown.
 */
#include "ui/lists/ExpandLoopList.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/events/UIUtils.h"

namespace Vorkelgame {
namespace {

// Gives null both for a null object and for one whose transform is not a RectTransform. Callers
// take null as "nothing to place".
engine::RectTransform* RectOf(engine::GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

}  // namespace

// The base Init runs on each call, so new callbacks are taken over, but the header template is
// looked up and measured only until one has been found.
void ExpandLoopList::Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction OnClickCallBackFunc,
                          lua::LuaTable luaSelf) {
  BaseLoopList::Init(std::move(LuaCallBackFunc), std::move(OnClickCallBackFunc), std::move(luaSelf));
  if (mButtonInited) return;
  engine::GameObject* tpl = m_ExpandButton.get(this);
  // Without an assigned button, a child of the content named "Button" serves as the template, and
  // it is stored back into the field.
  if (!tpl && m_Content) {
    if (engine::Transform* b = m_Content->transform()->Find("Button")) tpl = b->gameObject();
  }
  if (!tpl) return;
  m_ExpandButton.set(tpl);
  mButtonTemplate = engine::Ref<engine::GameObject>(tpl);
  mButtonInited = true;
  // HeaderPos and CellPos work from these measurements. The x is used by vertical lists and the y
  // by horizontal ones, as the header's fixed place across the scroll direction.
  if (engine::RectTransform* rt = RectOf(tpl)) {
    m_ExpandButtonX = rt->anchoredPosition().x;
    m_ExpandButtonY = rt->anchoredPosition().y;
    m_ExpandButtonWidth = rt->rect().width;
    m_ExpandButtonHeight = rt->rect().height;
  }
  // The template itself goes into the pool, so it is shown as a real header before any copy has to
  // be made.
  ReturnButton(tpl);
  // The unstretched size is kept because UpdateBackground starts from it each time instead of from
  // the current size.
  if (engine::Transform* bg = tpl->transform()->Find("background"))
    if (engine::RectTransform* r = RectOf(bg->gameObject())) m_BackgroundOriginSize = {r->rect().width, r->rect().height};
}

// Turns a script index, from 1, into a group record and throws with the operation's name when it
// is out of range. The reference holds only until ShowList resizes m_ExpandInfos.
ExpandLoopList::ExpandInfo& ExpandLoopList::Group(const char* op, int index) {
  if (index < 1 || index > static_cast<int>(m_ExpandInfos.size()))
    throw std::out_of_range(Describe() + ": " + op + " group " + std::to_string(index) + " is outside 1-" +
                            std::to_string(m_ExpandInfos.size()));
  return m_ExpandInfos[static_cast<size_t>(index - 1)];
}

// Length of one line of cells along the scroll direction, including one spacing.
float ExpandLoopList::Line() const { return (m_IsVertical ? m_CellObjectHeight : m_CellObjectWidth) + m_Spacing; }

// Rounds up to whole lines: with m_Row 2, 5 cells give (5 + 1) / 2 = 3 lines and 0 cells give 0.
// An m_Row below 1 counts as 1, which also keeps the division valid.
int ExpandLoopList::Lines(int n) const {
  const int r = std::max(1, m_Row);
  return (n + r - 1) / r;
}

// k is the number of shown groups before this one and R the lines of open cells before it. With
// header height 40, spacing 10 and cell height 50, k = 1 and R = 2 give y = -(40 + 20 + 120) =
// -180.
engine::Vector2 ExpandLoopList::HeaderPos(int k, int R) const {
  const float s = m_Spacing, fk = static_cast<float>(k), fR = static_cast<float>(R);
  if (m_IsVertical)
    return {m_ExpandButtonX, -(m_ExpandButtonHeight * fk + s * (fk + 1) + fR * (s + m_CellObjectHeight))};
  return {m_ExpandButtonWidth * fk + s * (fk + 1) + fR * (s + m_CellObjectWidth), m_ExpandButtonY};
}

// j / r is the line within the group and j % r the place across it. The factor fk + 1 includes the
// group's own header. With header height 40, spacing 10 and cell height 50, the first cell of k =
// 1, R = 2 is at y = -(10 + 100 + 120) = -230, which is one spacing below its header, whose top is
// at -180.
engine::Vector2 ExpandLoopList::CellPos(int k, int j, int R) const {
  const int r = std::max(1, m_Row);
  const float s = m_Spacing, cw = m_CellObjectWidth, ch = m_CellObjectHeight;
  const float q = static_cast<float>(j / r), m = static_cast<float>(j % r), fk = static_cast<float>(k),
              fR = static_cast<float>(R);
  if (m_IsVertical)
    return {cw * m + s * (m + 1), -(ch * q + s * (q + 1) + (m_ExpandButtonHeight + s) * (fk + 1) + fR * (s + ch))};
  return {cw * q + s * (q + 1) + (m_ExpandButtonWidth + s) * (fk + 1) + fR * (s + cw), -(ch * m + s * (m + 1))};
}

// Takes a header from the end of the pool, or copies the template when the pool has none left. The
// caller still has to name it, place it and call Listen.
engine::GameObject* ExpandLoopList::TakeButton() {
  engine::GameObject* b = nullptr;
  // Pool entries whose object no longer exists are dropped on the way.
  while (!b && !buttonPoolsObj.empty()) {
    b = buttonPoolsObj.back().get();
    buttonPoolsObj.pop_back();
  }
  engine::GameObject* content = m_Content.get();
  if (!b) {
    if (!mButtonTemplate) throw std::runtime_error(Describe() + ": no header template to show a group");
    b = engine::GameObject::Instantiate(mButtonTemplate.get(), content ? content->transform() : nullptr, true);
  }
  if (content) b->transform()->SetParent(content->transform(), true);
  // Set after the parent change, so a scale left over from it does not stay.
  b->transform()->set_localScale({1, 1, 1});
  UIUtils::SetActive(b, true);
  return b;
}

// Deactivates the header and pools it. Null is ignored, so groups without a header can be passed
// in too.
void ExpandLoopList::ReturnButton(engine::GameObject* b) {
  if (!b) return;
  UIUtils::SetActive(b, false);
  buttonPoolsObj.emplace_back(b);
}

// Adds the click handler once per object, remembered by instance id. Pooled objects come through
// here on every reuse, and without the check one click would run several handlers.
void ExpandLoopList::Listen(engine::GameObject* obj, bool header) {
  // operator[] creates a missing entry as false, and the reference lets the same entry be set
  // below.
  bool& added = m_IsAddedListener[obj->GetInstanceID()];
  if (added) return;
  added = true;
  auto* button = obj->GetComponent<engine::ui::Button>();
  if (!button) button = obj->AddComponent<engine::ui::Button>();
  const engine::Ref<ExpandLoopList> self(this);
  const engine::Ref<engine::GameObject> target(obj);
  button->onClick().AddListener([self, target, header] {
    ExpandLoopList* l = self.get();
    engine::GameObject* o = target.get();
    if (!l || !o) return;
    if (!header) {
      l->OnClickCell(o);
      return;
    }
    // The group is read from the name at click time, since the header may have been given to
    // another group after the handler was added.
    const int g = std::stoi(o->name());
    l->OnClickExpand(g + 1);
    // Called after the toggle, so the script receives the new open state.
    if (l->m_LuaOnButtonClickCallBackFunc)
      l->m_LuaOnButtonClickCallBackFunc.Call(l->m_LuaSelf, g + 1, l->m_ExpandInfos[static_cast<size_t>(g)].isExpand, o);
  });
  // Reached only on an object's first pass, because of the early return above.
  if (header) obj->transform()->SetAsFirstSibling();
}

// Gives cell j of group g (both from 0) an object. info.pos must be computed beforehand, and the
// name set here is what OnClickCell later takes apart.
void ExpandLoopList::GiveGroupCell(int g, int j) {
  CellInfo& info = m_ExpandInfos[static_cast<size_t>(g)].cellInfos[static_cast<size_t>(j)];
  engine::GameObject* cell = GetPoolsObj();
  info.obj = engine::Ref<engine::GameObject>(cell);
  if (engine::RectTransform* rt = RectOf(cell)) rt->set_anchoredPosition(info.pos);
  cell->set_name(std::to_string(g) + "-" + std::to_string(j));
  Listen(cell, false);
}

// Lets the script fill a cell. Indexes are passed from 1, and the group's header goes along, so
// e.button has to be set before cells are filled.
void ExpandLoopList::FillCell(int g, int j) {
  ExpandInfo& e = m_ExpandInfos[static_cast<size_t>(g)];
  engine::GameObject* cell = e.cellInfos[static_cast<size_t>(j)].obj.get();
  if (m_LuaCallBackFunc) m_LuaCallBackFunc.Call(m_LuaSelf, e.button.get(), cell, g + 1, j + 1, e.isExpand);
}

// Uses the same script callback as FillCell. A null cell and cell index -1 tell the script that
// the header is meant.
void ExpandLoopList::FillHeader(int g) {
  ExpandInfo& e = m_ExpandInfos[static_cast<size_t>(g)];
  if (m_LuaCallBackFunc)
    m_LuaCallBackFunc.Call(m_LuaSelf, e.button.get(), static_cast<engine::GameObject*>(nullptr), g + 1, -1, e.isExpand);
}

// Stretches the header's background over the open cells or puts it back to its original size. In a
// vertical list with original height 40, margin 6 and 100 of open cells it becomes 146 high. A
// header without a "background" child is left alone.
void ExpandLoopList::UpdateBackground(int g) {
  ExpandInfo& e = m_ExpandInfos[static_cast<size_t>(g)];
  engine::GameObject* b = e.button.get();
  if (!b) return;
  engine::Transform* bg = b->transform()->Find("background");
  engine::RectTransform* r = bg ? RectOf(bg->gameObject()) : nullptr;
  if (!r) return;
  engine::Vector2 size = m_BackgroundOriginSize;
  if (e.isExpand) {
    if (m_IsVertical) {
      // An open group without cells has size 0 and so keeps the original height here.
      if (e.size > 3) size.y = m_BackgroundOriginSize.y + e.size + m_BackgroundMargin;
    } else {
      size.x = e.size + m_BackgroundOriginSize.x + m_BackgroundMargin;
    }
  }
  r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
  r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

float ExpandLoopList::ContentLength() const {
  engine::RectTransform* c = m_ContentRectTrans.get();
  if (!c) return 0.0f;
  return m_IsVertical ? c->rect().height : c->rect().width;
}

// Changes the content length by delta, not below 0, and keeps the matching m_ContentHeight or
// m_ContentWidth equal to it.
void ExpandLoopList::GrowContent(float delta) {
  engine::RectTransform* c = m_ContentRectTrans.get();
  if (!c) return;
  const float len = std::max(0.0f, ContentLength() + delta);
  c->SetSizeWithCurrentAnchors(m_IsVertical ? engine::RectTransform::Axis::Vertical
                                            : engine::RectTransform::Axis::Horizontal,
                               len);
  (m_IsVertical ? m_ContentHeight : m_ContentWidth) = len;
}

// Rebuilds the list from text such as "3|0|5". The text, the total and the template are checked
// before anything goes back to the pools, so a failure there leaves the shown list as it was.
void ExpandLoopList::ShowList(const std::string& numStr) {
  std::vector<int> counts;
  size_t from = 0;
  while (true) {
    const size_t bar = numStr.find('|', from);
    const std::string part = numStr.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    size_t used = 0;
    int n = -1;
    try {
      n = std::stoi(part, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // stoi stops at the first character that is no digit, so comparing the used length rejects
    // "3x". Empty parts, as in "3||5" or after a trailing bar, and negative counts are rejected
    // too.
    if (part.empty() || used != part.size() || n < 0)
      throw std::invalid_argument(Describe() + ": ShowList part \"" + part + "\" of \"" + numStr +
                                  "\" is not a cell count");
    counts.push_back(n);
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  // Summed in long long, because several large int counts could overflow an int. Headers count as
  // items as well.
  long long cells = 0;
  for (int n : counts) cells += n;
  CheckListCount(Describe(), "ShowList", cells + static_cast<long long>(counts.size()));
  if (!mButtonTemplate)
    for (int n : counts)
      if (n > 0 || m_IsShowExpand) throw std::runtime_error(Describe() + ": no header template to show a group");
  // Objects go back to the pools before the records are resized, since shrinking or clearing them
  // would drop the references.
  if (mShown) {
    for (ExpandInfo& e : m_ExpandInfos) {
      ReturnButton(e.button.get());
      e.button.reset();
      for (CellInfo& c : e.cellInfos) {
        SetPoolsObj(c.obj.get());
        c.obj.reset();
      }
    }
  }
  // With an unchanged number of groups each one keeps its open state. Otherwise they all start
  // from m_IsExpand.
  if (!mShown || counts.size() != m_ExpandInfos.size()) {
    m_ExpandInfos.resize(counts.size());
    for (ExpandInfo& e : m_ExpandInfos) e.isExpand = m_IsExpand;
  }
  mShown = true;
  const float s = m_Spacing, headerExtent = m_IsVertical ? m_ExpandButtonHeight : m_ExpandButtonWidth;
  // R and k are the running inputs of HeaderPos and CellPos. For "2|0|5" with m_Row 2, empty
  // groups hidden and the others open, the third group gets k = 1 and R = 1.
  int R = 0, k = 0;
  float length = 0.0f;
  for (size_t gi = 0; gi < counts.size(); ++gi) {
    const int g = static_cast<int>(gi);
    ExpandInfo& e = m_ExpandInfos[gi];
    const int n = counts[gi];
    if (n == 0 && !m_IsShowExpand) {
      // A hidden group is reset to closed and empty and advances neither k nor R, so the next
      // group takes its place.
      e.hidden = true;
      e.cellInfos.clear();
      e.cellCount = 0;
      e.isExpand = false;
      e.size = 0;
      continue;
    }
    e.hidden = false;
    e.slot = k;
    engine::GameObject* header = TakeButton();
    header->set_name(std::to_string(g));
    if (engine::RectTransform* rt = RectOf(header)) rt->set_anchoredPosition(HeaderPos(k, R));
    Listen(header, true);
    e.button = engine::Ref<engine::GameObject>(header);
    e.cellCount = n;
    // Sized for closed groups too, so that opening one later finds a record for each cell. Their
    // positions are filled in by UpdateExpand.
    e.cellInfos.resize(static_cast<size_t>(n));
    e.size = Line() * static_cast<float>(Lines(n));
    if (e.isExpand) {
      for (int j = 0; j < n; ++j) {
        e.cellInfos[static_cast<size_t>(j)].pos = CellPos(k, j, R);
        // The position is stored even when no object is given, because scrolling tests it later.
        if (IsOutRange(e.cellInfos[static_cast<size_t>(j)].pos)) continue;
        GiveGroupCell(g, j);
        FillCell(g, j);
      }
      R += Lines(n);
      length += e.size;
    }
    UpdateBackground(g);
    FillHeader(g);
    length += s + headerExtent;
    ++k;
  }
  if (engine::RectTransform* c = m_ContentRectTrans.get()) {
    c->SetSizeWithCurrentAnchors(m_IsVertical ? engine::RectTransform::Axis::Vertical
                                              : engine::RectTransform::Axis::Horizontal,
                                 length);
    (m_IsVertical ? m_ContentHeight : m_ContentWidth) = length;
  }
  m_IsInited = true;
}

// Groups before g keep their places and only add their open lines to R. From g on, headers move,
// cells of closed groups go back to the pool, and cells of open groups are moved, returned or
// newly given depending on whether they are in view.
void ExpandLoopList::UpdateExpand(int g) {
  int R = 0;
  for (size_t gi = 0; gi < m_ExpandInfos.size(); ++gi) {
    const int i = static_cast<int>(gi);
    ExpandInfo& e = m_ExpandInfos[gi];
    if (e.hidden) continue;
    if (i >= g) {
      if (engine::RectTransform* rt = RectOf(e.button.get())) rt->set_anchoredPosition(HeaderPos(e.slot, R));
      for (int j = 0; j < e.cellCount; ++j) {
        CellInfo& c = e.cellInfos[static_cast<size_t>(j)];
        if (!e.isExpand) {
          SetPoolsObj(c.obj.get());
          c.obj.reset();
          continue;
        }
        c.pos = CellPos(e.slot, j, R);
        if (IsOutRange(c.pos)) {
          SetPoolsObj(c.obj.get());
          c.obj.reset();
        } else if (engine::GameObject* cell = c.obj.get()) {
          if (engine::RectTransform* rt = RectOf(cell)) rt->set_anchoredPosition(c.pos);
        } else {
          GiveGroupCell(i, j);
          FillCell(i, j);
        }
      }
    }
    if (e.isExpand) R += Lines(e.cellCount);
  }
  // Only group g gets its background and header refreshed, as the others just moved.
  if (g >= 0 && g < static_cast<int>(m_ExpandInfos.size()) && !m_ExpandInfos[static_cast<size_t>(g)].hidden) {
    UpdateBackground(g);
    FillHeader(g);
  }
}

// Toggles a group. The flag changes first because UpdateExpand lays out by it, and the content
// changes by the group's stored size. Hidden groups are ignored.
void ExpandLoopList::OnClickExpand(int index) {
  ExpandInfo& e = Group("OnClickExpand", index);
  if (e.hidden) return;
  e.isExpand = !e.isExpand;
  GrowContent(e.isExpand ? e.size : -e.size);
  UpdateExpand(index - 1);
}

void ExpandLoopList::ExpandButton(int index) {
  if (!Group("ExpandButton", index).isExpand) OnClickExpand(index);
}

void ExpandLoopList::ContractButton(int index) {
  if (Group("ContractButton", index).isExpand) OnClickExpand(index);
}

// Shows the list and scrolls to one cell, opening its group if needed. When both indexes are 1 or
// less the content is not moved.
void ExpandLoopList::RefreshList(const std::string& numStr, int buttonIndex, int cellIndex) {
  ShowList(numStr);
  if (buttonIndex <= 1 && cellIndex <= 1) return;
  ExpandInfo& e = Group("RefreshList", buttonIndex);
  if (cellIndex < 1 || cellIndex > e.cellCount)
    throw std::out_of_range(Describe() + ": RefreshList cell " + std::to_string(cellIndex) + " is outside 1-" +
                            std::to_string(e.cellCount) + " of group " + std::to_string(buttonIndex));
  if (!e.isExpand) {
    e.isExpand = true;
    GrowContent(e.size);
  }
  // Needed before the position is read: a group that ShowList left closed has no cell positions
  // yet.
  UpdateExpand(buttonIndex - 1);
  const engine::Vector2 cp = e.cellInfos[static_cast<size_t>(cellIndex - 1)].pos;
  if (engine::RectTransform* c = m_ContentRectTrans.get()) {
    const engine::Vector2 p = c->anchoredPosition();
    // The content moves opposite to the cell's place: a cell at y = -230 puts a vertical content
    // at y = 230.
    c->set_anchoredPosition(m_IsVertical ? engine::Vector2(p.x, -cp.y) : engine::Vector2(-cp.x, p.y));
  }
  ScrollRectListener({0, 0});
}

// Refills the cells in view without placing anything. Unlike the calls that go through Group, an
// index out of range is ignored, and so is a closed group.
void ExpandLoopList::RefreshList(int buttonIndex) {
  if (buttonIndex < 1 || buttonIndex > static_cast<int>(m_ExpandInfos.size())) return;
  ExpandInfo& e = m_ExpandInfos[static_cast<size_t>(buttonIndex - 1)];
  if (!e.isExpand) return;
  for (int j = 0; j < e.cellCount; ++j) {
    const CellInfo& c = e.cellInfos[static_cast<size_t>(j)];
    if (c.obj && !IsOutRange(c.pos)) FillCell(buttonIndex - 1, j);
  }
}

// Swaps cell objects by the stored positions and places nothing anew. The argument is unused, so
// callers pass zeros after moving the content themselves.
void ExpandLoopList::ScrollRectListener(engine::Vector2) {
  for (size_t gi = 0; gi < m_ExpandInfos.size(); ++gi) {
    ExpandInfo& e = m_ExpandInfos[gi];
    if (e.hidden || !e.isExpand) continue;
    for (int j = 0; j < e.cellCount; ++j) {
      CellInfo& c = e.cellInfos[static_cast<size_t>(j)];
      if (IsOutRange(c.pos)) {
        SetPoolsObj(c.obj.get());
        c.obj.reset();
      } else if (!c.obj) {
        GiveGroupCell(static_cast<int>(gi), j);
        FillCell(static_cast<int>(gi), j);
      }
    }
  }
}

// Takes "2-5" apart into group 2 and cell 5 and passes 3 and 6 to the script. A name without a
// dash, with unreadable numbers or with indexes outside the groups throws.
void ExpandLoopList::OnClickCell(engine::GameObject* cell) {
  if (!cell) return;
  const std::string name = cell->name();
  const size_t dash = name.find('-');
  int g = -1, j = -1;
  try {
    if (dash != std::string::npos) {
      g = std::stoi(name.substr(0, dash));
      j = std::stoi(name.substr(dash + 1));
    }
  } catch (const std::exception&) {
    g = -1;
  }
  if (g < 0 || g >= static_cast<int>(m_ExpandInfos.size()) || j < 0 ||
      j >= m_ExpandInfos[static_cast<size_t>(g)].cellCount)
    throw std::out_of_range(Describe() + ": OnClickCell cell \"" + name + "\" names no cell of the groups");
  ExpandInfo& e = m_ExpandInfos[static_cast<size_t>(g)];
  if (m_LuaOnClickCallBackFunc) m_LuaOnClickCallBackFunc.Call(m_LuaSelf, e.button.get(), cell, g + 1, j + 1, e.isExpand);
}

// Moves the content just far enough to show a group with its open cells. Index 1 or less goes back
// to the original position.
void ExpandLoopList::ScrollInViewRange(int index) {
  engine::RectTransform* c = m_ContentRectTrans.get();
  if (!c) return;
  if (index <= 1) {
    SetOriginalPos();
    ScrollRectListener({0, 0});
    return;
  }
  Group("ScrollInViewRange", index);
  const float s = m_Spacing, headerExtent = m_IsVertical ? m_ExpandButtonHeight : m_ExpandButtonWidth;
  float end = 0.0f, start = 0.0f;
  // After the loop, start and end enclose the target group. With header 40, spacing 10, a first
  // group open at 200 and a second closed, group 2 gets start 250 and end 300.
  for (int i = 0; i < index; ++i) {
    const ExpandInfo& e = m_ExpandInfos[static_cast<size_t>(i)];
    if (e.hidden) continue;
    start = end;
    end += s + headerExtent + (e.isExpand ? e.size : 0.0f);
  }
  const float view = m_IsVertical ? ViewHeight() : ViewWidth();
  const engine::Vector2 p = c->anchoredPosition();
  // The offset is handled as a positive distance on both axes, since a horizontal content scrolls
  // towards negative x.
  float at = m_IsVertical ? p.y : -p.x;
  if (start < at) at = start;
  else if (end > at + view) at = std::min(start, end - view);
  // The inner max keeps the upper bound from falling below 0 when the content is shorter than the
  // view, as clamp needs ordered bounds.
  at = std::clamp(at, 0.0f, std::max(0.0f, ContentLength() - view));
  c->set_anchoredPosition(m_IsVertical ? engine::Vector2(p.x, at) : engine::Vector2(-at, p.y));
  ScrollRectListener({0, 0});
}

void ExpandLoopList::Fields(engine::FieldArchive& a) {
  BaseLoopList::Fields(a);
  m_ExpandButton.Field(a, "m_ExpandButton", this);
  a("m_BackgroundMargin", m_BackgroundMargin);
  a("m_IsExpand", m_IsExpand);
  a("m_IsShowExpand", m_IsShowExpand);
}

}  // namespace Vorkelgame
