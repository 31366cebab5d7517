/*
 * Builds and removes the scene objects that a node carries. BaseGameObject wraps one scene object
 * and answers with defaults once that object is gone. MapTrigger keeps clones of grid cells under
 * its object, keyed by their offset from the base cell, so the base must be set before cells are
 * added. MapObject works out the ring of cells around a shape, creates those cells and loads the
 * model. Cleanup happens in Dispose, not in the destructors, so an owner has to call it before
 * letting go.
 */
#include "mapeditor/scene/MapObjects.h"

#include <cstdlib>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/JsonUtils.h"
#include "mapeditor/scene/MapGridManager.h"

namespace com::vorkelgame::tools {
namespace {

void DestroyCell(const engine::Ref<MapGrid>& ref) {
  if (MapGrid* g = ref.get()) {
    g->gameObject()->SetActive(false);
    engine::Object::Destroy(g->gameObject());
  }
}

// Steps are {column, row} on a hexagonal layout where odd columns lie half a row lower than even
// ones. The side neighbours of column 3, row 5 are therefore in rows 5 and 4, those of column 4,
// row 5 in rows 5 and 6.
constexpr int kOddNeighbours[6][2] = {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};
constexpr int kEvenNeighbours[6][2] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}};

}  // namespace

engine::GameObject* CreateCube(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Cube));
  go->AddComponent<engine::MeshRenderer>();
  return go;
}

// ---- BaseGameObject ---------------------------------------------------------------------------

void BaseGameObject::Init(const std::string& name) { gameObject_ = engine::Ref<engine::GameObject>(engine::GameObject::Create(name)); }

engine::Transform* BaseGameObject::transform() const {
  engine::GameObject* go = gameObject_.get();
  return go ? go->transform() : nullptr;
}

void BaseGameObject::SetParent(engine::Transform* t) {
  mParent = t;
  engine::Transform* self = transform();
  if (!self) return;
  self->SetParent(t, false);
  self->set_localScale({1, 1, 1});
  self->set_localRotation(engine::Quaternion::identity());
  self->set_localPosition({0, 0, 0});
}

engine::Vector3 BaseGameObject::localPosition() const { return transform() ? transform()->localPosition() : engine::Vector3(); }
void BaseGameObject::set_localPosition(const engine::Vector3& v) {
  if (transform()) transform()->set_localPosition(v);
}
engine::Vector3 BaseGameObject::position() const { return transform() ? transform()->position() : engine::Vector3(); }
void BaseGameObject::set_position(const engine::Vector3& v) {
  if (transform()) transform()->set_position(v);
}
void BaseGameObject::set_localScale(const engine::Vector3& v) {
  if (transform()) transform()->set_localScale(v);
}
void BaseGameObject::set_localEulerAngles(const engine::Vector3& v) {
  if (transform()) transform()->set_localEulerAngles(v);
}
bool BaseGameObject::visible() const { return gameObject_ && gameObject_->activeSelf(); }
void BaseGameObject::set_visible(bool v) {
  if (gameObject_) gameObject_->SetActive(v);
}

void BaseGameObject::Dispose() {
  if (engine::GameObject* go = gameObject_.get()) engine::Object::Destroy(go);
  gameObject_.reset();
}

// ---- MapTrigger -------------------------------------------------------------------------------

MapTrigger::MapTrigger(int id) {
  Init(std::to_string(id));
  SetTriggerId(id);
}

// Swaps the id and its table row only; the scene object keeps the name it got from the first id.
void MapTrigger::SetTriggerId(int id) {
  triggerId = id;
  tmpl = DataManager::I().triggers.GetByTmplId(id);
}

void MapTrigger::OnInit(MapGrid* base, const std::vector<V2Int>* triggerArea) {
  SetBaseGrid(base);
  // An empty list counts as no area, so the trigger starts on its base cell.
  if (triggerArea && !triggerArea->empty()) SetTriggerArea(*triggerArea);
  else AddArea(base);
}

// Pairs are x = column, y = row. Each one goes through the toggle, so a pair listed twice cancels
// itself.
void MapTrigger::SetTriggerArea(const std::vector<V2Int>& area) {
  for (const V2Int& p : area) AddTriggerArea(p.x, p.y);
}

