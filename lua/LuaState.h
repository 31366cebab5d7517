#pragma once
// The script state. One LuaState owns one lua_State (luaL_newstate + luaL_openlibs) and closes it
// exactly once. Handles made from it (LuaRef and friends) share its StateLife token: once the
// state is closed the token reads as closed and every handle operation becomes a no-op.
// Main thread only, like everything in the script layer.
#include <lua.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lua {

class LuaFunction;
class LuaTable;
namespace detail {
struct StateData;
}

// Shared by a state and its handles.
struct StateLife {
  lua_State* L = nullptr;  // main thread; null once the state is closed
  long refs = 0;           // handles of this state that hold a registry reference
  int traceback = LUA_NOREF;  // registry reference of the traceback handler
};

class LuaState {
 public:
  // Text of a script file by name ("ui/main.lua"), or nullopt when there is none.
  using FileReader = std::function<std::optional<std::string>(const std::string& fileName)>;

  LuaState();
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  // Main thread of the state; null once closed.
  lua_State* L() const { return L_; }
  bool IsAlive() const { return L_ != nullptr; }
  // Closes the state: handles turn inert, objects held by scripts are released. Idempotent.
  void Close();
  const std::shared_ptr<StateLife>& life() const { return life_; }
  // Handles of this state that still hold a registry reference.
  long RefCount() const { return life_->refs; }

  // Run a chunk under a protected call: errors are logged with their traceback and false is
  // returned. The stack is as before. Results are discarded.
  bool DoString(std::string_view code, const std::string& chunkName = "=chunk");
  // Runs a script file read through the file reader (or from disk when none is set).
  bool DoFile(const std::string& fileName);
  // Installs the reader used by DoFile and by require (after package.preload, before the
  // package.path search); module "a.b" is read as file "a/b.lua".
  void SetFileReader(FileReader reader);
  // Appends "dir/?.lua" to package.path.
  void AddSearchPath(const std::string& dir);

  // A global function or table by (dotted) name, looked up raw; an empty handle when it is
  // missing or of another type, which is logged when `logMissing`.
  LuaFunction GetFunction(const std::string& name, bool logMissing = true) const;
  LuaTable GetTable(const std::string& name, bool logMissing = true) const;
  LuaTable NewTable();

  // The LuaState owning L (any thread of it), or null.
  static LuaState* From(lua_State* L);
  detail::StateData& data() { return *data_; }

 private:
  // Pushes the value at a dotted global path (nil when missing).
  void PushPath(const std::string& name) const;

  lua_State* L_ = nullptr;
  std::shared_ptr<StateLife> life_;
  std::unique_ptr<detail::StateData> data_;
};

namespace detail {
// Runs the function below the nargs arguments on top of L under lua_pcall with the traceback
// handler. On failure logs "message\nstack traceback:..." through the error log sink, pops it and
// returns false; on success leaves nresults results.
bool ProtectedCall(lua_State* L, int nargs, int nresults);
// Pushes the traceback handler of the state of L.
void PushTraceback(lua_State* L);
void LogScriptError(const std::string& text);
}  // namespace detail

}  // namespace lua
