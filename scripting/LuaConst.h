#pragma once
// Static settings of the script host, fixed at first use for the whole run (a singleton reset
// computes them again).
#include <string>

namespace Vorkelgame {

class LuaConst {
 public:
  struct Values {
    std::string osDir = "Android";
    // "<persistent data path>/<osDir>/Lua".
    std::string luaResDir;
    // Set again when the socket library is opened.
    bool openLuaSocket = true;
    bool openLuaDebugger = false;
    // Fixed asset extension (AppConst::ExtName).
    std::string ExtName;
  };

  static Values& Get();
};

}  // namespace Vorkelgame
