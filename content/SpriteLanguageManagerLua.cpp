// Script binding of SpriteLanguageManager.
#include "content/SpriteLanguageManagerLua.h"

#include <map>
#include <memory>

#include "content/SpriteLanguageManager.h"
#include "lua/LuaBind.h"

namespace Vorkelgame::Asset::Runtime {

// Exposes the manager to scripts as two static properties and one method; both properties are
// evaluated by a function.
void RegisterSpriteLanguageManagerLua(lua::LuaState& state) {
  lua::Preload<SpriteLanguageManager>(state, "Vorkelgame.Asset.Runtime.SpriteLanguageManager")
      .StaticProperty("Instance",
                      [] {
                        // Built on an empty owner, the pointer does not own the manager, so a
                        // script releasing it never deletes the singleton.
                        return std::shared_ptr<SpriteLanguageManager>(std::shared_ptr<void>(),
                                                                      &SpriteLanguageManager::Instance());
                      })
      // A copy of the sprite set as a table name -> name.
      .StaticProperty("map",
                      [] {
                        // Does not call Instance, so the table is empty until something has
                        // created the manager.
                        return std::map<std::string, std::string>(SpriteLanguageManager::map.begin(),
                                                                  SpriteLanguageManager::map.end());
                      })
      .Method("getSpriteLanguagePrefabPath", &SpriteLanguageManager::getSpriteLanguagePrefabPath);
}

}  // namespace Vorkelgame::Asset::Runtime
