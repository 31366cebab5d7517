// Script binding of ChatList. Init and ShowList choose their form by the number and type of the
// arguments; other counts are script errors naming the list.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "lua/LuaObject.h"
#include "ui/events/BehaviourClass.h"
#include "ui/lists/ChatList.h"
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

[[noreturn]] void BadCount(const ChatList& l, const char* op, int n) {
  throw lua::Error("ChatList \"" + l.gameObject()->name() + "\": " + op + " does not take " + std::to_string(n) +
                   " arguments");
}

template <class B, class F>
void ObjectProperty(B& b, const char* name, F member) {
  b.Property(
      name, [member](ChatList& l) { return (l.*member).get(&l); },
      [member](ChatList& l, engine::GameObject* go) { (l.*member).set(go); });
}

}  // namespace

void RegisterChatListLua(lua::LuaState& state) {
  BindBehaviourClass<ChatList>(state, "Vorkelgame", "ChatList", [](auto b) {
    b.Method("Init",
             [](ChatList& l, lua_State* L) {
               switch (Count(L)) {
                 case 2: l.Init(Arg<LuaFunction>(L, 1), Arg<LuaTable>(L, 2)); break;
                 case 3: l.Init(Arg<LuaFunction>(L, 1), Arg<LuaFunction>(L, 2), Arg<LuaTable>(L, 3)); break;
                 default: BadCount(l, "Init", Count(L));
               }
             })
        .Method("ShowList",
                [](ChatList& l, lua_State* L) {
                  const int n = Count(L);
                  if (n == 1 && lua_type(L, 2) == LUA_TSTRING) l.ShowList(std::string(lua_tostring(L, 2)));
                  else if (n == 1) l.ShowList(Arg<std::vector<std::string>>(L, 1));
                  else if (n == 2) l.ShowList(Arg<std::vector<std::string>>(L, 1), Arg<float>(L, 2));
                  else if (n == 3)
                    l.ShowList(Arg<std::vector<std::string>>(L, 1), Arg<bool>(L, 2), Arg<float>(L, 3));
                  else BadCount(l, "ShowList", n);
                })
        .Method("UpdateSize", &ChatList::UpdateSize)
        .Method("Update", [](ChatList& l) { l.Update(); })
        .Method("OnDestroy", [](ChatList& l) { l.OnDestroy(); })
        .Method("GetPoolsObj", &ChatList::GetPoolsObj)
        .Method("SetPoolsObj", &ChatList::SetPoolsObj)
        .Method("Func",
                [](ChatList& l, lua_State* L) {
                  const int n = Count(L);
                  if (n == 1) l.Func(Arg<LuaFunction>(L, 1));
                  else if (n == 3) l.Func(Arg<LuaFunction>(L, 1), Arg<engine::GameObject*>(L, 2), Arg<int>(L, 3));
                  else BadCount(l, "Func", n);
                })
        .Property("SpaceBetween", &ChatList::SpaceBetween)
        .Property("isLoad", &ChatList::isLoad)
        .Property("isAlwaysDown", &ChatList::isAlwaysDown)
        .Property("range", &ChatList::range)
        .Property("rotateSpeed", &ChatList::rotateSpeed)
        .Property("row", &ChatList::row);
    ObjectProperty(b, "CellGameObject", &ChatList::CellGameObject);
    ObjectProperty(b, "TalkImage", &ChatList::TalkImage);
    ObjectProperty(b, "loadAnim", &ChatList::loadAnim);
  });
}

}  // namespace Vorkelgame
