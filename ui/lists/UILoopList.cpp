/*
 * Turns the facade's stored settings into a live list component and passes calls on to it.
 * ListInit adds the component for m_ListType, fills it and keeps it in m_LoopList; the Init
 * overloads go that way. The drag, expand, contract and SetOriginalPos calls go through Existing
 * instead and throw while there is no list, so a creating call such as Init or ShowList has to
 * come before them. Fields carries the settings that ListInit later reads.
 */
#include "ui/lists/UILoopList.h"

#include <stdexcept>

#include "engine/render/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"
#include "ui/lists/ExpandLoopList.h"
#include "ui/lists/ExpandTipsLoopList.h"
#include "ui/lists/FlipPageLoopList.h"

namespace Vorkelgame {

// A list already in m_LoopList is returned as it is, including one put there by set_LoopList,
// which gets none of the facade's fields. If Awake has not run there is only a warning, and the
// list is still added.
BaseLoopList* UILoopList::ListInit() {
  if (BaseLoopList* l = m_LoopList.get()) return l;
  if (!m_IsAwake) Logman::LogWarning("This GameObject(" + gameObject()->name() + ") is not activated");
  // Kept as a number for the error text, since Fields can store a value that has no name in
  // ListType.
  const int kind = static_cast<int>(m_ListType);
  BaseLoopList* list = nullptr;
  // Each case copies its own fields after AddComponent returns, so whatever the component does
  // while it is being added sees its default values.
  switch (m_ListType) {
    case ListType::Normal: list = gameObject()->AddComponent<BaseLoopList>(); break;
    case ListType::ExpandList: {
      auto* e = gameObject()->AddComponent<ExpandLoopList>();
      e->m_IsExpand = m_IsExpand;
      e->m_IsShowExpand = m_IsShowExpand;
      e->m_ExpandButton.set(m_ExpandButton.get(this));
      e->m_BackgroundMargin = m_BackgroundMargin;
      list = e;
      break;
    }
    case ListType::ExpandTips: {
      auto* t = gameObject()->AddComponent<ExpandTipsLoopList>();
      t->m_ExpandTips.set(m_Expand_Tips.get(this));
      t->m_Arrow.set(m_Arrow.get(this));
      t->m_TipsSpacing = m_TipsSpacing;
      t->m_IsLock = m_IsLock;
      list = t;
      break;
    }
    case ListType::Flip: {
      auto* f = gameObject()->AddComponent<FlipPageLoopList>();
      f->m_OnePageCount = m_OnePageCount;
      f->m_IsMaxRange = m_IsMaxRange;
      f->m_IsOpenNavIcon = m_IsOpenNavIcon;
      f->m_SlideSpeed = m_SlideSpeed;
      f->m_IconSize = m_IconSize;
      f->m_IconSpacing = m_IconSpacing;
      f->m_SelectIcon = m_SelectIcon;
      f->m_NormalIcon = m_NormalIcon;
      f->m_ObjNavigation.set(m_ObjNavigation.get(this));
      // Copied for the flip kind alone; the other kinds keep the value they were built with.
      f->m_IsCloseLowPerformanceMode = m_IsCloseLowPerformanceMode;
      list = f;
      break;
    }
    default:
      // Thrown with no component added and m_LoopList still unset, so a later call with a valid
      // m_ListType can build the list.
      throw std::invalid_argument("UILoopList \"" + gameObject()->name() + "\": list type " + std::to_string(kind) +
                                  " is outside 0-3");
  }
  // The fields every kind takes.
  list->m_Row = m_Row;
  list->m_IsVertical = m_IsVertical;
  list->m_Spacing = m_Spacing;
  list->m_CellGameObject.set(m_CellGameObject.get(this));
  list->m_PointingFirstArrow.set(m_PointingFirstArrow.get(this));
  list->m_PointingEndArrow.set(m_PointingEndArrow.get(this));
  list->m_IsControlShowScrollBar = m_IsControlShowScrollBar;
  list->m_IsActiveMode = m_IsActiveMode;
  list->cellWillChange = cellWillChange;
  list->ForcedRefreshOffset = m_ForcedRefreshOffset;
  m_LoopList = engine::Ref<BaseLoopList>(list);
  return list;
}

void UILoopList::Init(lua::LuaFunction LuaCallBackFunc, lua::LuaTable luaSelf) {
  BaseLoopList* l = ListInit();
  l->Init(std::move(LuaCallBackFunc), std::move(luaSelf));
  // Read back after the list's own Init, so that both name the same cell object even if Init
  // changed the list's.
  m_CellGameObject.set(l->m_CellGameObject.get(l));
}

void UILoopList::Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction OnClickCallBackFunc, lua::LuaTable luaSelf) {
  BaseLoopList* l = ListInit();
  l->Init(std::move(LuaCallBackFunc), std::move(OnClickCallBackFunc), std::move(luaSelf));
  m_CellGameObject.set(l->m_CellGameObject.get(l));
}

