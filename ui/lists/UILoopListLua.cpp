// Script binding of UILoopList and ListType. Init, ShowList and RefreshList have the forms of the
// lists themselves (LoopListForms.h).
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventData.h"
#include "lua/LuaBind.h"
#include "lua/LuaObject.h"
#include "scripting/LuaButtonLua.h"
#include "ui/events/BehaviourClass.h"
#include "ui/lists/ListsLua.h"
#include "ui/lists/LoopListForms.h"
#include "ui/lists/UILoopList.h"

namespace Vorkelgame {
namespace {

using lua::LuaFunction;
using lua::LuaTable;
using Data = std::shared_ptr<engine::ui::PointerEventData>;

// Turns empty event data from a script into a script error that names the list and the operation.
// The reference points into the object that d shares; each drag binding holds its Data by value,
// so the object lives until the call returns. The check runs while the argument is evaluated,
// before the facade looks for its list, so missing data is reported ahead of a missing list.
engine::ui::PointerEventData& Need(const UILoopList& l, const Data& d, const char* op) {
  if (!d) throw lua::Error("UILoopList \"" + l.gameObject()->name() + "\": " + op + " needs the event data");
  return *d;
}

// Binds one ObjectField member as a property that reads and writes a GameObject. Both lambdas copy
// the member pointer, so they do not depend on this call's locals after it returns. Reading passes
// the facade as the owner, as ListInit does.
template <class B, class F>
void ObjectProperty(B& b, const char* name, F member) {
  b.Property(
      name, [member](UILoopList& l) { return (l.*member).get(&l); },
      [member](UILoopList& l, engine::GameObject* go) { (l.*member).set(go); });
}

}  // namespace

// Registers the event data, then ListType, then the class, so that the types used by the drag
// methods and by m_ListType are set up before the class that names them.
void RegisterUILoopListLua(lua::LuaState& state) {
  EnsurePointerEventDataLua(state);
  lua::Module(state, "Vorkelgame")
      .Enum<ListType>("ListType", {{"Normal", ListType::Normal},
                                   {"ExpandTips", ListType::ExpandTips},
                                   {"ExpandList", ListType::ExpandList},
                                   {"Flip", ListType::Flip}});
  // Reading LoopList is not a plain read: it goes through ListInit and adds the list component
  // when there is none. Writing it replaces m_LoopList, and later calls go to the given list
  // without the facade's settings being copied into it.
  BindBehaviourClass<UILoopList>(state, "Vorkelgame", "UILoopList", [](auto b) {
    // Init, ShowList and RefreshList are overload sets told apart by their arguments: ShowList
    // takes an int or a text count, RefreshList one int or a text and two ints. The settings
    // properties change the facade alone, so a script that wants a spacing of 10 sets m_Spacing
    // before its first call that creates the list.
    b.Method("Init", loopforms::Init<UILoopList>())
        .Method("SetMovementEndCallBackFunc",
                [](UILoopList& l, LuaFunction f) { l.SetMovementEndCallBackFunc(std::move(f)); })
        .Method("ShowList", loopforms::ShowList<UILoopList>())
        .Method("RefreshList", loopforms::RefreshList<UILoopList>())
        .Method("UpdateCell", &UILoopList::UpdateCell)
        .Method("UpdateList", &UILoopList::UpdateList)
        .Method("ResetCount", &UILoopList::ResetCount)
        .Method("OnClickExpand", &UILoopList::OnClickExpand)
        .Method("OnClickCell", &UILoopList::OnClickCell)
        .Method("ScrollInViewRange", &UILoopList::ScrollInViewRange)
        .Method("ForcedRefresh", &UILoopList::ForcedRefresh)
        .Method("SetToPageIndex", &UILoopList::SetToPageIndex)
        .Method("DisposeAll", &UILoopList::DisposeAll)
        .Method("SetOriginalPos", &UILoopList::SetOriginalPos)
        .Method("ExpandButton", &UILoopList::ExpandButton)
        .Method("ContractButton", &UILoopList::ContractButton)
        .Method("OnBeginDrag", [](UILoopList& l, Data d) { l.OnBeginDrag(Need(l, d, "OnBeginDrag")); })
        .Method("OnDrag", [](UILoopList& l, Data d) { l.OnDrag(Need(l, d, "OnDrag")); })
        .Method("OnEndDrag", [](UILoopList& l, Data d) { l.OnEndDrag(Need(l, d, "OnEndDrag")); })
        .Property(
            "LoopList", [](UILoopList& l) { return l.LoopList(); },
            [](UILoopList& l, BaseLoopList* list) { l.set_LoopList(list); })
        .Property("m_ListType", &UILoopList::m_ListType)
        .Property("m_Row", &UILoopList::m_Row)
        .Property("m_IsVertical", &UILoopList::m_IsVertical)
        .Property("m_Spacing", &UILoopList::m_Spacing)
        .Property("m_IsControlShowScrollBar", &UILoopList::m_IsControlShowScrollBar)
        .Property("m_IsActiveMode", &UILoopList::m_IsActiveMode)
        .Property("cellWillChange", &UILoopList::cellWillChange)
        .Property("m_ForcedRefreshOffset", &UILoopList::m_ForcedRefreshOffset)
        .Property("m_IsExpand", &UILoopList::m_IsExpand)
        .Property("m_IsShowExpand", &UILoopList::m_IsShowExpand)
        .Property("m_BackgroundMargin", &UILoopList::m_BackgroundMargin)
        .Property("m_TipsSpacing", &UILoopList::m_TipsSpacing)
        .Property("m_IsLock", &UILoopList::m_IsLock)
        .Property("m_OnePageCount", &UILoopList::m_OnePageCount)
        .Property("m_IsMaxRange", &UILoopList::m_IsMaxRange)
        .Property("m_IsOpenNavIcon", &UILoopList::m_IsOpenNavIcon)
        .Property("m_SlideSpeed", &UILoopList::m_SlideSpeed)
        .Property("m_IconSize", &UILoopList::m_IconSize)
        .Property("m_IconSpacing", &UILoopList::m_IconSpacing)
        .Property("m_IsCloseLowPerformanceMode", &UILoopList::m_IsCloseLowPerformanceMode);
    // These members are ObjectField rather than plain values, so they need the helper's get and
    // set instead of a bare member pointer.
    ObjectProperty(b, "m_CellGameObject", &UILoopList::m_CellGameObject);
    ObjectProperty(b, "m_PointingFirstArrow", &UILoopList::m_PointingFirstArrow);
    ObjectProperty(b, "m_PointingEndArrow", &UILoopList::m_PointingEndArrow);
    ObjectProperty(b, "m_ExpandButton", &UILoopList::m_ExpandButton);
    ObjectProperty(b, "m_Expand_Tips", &UILoopList::m_Expand_Tips);
    ObjectProperty(b, "m_Arrow", &UILoopList::m_Arrow);
    ObjectProperty(b, "m_ObjNavigation", &UILoopList::m_ObjNavigation);
    // Scripts see a bare Sprite: the getter unwraps the Ref and the setter wraps the pointer in a
    // new one.
    b.Property(
         "m_SelectIcon", [](UILoopList& l) { return l.m_SelectIcon.get(); },
         [](UILoopList& l, engine::Sprite* s) { l.m_SelectIcon = engine::Ref<engine::Sprite>(s); })
        .Property(
            "m_NormalIcon", [](UILoopList& l) { return l.m_NormalIcon.get(); },
            [](UILoopList& l, engine::Sprite* s) { l.m_NormalIcon = engine::Ref<engine::Sprite>(s); });
  });
}

}  // namespace Vorkelgame
