// Script binding of ChatList. Init, ShowList and Func have several forms (lua::Overload); another
// number of arguments is a script error naming the list.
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

using Texts = std::vector<std::string>;

// The counterpart of the BaseLoopList helper for ChatList: scripts exchange game objects, while
// the ObjectField stays inside the list and is resolved with the list as owner.
template <class B, class F>
void ObjectProperty(B& b, const char* name, F member) {
  b.Property(
      name, [member](ChatList& l) { return (l.*member).get(&l); },
      [member](ChatList& l, engine::GameObject* go) { (l.*member).set(go); });
}

}  // namespace

// Property writes only store a value, and when it counts depends on who reads it. SpaceBetween is
// used by ShowList, so a change shows at the next call, while range, isLoad and rotateSpeed are
// read during scrolling or in Update and apply at once. OnDestroy called from a script just
// releases the callbacks and the table; the object lives on.
void RegisterChatListLua(lua::LuaState& state) {
  BindBehaviourClass<ChatList>(state, "Vorkelgame", "ChatList", [](auto b) {
    b.Method("Init", lua::Overload(
                         [](ChatList& l, LuaFunction callback, LuaTable self) { l.Init(std::move(callback), std::move(self)); },
                         [](ChatList& l, LuaFunction callback, LuaFunction loadData, LuaTable self) {
                           l.Init(std::move(callback), std::move(loadData), std::move(self));
                         }))
        .Method("ShowList", lua::Overload([](ChatList& l, std::string text) { l.ShowList(text); },
                                          [](ChatList& l, Texts texts) { l.ShowList(texts); },
                                          [](ChatList& l, Texts texts, float dtHeight) { l.ShowList(texts, dtHeight); },
                                          [](ChatList& l, Texts texts, bool isInitContent, float dtHeight) {
                                            // ChatList ignores isInitContent, so this form gives
                                            // the same result as the one without it.
                                            l.ShowList(texts, isInitContent, dtHeight);
                                          }))
        .Method("UpdateSize", &ChatList::UpdateSize)
        .Method("Update", [](ChatList& l) { l.Update(); })
        .Method("OnDestroy", [](ChatList& l) { l.OnDestroy(); })
        .Method("GetPoolsObj", &ChatList::GetPoolsObj)
        .Method("SetPoolsObj", &ChatList::SetPoolsObj)
        .Method("Func", lua::Overload([](ChatList& l, LuaFunction f) { l.Func(std::move(f)); },
                                      [](ChatList& l, LuaFunction f, engine::GameObject* cell, int index) {
                                        // The last argument arrives as Func's type, not as a row:
                                        // the row index is taken from the cell's name, so the cell
                                        // must be one named by the list.
                                        l.Func(std::move(f), cell, index);
                                      }))
        .Property("SpaceBetween", &ChatList::SpaceBetween)
        .Property("isLoad", &ChatList::isLoad)
        .Property("isAlwaysDown", &ChatList::isAlwaysDown)
        .Property("range", &ChatList::range)
        .Property("rotateSpeed", &ChatList::rotateSpeed)
        .Property("row", &ChatList::row);
    // CellGameObject and TalkImage are read only by Init, so a new object needs another Init.
    // loadAnim is looked up at each use and can be swapped at any time.
    ObjectProperty(b, "CellGameObject", &ChatList::CellGameObject);
    ObjectProperty(b, "TalkImage", &ChatList::TalkImage);
    ObjectProperty(b, "loadAnim", &ChatList::loadAnim);
  });
}

}  // namespace Vorkelgame
