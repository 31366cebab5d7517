#pragma once
// Localised texts of bundle objects: for the current language, the texts of named children of each
// object by its asset path ("Assets/" + the loader's asset path), written into the object when the
// content loader hands it out. Main thread only.
//
// File "International/prefabstring/<language>/prefabstring.json": an array of
// {"key": "<asset path>$<child path>", "value": "<text>", ...}; an empty child path is the object's
// root. Entries whose key has no "$" are skipped.
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Singleton.h"

namespace engine {
class Object;
class GameObject;
}  // namespace engine

namespace Vorkelgame::Asset::Runtime {

class PrefabString : public Vorkelgame::Singleton<PrefabString> {
 public:
  static std::string FilePath(const std::string& language) {
    return "International/prefabstring/" + language + "/prefabstring.json";
  }

  // (Re)loads the text table of the current language; a missing file leaves it empty.
  void Init();
  // Applies the texts of `path` when `obj` is a scene object; any other object is ignored.
  void LoadStaticText(const std::string& path, engine::Object* obj) const;
  // Applies the texts of `path` to the object and its children. Entries whose target or text
  // component is missing are skipped.
  void LoadStaticText(const std::string& path, engine::GameObject* go) const;

  // Asset path -> its entries in file order, each with "key" replaced by the child path.
  const std::unordered_map<std::string, std::vector<nlohmann::json>>& Map() const { return map; }

 private:
  std::unordered_map<std::string, std::vector<nlohmann::json>> map;
};

}  // namespace Vorkelgame::Asset::Runtime