void MapTrigger::AddTriggerArea(int col, int row) {
  const MapGrid* base = baseGrid.get();
  // With the base at row 4, column 7, the cell at column 5, row 6 has offsets 2 and -2 and so the
  // key 2 * 10000 - 2 = 19998.
  const int key = base ? GetKey(row - base->row, col - base->col) : GetKey(row, col);
  if (grids.count(key)) {
    RemoveArea(key);
    return;
  }
  AddArea(MapGridManager::I().GetGrid(row, col));
}

void MapTrigger::AddTriggerArea(MapGrid* cell) {
  if (cell) AddTriggerArea(cell->col, cell->row);
}

void MapTrigger::AddArea(MapGrid* cell) {
  const MapGrid* base = baseGrid.get();
  if (!cell || !base || !transform()) return;
  // The trigger works on a clone, so the grid layer's own cell keeps its parent, site and state.
  MapGrid* c = cell->Clone();
  if (!c) return;
  c->QuietLabels();
  c->SetSite(cell->row - base->row, cell->col - base->col);
  // Keeps the world position while reparenting, so the clone stays over its place on the map; only
  // its local height is replaced below.
  c->transform()->SetParent(transform(), true);
  engine::Vector3 p = c->transform()->localPosition();
  p.y = offsetY;
  c->transform()->set_localPosition(p);
  c->ChangeState(MapGridState::Trigger);
  // The key is read after SetSite and has to equal GetKey for the same offset, or the next toggle
  // would not find this cell.
  grids[c->key] = engine::Ref<MapGrid>(c);
  EventManager::I().Dispatch(Events::Map_Trigger_Update);
}

void MapTrigger::RemoveArea(int key) {
  auto it = grids.find(key);
  if (it == grids.end()) return;
  // The reference is copied because erasing ends the entry's life. Listeners then see the reduced
  // area with the cell already hidden, and the cell is destroyed only after they have run.
  engine::Ref<MapGrid> cell = it->second;
  grids.erase(it);
  if (MapGrid* g = cell.get()) g->gameObject()->SetActive(false);
  EventManager::I().Dispatch(Events::Map_Trigger_Update);
  DestroyCell(cell);
}

std::vector<MapGrid*> MapTrigger::GetTriggerGrids() const {
  std::vector<MapGrid*> out;
  for (const auto& [key, ref] : grids)
    if (MapGrid* g = ref.get()) out.push_back(g);
  return out;
}

std::vector<V2Int> MapTrigger::GetTriggerArea() const {
  std::vector<V2Int> out;
  // Derived from world positions, not from the stored offsets, so the result follows the trigger
  // when its node moves. The pairs come in key order.
  for (MapGrid* g : GetTriggerGrids()) out.push_back(MapGridManager::GetRowColByPos(g->transform()->position() - AdventureConst::MapOffset));
  return out;
}

void MapTrigger::Dispose() {
  for (auto& [key, ref] : grids) DestroyCell(ref);
  grids.clear();
  BaseGameObject::Dispose();
}

// ---- MapObject --------------------------------------------------------------------------------

MapObject::MapObject(int objType_, int objId_) : objType(objType_), objId(objId_) {
  Init(std::to_string(objType) + "-" + std::to_string(objId));
}

// Each shape offset is made absolute and its six neighbours are collected without repeats. For a
// base at column 7, row 4 and a second cell at column 8, row 3, that gives ten cells, and dropping
// the two shape cells leaves a border of eight.
std::vector<std::pair<std::string, V2Int>> MapObject::CalcCloseGrids(const MapGrid* base, const std::vector<MapGrid*>& shape,
                                                                     int offsetZ) const {
  std::vector<std::pair<std::string, V2Int>> out;
  if (!base) return out;
  auto keyOf = [](int col, int row) { return std::to_string(col) + "-" + std::to_string(row); };
  auto has = [&](const std::string& k) {
    for (const auto& p : out)
      if (p.first == k) return true;
    return false;
  };
  std::vector<std::string> own;
  for (const MapGrid* s : shape) {
    if (!s) continue;
    // Odd column offsets are lowered by offsetZ: from base row 4 with offsetZ 1, the offset row 0,
    // column 1 lands in row 3.
    const int row = base->row + s->row - offsetZ * (std::abs(s->col) % 2);
    const int col = base->col + s->col;
    own.push_back(keyOf(col, row));
    // A cell outside the grid adds no neighbours, but it is already in own and so still cannot
    // become a border cell.
    if (!MapGridManager::I().GetGrid(row, col)) continue;
    const auto& table = std::abs(col) % 2 == 1 ? kOddNeighbours : kEvenNeighbours;
    for (const auto& d : table) {
      const std::string k = keyOf(col + d[0], row + d[1]);
      if (!has(k)) out.emplace_back(k, V2Int(col + d[0], row + d[1]));
    }
  }
  // Done after the loop because a shape cell may have been collected as a neighbour before its own
  // turn came.
  std::erase_if(out, [&](const auto& p) { return std::find(own.begin(), own.end(), p.first) != own.end(); });
  return out;
}

