/*
 * Lays out a vertical list of rows with differing heights and gives cell objects only to rows near
 * the view. Init comes first: it picks the row template, measures one line of text and hooks the
 * scroll view. ShowList then fills size, position and cell arrays that share the row index, and
 * ScrollListener walks them on each scroll event, moving cells to and from the pool. A pull past
 * the limit sets a flag there, which Update turns into a script call once the pointer is up. A
 * cell's name carries its row index back to Func.
 */
#include "ui/lists/ChatList.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/Logman.h"
#include "foundation/StringExpansion.h"

namespace Vorkelgame {
namespace {

// Null both for a null object and for one whose transform is not a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

}  // namespace

std::string ChatList::Describe() const { return "ChatList \"" + gameObject()->name() + "\""; }

// With no load function, a pull past the range still shows loadAnim, but no script is called on
// release.
void ChatList::Init(lua::LuaFunction LuaCallBackFunc, lua::LuaTable self) {
  Init(std::move(LuaCallBackFunc), lua::LuaFunction(), std::move(self));
}

// All checks that can throw come before DisposeAll, so a failed Init leaves the earlier callbacks,
// template and rows as they were.
void ChatList::Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction LuaLoadDataCallBack, lua::LuaTable self) {
  if (!isAwake) Logman::LogError("This GameObject(" + gameObject()->name() + ") is not activated");
  auto* scroll = GetComponent<engine::ui::ScrollRect>();
  engine::RectTransform* content = scroll ? scroll->content() : nullptr;
  if (!content) throw std::runtime_error(Describe() + ": the object has no scroll view with a content");
  engine::GameObject* talk = TalkImage.get(this);
  engine::Transform* textT = talk ? talk->transform()->Find("Text") : nullptr;
  auto* text = textT ? textT->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
  if (!text) throw std::invalid_argument(Describe() + ": TalkImage needs a child \"Text\" with a text component");
  // The serialized field wins, then the template of an earlier Init, then the first child of the
  // content. The kept one matters on a repeated Init: the template has by then been moved out of
  // the content, where child 0 may be a live row.
  engine::GameObject* tpl = CellGameObject.get(this);
  if (!tpl && m_CellGameObject) tpl = m_CellGameObject.get();  // a later Init keeps the template
  if (!tpl) {
    if (content->childCount() == 0) throw std::runtime_error(Describe() + ": the content has no row template");
    tpl = content->GetChild(0)->gameObject();
  }
  DisposeAll();
  if (self) luaSelf = std::move(self);
  if (LuaLoadDataCallBack) m_LuaLoadCallBackFunc = std::move(LuaLoadDataCallBack);
  if (LuaCallBackFunc) m_LuaCallBacnFunc = std::move(LuaCallBackFunc);
  if (engine::GameObject* anim = loadAnim.get(this)) anim->SetActive(false);
  scroll_ = engine::Ref<engine::ui::ScrollRect>(scroll);
  m_List = engine::Ref<engine::GameObject>(content->gameObject());
  UpdateSize();
  m_ListWidth = content->rect().width;
  m_ListHeight = content->rect().height;
  // Measured before the template changes parent, since a stretched rect takes its size from the
  // parent.
  if (engine::RectTransform* r = RectOf(tpl)) {
    m_CellObjectWidth = r->rect().width;
    m_CellObjectHeight = r->rect().height;
  }
  m_CellObjectX = tpl->transform()->localPosition().x;
  m_CellObjectY = tpl->transform()->localPosition().y;
  text_ = engine::Ref<engine::ui::Text>(text);
  if (engine::RectTransform* r = RectOf(text->gameObject())) m_TextWidth = r->rect().width;
  // A one-line sample: its preferred height becomes the height RowHeight adds for each line after
  // the first.
  text->set_text("一行字的高度");
  m_TextHeight = text->preferredHeight();
  if (content->parent()) tpl->transform()->SetParent(content->parent(), false);
  tpl->set_name("copyCell");
  tpl->SetActive(false);
  m_CellGameObject = engine::Ref<engine::GameObject>(tpl);
  if (!listening_) {  // once per component: a repeated Init does not multiply the work per scroll
    listening_ = true;
    // The listener goes through a Ref, so a scroll event after this list is gone does nothing.
    const engine::Ref<ChatList> me(this);
    scroll->onValueChanged().AddListener([me](engine::Vector2 v) {
      if (ChatList* l = me.get()) l->ScrollListener(v);
    });
  }
}

// Releases script handles only. Rows, pool and template stay, and scrolling goes on without fill
// calls.
void ChatList::DisposeAll() {
  m_LuaCallBacnFunc.Dispose();
  m_LuaLoadCallBackFunc.Dispose();
  luaSelf.Dispose();
}

// ScrollListener uses these stored sizes, so a resize of the object counts only after the next
// call here; Init and ShowList make one.
void ChatList::UpdateSize() {
  if (engine::RectTransform* r = RectOf(gameObject())) {
    m_PlaneWidth = r->rect().width;
    m_PlaneHeight = r->rect().height;
  }
}

