// Script binding of BaseLoopList. Init, ShowList and RefreshList have several forms (LoopListForms.h);
// another number of arguments is a script error naming the list.
#include <string>

#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "lua/LuaObject.h"
#include "scripting/LuaDragComponent.h"
#include "ui/events/BehaviourClass.h"
#include "ui/lists/BaseLoopList.h"
#include "ui/lists/ListsLua.h"
#include "ui/lists/LoopListForms.h"

namespace Vorkelgame {
namespace {

using lua::LuaFunction;
using lua::LuaTable;

// Lets scripts read and write the game object held by an ObjectField member without seeing the
// field type. F is deduced as a pointer to member, captured by value because both lambdas run long
// after this call returns. The getter passes the list itself as the owner argument.
template <class B, class F>
void ObjectProperty(B& b, const char* name, F member) {
  b.Property(
      name, [member](BaseLoopList& l) { return (l.*member).get(&l); },
      [member](BaseLoopList& l, engine::GameObject* go) { (l.*member).set(go); });
}

}  // namespace

// Virtual methods are called through a BaseLoopList reference, so a derived list reached through
// this binding runs its own override. That matters for OnClickCell, OnClickExpand and
// SetToPageIndex, whose base bodies are empty: on a plain BaseLoopList a script call to them does
// nothing. Indexes are passed on unchanged, so UpdateCell expects one counted from 1.
void RegisterBaseLoopListLua(lua::LuaState& state) {
  BindBehaviourClass<BaseLoopList>(state, "Vorkelgame", "BaseLoopList", [](auto b) {
    b.Method("Init", loopforms::Init<BaseLoopList>())
        .Method("SetMovementEndCallBackFunc",
                [](BaseLoopList& l, LuaFunction f) { l.SetMovementEndCallBackFunc(std::move(f)); })
        .Method("ShowList", loopforms::ShowList<BaseLoopList>())
        .Method("RefreshList", loopforms::RefreshList<BaseLoopList>())
        .Method("ResetCount", [](BaseLoopList& l, int n) { l.ResetCount(n); })
        .Method("UpdateList", [](BaseLoopList& l) { l.UpdateList(); })
        .Method("UpdateCell", &BaseLoopList::UpdateCell)
        .Method("DisposeAll", &BaseLoopList::DisposeAll)
        .Method("OnClickCell", [](BaseLoopList& l, engine::GameObject* cell) { l.OnClickCell(cell); })
        .Method("OnClickExpand", [](BaseLoopList& l, int i) { l.OnClickExpand(i); })
        .Method("SetToPageIndex", [](BaseLoopList& l, int i) { l.SetToPageIndex(i); })
        .Method("ScrollInViewRange", [](BaseLoopList& l, int i) { l.ScrollInViewRange(i); })
        .Method("ForcedRefresh", [](BaseLoopList& l, int i) { l.ForcedRefresh(i); })
        .Method("SetOriginalPos", &BaseLoopList::SetOriginalPos)
        .Property("m_Row", &BaseLoopList::m_Row)
        .Property("m_IsVertical", &BaseLoopList::m_IsVertical)
        .Property("m_Spacing", &BaseLoopList::m_Spacing)
        .Property("cellWillChange", &BaseLoopList::cellWillChange)
        .Property("m_IsControlShowScrollBar", &BaseLoopList::m_IsControlShowScrollBar)
        .Property("m_IsCloseLowPerformanceMode", &BaseLoopList::m_IsCloseLowPerformanceMode)
        .Property("m_IsOpenParentDrag", &BaseLoopList::m_IsOpenParentDrag)
        .Property("m_IsActiveMode", &BaseLoopList::m_IsActiveMode)
        .Property("mTransmit", &BaseLoopList::mTransmit)
        .Property(
            "DragPanel", [](BaseLoopList& l) { return l.DragPanel.get(&l); },
            [](BaseLoopList& l, LuaDragComponent* d) { l.DragPanel.set(d); });
    // These members are ObjectField rather than plain values, so a member pointer alone would not
    // give scripts a game object. DragPanel above is a component reference and has its own typed
    // getter and setter. The helper takes b by reference, so the properties land on the same class
    // as the chain above.
    ObjectProperty(b, "m_CellGameObject", &BaseLoopList::m_CellGameObject);
    ObjectProperty(b, "m_PointingFirstArrow", &BaseLoopList::m_PointingFirstArrow);
    ObjectProperty(b, "m_PointingEndArrow", &BaseLoopList::m_PointingEndArrow);
  });
  // CallBackFunc(func[, self]): the list's native per-cell callback type, (cell, index from 1).
  lua::Module(state, "Vorkelgame.BaseLoopList").Delegate<void(engine::GameObject*, int)>("CallBackFunc");
}

}  // namespace Vorkelgame
