#pragma once
// Holder of the editor's cell template.
#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "foundation/EditorSingleton.h"

namespace com::vorkelgame::tools {

class ResourceManager : public Singleton<ResourceManager> {
 public:
  static constexpr const char* kGridTemplatePath = "Assets/Tools/AdventureMapEditor/Prefabs/Adventure_plane666.prefab";

  // Loads the cell template through the editor's asset loader (none when the project lacks it).
  void Init() override;
  void Dispose() override {}

  engine::Ref<engine::Prefab> pfGrid;
  engine::Ref<engine::Prefab> pfCloud;  // never filled
};

}  // namespace com::vorkelgame::tools
