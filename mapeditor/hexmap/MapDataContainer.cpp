/*
 * Keeps a map's nodes as scene objects under one named transform and makes them findable by id, by
 * cell and by list index. Two tables, nodeIDDict_ and nodePosDict_, hold the registered nodes;
 * nodeList_ and selections_ are derived from the id table by ReFreshSclections, which has to run
 * after a registration change before indices are used again. A node is created in steps: cell
 * test, scene object, data, parent, model, then registration through Add. Indices follow id order,
 * so they can shift when a node is added, removed or given another id, while ids stay put.
 */
#include "mapeditor/hexmap/MapDataContainer.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/GameObjectUtil.h"

namespace HexMapEditor {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::Vector3Int;

// Touches no scene object; trans() finds or makes the container when it is first needed.
a_MapDataContainer::a_MapDataContainer(const a_Layout& layout, Transform* parent, std::string transName, bool showModel)
    : ShowModel(showModel), parent_(parent), layout_(layout), transName_(std::move(transName)) {}

// Resolved again once the cached object is gone. An existing child of the right name is adopted
// before a new one is made, which is how nodes already in the scene stay under their container;
// the first match wins.
Transform* a_MapDataContainer::trans() {
  if (Transform* t = currentTrans_.get()) return t;
  Transform* found = nullptr;
  if (Transform* p = parent_.get())
    for (Transform* child : p->children())
      if (child->gameObject()->name() == transName_) {
        found = child;
        break;
      }
  if (!found) {
    GameObject* go = GameObject::Create(transName_);
    found = go->transform();
    if (Transform* p = parent_.get()) {
      found->SetParent(p, false);
      found->set_localPosition(Vector3::zero());
    }
  }
  currentTrans_ = found;
  return found;
}

const a_Layout& a_MapDataContainer::Layout() {
  if (!layout_) layout_.emplace(a_MapSizeSet::OddqDefualt());
  return *layout_;
}

std::vector<MapNode*> a_MapDataContainer::GetAllNode() const {
  std::vector<MapNode*> out;
  out.reserve(nodeList_.size());
  for (const auto& n : nodeList_)
    if (MapNode* m = n.get()) out.push_back(m);
  return out;
}

// Null means either an unknown id or an entry whose object has been destroyed.
MapNode* a_MapDataContainer::GetNodeByID(int id) const {
  auto it = nodeIDDict_.find(id);
  return it == nodeIDDict_.end() ? nullptr : it->second.get();
}

MapNode* a_MapDataContainer::GetNodeByPos(Vector3Int pos) const {
  auto it = nodePosDict_.find(pos);
  return it == nodePosDict_.end() ? nullptr : it->second.get();
}

MapNode* a_MapDataContainer::GetNodeByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(nodeList_.size())) return nullptr;
  return nodeList_[static_cast<size_t>(index)].get();
}

int a_MapDataContainer::GetNodeID(int index) const { return GetNodeID(GetNodeByIndex(index)); }
Vector3Int a_MapDataContainer::GetNodePos(int index) const { return GetNodePos(GetNodeByIndex(index)); }

int a_MapDataContainer::GetNodeIndex(const MapNode* node) const { return node ? GetNodeIndex(node->data.id) : EmptyIndex; }

int a_MapDataContainer::GetNodeIndex(int id) const {
  for (size_t i = 0; i < nodeList_.size(); ++i)
    if (const MapNode* n = nodeList_[i].get(); n && n->data.id == id) return static_cast<int>(i);
  return EmptyIndex;
}

std::string a_MapDataContainer::GetNameByPos(engine::Vector2Int oddqPos) {
  return std::to_string(oddqPos.x) + "_" + std::to_string(oddqPos.y);
}

// True means the cell may be used: it is inside the map and empty, or held by the node at
// ignroIndex. Only the node's own cell is looked at, not its areas.
bool a_MapDataContainer::CheckConflict(const a_MapNode& data, int ignroIndex) {
  if (!Layout().IsHexInMap(data.pos)) return false;
  MapNode* onCell = GetNodeByPos(data.pos);
  return !onCell || onCell == GetNodeByIndex(ignroIndex);
}

