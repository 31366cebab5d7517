#pragma once
// Asset type handles the loaders pass as the requested type of an asset.
#include <string_view>

#include "engine/core/Object.h"

namespace Vorkelgame {

class AssetType {
 public:
  using Predicate = bool (*)(const engine::Object*);
  constexpr AssetType(std::string_view name, Predicate accepts) : name_(name), accepts_(accepts) {}

  // The engine type name ("engine.Mesh").
  std::string_view name() const { return name_; }
  // True when `obj` is an object of this type.
  bool Accepts(const engine::Object* obj) const { return obj && accepts_(obj); }

  friend bool operator==(const AssetType& a, const AssetType& b) { return a.name_ == b.name_; }

 private:
  std::string_view name_;
  Predicate accepts_;
};

struct TypeUtil {
  // Any engine object.
  static const AssetType& TypeObject();
  // A scene object, or a prefab asset (what a bundle holds for one).
  static const AssetType& TypeGameObject();
  static const AssetType& TypeSprite();
  static const AssetType& TypeMesh();
  static const AssetType& TypeAudioClip();
};

}  // namespace Vorkelgame
