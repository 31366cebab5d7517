// Script binding of GameLanguage.
#include "content/GameLanguageLua.h"

#include <memory>

#include "content/GameLanguage.h"
#include "lua/LuaBind.h"

namespace Vorkelgame::Asset::Runtime {

// Script writes go through the object's setters: assigning CurrentLanguage also stores and saves
// the choice, while assigning DefaultLanguage changes only the value in memory. Reading Instance
// from a script can be the first use, which runs GameLanguage's Init, so the content loader must
// be current by then.
void RegisterGameLanguageLua(lua::LuaState& state) {
  lua::Preload<GameLanguage>(state, "Vorkelgame.Asset.Runtime.GameLanguage")
      .StaticProperty("Instance",
                      [] {
                        // Lives for the run: an aliasing pointer without ownership.
                        return std::shared_ptr<GameLanguage>(std::shared_ptr<void>(), &GameLanguage::Instance());
                      })
      .Static("CurIOSLang", &GameLanguage::CurIOSLang)
      .Property("CurrentLanguage", [](GameLanguage& g) { return g.CurrentLanguage(); },
                [](GameLanguage& g, const std::string& v) { g.SetCurrentLanguage(v); })
      .Property("DefaultLanguage", [](GameLanguage& g) { return g.DefaultLanguage(); },
                [](GameLanguage& g, const std::string& v) { g.SetDefaultLanguage(v); });
}

}  // namespace Vorkelgame::Asset::Runtime
