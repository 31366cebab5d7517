/*
 * Places a map node in the scene: the base cell it stands on, a shape made of hex cells, and an
 * optional object and trigger. Init carries the data into the view, from base cell and height
 * through the shape to the object, direction and trigger. Later edits use the same setters,
 * several of which also write to data, and ToData gathers what only the view knows. Awake must
 * have collected the child transforms before any of this, and Dispose takes the node apart.
 */
#include "mapeditor/scene/MapNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Layers.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/scene/MapAreaManager.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/MapGridManager.h"

namespace com::vorkelgame::tools {
namespace {

// Accepts null, so optional children such as the flag need no test at the call.
void SetActive(engine::Transform* t, bool v) {
  if (t) t->gameObject()->SetActive(v);
}

}  // namespace

// The camera manager's height probe (it finds the walk plane once per map scene).
bool GetTerrainOffsetY(const engine::Vector3& pos, float& hitY) {
  const CameraManager* m = CameraManager::Current();
  // False also when there is no camera manager; hitY is then not to be used.
  return m && m->GetTerrainOffsetY(pos, hitY);
}

MapNode::~MapNode() = default;

// Returns the first direct child of that name. A missing one is added at the local origin if
// create is set, so null is possible only without it.
engine::Transform* MapNode::Child(const char* name, bool create) {
  engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (t->GetChild(i)->gameObject()->name() == name) return t->GetChild(i);
  if (!create) return nullptr;
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(t, false);
  go->transform()->set_localPosition({0, 0, 0});
  return go->transform();
}

void MapNode::Awake() {
  // Arrow and Flag may be absent and stay null. The three below serve as parents for cells and
  // objects, so they are created when missing.
  arrow_ = engine::Ref<engine::Transform>(Child("Arrow", false));
  flag_ = engine::Ref<engine::Transform>(Child("Flag", false));
  shape_ = engine::Ref<engine::Transform>(Child("Shape", true));
  closed_ = engine::Ref<engine::Transform>(Child("Closed", true));
  object_ = engine::Ref<engine::Transform>(Child("Object", true));
}

void MapNode::Init(std::shared_ptr<MapNodeData> d) {
  data = std::move(d);
  if (!data) return;
  MapGridManager& gm = MapGridManager::I();
  MapGrid* base = gm.GetGrid(data->y, data->x);
  // A base outside the grid is clamped to the nearest edge: x 12 on a grid of 10 columns becomes
  // column 9. SetBaseGrid then writes the clamped cell into data, so the warning is built before
  // that.
  if (!base && gm.rows > 0 && gm.cols > 0) {
    const int col = std::clamp(data->x, 0, gm.cols - 1), row = std::clamp(data->y, 0, gm.rows - 1);
    base = gm.GetGrid(row, col);
    if (base)
      EditorLog::Warning("node " + std::to_string(data->tmplId) + " (" + data->name + "): base cell x:" + std::to_string(data->x) +
                         ", y:" + std::to_string(data->y) + " lies outside the grid, it stands on x:" + std::to_string(col) +
                         ", y:" + std::to_string(row));
  }
  SetBaseGrid(base);
  transform()->set_localScale({1, 1, 1});
  const engine::Vector3 p = base ? base->transform()->position() : engine::Vector3();
  // 0 stands for no stored height: the ground under the base cell is probed and the result kept in
  // data.
  if (data->offsetY != 0) {
    set_offsetY(data->offsetY);
  } else {
    SetOffsetY({p.x, 0.01f, p.z});
    data->offsetY = offsetY_;
  }
  // The root stays at a fixed height; the node's offset is applied to its flag, arrow and object
  // children instead.
  transform()->set_position({p.x, 0.01f, p.z});
  // The cells must exist before SetObject, which hands them to the object.
  ResetGrids();
  Refresh();
  SetObject(data->objectType, data->objectId);
  SetDir(data->forward);
  SetTrigger(data->triggerId, data->triggerArea ? &*data->triggerArea : nullptr);
  if (data->name.empty()) data->name = "Node-" + std::to_string(data->tmplId);
  gameObject()->set_name(data->name);
  RefreshScale();
}

void MapNode::SetBaseGrid(MapGrid* grid) {
  MapGrid* old = baseGrid.get();
  // Equal compares row and column, so moving within one cell ends here.
  if (grid && old && grid->Equal(old)) return;
  // Another node may have claimed the cell since, and its link must survive.
  if (old && old->node == this) old->SetMapNode(nullptr);
  baseGrid = engine::Ref<MapGrid>(grid);
  if (grid) {
    // 1 in odd columns and 0 in even ones, the same parity that shifts a column by half a gap.
    offsetZ = std::abs(grid->col) % 2;
    grid->SetMapNode(this);
    if (data) {
      data->x = grid->col;
      data->y = grid->row;
    }
  }
  if (mTrigger) mTrigger->SetBaseGrid(grid);
}

void MapNode::OnMove(const engine::Vector3& wPos) {
  // Grid functions work in layer coordinates, so the offset comes off first.
  const engine::Vector3 v = wPos - AdventureConst::MapOffset;
  transform()->set_localPosition(MapGridManager::GetPosByWorldPos(v));
  // Probes at the snapped position, not at wPos, so the height fits the cell the node ends on.
  SetOffsetY(transform()->position());
  // Off the grid this passes null: the old cell is released, while data keeps its last x and y.
  SetBaseGrid(MapGridManager::I().GetGridByPos(v));
}

void MapNode::set_offsetY(float v) {
  // Rounds to two decimals, so 1.2345 becomes 1.23.
  offsetY_ = static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0);
  for (engine::Transform* t : {flag(), arrow(), object()})
    if (t) t->set_localPosition({0, offsetY_, 0});
}

