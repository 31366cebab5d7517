#include "platform/PlatformHelperLua.h"

#include "platform/PlatformHelper.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {

void RegisterPlatformHelperLua(lua::LuaState& state) {
  lua::Preload<PlatformHelper>(state, "Vorkelgame.PlatformHelper")
      .StaticProperty("Instance", [] { return PlatformHelper::Instance(); })
      .Property("type", &PlatformHelper::type)
      .Property("Channel", &PlatformHelper::Channel)
      .Method("HideSplash", &PlatformHelper::HideSplash);
}

}  // namespace Vorkelgame