void MapObject::ClearCloseGrids() {
  for (auto& ref : closeGrids) DestroyCell(ref);
  closeGrids.clear();
}

void MapObject::SetCloseGrid(engine::Transform* parent, const MapGrid* base, const std::vector<MapGrid*>& shape, int offsetZ) {
  // The old ring goes first, so a missing base or a type of 0 or less leaves the object without
  // one.
  ClearCloseGrids();
  if (!base || objType <= 0) return;
  const float sign = std::abs(base->col) % 2 == 1 ? 1.0f : -1.0f;
  for (const auto& [key, site] : CalcCloseGrids(base, shape, offsetZ)) {
    MapGrid* g = MapGridManager::I().NewMapGrid();
    if (!g) break;
    g->transform()->SetParent(parent, false);
    g->set_cellName(key);
    // These sites are absolute, unlike the trigger's relative ones, and GetObjArea returns them
    // unchanged.
    g->SetSite(site.y, site.x);
    g->QuietLabels();
    g->transform()->set_localScale({AdventureConst::GridSize, AdventureConst::GridSize, AdventureConst::GridSize});
    const int dc = site.x - base->col, dr = site.y - base->row;
    // Positions are offsets from the base, so the parent has to stand there. Neighbouring columns
    // shift by half a gap, up from an odd base and down from an even one: from column 7, row 4,
    // the cell at column 8, row 3 gets z = -GapZ + HalfGapZ.
    g->transform()->set_localPosition({static_cast<float>(dc) * AdventureConst::GapX, 0.0f,
                                       static_cast<float>(dr) * AdventureConst::GapZ +
                                           static_cast<float>(std::abs(dc % 2)) * sign * AdventureConst::HalfGapZ});
    g->ChangeState(MapGridState::Edge);
    closeGrids.emplace_back(g);
  }
}

// Sounds get a half-size cube; other types load the prefab found by type and id. On failure res
// stays as it was.
void MapObject::Render() {
  engine::Transform* self = transform();
  if (!self) return;
  engine::GameObject* model = nullptr;
  if (objType == kSoundType) {
    model = CreateCube("3DSound_" + std::to_string(objId));
    model->transform()->SetParent(self, false);
    model->transform()->set_localScale({0.5f, 0.5f, 0.5f});
  } else {
    resPath = DataManager::I().GetResourcePath(objType, objId);
    engine::Prefab* tpl = resPath.empty() ? nullptr : LoaderManager::Load<engine::Prefab>("Assets/" + resPath);
    if (!tpl) {
      EditorLog::Error("无法加载资源, 交互物类型:" + std::to_string(objType) + ", 交互物id:" + std::to_string(objId) +
                       ", path = " + resPath);
      return;
    }
    model = tpl->Instantiate(self);
    if (!model) return;
    model->transform()->set_localScale({1, 1, 1});
  }
  // Clears the placement stored in the prefab's root, so the model follows the wrapper's position
  // and rotation alone.
  model->transform()->set_localRotation(engine::Quaternion::identity());
  model->transform()->set_localPosition({0, 0, 0});
  res = engine::Ref<engine::GameObject>(model);
}

std::vector<V2Int> MapObject::GetObjArea() const {
  std::vector<V2Int> out;
  for (const auto& ref : closeGrids)
    if (const MapGrid* g = ref.get()) out.emplace_back(g->col, g->row);
  return out;
}

void MapObject::Dispose() {
  // The ring hangs under the parent given to SetCloseGrid, so it must be destroyed cell by cell.
  // The model is a child of this object and goes with it, so dropping the reference is enough.
  ClearCloseGrids();
  res.reset();
  BaseGameObject::Dispose();
}

}  // namespace com::vorkelgame::tools
