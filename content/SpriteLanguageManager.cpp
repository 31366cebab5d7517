/*
 * Loads the set of sprite names that have localised images and builds the replacement's path for
 * the current language. Instance creates the manager and runs Init once; the set itself is static
 * and so outlives Destroy until the next Init clears it.
 */
#include "content/SpriteLanguageManager.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "content/GameLanguage.h"
#include "engine/storage/Resources.h"
#include "foundation/Logman.h"
#include "foundation/SingletonRegistry.h"

namespace Vorkelgame::Asset::Runtime {

std::unordered_map<std::string, std::string> SpriteLanguageManager::map;

namespace {
std::unique_ptr<SpriteLanguageManager>& _instance() {
  static std::unique_ptr<SpriteLanguageManager> p;
  return p;
}
}  // namespace

SpriteLanguageManager& SpriteLanguageManager::Instance() {
  if (!_instance()) {
    _instance() = std::make_unique<SpriteLanguageManager>();
    // The clean-up clears the static map as well, because resetting the instance would not touch
    // it.
    SingletonRegistry::Add([] {
      _instance().reset();
      map.clear();
    });
    _instance()->Init();
  }
  return *_instance();
}

void SpriteLanguageManager::Destroy() { _instance().reset(); }

void SpriteLanguageManager::Init() {
  map.clear();
  engine::TextAsset* asset = engine::Resources::LoadText(ResourceName);
  if (!asset) return;
  const nlohmann::json list = nlohmann::json::parse(asset->text(), nullptr, false);
  if (!list.is_array()) {
    Logman::LogError(std::string("imagestring is not a list"));
    return;
  }
  for (const auto& entry : list) {
    if (!entry.is_object()) continue;
    auto key = entry.find("key");
    if (key == entry.end() || !key->is_string()) continue;
    const std::string name = key->get<std::string>();
    map[name] = name;
  }
}

std::string SpriteLanguageManager::getSpriteLanguagePrefabPath(const std::string& path) const {
  // For "icon" in "English" the result is
  // "International/image/English/exchange/icon_International.png"; an unlisted name gives an empty
  // string.
  if (map.find(path) == map.end()) return {};
  const std::string& language = GameLanguage::Instance().CurrentLanguage();
  if (language == "Chinese") return {};
  return "International/image/" + language + "/exchange/" + path + "_International.png";
}

}  // namespace Vorkelgame::Asset::Runtime
