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
    // Exactly (update, self): another number of arguments is a script error naming the list.
    b.Method("Init", lua::Overload([](AnyCellLoopList& l, lua::LuaFunction update, lua::LuaTable self) {
               l.Init(std::move(update), std::move(self));
             }))
        .Method("ShowList", &AnyCellLoopList::ShowList)
        .Method("AddToList", &AnyCellLoopList::AddToList)
        .Method("Refresh", &AnyCellLoopList::Refresh)
        .Method("UpdateList", &AnyCellLoopList::UpdateList)
        .Method("GetSubCell", &AnyCellLoopList::GetSubCell)
        .Method("DisposeAll", &AnyCellLoopList::DisposeAll);
  });
}

}  // namespace Vorkelgame
