/*
 * Holds one process-wide list of script bindings and runs it against a state in list order, so the
 * list must be installed first.
 */
#include "scripting/ScriptModules.h"

#include <exception>
#include <string>
#include <utility>

#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

std::vector<ScriptModule>& List() {
  static std::vector<ScriptModule> list;
  return list;
}

}  // namespace

void SetScriptModuleList(std::vector<ScriptModule> list) { List() = std::move(list); }

const std::vector<ScriptModule>& ScriptModuleList() { return List(); }

bool RegisterScriptModules(lua::LuaState& state) {
  bool ok = true;
  for (const ScriptModule& m : ScriptModuleList()) {
    // The try block sits inside the loop, so one throwing registration costs just its own module.
    try {
      m.Register(state);
    } catch (const std::exception& e) {
      Logman::LogError(std::string("cannot register the script module ") + m.name + ": " + e.what());
      ok = false;
    }
  }
  return ok;
}

}  // namespace Vorkelgame
