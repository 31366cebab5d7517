/*
 * Keeps the areas of the loaded map and a second layer of hex cells that shows which area each
 * cell belongs to. A scene-loaded event adopts the map's area list, finds the highest id, rebuilds
 * the cells from the stored shape table and leaves the layer hidden. Creating or selecting an area
 * makes it current, and the scope methods then stamp or clear its id on single cells. Area records
 * live in the list and membership lives in the cells, so the shape and the cell queries are read
 * back from the cells.
 */
#include "mapeditor/scene/MapAreaManager.h"

#include <algorithm>

#include "engine/physics/MeshCollider.h"
#include "engine/scene/Transform.h"
#include "foundation/Logman.h"
#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/scene/MapGridManager.h"
#include "mapeditor/scene/ResourceManager.h"

namespace com::vorkelgame::tools {

// Expires the weak token held by the listener, so an event arriving after destruction does nothing
// instead of using a dead object.
MapAreaManager::~MapAreaManager() { alive_.reset(); }

void MapAreaManager::Init() {
  defaultUnlockArea = 0;
  ownList_.clear();
  colors.clear();
  alive_ = std::make_shared<bool>(true);
  std::weak_ptr<bool> alive = alive_;
  // The lambda keeps a raw this, so it tests the token first. A repeated Init replaces the token,
  // which also silences the listener registered before.
  EventManager::I().AddListener(Events::EDITOR_SCENE_LOADED, [this, alive](IEvent* e) {
    if (alive.lock()) OnSceneLoaded(e);
  });
}

std::vector<std::shared_ptr<MapAreaData>>& MapAreaManager::listArea() {
  // The reference points into the map itself, so edits reach the map data directly; ownList_
  // serves only while there is no map or no list.
  return map_ && map_->areas ? *map_->areas : ownList_;
}

void MapAreaManager::OnSceneLoaded(IEvent*) {
  map_ = DataManager::I().curSceneNodeFile();
  if (map_ && !map_->areas) map_->areas.emplace();  // this map's own, empty list
  colors.clear();
  m_curArea.reset();
  m_curAreaId = 0;
  // Counting from 0 gives the first area of an empty list id 1; with ids 2 and 5 loaded, the next
  // one created is 6.
  m_maxAreaId = 0;
  for (const auto& a : listArea())
    if (a) m_maxAreaId = std::max(m_maxAreaId, a->id);
  defaultUnlockArea = map_ ? map_->defaultUnlockArea : 0;
  InitGrids();
  Hide();
}

engine::Color32 MapAreaManager::TintOf(int id) {
  // A colour is fetched once per id and kept until colors is cleared, so the cells of one area
  // match.
  auto it = colors.find(id);
  if (it == colors.end()) it = colors.emplace(id, ::Log::GetColor32(200)).first;
  return it->second;
}

void MapAreaManager::Clear() {
  grids.clear();
  if (engine::GameObject* go = areaLayer_.get()) {
    go->SetActive(false);
    engine::Object::Destroy(go);
  }
  areaLayer_.reset();
}

void MapAreaManager::InitGrids() {
  Clear();
  engine::GameObject* layerGo = engine::GameObject::Create(kLayerName);
  areaLayer_ = engine::Ref<engine::GameObject>(layerGo);
  engine::Transform* root = layerGo->transform();
  root->set_localScale({1.0f, 1.0f, 1.0f});
  // MapGridManager::InitGrids computes this offset, so the road grid has to be rebuilt first for
  // both layers to line up on a new map.
  root->set_localPosition(AdventureConst::MapOffset);
  if (!map_) {
    rows = cols = 0;
    return;
  }
  rows = AdventureConst::GridRows(map_->height);
  cols = AdventureConst::GridCols(map_->width);
  EditorLog::InfoFormat("scene width:{0}, height:{1}, rows:{2}, cols:{3}", map_->width, map_->height, rows, cols);
  engine::Prefab* tpl = ResourceManager::I().LayerCellTemplate();
  if (!tpl || rows <= 0 || cols <= 0) return;
  grids.assign(static_cast<size_t>(rows), std::vector<engine::Ref<MapGrid>>(static_cast<size_t>(cols)));
  const engine::Vector3 scale{AdventureConst::GridSize, AdventureConst::GridSize, AdventureConst::GridSize};
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      engine::GameObject* go = tpl->Instantiate(root);
      // The slot then keeps a null handle, which is why readers test every cell they get.
      if (!go) continue;
      go->set_name(std::to_string(col) + "-" + std::to_string(row));
      go->transform()->set_localScale(scale);
      go->transform()->set_localPosition(MapGridManager::GetPosByRowCol(row, col));
      // Must come before MapGrid, whose Awake gives its mesh to a collider it finds without one.
      go->AddComponent<engine::MeshCollider>();
      MapGrid* g = go->AddComponent<MapGrid>();
      g->SetSite(row, col);
      g->SetValue(-1);
      grids[static_cast<size_t>(row)][static_cast<size_t>(col)] = engine::Ref<MapGrid>(g);
    }
  if (map_->areaShapes) {
    const Grid& shape = *map_->areaShapes;
    for (size_t i = 0; i < shape.size(); ++i)
      for (size_t j = 0; j < shape[i].size(); ++j) {
        const int id = shape[i][j];
        // The table may differ in size from the grid: entries outside find no cell and are
        // skipped.
        MapGrid* g = GetGrid(static_cast<int>(i), static_cast<int>(j));
        if (id == -1 || !g) continue;
        g->areaId = id;
        g->SetValue(id);
        g->SetColor(TintOf(id));
      }
  }
}

