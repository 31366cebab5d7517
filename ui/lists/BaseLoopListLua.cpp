// Script binding of BaseLoopList. Init, ShowList and RefreshList choose their form by the number
// (and type) of the arguments; other counts are script errors naming the list.
#include <string>

#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "lua/LuaObject.h"
#include "scripting/LuaDragComponent.h"
#include "ui/events/BehaviourClass.h"
#include "ui/lists/BaseLoopList.h"
#include "ui/lists/ListsLua.h"

namespace Vorkelgame {
namespace {

using lua::LuaFunction;
using lua::LuaTable;

template <class T>
T Arg(lua_State* L, int n) {
  try {
    return lua::LuaValue<T>::Check(L, n + 1);
  } catch (const lua::TypeError& e) {
    throw lua::detail::ArgError{n, e};
  }
}

int Count(lua_State* L) { return lua_gettop(L) - 1; }

[[noreturn]] void BadCount(const BaseLoopList& l, const char* op, int n) {
  throw lua::Error(std::string(l.TypeName()) + " \"" + l.gameObject()->name() + "\": " + op + " does not take " +
                   std::to_string(n) + " arguments");
}

template <class B, class F>
void ObjectProperty(B& b, const char* name, F member) {
  b.Property(
      name, [member](BaseLoopList& l) { return (l.*member).get(&l); },
      [member](BaseLoopList& l, engine::GameObject* go) { (l.*member).set(go); });
}

}  // namespace

void RegisterBaseLoopListLua(lua::LuaState& state) {
  BindBehaviourClass<BaseLoopList>(state, "Vorkelgame", "BaseLoopList", [](auto b) {
    b.Method("Init",
             [](BaseLoopList& l, lua_State* L) {
               switch (Count(L)) {
                 case 2: l.Init(Arg<LuaFunction>(L, 1), Arg<LuaTable>(L, 2)); break;
                 case 3: l.Init(Arg<LuaFunction>(L, 1), Arg<LuaFunction>(L, 2), Arg<LuaTable>(L, 3)); break;
                 case 4:
                   l.Init(Arg<LuaFunction>(L, 1), Arg<LuaFunction>(L, 2), Arg<LuaFunction>(L, 3), Arg<LuaTable>(L, 4));
                   break;
                 default: BadCount(l, "Init", Count(L));
               }
             })
        .Method("SetMovementEndCallBackFunc",
                [](BaseLoopList& l, LuaFunction f) { l.SetMovementEndCallBackFunc(std::move(f)); })
        .Method("ShowList",
                [](BaseLoopList& l, lua_State* L) {
                  if (Count(L) != 1) BadCount(l, "ShowList", Count(L));
                  if (lua_type(L, 2) == LUA_TSTRING) l.ShowList(std::string(lua_tostring(L, 2)));
                  else l.ShowList(Arg<int>(L, 1));
                })
        .Method("RefreshList",
                [](BaseLoopList& l, lua_State* L) {
                  switch (Count(L)) {
                    case 1: l.RefreshList(Arg<int>(L, 1)); break;
                    case 3: l.RefreshList(Arg<std::string>(L, 1), Arg<int>(L, 2), Arg<int>(L, 3)); break;
                    default: BadCount(l, "RefreshList", Count(L));
                  }
                })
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
    ObjectProperty(b, "m_CellGameObject", &BaseLoopList::m_CellGameObject);
    ObjectProperty(b, "m_PointingFirstArrow", &BaseLoopList::m_PointingFirstArrow);
    ObjectProperty(b, "m_PointingEndArrow", &BaseLoopList::m_PointingEndArrow);
  });
  // CallBackFunc(func[, self]): the list's native per-cell callback type, (cell, index from 1).
  lua::Module(state, "Vorkelgame.BaseLoopList").Delegate<void(engine::GameObject*, int)>("CallBackFunc");
}

}  // namespace Vorkelgame
