#pragma once
// The fixed list of script bindings registered into the one script state. To add a class, add
// one line to the list in ScriptModules.cpp: {"Name", &RegisterName}.
#include <vector>

namespace lua {
class LuaState;
}

namespace Vorkelgame {

struct ScriptModule {
  const char* name;
  void (*Register)(lua::LuaState& state);
};

// Every binding, in registration order: classes published at once, then the empty namespace
// modules, then the classes loaded on require.
const std::vector<ScriptModule>& ScriptModuleList();

// Runs every registration of the list in the state, once per state. A registration that fails
// (a class registered twice, ...) is logged and the others still run; false when one failed.
bool RegisterScriptModules(lua::LuaState& state);

}  // namespace Vorkelgame