void MapNode::SetOffsetY(const engine::Vector3& pos) {
  float y = 0;
  // When the probe misses, the present height stays.
  if (GetTerrainOffsetY(pos, y)) set_offsetY(y);
}

void MapNode::RefreshOffsetY() {
  if (data) set_offsetY(data->offsetY);
}

void MapNode::RefreshScale() {
  if (object() && data) object()->set_localScale({data->scale, data->scale, data->scale});
}

void MapNode::ClearShape() {
  for (auto& ref : grids)
    if (MapGrid* g = ref.get()) {
      g->gameObject()->SetActive(false);
      engine::Object::Destroy(g->gameObject());
    }
  grids.clear();
}

void MapNode::ResetGrids() {
  ClearShape();
  const int buildLayer = engine::LayerMask::NameToLayer("build");
  auto make = [&](const std::string& name, int row, int col, const engine::Vector3& pos) {
    MapGrid* g = MapGridManager::I().NewMapGrid();
    if (!g) return;
    g->transform()->SetParent(shape(), false);
    g->transform()->set_localScale({AdventureConst::GridSize, AdventureConst::GridSize, AdventureConst::GridSize});
    g->transform()->set_localPosition(pos);
    if (buildLayer >= 0) g->gameObject()->set_layer(buildLayer);
    g->set_cellName(name);
    // Shape cells store offsets from the base cell, not map coordinates; GetOccupyArea adds the
    // base.
    g->SetSite(row, col);
    g->QuietLabels();
    grids.emplace_back(g);
  };
  // The node's own cell is made even when data has no shape.
  make("0-0:0", 0, 0, {0, 0, 0});
  // In a shape part, offsetZ is the row and offsetX the column.
  if (data && data->cell)
    for (const auto& part : data->cell->offsetList) make(part.name, part.offsetZ, part.offsetX, CalcPos(part.offsetZ, part.offsetX));
}

void MapNode::Refresh() {
  const MapGridState s = mObject ? MapGridState::Object : MapGridState::Node;
  for (auto& ref : grids)
    if (MapGrid* g = ref.get()) g->ChangeState(s);
}

void MapNode::SetObject(int objType, int objId) {
  // The previous object goes first, so a node holds one at most; type 0 leaves it with none.
  if (mObject) {
    mObject->Dispose();
    mObject.reset();
  }
  if (data) data->SetObject(objType, objId);
  if (objType != 0) {
    mObject = std::make_unique<MapObject>(objType, objId);
    SetActive(flag(), false);
    mObject->SetParent(object());
    std::vector<MapGrid*> shapeCells;
    for (auto& ref : grids) shapeCells.push_back(ref.get());
    mObject->SetCloseGrid(closed(), baseGrid.get(), shapeCells, offsetZ);
    mObject->Render();
  } else {
    SetActive(flag(), true);
  }
  // The tint depends on whether mObject exists, so this comes after the change.
  Refresh();
}

