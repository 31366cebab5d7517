/*
 * Turns the map file's node records into views under one layer object and keeps the registry from
 * record id to view. Init prepares the template and the listeners; the scene-loaded event then
 * runs InitNodes, which clears the old layer and rebuilds it, while single nodes are added on a
 * cell or deleted afterwards. Registry entries are references that can go empty, so the loops test
 * them before use. Creation and deletion announce themselves through UI_NODE_LIST_UPDATE, but
 * Clear does not.
 */
#include "mapeditor/scene/MapNodeManager.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/scene/Transform.h"
#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/JsonUtils.h"
#include "mapeditor/ui/UIEvent.h"

namespace com::vorkelgame::tools {

MapNodeManager::~MapNodeManager() { alive_.reset(); }

void MapNodeManager::Init() {
  nodes.clear();
  layer = engine::LayerMask::NameToLayer("build");
  // A negative layer cannot serve as a shift count, so it gives an empty mask; layer 8 would give
  // 256.
  layerMask = layer >= 0 ? 1 << layer : 0;
  nodeTemplate = engine::Ref<engine::Prefab>(LoaderManager::Load<engine::Prefab>(kNodeTemplatePath));
  if (!nodeTemplate) EditorLog::Error(std::string("无法加载路点资源, 路径: ") + kNodeTemplatePath);
  // The listeners hold this token weakly and fall silent once the manager is destroyed. A repeated
  // Init replaces it, which retires the earlier listeners instead of handling each event twice.
  alive_ = std::make_shared<bool>(true);
  std::weak_ptr<bool> alive = alive_;
  EventManager::I().AddListener(Events::MENU_ALTER_MAP_NODE, [this, alive](IEvent* e) {
    if (alive.lock()) OnAlterMapNode(e);
  });
  EventManager::I().AddListener(Events::EDITOR_SCENE_LOADED, [this, alive](IEvent* e) {
    if (alive.lock()) OnSceneLoaded(e);
  });
  NodeCount = 1;
}

void MapNodeManager::OnSceneLoaded(IEvent*) { InitNodes(); }

void MapNodeManager::OnAlterMapNode(IEvent*) {
  UIEvent e("AlterMapNodeWindow");
  EventManager::I().Dispatch(Events::UI_OPEN, &e);
}

void MapNodeManager::InitNodes() {
  Clear();
  engine::GameObject* go = engine::GameObject::Create(kLayerName);
  go->transform()->set_localPosition({AdventureConst::MapOffset.x, kLayerHeight, AdventureConst::MapOffset.z});
  nodeLayer_ = engine::Ref<engine::GameObject>(go);
  const auto& map = DataManager::I().curSceneNodeFile();
  int maxId = 0;
  if (map && map->nodes)
    for (const auto& record : *map->nodes) {
      if (!record) continue;
      if (MapNode* n = CreateMapNode(record)) nodes.emplace_back(record->tmplId, engine::Ref<MapNode>(n));
      // Counted even when the view could not be made, so a new node does not take a stored
      // record's id: ids 3, 7 and 5 give a NodeCount of 8, an empty map gives 1.
      maxId = std::max(maxId, record->tmplId);
    }
  NodeCount = maxId + 1;
  // Each creation above announced itself before it was registered: the lists refresh once more
  // with every node of the map.
  EventManager::I().Dispatch(Events::UI_NODE_LIST_UPDATE);
}

engine::GameObject* MapNodeManager::NewNodeObject() {
  if (engine::Prefab* tpl = nodeTemplate.get()) return tpl->Instantiate(layerObject() ? layerObject()->transform() : nullptr);
  // Without the template a plain cube stands in, carrying the node view so nothing is lost.
  engine::GameObject* cube = CreateCube("AdventureMapNode");
  if (layerObject()) cube->transform()->SetParent(layerObject()->transform(), false);
  cube->AddComponent<MapNode>();
  return cube;
}

MapNode* MapNodeManager::CreateMapNode(std::shared_ptr<MapNodeData> data) {
  engine::GameObject* go = NewNodeObject();
  if (!go) return nullptr;
  if (layer >= 0) go->set_layer(layer);
  MapNode* n = go->GetComponent<MapNode>();
  if (!n) n = go->AddComponent<MapNode>();
  n->Init(std::move(data));
  EventManager::I().Dispatch(Events::UI_NODE_LIST_UPDATE);
  return n;
}

// The counter moves on only after success, so a failed attempt leaves its id for the next one. The
// inner call announces the view before it is registered; the second dispatch lets listeners find
// it through GetNode.
MapNode* MapNodeManager::CreateMapNode(const std::string& name, int nodeType, int triggerType, int objType, int objId, MapGrid* grid) {
  if (!grid) return nullptr;
  auto data = std::make_shared<MapNodeData>(NodeCount, name, nodeType, triggerType, objType, objId, grid->row, grid->col);
  MapNode* n = CreateMapNode(data);
  if (!n) return nullptr;
  nodes.emplace_back(data->tmplId, engine::Ref<MapNode>(n));
  ++NodeCount;
  EventManager::I().Dispatch(Events::UI_NODE_LIST_UPDATE);
  return n;
}

void MapNodeManager::DelMapNode(MapNode* node) {
  if (!node) return;
  // Unregistering comes before Dispose, so lookups no longer return the node while it is torn
  // down. NodeCount stays as it is, so the id is not handed out again before a reload recounts.
  std::erase_if(nodes, [&](const auto& p) { return p.second.get() == node || !p.second; });
  if (curNode.get() == node) curNode.reset();
  node->Dispose();
  EventManager::I().Dispatch(Events::UI_NODE_LIST_UPDATE);
}

MapNode* MapNodeManager::GetNode(int id) const {
  for (const auto& [nid, ref] : nodes)
    if (nid == id) return ref.get();
  return nullptr;
}

std::vector<std::shared_ptr<MapNodeData>> MapNodeManager::GetNodeData() {
  std::vector<std::shared_ptr<MapNodeData>> out;
  for (const auto& [id, ref] : nodes)
    if (MapNode* n = ref.get())
      if (const auto& d = n->ToData()) out.push_back(d);
  return out;
}

void MapNodeManager::SetNodesVisible(bool v) {
  if (engine::GameObject* go = nodeLayer_.get()) go->SetActive(v);
}
void MapNodeManager::SetTriggerVisible(bool v) {
  for (const auto& [id, ref] : nodes)
    if (MapNode* n = ref.get()) n->SetTriggerVisible(v);
}
void MapNodeManager::SetModelVisible(bool v) {
  for (const auto& [id, ref] : nodes)
    if (MapNode* n = ref.get()) n->SetObjectVisible(v);
}

void MapNodeManager::Clear() {
  for (const auto& [id, ref] : nodes)
    if (MapNode* n = ref.get()) n->Dispose();
  nodes.clear();
  curNode.reset();
  NodeCount = 1;
  if (engine::GameObject* go = nodeLayer_.get()) {
    // Switching the layer off first hides it without depending on when Destroy takes effect.
    go->SetActive(false);
    engine::Object::Destroy(go);
  }
  nodeLayer_.reset();
}

}  // namespace com::vorkelgame::tools
