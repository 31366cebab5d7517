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
  // The cell template as the grid and area layers copy it: without its "Site" and "Value" label
  // children, whose texts the cells keep as values (the label drawer shows them with one shared
  // look), so a layer cell is one scene object. Null without a cell template.
  engine::Prefab* LayerCellTemplate();
  engine::Ref<engine::Prefab> pfCloud;  // never filled

 private:
  engine::Ref<engine::Prefab> layerCell_;
  int layerCellSource_ = 0;  // instance id of the pfGrid it was made from
};

}  // namespace com::vorkelgame::tools
