// Script binding of Base64ReportUtil.
#include "net/Base64ReportUtilLua.h"

#include "net/Base64ReportUtil.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {

void RegisterBase64ReportUtilLua(lua::LuaState& state) {
  // The lambda takes the script's text as a std::string, which stays alive while Decrypt reads it
  // through a view.
  lua::Preload<Base64ReportUtil>(state, "Vorkelgame.Base64ReportUtil")
      .Constructor<>()
      .Method("Decrypt", [](Base64ReportUtil& u, const std::string& code) { return u.Decrypt(code); });
}

}  // namespace Vorkelgame
