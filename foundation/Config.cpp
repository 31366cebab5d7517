/*
 * Loads the configuration into a lazily created instance and serves typed top-level values from
 * it. Instance creates and loads, Load picks the override text or the packaged resource, and the
 * getters go through Find, which reports absent keys. The override lives outside the instance, so
 * it survives Destroy and applies again at the next load.
 */
#include "foundation/Config.h"

#include "engine/content/Assets.h"
#include "engine/storage/Resources.h"
#include "foundation/Logman.h"
#include "foundation/SingletonRegistry.h"

namespace Vorkelgame {
namespace {

std::unique_ptr<Config>& Slot() {
  static std::unique_ptr<Config> instance;
  return instance;
}

std::optional<std::string>& OverrideText() {
  static std::optional<std::string> text;
  return text;
}

}  // namespace

Config::Config() = default;

void Config::SetOverrideText(std::optional<std::string> text) { OverrideText() = std::move(text); }

Config& Config::Instance() {
  auto& slot = Slot();
  if (!slot) {
    // Destroy leaves this flag set, so recreating the instance does not add a second reset; the
    // registry's reset clears it together with the instance.
    static bool registered = false;
    if (!registered) {
      registered = true;
      SingletonRegistry::Add([] {
        Slot().reset();
        registered = false;
      });
    }
    slot = std::make_unique<Config>();
    slot->Load();
  }
  return *slot;
}

void Config::Destroy() { Slot().reset(); }

void Config::Load() {
  // Only a view: the override or the text asset owns the characters, and both are used just until
  // parsing ends.
  std::string_view body;
  if (OverrideText()) {
    body = *OverrideText();
  } else {
    const engine::TextAsset* text = engine::Resources::LoadText(FileName);
    if (!text) {
      Logman::LogError("not find config.json");
      return;
    }
    body = text->text();
  }
  // The last argument turns parse exceptions off; malformed text comes back as a discarded value
  // instead.
  nlohmann::json doc = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Logman::LogError("not parse config");
    Logman::LogWarning(doc.is_discarded() ? "config.json is not a JSON text; every setting takes its default"
                                          : "config.json is not a JSON object; every setting takes its default");
    return;
  }
  data_ = std::move(doc);
}

void Config::Complain(const std::string& key, const std::string& why) const {
  // One entry per key, whatever the reason, so a value read every frame logs once. The set belongs
  // to the instance, so a reloaded configuration may complain again.
  if (!complained_.insert(key).second) return;
  Logman::LogWarning("config.json: \"" + key + "\" " + why + "; using the default");
}

const nlohmann::json* Config::Find(const std::string& key) const {
  // Load has already logged the failure, so single keys are not reported on top of it.
  if (!data_) return nullptr;
  auto it = data_->find(key);
  if (it == data_->end()) {
    Complain(key, "is missing");
    return nullptr;
  }
  return &*it;
}

std::string Config::GetString(const std::string& key, const std::string& defaultValue) const {
  const nlohmann::json* v = Find(key);
  if (!v) return defaultValue;
  if (!v->is_string()) {
    Complain(key, "is not a text");
    return defaultValue;
  }
  return v->get<std::string>();
}

bool Config::GetBool(const std::string& key, bool defaultValue) const {
  const nlohmann::json* v = Find(key);
  if (!v) return defaultValue;
  if (!v->is_boolean()) {
    Complain(key, "is not true or false");
    return defaultValue;
  }
  return v->get<bool>();
}

}  // namespace Vorkelgame