// Makes a bare node resting on the terrain, with the cell, offset and height filled in. It has no
// parent and is in no table yet; callers see to that.
MapNode* a_MapDataContainer::InstantiateNodeAt(Vector3Int pos) {
  const engine::Vector2Int oddq = Layout().CubeToOddq(pos);
  GameObject* go = GameObject::Create(GetNameByPos(oddq));
  const Vector3 ground = a_Util::GetMapCollidPos(Layout().CubeToCenter(pos), 0.0f);
  go->transform()->set_position(ground);
  MapNode* node = go->AddComponent<MapNode>();
  node->data.pos = pos;
  node->data.oddqPos = oddq;
  node->data.height = ground.y;
  return node;
}

MapNode* a_MapDataContainer::Instantiate(const a_MapNode& data, bool newNode) {
  if (!CheckConflict(data, EmptyIndex)) return nullptr;
  MapNode* node = InstantiateNodeAt(data.pos);
  GameObject* tmpl = data.go.get();
  CopyDataToNode(node, data, newNode);
  // A new node takes the smallest free id from MinID up; stored data keeps its id, whose
  // uniqueness the caller has to check.
  node->data.id = newNode ? Core::GetVacantIndex(nodeIDDict_, MinID) : data.id;
  node->transform()->SetParent(trans(), true);
  // Runs after parenting, because rotation and scale are set relative to the container.
  OnNodeTransformChange(node);
  AddModel(node, tmpl);
  node->data.go = node->gameObject();
  return node;
}

// Takes the data by value so it can be adjusted freely. A new node keeps the cell and ground
// height InstantiateNodeAt found; a stored one takes over the saved values, height included.
void a_MapDataContainer::CopyDataToNode(MapNode* node, a_MapNode data, bool newNode) {
  if (!node) return;
  if (newNode) {
    data.pos = node->data.pos;
    data.oddqPos = node->data.oddqPos;
    data.height = node->data.height;
  }
  node->data = std::move(data);
}

// Accepts null, so a failed Instantiate can be passed straight in. A taken cell is refused
// silently and a used id with a warning; the list is left for the caller to refresh.
void a_MapDataContainer::Add(MapNode* node) {
  if (!node || !CheckConflict(node->data, EmptyIndex)) return;
  if (MapNode* other = GetNodeByID(node->data.id); other && other != node) {
    engine::Debug::LogWarning("Map node id " + std::to_string(node->data.id) + " of " + transName_ +
                              " is registered already; the node at " + GetNameByPos(node->data.oddqPos) +
                              " is left out");
    return;
  }
  nodeIDDict_[node->data.id] = node;
  nodePosDict_[node->data.pos] = node;
}

void a_MapDataContainer::Add(const a_MapNode& data) {
  // Tested before Instantiate so that refused data leaves no stray object in the scene.
  if (GetNodeByID(data.id)) {
    // A stored node with a used id would break the one-id-one-node rule: refuse it.
    engine::Debug::LogWarning("Map node id " + std::to_string(data.id) + " of " + transName_ +
                              " is registered already; the stored node is left out");
    return;
  }
  Add(Instantiate(data, false));
  ReFreshSclections();
}

int a_MapDataContainer::Creat(const a_MapNode& data) {
  MapNode* node = Instantiate(data, true);
  if (!node) return EmptyIndex;
  Add(node);
  ReFreshSclections();
  // The index is looked up after the refresh because the new node need not be last: with MinID 5
  // and ids 5, 6 and 8 in use it gets id 7 and index 2.
  return GetNodeIndex(node);
}

// The copy carries the source's data, id included, but is neither registered nor placed under the
// container, so lookups and Clear do not reach it. Only the source's first child is duplicated as
// its model.
MapNode* a_MapDataContainer::CreatTempNodeData(int index) {
  MapNode* source = GetNodeByIndex(index);
  if (!source) return nullptr;
  MapNode* copy = InstantiateNodeAt(source->data.pos);
  const auto& children = source->transform()->children();
  if (!children.empty()) {
    Transform* model = children.front();
    GameObject* dup = GameObject::Instantiate(model->gameObject());
    dup->transform()->set_position(model->position());
    dup->transform()->SetParent(copy->transform(), true);
  }
  copy->data = source->data;
  OnNodeTransformChange(copy);
  SetRenderEnable(copy, ShowModel);
  return copy;
}

