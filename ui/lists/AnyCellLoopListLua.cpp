// Script binding of AnyCellLoopList: its seven operations.
#include <string>

#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "lua/LuaObject.h"
#include "ui/events/BehaviourClass.h"
#include "ui/lists/AnyCellLoopList.h"
#include "ui/lists/ListsLua.h"

namespace Vorkelgame {

void RegisterAnyCellLoopListLua(lua::LuaState& state) {
  BindBehaviourClass<AnyCellLoopList>(state, "Vorkelgame", "AnyCellLoopList", [](auto b) {
    b.Method("Init",
             [](AnyCellLoopList& l, lua_State* L) {
               const int n = lua_gettop(L) - 1;
               if (n != 2)
                 throw lua::Error("AnyCellLoopList \"" + l.gameObject()->name() + "\": Init does not take " +
                                  std::to_string(n) + " arguments");
               l.Init(lua::LuaFunction::FromStack(L, 2), lua::LuaTable::FromStack(L, 3));
             })
        .Method("ShowList", &AnyCellLoopList::ShowList)
        .Method("AddToList", &AnyCellLoopList::AddToList)
        .Method("Refresh", &AnyCellLoopList::Refresh)
        .Method("UpdateList", &AnyCellLoopList::UpdateList)
        .Method("GetSubCell", &AnyCellLoopList::GetSubCell)
        .Method("DisposeAll", &AnyCellLoopList::DisposeAll);
  });
}

}  // namespace Vorkelgame
