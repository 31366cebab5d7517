// Script binding of MyGridLayout.
#include "lua/LuaBind.h"
#include "ui/events/BehaviourClass.h"
#include "ui/events/EventsLua.h"
#include "ui/events/MyGridLayout.h"

namespace Vorkelgame {

void RegisterMyGridLayoutLua(lua::LuaState& state) {
  BindBehaviourClass<MyGridLayout>(state, "Vorkelgame", "MyGridLayout", [](auto b) {
    // Setting a property only stores the value; the children move when CalculatePos next runs, so
    // a script sets both first and then calls it.
    b.Property("columnCount", &MyGridLayout::columnCount)
        .Property("spacing", &MyGridLayout::spacing)
        .Method("CalculatePos", &MyGridLayout::CalculatePos);
  });
}

}  // namespace Vorkelgame
