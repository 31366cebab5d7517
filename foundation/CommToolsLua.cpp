// Script binding of CommTools: the version texts, the cover-install flag and the size and
// install-time texts.
#include "foundation/CommToolsLua.h"

#include <cstdint>
#include <string>

#include "foundation/CommTools.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {

// Version is registered with a getter only, so scripts can read it but not assign it. Assigning
// AppBaseVersion goes through SetAppBaseVersion and therefore writes and flushes the store at
// once, while assigning IsCoverInstall changes just the in-memory flag. DetectCoverInstall and
// ParseInstallTime are not bound and stay native calls.
void RegisterCommToolsLua(lua::LuaState& state) {
  using C = CommTools;
  lua::Module(state, "Vorkelgame.Core.Runtime")
      .Class<CommTools>("CommTools")
      .StaticProperty("VersionKey", [] { return std::string(C::VersionKey); })
      .StaticProperty("AppBaseVersionKey", [] { return std::string(C::AppBaseVersionKey); })
      .StaticProperty("Version", [] { return C::Version(); })
      .StaticProperty("AppBaseVersion", [] { return C::AppBaseVersion(); },
                      [](const std::string& v) { C::SetAppBaseVersion(v); })
      .StaticProperty("IsCoverInstall", [] { return C::IsCoverInstall(); }, [](bool v) { C::SetIsCoverInstall(v); })
      .Static("CountSize", [](int64_t size) { return C::CountSize(size); })
      .Static("GetGameAppInstallTime", [] { return C::GetGameAppInstallTime(); });
}

}  // namespace Vorkelgame
