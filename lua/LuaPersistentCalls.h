#pragma once
// Template listeners (engine/ui/PersistentCalls.h) call into a script state: the target component is
// pushed as the script sees it and its method, looked up by name on it as a script would, is called
// with the listener's arguments. Errors are logged with their traceback, as for any script callback.
namespace lua {
class LuaState;

// Makes `state` the one template listeners call into (once it is closed, calls are logged and
// skipped).
void InstallPersistentCalls(LuaState& state);
}  // namespace lua