void a_MapDataContainer::AddModel(MapNode* mapNode, GameObject* tmpl) {
  if (!mapNode) return;
  // Old children go first, so a node ends up with a single model.
  a_Util::ClearChild(mapNode->transform());
  GameObject* model = tmpl ? GameObject::Instantiate(tmpl)
                           : Vorkelgame::GameObjectUtil::CreatePrimitive(engine::PrimitiveType::Cube);
  if (model) {
    Transform* t = model->transform();
    // The model gets a neutral local transform, leaving position, turn and scale to the node above
    // it.
    t->SetParent(mapNode->transform(), false);
    t->set_localPosition(Vector3::zero());
    t->set_localRotation(engine::Quaternion::identity());
    t->set_localScale(Vector3::one());
  }
  // Fresh renderers have to be brought in line with the container's current visibility.
  SetRenderEnable(mapNode, ShowModel);
}

void a_MapDataContainer::OnNodeTransformChange(MapNode* node) {
  if (!node) return;
  Transform* t = node->transform();
  MehtondExtension::SetHeight(t, node->data.height);
  t->set_localRotation(engine::Quaternion::Euler(0.0f, node->data.angle, 0.0f));
  t->set_localScale(Vector3(node->data.scale, node->data.scale, node->data.scale));
}

void a_MapDataContainer::SetRenderEnable(MapNode* node, bool enable) {
  if (!node) return;
  for (engine::Renderer* r : node->gameObject()->GetComponentsInChildren<engine::Renderer>(false)) r->set_enabled(enable);
}

void a_MapDataContainer::SetRenderEnable(bool enable) {
  // Remembered so that models made later, and nodes unhidden later, follow the same setting.
  ShowModel = enable;
  for (const auto& [id, node] : nodeIDDict_) SetRenderEnable(node.get(), enable);
}

void a_MapDataContainer::HideNode(int index) { SetRenderEnable(GetNodeByIndex(index), false); }
// Goes back to the container's setting, not simply to visible: with ShowModel off the node stays
// hidden.
void a_MapDataContainer::UnHideNode(int index) { SetRenderEnable(GetNodeByIndex(index), ShowModel); }

// Both arguments are in and out. A refused id, which includes the node's present one, is replaced
// by the current id; on success index is updated, since the sort order may change. With ids 5, 6
// and 8, turning 5 into 7 moves that node from index 0 to 1.
bool a_MapDataContainer::OnNodeIDChange(int& index, int& id) {
  MapNode* node = GetNodeByIndex(index);
  if (!node) return false;
  if (id < MinID || nodeIDDict_.count(id)) {
    id = node->data.id;
    return false;
  }
  // The old key is read from the node, so the entry must go before data.id changes.
  nodeIDDict_.erase(node->data.id);
  node->data.id = id;
  nodeIDDict_[id] = node;
  ReFreshSclections();
  index = GetNodeIndex(node);
  return true;
}

void a_MapDataContainer::OnNodeNameChange(int index, const std::string& name) {
  MapNode* node = GetNodeByIndex(index);
  if (!node) return;
  node->data.nodeName = name;
  ReFreshSclections();
}

// Only tests the move and changes nothing. With moveArea the areas travel along with the node, so
// each of their cells must also be inside the map at the new place; without it they stay where
// they are and are not tested.
bool a_MapDataContainer::TryMoveNode(int index, Vector3Int pos, bool moveArea) {
  const a_Layout& layout = Layout();
  if (!layout.IsHexInMap(pos)) return false;
  MapNode* node = GetNodeByIndex(index);
  if (!node) return false;
  a_MapNode copy = node->data;
  if (pos != node->data.pos) {
    copy.pos = pos;
    if (!CheckConflict(copy, index)) return false;
    if (!moveArea) return true;
  } else if (!moveArea) {
    return true;
  }
  static const CubeList kNone;
  for (const Vector3Int& c : a_Util::GetPointRanges(pos, copy.objArea ? *copy.objArea : kNone, false))
    if (!layout.IsHexInMap(c)) return false;
  if (copy.triggerArea)
    for (const Vector3Int& c : a_Util::GetPointRanges(pos, *copy.triggerArea, false))
      if (!layout.IsHexInMap(c)) return false;
  return true;
}

