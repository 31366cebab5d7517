/*
 * Builds the road grid, one hex cell per row and column of the loaded map, and converts between
 * cells and positions. Each scene-loaded event discards the old layer and rebuilds it from the
 * current map file, moving the shared MapOffset so that the centre cell lands on the world origin.
 * Roads are held as cell state, from which GetMapPaths derives the table again. Init has to run
 * before a scene loads, since it registers the listener and looks up the terrain layer.
 */
#include "mapeditor/scene/MapGridManager.h"

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Transform.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/scene/ResourceManager.h"

namespace com::vorkelgame::tools {
namespace {

// Nearest integer, halves to the even neighbour (the default rounding mode).
int RoundToEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// Expires the listener's token, so a late event no longer reaches this object.
MapGridManager::~MapGridManager() { alive_.reset(); }

void MapGridManager::Init() {
  layer = engine::LayerMask::NameToLayer(kTerrainLayer);
  // One bit for the layer: layer 8 gives 256. An unknown layer is negative and gives 0, since
  // shifting by it would be undefined.
  layerMask = layer >= 0 ? 1 << layer : 0;
  alive_ = std::make_shared<bool>(true);
  std::weak_ptr<bool> alive = alive_;
  listener_ = EventManager::I().AddListener(Events::EDITOR_SCENE_LOADED, [this, alive](IEvent* e) {
    if (alive.lock()) OnSceneLoaded(e);
  });
}

void MapGridManager::OnSceneLoaded(IEvent*) { InitGrids(); }

// Odd columns sit half a row gap lower in z: row 2, column 3 lies at x 3 GapX and z 1.5 GapZ.
engine::Vector3 MapGridManager::GetPosByRowCol(int row, int col) {
  return {static_cast<float>(col) * AdventureConst::GapX, 0.0f,
          static_cast<float>(row) * AdventureConst::GapZ - static_cast<float>(col % 2) * AdventureConst::GapZ * 0.5f};
}

V2Int MapGridManager::GetRowColByPos(const engine::Vector3& pos) {
  const int col = RoundToEven(pos.x / AdventureConst::GapX);
  // The column has to be known first, because its parity decides whether half a gap is added back.
  // At x 3 GapX and z 1.5 GapZ, column 3 gives 2 GapZ, so row 2.
  const int row = RoundToEven((pos.z + static_cast<float>(col % 2) * AdventureConst::GapZ * 0.5f) / AdventureConst::GapZ);
  return {col, row};
}

// Snaps to the centre of the nearest cell. Argument and result are both local to the layer, so
// callers subtract MapOffset first.
engine::Vector3 MapGridManager::GetPosByWorldPos(const engine::Vector3& pos) {
  const V2Int rc = GetRowColByPos(pos);
  return GetPosByRowCol(rc.y, rc.x);
}

MapGrid* MapGridManager::GetGridByPos(const engine::Vector3& pos) const { return GetGrid(GetRowColByPos(pos)); }

MapGrid* MapGridManager::GetGrid(int row, int col) const {
  // Rejects negatives before the casts to size_t, so results of GetRowColByPos can be passed in
  // unchecked.
  if (row < 0 || col < 0 || row >= static_cast<int>(grids.size())) return nullptr;
  const auto& r = grids[static_cast<size_t>(row)];
  if (col >= static_cast<int>(r.size())) return nullptr;
  return r[static_cast<size_t>(col)].get();
}

Grid MapGridManager::GetMapPaths() const {
  // Starts at 1 everywhere, so a slot without a live cell counts as no road.
  Grid paths(static_cast<size_t>(std::max(rows, 0)), std::vector<int>(static_cast<size_t>(std::max(cols, 0)), 1));
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      if (const MapGrid* g = GetGrid(i, j); g && g->state == MapGridState::Road) paths[static_cast<size_t>(i)][static_cast<size_t>(j)] = 0;
  return paths;
}

void MapGridManager::SetPathsVisible(bool visible) {
  if (engine::GameObject* go = gridLayer_.get()) go->SetActive(visible);
}

MapGrid* MapGridManager::NewMapGrid() {
  engine::Prefab* tpl = ResourceManager::I().pfGrid.get();
  // Without a template there is no cell, so callers test the result for null.
  if (!tpl) return nullptr;
  engine::GameObject* go = tpl->Instantiate();
  return go ? go->AddComponent<MapGrid>() : nullptr;
}

void MapGridManager::Clear() {
  grids.clear();
  if (engine::GameObject* go = gridLayer_.get()) {
    // Hides the old layer at once, whenever the destruction itself takes place.
    go->SetActive(false);
    engine::Object::Destroy(go);
  }
  gridLayer_.reset();
}

void MapGridManager::InitGrids() {
  Clear();
  engine::GameObject* layerGo = engine::GameObject::Create(kLayerName);
  gridLayer_ = engine::Ref<engine::GameObject>(layerGo);
  engine::Transform* root = layerGo->transform();
  root->set_localScale({1.0f, 1.0f, 1.0f});
  // Uses the offset of the previous map, which stays in force when no map is loaded and is
  // replaced below otherwise.
  root->set_localPosition(AdventureConst::MapOffset);

  const auto& map = DataManager::I().curSceneNodeFile();
  if (!map) {
    rows = cols = 0;
    return;
  }
  rows = AdventureConst::GridRows(map->height);
  cols = AdventureConst::GridCols(map->width);
  EditorLog::InfoFormat("scene width:{0}, height:{1}, rows:{2}, cols:{3}", map->width, map->height, rows, cols);

  // Integer halves choose the centre cell: 11 rows and 8 columns give row 5, column 4.
  const engine::Vector3 centre = GetPosByRowCol(rows / 2, cols / 2);
  // Shared with the area layer and with node movement, which turn world positions into local ones
  // through it.
  AdventureConst::MapOffset = {-centre.x, 0.0f, -centre.z};
  root->set_localPosition(AdventureConst::MapOffset);

  engine::Prefab* tpl = ResourceManager::I().LayerCellTemplate();
  if (!tpl) {
    EditorLog::Error(std::string("no grid cell template (") + ResourceManager::kGridTemplatePath + "), the grid stays empty");
    return;
  }
  if (rows <= 0 || cols <= 0) return;
  grids.assign(static_cast<size_t>(rows), std::vector<engine::Ref<MapGrid>>(static_cast<size_t>(cols)));
  const engine::Vector3 scale = AdventureConst::GridScale * AdventureConst::GridSize;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      engine::GameObject* go = tpl->Instantiate(root);
      if (!go) continue;
      if (layer >= 0) go->set_layer(layer);
      go->set_name(std::to_string(col) + "-" + std::to_string(row));
      engine::Transform* t = go->transform();
      t->set_localScale(scale);
      t->set_localPosition(GetPosByRowCol(row, col));
      // Added ahead of MapGrid, whose Awake supplies the collider's mesh.
      go->AddComponent<engine::MeshCollider>();
      MapGrid* g = go->AddComponent<MapGrid>();
      g->SetSite(row, col);
      grids[static_cast<size_t>(row)][static_cast<size_t>(col)] = engine::Ref<MapGrid>(g);
    }

  if (map->paths) {
    const Grid& paths = *map->paths;
    for (size_t i = 0; i < paths.size(); ++i)
      for (size_t j = 0; j < paths[i].size(); ++j) {
        MapGrid* g = GetGrid(static_cast<int>(i), static_cast<int>(j));
        // The stored table may be larger than the grid; its surplus entries are skipped.
        if (!g) continue;
        const int v = paths[i][j];
        g->SetValue(v);
        // Both values load as road, and GetMapPaths writes both back as 0. Other values appear on
        // the label only.
        if (v == 0 || v == -10) g->ChangeState(MapGridState::Road);
      }
  }
}

}  // namespace com::vorkelgame::tools
