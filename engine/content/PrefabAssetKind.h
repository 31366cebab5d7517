#pragma once
// The bundle asset kind "prefab": a prefab document read into an engine::Prefab, which Instantiate
// builds into a new object tree (a deep copy) every time.
namespace engine {

class PrefabAssetKind {
 public:
  // Installs the factory of the kind (again: harmless).
  static void Register();
};

}  // namespace engine
