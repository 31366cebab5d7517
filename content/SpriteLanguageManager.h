#pragma once
// Which sprites have localised replacements (the packaged resource text "imagestring", a JSON array
// of {"key": sprite name}) and where a replacement lies for the current language. Main thread only.
#include <string>
#include <unordered_map>

namespace Vorkelgame::Asset::Runtime {

class SpriteLanguageManager {
 public:
  static constexpr const char* ResourceName = "imagestring";

  // Made on first use, which loads the sprite set.
  static SpriteLanguageManager& Instance();
  static void Destroy();

  // Sprite name -> sprite name: the sprites that have replacements.
  static std::unordered_map<std::string, std::string> map;

  // "International/image/<language>/exchange/<name>_International.png" for a sprite with a
  // replacement while the language is not "Chinese"; otherwise "".
  std::string getSpriteLanguagePrefabPath(const std::string& path) const;

 private:
  void Init();
};

}  // namespace Vorkelgame::Asset::Runtime
