#pragma once
// The game's language: chosen once from the stored choice, the system language and the release
// area, and kept in the persistent store under "ValcorGameLanguage". Main thread only.
//
// Language names are the engine's system-language names, except simplified Chinese ("Chinese")
// and traditional Chinese ("TraditionalChinese").
#include <string>

namespace Vorkelgame::Asset::Runtime {

class GameLanguage {
 public:
  static constexpr const char* LanguageKey = "ValcorGameLanguage";
  static constexpr const char* ConfigPath = "International/languageconfig/languageConfig.json";

  // Made and initialised on first use; the content loader must exist by then.
  static GameLanguage& Instance();
  // Forgets the instance (tests; the running client keeps it for the whole run).
  static void Destroy();

  const std::string& CurrentLanguage() const { return currentLanguage; }
  // Sets the language, stores it and saves the store at once.
  void SetCurrentLanguage(const std::string& language);
  const std::string& DefaultLanguage() const { return defaultLanguage; }
  void SetDefaultLanguage(const std::string& language) { defaultLanguage = language; }
  static std::string CurIOSLang() { return "zh-Hans"; }

 private:
  void Init();

  std::string currentLanguage;
  std::string defaultLanguage;
  std::string currArea;
};

}  // namespace Vorkelgame::Asset::Runtime
