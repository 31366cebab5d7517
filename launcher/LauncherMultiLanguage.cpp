/*
 * Parses the text table once into mConfigs and answers lookups from it, first by text id and then
 * by language. mConfigs is filled only with a JSON object, so GetText can call find on it without
 * a type check.
 */
#include "launcher/LauncherMultiLanguage.h"

#include "content/GameLanguage.h"
#include "content/GameLoader.h"
#include "engine/core/Debug.h"
#include "foundation/Logman.h"

namespace Vorkelgame::Core::Launch::Runtime {

void LauncherMultiLanguage::Init() {
  if (mConfigs) return;
  GameLoader* loader = GameLoader::Instance();
  const std::string text = loader ? loader->LoadTextSync(FilePath) : std::string();
  if (text.empty()) {
    engine::Debug::LogError("LauncherMultiLanguage json is Empty!");
    return;
  }
  // With exceptions turned off, a syntax error yields a discarded value, which is_object() rejects
  // along with arrays and plain values.
  nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
  if (!table.is_object()) {
    // A malformed table reads like a missing one, so a later Init tries again.
    engine::Debug::LogError(std::string("LauncherMultiLanguage json is invalid: ") + FilePath);
    return;
  }
  mConfigs = std::move(table);
}

std::string LauncherMultiLanguage::GetText(const std::string& id, const std::string& language) const {
  // Tested before the id, so callers that ask ahead of Init get "" without a log line.
  if (!mConfigs) return {};
  if (id.empty()) {
    Logman::LogError("ID is Empty!!!");
    return {};
  }
  std::string lang = language;
  if (lang.empty()) lang = Asset::Runtime::GameLanguage::Instance().CurrentLanguage();
  if (lang.empty()) {
    Logman::LogError("language is Empty!!!");
    return {};
  }
  auto entry = mConfigs->find(id);
  if (entry == mConfigs->end() || !entry->is_object()) {
    Logman::LogError("ID : " + id + " not found!!!");
    return {};
  }
  // There is no fallback to another language: an id that holds only "English" gives "" for
  // "Chinese".
  auto text = entry->find(lang);
  if (text == entry->end() || !text->is_string()) {
    Logman::LogError("ID : " + id + " Language : " + lang + " not found!!!");
    return {};
  }
  return text->get<std::string>();
}

}  // namespace Vorkelgame::Core::Launch::Runtime
