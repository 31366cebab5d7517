#pragma once
// The launcher's own translated texts (step tips, dialog texts, button captions), read from one
// JSON table of the content: { "<text id>": { "<language>": "<text>", ... }, ... }. Texts may hold
// "{0}", "{1}" placeholders that their users fill. Main thread only.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Singleton.h"

namespace Vorkelgame::Core::Launch::Runtime {

class LauncherMultiLanguage : public Vorkelgame::Singleton<LauncherMultiLanguage> {
 public:
  static constexpr const char* FilePath = "DynLoad/Launcher/LauncherMultiLanguage.json";

  // Loads the table through the content loader unless it is loaded already; an empty or missing
  // file leaves it unloaded (a later Init tries again).
  void Init();
  bool IsLoaded() const { return mConfigs.has_value(); }

  // The text of `id` in the current language.
  std::string GetText(const std::string& id) const { return GetText(id, ""); }
  // The text of `id` in `language` (the current language when empty); "" on any miss, which is
  // logged except while the table is not loaded.
  std::string GetText(const std::string& id, const std::string& language) const;

 private:
  std::optional<nlohmann::json> mConfigs;
};

}  // namespace Vorkelgame::Core::Launch::Runtime
