// Script binding of UITabUtil.
#include "lua/LuaBind.h"
#include "ui/events/BehaviourClass.h"
#include "ui/events/EventsLua.h"
#include "ui/events/UITabUtil.h"

namespace Vorkelgame {

// Init goes through a lambda so that the function and the table given by the script are moved into
// the component. SetPos and OnBtnHandler are not in this list, so a script does not get them here.
void RegisterUITabUtilLua(lua::LuaState& state) {
  BindBehaviourClass<UITabUtil>(state, "Vorkelgame", "UITabUtil", [](auto b) {
    b.Method("Init", [](UITabUtil& u, lua::LuaFunction call,
                        lua::LuaTable self) { u.Init(std::move(call), std::move(self)); })
        .Method("SelectOne", &UITabUtil::SelectOne)
        .Method("SetOneVisible", &UITabUtil::SetOneVisible)
        .Method("DisplayAll", &UITabUtil::DisplayAll)
        .Method("HiddenAll", &UITabUtil::HiddenAll)
        .Method("DisposeAll", &UITabUtil::DisposeAll);
  });
}

}  // namespace Vorkelgame