void a_MapDataContainer::MoveNode(int index, Vector3Int pos, bool moveArea) {
  if (!TryMoveNode(index, pos, moveArea)) return;
  MapNode* node = GetNodeByIndex(index);
  // Has to precede Place, which overwrites the cell used as key here; delta depends on the old
  // cell as well.
  nodePosDict_.erase(node->data.pos);
  const Vector3Int delta = pos - node->data.pos;
  Place(node, pos);
  if (!moveArea) {
    for (auto* area : {&node->data.objArea, &node->data.triggerArea})
      if (*area)
        for (Vector3Int& o : **area) o = o - delta;
  }
  nodePosDict_[pos] = node;
  ReFreshSclections();
}

// Keeps cell, offset, object name and world position in step; nodePosDict_ is left to the caller.
void a_MapDataContainer::Place(MapNode* node, Vector3Int pos) {
  node->data.pos = pos;
  node->data.oddqPos = Layout().CubeToOddq(pos);
  node->gameObject()->set_name(GetNameByPos(node->data.oddqPos));
  node->transform()->set_position(a_Util::GetMapCollidPos(Layout().CubeToCenter(pos), 0.0f));
}

void a_MapDataContainer::Unregister(MapNode* node) {
  // Erases an entry only if it refers to this very node. A node that Add refused can share an id
  // or cell with a registered one and must not evict it.
  if (auto it = nodeIDDict_.find(node->data.id); it != nodeIDDict_.end() && it->second.get() == node)
    nodeIDDict_.erase(it);
  if (auto it = nodePosDict_.find(node->data.pos); it != nodePosDict_.end() && it->second.get() == node)
    nodePosDict_.erase(it);
}

void a_MapDataContainer::Remove(MapNode* node) {
  if (!node) return;
  // Comes before the destruction because it reads the keys from the node. The list stays stale
  // until a refresh, which Delete adds.
  Unregister(node);
  engine::Object::DestroyImmediate(node->gameObject());
}

void a_MapDataContainer::Delete(MapNode* node) {
  if (!node) return;
  Remove(node);
  ReFreshSclections();
}

void a_MapDataContainer::Delete(Vector3Int pos) { Delete(GetNodeByPos(pos)); }

void a_MapDataContainer::Clear() {
  // Destroys everything under the container, registered or not, so all lookups are emptied along
  // with it.
  a_Util::ClearChild(trans());
  selections_.clear();
  nodeList_.clear();
  nodeIDDict_.clear();
  nodePosDict_.clear();
}

// Rebuilds the tables from the container's direct children. They are emptied first because Add
// refuses occupied cells; where two children claim one id or cell, the earlier child wins and the
// other stays in the scene unregistered.
void a_MapDataContainer::ReFreshChild() {
  nodeIDDict_.clear();
  nodePosDict_.clear();
  const std::vector<Transform*> children = trans()->children();
  for (Transform* child : children)
    if (MapNode* node = child->gameObject()->GetComponent<MapNode>()) Add(node);
  ReFreshSclections();
}

// Drops entries whose objects are gone from the id table, then rebuilds the list in id order. Dead
// entries may remain in nodePosDict_, where they read as null, so their cells count as free and
// the next Add overwrites them.
void a_MapDataContainer::ReFreshSclections() {
  nodeList_.clear();
  for (auto it = nodeIDDict_.begin(); it != nodeIDDict_.end();) {
    if (it->second) {
      nodeList_.push_back(it->second);
      ++it;
    } else {
      it = nodeIDDict_.erase(it);  // destroyed from outside
    }
  }
  std::sort(nodeList_.begin(), nodeList_.end(),
            [](const engine::Ref<MapNode>& a, const engine::Ref<MapNode>& b) { return a->data.id < b->data.id; });
  selections_.clear();
  selections_.reserve(nodeList_.size());
  // Labels run parallel to nodeList_: one index addresses both.
  for (const auto& n : nodeList_) selections_.push_back(n->data.ToString());
}

}  // namespace HexMapEditor
