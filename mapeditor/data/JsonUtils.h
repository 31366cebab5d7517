#pragma once
// JSON of the whole map file (field names of the data model), and the editor's asset loader seam.
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/EditorAssets.h"
#include "engine/scene/Prefab.h"
#include "mapeditor/data/MapFile.h"

namespace engine {
class Mesh;
}

class JsonUtils {
 public:
  // Pretty JSON text of the whole map; unset collections are null.
  static std::string ToJson(const com::vorkelgame::tools::tpl_adventure_point& map);
  // The map read from JSON text; null with the reason in `error` for malformed JSON, wrong
  // types, integers outside 32 bits, non-finite floats, rows or cols not positive, or cell
  // tables that are not rows by cols.
  static std::shared_ptr<com::vorkelgame::tools::tpl_adventure_point> ParseMap(const std::string& text, std::string& error);

  // The object of type T read from the file at path; null with the reason in `error`.
  template <class T>
  static std::shared_ptr<T> GetJson(const std::string& path, std::string& error);
  // Lists are not stored as JSON by the editor: always empty.
  template <class T>
  static std::vector<T> GetJsonList(const std::string&) {
    return {};
  }
  // Nesting deeper than this is refused before parsing.
  static constexpr int kMaxDepth = 32;
};

template <>
std::shared_ptr<com::vorkelgame::tools::tpl_adventure_point> JsonUtils::GetJson<com::vorkelgame::tools::tpl_adventure_point>(
    const std::string& path, std::string& error);

// The editor's asset loader: prefab documents and mesh files (".mesh") of the project by project
// path ("Assets/..."), none when missing or for any other asset type.
class LoaderManager {
 public:
  template <class T>
  static T* Load(const std::string& path) {
    if constexpr (std::is_same_v<T, engine::Prefab>) return engine::AssetDatabase::LoadPrefabAtPath(path);
    else if constexpr (std::is_same_v<T, engine::Mesh>) return LoadMesh(path);
    else return nullptr;
  }
  // The mesh file at the project path, read once and kept while it lives; null (logged when the
  // file is not a valid mesh) otherwise.
  static engine::Mesh* LoadMesh(const std::string& path);
  // Object references of the project's documents that name a project asset ({"asset": path}):
  // the asset, or null.
  static engine::Object* ResolveAsset(const nlohmann::json& ref);
};
