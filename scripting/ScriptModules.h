#pragma once
// The list of script bindings registered into the one script state. The list itself belongs to the
// program's composition (composition/ScriptModules.cpp), which hands it over at start-up; to add a
// class, add one line there: {"Name", &RegisterName}.
#include <vector>

namespace lua {
class LuaState;
}

namespace Vorkelgame {

struct ScriptModule {
  const char* name;
  void (*Register)(lua::LuaState& state);
};

// Installs the list (the composition does, before any script state exists).
void SetScriptModuleList(std::vector<ScriptModule> list);

// Every binding, in registration order: classes published at once, then the empty namespace
// modules, then the classes loaded on require. Empty until the list is installed.
const std::vector<ScriptModule>& ScriptModuleList();

// Runs every registration of the list in the state, once per state. A registration that fails
// (a class registered twice, ...) is logged and the others still run; false when one failed.
bool RegisterScriptModules(lua::LuaState& state);

}  // namespace Vorkelgame