void MapNode::SetTrigger(int triggerId, const std::vector<V2Int>* triggerArea) {
  if (data) data->SetTrigger(triggerId);
  if (triggerId > 0) {
    // An existing trigger only gets the new id; triggerArea is used when one is created. Ids of 0
    // or less remove the trigger.
    if (mTrigger) {
      mTrigger->SetTriggerId(triggerId);
      return;
    }
    mTrigger = std::make_unique<MapTrigger>(triggerId);
    mTrigger->SetParent(transform());
    mTrigger->OnInit(baseGrid.get(), triggerArea);
  } else if (mTrigger) {
    mTrigger->Dispose();
    mTrigger.reset();
  }
}

void MapNode::AddTriggerArea(MapGrid* cell) {
  if (mTrigger) mTrigger->AddTriggerArea(cell);
}

// Turns the arrow and the object; the shape cells keep their orientation.
void MapNode::SetDir(int dir) {
  if (data) data->forward = dir;
  for (engine::Transform* t : {arrow(), object()})
    if (t) t->set_localEulerAngles({0, static_cast<float>(dir), 0});
}

// The modulo keeps the angle below 360: if the gap were 60, 300 would go on to 0.
void MapNode::Rotate() { SetDir(((data ? data->forward : 0) + AdventureConst::NodeRotateGap) % 360); }

void MapNode::SetObjectVisible(bool v) {
  SetActive(object(), v);
  SetActive(closed(), v);
  SetActive(flag(), !v);
}

void MapNode::SetTriggerVisible(bool v) {
  if (mTrigger) mTrigger->set_visible(v);
}

// Copies the trigger area, object area, height and map area into data. Parts that do not exist
// leave their fields as they were.
const std::shared_ptr<MapNodeData>& MapNode::ToData() {
  if (!data) return data;
  if (mTrigger) data->triggerArea = mTrigger->GetTriggerArea();
  if (mObject) data->objArea = mObject->GetObjArea();
  data->offsetY = offsetY_;
  // Looked up by row and column because the base cell belongs to the road grid, while area ids are
  // painted on the area layer's cells.
  if (const MapGrid* b = baseGrid.get()) data->area = MapAreaManager::I().GetAreaByPos(b->row, b->col);
  return data;
}

std::vector<V2Int> MapNode::GetOccupyArea() const {
  std::vector<V2Int> out;
  const MapGrid* b = baseGrid.get();
  if (!b) return out;
  // With the base at column 4, row 7, a shape cell at column 1, row -1 occupies (5, 6).
  for (const auto& ref : grids)
    if (const MapGrid* g = ref.get()) out.emplace_back(b->col + g->col, b->row + g->row);
  return out;
}

std::vector<V2Int> MapNode::GetWarnningArea() const { return mObject ? mObject->GetObjArea() : std::vector<V2Int>{}; }

// Offsets can be negative, and -1 % 2 is -1 in C++; the abs shifts odd columns on both sides the
// same way. Row 0, column -1 lies at x -GapX, z -HalfGapZ.
engine::Vector3 MapNode::CalcPos(int row, int col) {
  return {static_cast<float>(col) * AdventureConst::GapX, 0.0f,
          static_cast<float>(row) * AdventureConst::GapZ - static_cast<float>(std::abs(col % 2)) * AdventureConst::HalfGapZ};
}

V2Int MapNode::CalcRowCol(float x, float z) {
  const int col = static_cast<int>(std::nearbyint(x / AdventureConst::GapX));
  // Undoes CalcPos: for column -1 and z -HalfGapZ the half gap cancels out, giving row 0.
  const int row = static_cast<int>(
      std::nearbyint((static_cast<float>(std::abs(col % 2)) * AdventureConst::HalfGapZ + z) / AdventureConst::GapZ));
  return {col, row};
}

void MapNode::Dispose() {
  // Gives the cell up only if it still points here, so a node placed there later keeps its link.
  if (MapGrid* b = baseGrid.get(); b && b->node == this) b->SetMapNode(nullptr);
  baseGrid.reset();
  if (mTrigger) {
    mTrigger->Dispose();
    mTrigger.reset();
  }
  if (mObject) {
    mObject->Dispose();
    mObject.reset();
  }
  ClearShape();
  // The trigger, object and cells hang below this game object, so they are released before it is
  // destroyed.
  gameObject()->SetActive(false);
  engine::Object::Destroy(gameObject());
}

}  // namespace com::vorkelgame::tools
