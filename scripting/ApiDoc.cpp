/*
 * Builds the script API reference from a throwaway Lua state and puts it in a file. The text goes
 * to a ".tmp" sibling first and reaches the target by rename, which runs after the inner block has
 * closed the stream.
 */
#include "scripting/ApiDoc.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "scripting/ScriptModules.h"
#include "lua/LuaApi.h"
#include "lua/LuaState.h"

namespace Vorkelgame {

std::string DescribeScriptApi() {
  // The description comes from what is registered in this state, so bindings must go in before it
  // is read.
  lua::LuaState state;
  RegisterScriptModules(state);
  return lua::DescribeApi(state);
}

bool WriteScriptApi(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  const std::string text = DescribeScriptApi();
  const fs::path target(path);
  fs::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.good()) {
      if (error) *error = "cannot write " + temp.string();
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    if (error) *error = "cannot replace " + target.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace Vorkelgame