float ChatList::RowHeight(const std::string& s, float dtHeight) {
  engine::ui::Text* t = text_.get();
  float h;
  if (s.rfind("@1|", 0) == 0) {
    if (t) t->set_text(std::string_view(s).substr(2));
    h = 170.0f + dtHeight;
  } else {
    // Lines are estimated from the font size. With font size 20, preferred height 66, m_TextHeight
    // 22 and a template 60 high: floor(3.3) = 3 lines, so 22 * 2 + 60 = 104 plus dtHeight.
    float lines = 1;
    if (t) {
      t->set_text(std::string_view(s));
      lines = std::floor(t->preferredHeight() / static_cast<float>(std::max(1, t->fontSize())));
    }
    h = m_TextHeight * (lines - 1) + m_CellObjectHeight + dtHeight;
  }
  // Nothing here lowers maxHeight, so it spans earlier ShowList calls too. It is the margin that
  // keeps a row whose top has left the view but whose body may still show.
  if (h >= maxHeight) maxHeight = h;
  return h;
}

// One trailing bar is dropped and inner empty parts are kept: "a|b|" gives two rows, "a||" gives
// "a" and an empty row, and "" or "|" gives none.
void ChatList::ShowList(const std::string& str) {
  std::string s = str;
  if (StringExpansion::BetterEndsWith(s, "|")) s.pop_back();
  std::vector<std::string> parts;
  if (!s.empty()) {
    size_t from = 0;
    while (true) {
      const size_t bar = s.find('|', from);
      parts.push_back(s.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
      if (bar == std::string::npos) break;
      from = bar + 1;
    }
  }
  ShowList(parts, 0.0f);
}

void ChatList::ShowList(const std::vector<std::string>& strAr, bool, float dtHeight) { ShowList(strAr, dtHeight); }

// Size, position and name are set before the fill call, because Func reads the row index from the
// name: row 0 is named "0" and reaches the script as 1.
void ChatList::GiveCell(size_t i) {
  engine::GameObject* cell = GetPoolsObj();
  if (!cell) return;
  cellObjArray[i] = engine::Ref<engine::GameObject>(cell);
  cell->set_name(std::to_string(i));
  if (engine::RectTransform* r = RectOf(cell)) {
    r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, cellSizeArray[i].x);
    r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, cellSizeArray[i].y);
  }
  cell->transform()->set_localPosition(cellPosArray[i]);
  Func(m_LuaCallBacnFunc, cell, 0);
}

void ChatList::ShowList(const std::vector<std::string>& texts, float dtHeight) {
  engine::GameObject* list = m_List.get();
  if (!list || !m_CellGameObject) throw std::logic_error(Describe() + ": ShowList before Init");
  auto* content = RectOf(list);
  content->set_anchoredPosition({0, 0});
  UpdateSize();
  isMaxRange = false;
  isSendToServer = true;
  strArray = texts;
  chatArray = texts;
  cellSizeArray.clear();
  float H = 0;
  for (const std::string& s : texts) {
    const float h = RowHeight(s, dtHeight);
    cellSizeArray.emplace_back(m_CellObjectWidth, h);
    H += h;
  }
  // Old cells must be pooled before cellObjArray is replaced below, or they would stay on screen
  // with no row owning them.
  if (isInit)
    for (auto& c : cellObjArray) SetPoolsObj(c.get());
  const size_t n = texts.size();
  listNum = static_cast<int>(n);
  const float vh = m_PlaneHeight;
  m_ListHeight = std::max(H + static_cast<float>(n) * SpaceBetween, vh);
  content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, m_ListHeight);
  cellPosArray.assign(n, engine::Vector3());
  cellObjArray.assign(n, engine::Ref<engine::GameObject>());
  // Rows of 100 and 60 with a spacing of 10 get y -10 and -120 and end at -180, matching the
  // content height of 160 + 20.
  float top = -SpaceBetween;
  for (size_t i = 0; i < n; ++i) {
    cellPosArray[i] = {0, top, 0};
    top -= cellSizeArray[i].y + SpaceBetween;
  }
  float c = content->anchoredPosition().y;
  for (size_t i = 0; i < n; ++i) {
    const float b = c + cellPosArray[i].y;
    // This first pass also fills one maxHeight below the view; ScrollListener stops at -vh.
    if (b >= -vh - maxHeight && b <= maxHeight) GiveCell(i);
  }
  isInit = true;
  if (isAlwaysDown && scroll_) scroll_->set_verticalNormalizedPosition(0);
  // Jumping to the bottom moves the content, so its position is read again and rows now in view
  // get cells; rows that have one are skipped.
  c = content->anchoredPosition().y;
  for (size_t i = 0; i < n; ++i) {
    const float b = c + cellPosArray[i].y;
    if (!cellObjArray[i] && b >= -vh && b <= maxHeight) GiveCell(i);
  }
}

