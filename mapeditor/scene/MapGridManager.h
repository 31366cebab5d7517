#pragma once
// The grid layer: a hex cell view per (row, col) over the loaded map scene, holding the map's
// road table. Positions are local to the layer (world position minus AdventureConst::MapOffset).
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "foundation/EditorSingleton.h"
#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/data/MapFile.h"
#include "mapeditor/scene/MapGrid.h"

namespace com::vorkelgame::tools {

class MapGridManager : public Singleton<MapGridManager> {
 public:
  static constexpr const char* kLayerName = "GridLayer";
  static constexpr const char* kTerrainLayer = "Terrain";

  ~MapGridManager() override;
  // Looks up the "Terrain" layer and listens for scene loads.
  void Init() override;
  void Dispose() override { Clear(); }

  void OnSceneLoaded(IEvent* e);
  // Rebuilds the layer from the current map file.
  void InitGrids();
  // Forgets the cells and destroys the layer object with them.
  void Clear();

  static engine::Vector3 GetPosByRowCol(int row, int col);
  // Nearest (x = col, y = row), also outside the grid: columns and rows by rounding halves to even.
  static V2Int GetRowColByPos(const engine::Vector3& pos);
  static engine::Vector3 GetPosByWorldPos(const engine::Vector3& pos);
  MapGrid* GetGridByPos(const engine::Vector3& pos) const;
  MapGrid* GetGrid(int row, int col) const;
  MapGrid* GetGrid(const V2Int& site) const { return GetGrid(site.y, site.x); }
  MapGrid* GetMapGrid(int row, int col) const { return GetGrid(row, col); }
  // rows arrays of cols values: 0 for road cells, 1 elsewhere.
  Grid GetMapPaths() const;

  void SetPathsVisible(bool visible);
  void Show() { SetPathsVisible(true); }
  void Hide() { SetPathsVisible(false); }
  engine::GameObject* layerObject() const { return gridLayer_.get(); }

  // A copy of the cell template with a MapGrid (no collider, no parent); none without a template.
  MapGrid* NewMapGrid();

  std::vector<std::vector<engine::Ref<MapGrid>>> grids;
  int layer = -1;
  int layerMask = 0;
  int rows = 0, cols = 0;

 private:
  engine::Ref<engine::GameObject> gridLayer_;
  int listener_ = -1;
  std::shared_ptr<bool> alive_;
};

}  // namespace com::vorkelgame::tools
