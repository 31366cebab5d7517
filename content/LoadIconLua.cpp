/*
 * Binds LoadIcon for Lua scripts, with Instance as a getter and setter pair so that each read asks
 * for the current component.
 */
#include "content/LoadIconLua.h"

#include "content/LoadIcon.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {

void RegisterLoadIconLua(lua::LuaState& state) {
  lua::Preload<LoadIcon>(state, "Vorkelgame.LoadIcon")
      .StaticProperty("Instance", [] { return LoadIcon::Instance(); }, [](LoadIcon* v) { LoadIcon::SetInstance(v); })
      .Method("LoadImage", &LoadIcon::LoadImage)
      .Method("LoadNoticeImage", &LoadIcon::LoadNoticeImage);
}

}  // namespace Vorkelgame