void ChatList::ScrollListener(engine::Vector2 value) {
  if (listNum == 0 || !m_List) return;
  auto* content = RectOf(m_List.get());
  const float c = content->anchoredPosition().y;
  if (isLoad) {
    // Pulling down makes c negative. With range 80 the request is armed at -80 and the content is
    // held at -90. Pushing back up does not cancel it, and only ShowList allows another.
    if (c <= -range && isSendToServer) {
      isSendToServer = false;
      isMaxRange = true;
      if (engine::GameObject* anim = loadAnim.get(this)) anim->SetActive(true);
    }
    if (c < -10 - range) content->set_anchoredPosition({content->anchoredPosition().x, -10 - range});
  }
  const float vh = m_PlaneHeight;
  for (size_t i = 0; i < cellPosArray.size(); ++i) {
    const float b = c + cellPosArray[i].y;
    // Rows are visited from the top, so when later rows come into view, cells freed above are
    // pooled in time to be reused below.
    if (b > maxHeight || b < -vh) {
      if (engine::GameObject* cell = cellObjArray[i].get()) SetPoolsObj(cell);
      cellObjArray[i].reset();
    } else if (!cellObjArray[i]) {
      GiveCell(i);
    }
    if (engine::GameObject* cell = cellObjArray[i].get()) {
      cell->SetActive(true);
      if (engine::RectTransform* r = RectOf(cell)) {
        r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, cellSizeArray[i].x);
        r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, cellSizeArray[i].y);
      }
      cell->transform()->set_localPosition(cellPosArray[i]);
    }
  }
  lastValue = value;
}

void ChatList::Update() {
  if (engine::Input::GetMouseButtonDown(0)) isDown = true;
  if (engine::Input::GetMouseButtonUp(0)) {
    isDown = false;
    if (engine::GameObject* anim = loadAnim.get(this)) anim->SetActive(false);
  }
  if (!isMaxRange) return;
  // The request waits while the button is held; the release is read above, so it goes out in that
  // same frame.
  if (isDown) {
    if (engine::GameObject* anim = loadAnim.get(this))
      anim->transform()->Rotate(engine::Vector3(0, 0, -rotateSpeed * engine::Time::deltaTime()));
    return;
  }
  Func(m_LuaLoadCallBackFunc);
  isMaxRange = false;
}

engine::GameObject* ChatList::GetPoolsObj() {
  engine::GameObject* cell = nullptr;
  if (!PoolsObj.empty()) {
    // The entry leaves the pool even if its object is gone; a new clone is then made.
    cell = PoolsObj.front().get();
    PoolsObj.erase(PoolsObj.begin());
  }
  engine::GameObject* list = m_List.get();
  if (!cell) {
    if (!m_CellGameObject) throw std::runtime_error(Describe() + ": the row template was destroyed");
    cell = engine::GameObject::Instantiate(m_CellGameObject.get(), list ? list->transform() : nullptr, true);
  }
  if (list) cell->transform()->SetParent(list->transform(), true);
  // Changing parent while keeping the world placement can alter the local scale, so it is reset.
  cell->transform()->set_localScale({1, 1, 1});
  cell->SetActive(true);
  return cell;
}

// The caller must also clear the row's entry in cellObjArray, or the cell would belong to a row
// and the pool at once.
void ChatList::SetPoolsObj(engine::GameObject* cell) {
  if (!cell) return;
  PoolsObj.emplace_back(cell);
  cell->SetActive(false);
}

// A cell named "4" is reported as index 5. Without luaSelf the function gets the cell as its first
// argument, whereas the form below makes no call at all.
void ChatList::Func(const lua::LuaFunction& luaFunc, engine::GameObject* selectObject, int type) {
  if (!luaFunc || !selectObject) return;
  int index = 0;
  try {
    index = std::stoi(selectObject->name()) + 1;
  } catch (const std::exception&) {
    throw std::invalid_argument(Describe() + ": Func cell \"" + selectObject->name() + "\" is not a row");
  }
  if (luaSelf) luaFunc.Call(luaSelf, selectObject, index, type);
  else luaFunc.Call(selectObject, index, type);
}

void ChatList::Func(const lua::LuaFunction& luaFunc) {
  if (luaFunc && luaSelf) luaFunc.Call(luaSelf);
}

// Only settings are archived; Init and ShowList rebuild the runtime state.
void ChatList::Fields(engine::FieldArchive& a) {
  Behaviour::Fields(a);
  CellGameObject.Field(a, "CellGameObject", this);
  TalkImage.Field(a, "TalkImage", this);
  loadAnim.Field(a, "loadAnim", this);
  a("SpaceBetween", SpaceBetween);
  a("isLoad", isLoad);
  a("isAlwaysDown", isAlwaysDown);
  a("range", range);
  a("rotateSpeed", rotateSpeed);
  a("row", row);
}

}  // namespace Vorkelgame
