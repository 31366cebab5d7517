#pragma once
// JSON of the whole map file (field names of the data model), and the editor's asset loader seam.
#include <memory>
#include <string>
#include <vector>

#include "mapeditor/data/MapFile.h"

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

// The editor's asset loader: project-path assets come with the editor runtime; until an asset
// source is installed every load answers none.
class LoaderManager {
 public:
  template <class T>
  static std::shared_ptr<T> Load(const std::string&) {
    return nullptr;
  }
};
