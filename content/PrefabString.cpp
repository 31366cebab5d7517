/*
 * Reads the localised text table for the current language and writes its texts into objects that
 * are handed to it. Init fills the map from one JSON file, splitting each key into an asset path
 * and a child path; LoadStaticText then looks up an object's asset path and sets each listed
 * child's text. The map holds one language at a time, so Init has to run again after the language
 * changes.
 */
#include "content/PrefabString.h"

#include "content/GameLanguage.h"
#include "content/GameLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/Logman.h"

namespace Vorkelgame::Asset::Runtime {
namespace {

// Writes `text` into the text component of `go`; false when it has none.
bool SetText(engine::GameObject* go, const std::string& text) {
  auto* label = go->GetComponent<engine::ui::Text>();
  if (!label) return false;
  label->set_text(std::string_view(text));
  return true;
}

}  // namespace

void PrefabString::Init() {
  GameLoader* loader = GameLoader::Instance();
  const std::string path = FilePath(GameLanguage::Instance().CurrentLanguage());
  const std::string text = loader ? loader->LoadTextSync(path) : std::string();
  // Cleared before the text is checked, so a missing or malformed file leaves no texts of the
  // previous language behind.
  map.clear();
  if (text.empty()) return;
  // With exceptions off, bad JSON yields a discarded value, which the array test below rejects.
  nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) {
    Logman::LogError("prefabstring is not a list: " + path);
    return;
  }
  for (auto& entry : list) {
    if (!entry.is_object()) continue;
    auto key = entry.find("key");
    if (key == entry.end() || !key->is_string()) continue;
    const std::string full = key->get<std::string>();
    // Only the first "$" splits: "Assets/A.prefab$Title/Text" is filed under "Assets/A.prefab"
    // with the child path "Title/Text".
    const size_t cut = full.find('$');
    if (cut == std::string::npos) continue;
    nlohmann::json e = entry;
    e["key"] = full.substr(cut + 1);
    map[full.substr(0, cut)].push_back(std::move(e));
  }
}

void PrefabString::LoadStaticText(const std::string& path, engine::Object* obj) const {
  if (auto* go = dynamic_cast<engine::GameObject*>(obj)) LoadStaticText(path, go);
}

void PrefabString::LoadStaticText(const std::string& path, engine::GameObject* go) const {
  if (!go || go->IsDestroyed()) return;
  auto it = map.find(path);
  if (it == map.end()) return;
  for (const nlohmann::json& entry : it->second) {
    const std::string child = entry.value("key", std::string());
    engine::GameObject* target = go;
    if (!child.empty()) {
      engine::Transform* t = go->transform()->Find(child);
      target = t ? t->gameObject() : nullptr;
    }
    if (!target) continue;
    auto value = entry.find("value");
    if (value == entry.end()) continue;
    // Strings are written raw because dump() would add quotes; the number 12 becomes "12", while
    // null, arrays and objects are skipped.
    if (value->is_string()) SetText(target, value->get<std::string>());
    else if (value->is_primitive() && !value->is_null()) SetText(target, value->dump());
  }
}

}  // namespace Vorkelgame::Asset::Runtime
