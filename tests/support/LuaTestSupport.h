#pragma once
// Helpers of the script binding tests.
#include <string>
#include <vector>

#include "foundation/Logman.h"
#include "lua/LuaState.h"

namespace luatest {

// Collects the lines of Logman's error channel while alive.
class ErrorLog {
 public:
  ErrorLog() {
    Logman::LogError.Add([this](const std::string& s) { lines.push_back(s); }, kTag);
  }
  ~ErrorLog() { Logman::LogError.RemoveTag(kTag); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  std::vector<std::string> lines;

 private:
  static constexpr int kTag = 4711;
};

// Runs `code` as a chunk under a plain lua_pcall; returns the error message, or "" on success.
inline std::string RunError(lua::LuaState& s, const std::string& code) {
  lua_State* L = s.L();
  const int top = lua_gettop(L);
  std::string err;
  if (luaL_loadbuffer(L, code.data(), code.size(), "=test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
    err = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(non-string error)";
    if (err.empty()) err = "(empty error)";
  }
  lua_settop(L, top);
  return err;
}

// Evaluates `expr` and returns tostring() of its value; "ERROR: <message>" when it raises.
inline std::string Eval(lua::LuaState& s, const std::string& expr) {
  lua_State* L = s.L();
  const int top = lua_gettop(L);
  const std::string code = "return tostring(" + expr + ")";
  std::string out;
  if (luaL_loadbuffer(L, code.data(), code.size(), "=test") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    out = std::string("ERROR: ") + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "?");
  } else {
    out = lua_tostring(L, -1);
  }
  lua_settop(L, top);
  return out;
}

}  // namespace luatest