void MapAreaManager::CreateArea() {
  const int id = m_maxAreaId + 1;
  // Ids found only in the shape table have a tint too, so they are refused as well, before
  // anything has changed.
  if (colors.count(id)) {
    EditorLog::Error("错误, 区域id重复!!!");
    return;
  }
  m_maxAreaId = id;
  m_curAreaId = id;
  auto area = std::make_shared<MapAreaData>();
  area->id = id;
  m_curArea = area;
  // 0 means no default yet, so the next area created takes that role.
  if (defaultUnlockArea == 0) defaultUnlockArea = id;
  TintOf(id);
  listArea().push_back(area);
  // Sent last, so listeners that read the manager see the new area both current and listed.
  ObjEvent e{std::any(area)};
  EventManager::I().Dispatch(Events::SELECT_MAP_AREA, &e);
}

void MapAreaManager::RemoveArea(const std::shared_ptr<MapAreaData>& data) {
  auto& list = listArea();
  // Matches by id rather than by pointer, so an equal copy of the record works; null data ends in
  // the error below.
  auto it = data ? std::find_if(list.begin(), list.end(), [&](const auto& a) { return a && a->id == data->id; }) : list.end();
  if (it == list.end()) {
    EditorLog::Error("错误, 找不到要删除的区域!!!");
    return;
  }
  // Copied now because the erase invalidates the iterator and may free the record.
  const int id = (*it)->id;
  for (auto& row : grids)
    for (auto& ref : row)
      if (MapGrid* g = ref.get(); g && g->areaId == id) {
        g->areaId = -1;
        g->SetColor(defaultColor);
      }
  const bool current = m_curArea && m_curArea->id == id;
  list.erase(it);
  if (current) {
    m_curArea.reset();
    m_curAreaId = 0;
    EventManager::I().Dispatch(Events::REMOVE_MAP_AREA);
  }
}

// Null clears the selection, after which AddAreaScope and DelAreaScope do nothing.
void MapAreaManager::OnSelecArea(const std::shared_ptr<MapAreaData>& data) {
  m_curArea = data;
  m_curAreaId = data ? data->id : 0;
}

void MapAreaManager::OnSetDefaultUnlockArea(const std::shared_ptr<MapAreaData>& data, bool isSelect) {
  if (!data) return;
  // Deselecting counts only for the present default: with default 3, deselecting 5 changes
  // nothing.
  if (isSelect) defaultUnlockArea = data->id;
  else if (defaultUnlockArea == data->id) defaultUnlockArea = 0;
}

// Takes the cell over even when it already belongs to another area.
void MapAreaManager::AddAreaScope(MapGrid* grid) {
  if (!m_curArea || !grid) return;
  grid->areaId = m_curArea->id;
  grid->SetValue(m_curArea->id);
  grid->SetColor(TintOf(m_curArea->id));
  ObjEvent e{std::any(grid)};
  EventManager::I().Dispatch(Events::ADD_MAP_AREA_SCOPE, &e);
}

void MapAreaManager::DelAreaScope(MapGrid* grid) {
  // Cells of other areas are left alone, so erasing across a border cannot damage a neighbour.
  if (!m_curArea || !grid || grid->areaId != m_curArea->id) return;
  grid->areaId = -1;
  grid->SetValue(-1);
  grid->SetColor(defaultColor);
}

MapGrid* MapAreaManager::GetGrid(int row, int col) const {
  if (row < 0 || col < 0 || row >= static_cast<int>(grids.size())) return nullptr;
  const auto& r = grids[static_cast<size_t>(row)];
  return col < static_cast<int>(r.size()) ? r[static_cast<size_t>(col)].get() : nullptr;
}

MapGrid* MapAreaManager::GetGridByPos(const engine::Vector3& pos) const {
  const V2Int rc = MapGridManager::GetRowColByPos(pos);
  // V2Int holds the column in x and the row in y, hence the swapped arguments.
  return GetGrid(rc.y, rc.x);
}

Grid MapAreaManager::GetAreaShape() const {
  // Clamped at 0 because a negative count would become a huge size_t. Slots without a live cell
  // keep -1.
  Grid shape(static_cast<size_t>(std::max(rows, 0)), std::vector<int>(static_cast<size_t>(std::max(cols, 0)), -1));
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      if (const MapGrid* g = GetGrid(i, j)) shape[static_cast<size_t>(i)][static_cast<size_t>(j)] = g->areaId;
  return shape;
}

std::vector<std::pair<int, std::shared_ptr<MapAreaData>>> MapAreaManager::GetAreas() const {
  std::vector<std::pair<int, std::shared_ptr<MapAreaData>>> out;
  const auto& list = const_cast<MapAreaManager*>(this)->listArea();
  // On duplicate ids the first record wins: ids 1, 2, 1 give two entries.
  for (const auto& a : list)
    if (a && std::none_of(out.begin(), out.end(), [&](const auto& p) { return p.first == a->id; })) out.emplace_back(a->id, a);
  return out;
}

int MapAreaManager::GetAreaByPos(int row, int col) const {
  const MapGrid* g = GetGrid(row, col);
  return g ? g->areaId : -1;
}

std::vector<MapGrid*> MapAreaManager::GetMapArea(int area) const {
  std::vector<MapGrid*> out;
  for (const auto& row : grids)
    for (const auto& ref : row)
      if (MapGrid* g = ref.get(); g && g->areaId == area) out.push_back(g);
  return out;
}

void MapAreaManager::Show() {
  if (engine::GameObject* go = areaLayer_.get()) go->SetActive(true);
}
void MapAreaManager::Hide() {
  if (engine::GameObject* go = areaLayer_.get()) go->SetActive(false);
}

}  // namespace com::vorkelgame::tools
