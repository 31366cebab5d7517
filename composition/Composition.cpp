/*
 * Registers engine types, then the system's types, then installs the script module list, once per
 * process.
 */
#include "composition/Composition.h"

#include <mutex>

#include "engine/EngineTypes.h"

namespace valcor {

void Compose() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::RegisterEngineTypes();
    RegisterSystemTypes();
    Vorkelgame::SetScriptModuleList(SystemScriptModules());
  });
}

}  // namespace valcor
