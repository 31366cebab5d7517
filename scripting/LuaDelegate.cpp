#include "scripting/LuaDelegate.h"

namespace Vorkelgame {

// A handle whose state is gone is released too (no Lua call then), so nothing stays counted.
void LuaDelegate::Dispose() {
  func.Dispose();
  self.Dispose();
}

}  // namespace Vorkelgame