void UILoopList::Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction OnClickCallBackFunc,
                      lua::LuaFunction OnButtonClickCallBackFunc, lua::LuaTable luaSelf) {
  BaseLoopList* l = ListInit();
  l->Init(std::move(LuaCallBackFunc), std::move(OnClickCallBackFunc), std::move(OnButtonClickCallBackFunc),
          std::move(luaSelf));
  m_CellGameObject.set(l->m_CellGameObject.get(l));
}

// Looks the list up without ever creating it; op goes into the error text so that the failing call
// can be told from the message.
BaseLoopList* UILoopList::Existing(const char* op) const {
  BaseLoopList* l = m_LoopList.get();
  if (!l)
    throw std::logic_error("UILoopList \"" + gameObject()->name() + "\": " + op + " before the list was created");
  return l;
}

void UILoopList::OnBeginDrag(engine::ui::PointerEventData& data) {
  BaseLoopList* l = Existing("OnBeginDrag");
  // Set before forwarding, so that the list's own OnBeginDrag already sees it.
  l->m_IsOpenParentDrag = true;
  l->OnBeginDrag(data);
}

void UILoopList::OnDrag(engine::ui::PointerEventData& data) { Existing("OnDrag")->OnDrag(data); }

void UILoopList::OnEndDrag(engine::ui::PointerEventData& data) { Existing("OnEndDrag")->OnEndDrag(data); }

void UILoopList::ExpandButton(int index) { Expand("ExpandButton")->ExpandButton(index); }

void UILoopList::ContractButton(int index) { Expand("ContractButton")->ContractButton(index); }

// The real class of the list decides, not m_ListType, so a list given through set_LoopList is
// judged by what it is. Existing runs first, so a missing list is reported as missing and not as
// the wrong kind.
ExpandLoopList* UILoopList::Expand(const char* op) const {
  auto* e = dynamic_cast<ExpandLoopList*>(Existing(op));
  if (!e) throw std::logic_error("UILoopList \"" + gameObject()->name() + "\": " + op + " needs an expand list");
  return e;
}

void UILoopList::SetOriginalPos() { Existing("SetOriginalPos")->SetOriginalPos(); }

void UILoopList::Fields(engine::FieldArchive& a) {
  Behaviour::Fields(a);
  // The enum passes through the archive as an int and comes back unchecked: a stored 7 is accepted
  // here and fails only in ListInit, as outside 0-3.
  int kind = static_cast<int>(m_ListType);
  a("m_ListType", kind);
  m_ListType = static_cast<ListType>(kind);
  a("m_Row", m_Row);
  a("m_IsVertical", m_IsVertical);
  a("m_Spacing", m_Spacing);
  m_CellGameObject.Field(a, "m_CellGameObject", this);
  m_PointingFirstArrow.Field(a, "m_PointingFirstArrow", this);
  m_PointingEndArrow.Field(a, "m_PointingEndArrow", this);
  a("m_IsControlShowScrollBar", m_IsControlShowScrollBar);
  a("m_IsActiveMode", m_IsActiveMode);
  a("cellWillChange", cellWillChange);
  a("m_ForcedRefreshOffset", m_ForcedRefreshOffset);
  a("m_IsExpand", m_IsExpand);
  a("m_IsShowExpand", m_IsShowExpand);
  m_ExpandButton.Field(a, "m_ExpandButton", this);
  a("m_BackgroundMargin", m_BackgroundMargin);
  m_Expand_Tips.Field(a, "m_Expand_Tips", this);
  m_Arrow.Field(a, "m_Arrow", this);
  a("m_TipsSpacing", m_TipsSpacing);
  a("m_IsLock", m_IsLock);
  a("m_OnePageCount", m_OnePageCount);
  a("m_IsMaxRange", m_IsMaxRange);
  a("m_IsOpenNavIcon", m_IsOpenNavIcon);
  a("m_SlideSpeed", m_SlideSpeed);
  a("m_IconSize", m_IconSize);
  a("m_IconSpacing", m_IconSpacing);
  engine::AssetField(a, "m_SelectIcon", m_SelectIcon);
  engine::AssetField(a, "m_NormalIcon", m_NormalIcon);
  m_ObjNavigation.Field(a, "m_ObjNavigation", this);
  a("m_IsCloseLowPerformanceMode", m_IsCloseLowPerformanceMode);
}

}  // namespace Vorkelgame
