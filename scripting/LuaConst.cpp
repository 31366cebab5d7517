/*
 * Builds the script host's settings on the first Get and returns the same object until a singleton
 * reset.
 */
#include "scripting/LuaConst.h"

#include <memory>

#include "engine/storage/Application.h"
#include "foundation/AppConst.h"
#include "foundation/SingletonRegistry.h"

namespace Vorkelgame {

LuaConst::Values& LuaConst::Get() {
  static std::unique_ptr<Values> values;
  if (!values) {
    values = std::make_unique<Values>();
    values->luaResDir = engine::Application::persistentDataPath() + "/" + values->osDir + "/Lua";
    values->ExtName = AppConst::ExtName;
    // Added on each build, so a reset frees the values; references obtained earlier must not be
    // used after it.
    SingletonRegistry::Add([] { values.reset(); });
  }
  return *values;
}

}  // namespace Vorkelgame
