/*
 * Chooses the language once, when Instance first makes the object, and keeps it in memory and in
 * PlayerPrefs. Init takes a default from the release area, lets a listed system language replace
 * it, and then prefers the stored choice over both. The list is read through GameLoader, so the
 * loader has to be current before the first Instance call.
 */
#include "content/GameLanguage.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "content/GameLoader.h"
#include "engine/core/Debug.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Config.h"
#include "foundation/Logman.h"
#include "foundation/SingletonRegistry.h"

namespace Vorkelgame::Asset::Runtime {
namespace {

std::unique_ptr<GameLanguage>& _instance() {
  static std::unique_ptr<GameLanguage> p;
  return p;
}

std::string LoadText(const std::string& path) {
  GameLoader* loader = GameLoader::Instance();
  return loader ? loader->LoadTextSync(path) : std::string();
}

}  // namespace

GameLanguage& GameLanguage::Instance() {
  if (!_instance()) {
    // Stored before Init runs, so code reached from Init sees the instance.
    _instance().reset(new GameLanguage());
    // The registered function drops the instance; a later Instance call makes, registers and
    // initialises a new one.
    SingletonRegistry::Add([] { _instance().reset(); });
    _instance()->Init();
  }
  return *_instance();
}

void GameLanguage::Destroy() { _instance().reset(); }

void GameLanguage::SetCurrentLanguage(const std::string& language) {
  currentLanguage = language;
  engine::PlayerPrefs::SetString(LanguageKey, language);
  engine::PlayerPrefs::Save();
}

void GameLanguage::Init() {
  defaultLanguage = "Chinese";
  currArea = Config::Instance().Area();
  if (currArea == "cht") defaultLanguage = "TraditionalChinese";
  engine::Debug::Log(CurIOSLang() + "-----------------当前语言配置：" + currArea);

  const std::string systemLanguage = engine::Application::systemLanguage();
  const std::string text = LoadText(ConfigPath);
  // Without the list Init ends here: the default stays as the area set it and the stored choice is
  // not read.
  if (text.empty()) return;

  // The two Chinese names are mapped to the game's own: "ChineseSimplified" is looked up as
  // "Chinese", while "English" is looked up unchanged.
  std::string wanted = systemLanguage;
  if (systemLanguage == "ChineseSimplified") wanted = "Chinese";
  else if (systemLanguage == "ChineseTraditional") wanted = "TraditionalChinese";

  // Exceptions are off, so malformed JSON gives a discarded value that fails is_array; it is
  // logged and the area's default stands.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) Logman::LogError(std::string("language configuration is not a list: ") + ConfigPath);
  std::string matched;
  if (list.is_array()) {
    for (const auto& entry : list) {
      if (entry.is_string() && entry.get<std::string>() == wanted) {
        matched = wanted;
        break;
      }
    }
  }
  if (!matched.empty()) defaultLanguage = matched;
  engine::Debug::Log("-----------------当前系统默认语言：" + defaultLanguage);

  currentLanguage = engine::PlayerPrefs::GetString(LanguageKey, "");
  if (currentLanguage.empty()) SetCurrentLanguage(defaultLanguage);
}

}  // namespace Vorkelgame::Asset::Runtime
