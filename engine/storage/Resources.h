#pragma once
// Packaged resources: plain files below "Resources/" in the packaged data folder, loaded by a name
// without extension ("config", "UI/Icons/Star"). Text files (".json", ".txt", ".bytes") load as
// engine::TextAsset, ".prefab" files as engine::Prefab. A name loads as the same object until that
// object is destroyed. Names never leave the folder: "..", absolute names and drive names are refused.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/Assets.h"
#include "engine/scene/Prefab.h"

namespace engine {

class Resources {
 public:
  // "<streamingAssetsPath>/Resources".
  static std::string Root();

  // The first match of: a prefab, then text files in the order .json, .txt, .bytes. Null when no file
  // has that name (not logged; callers log what a missing resource means to them), or when the name is
  // refused or the file unreadable (logged).
  static Object* Load(std::string_view name);
  static TextAsset* LoadText(std::string_view name);
  static Prefab* LoadPrefab(std::string_view name);

  template <class T>
  static T* Load(std::string_view name) {
    if constexpr (std::is_same_v<T, TextAsset>) return LoadText(name);
    else if constexpr (std::is_same_v<T, Prefab>) return LoadPrefab(name);
    else return dynamic_cast<T*>(Load(name));
  }

  // True for a name that stays inside the folder.
  static bool IsSafeName(std::string_view name);

 private:
  enum Kinds { kText = 1, kPrefab = 2, kAny = 3 };
  static Object* LoadKinds(std::string_view name, int kinds);
};

}  // namespace engine
