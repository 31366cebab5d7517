#pragma once
// The node layer: node views built from the map file, created and deleted by the node panels.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "foundation/EditorSingleton.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/scene/MapNode.h"

namespace com::vorkelgame::tools {

class MapNodeManager : public Singleton<MapNodeManager> {
 public:
  static constexpr const char* kNodeTemplatePath = "Assets/Tools/AdventureMapEditor/Prefabs/AdventureMapNode.prefab";
  static constexpr const char* kLayerName = "NodeLayer";
  static constexpr float kLayerHeight = 0.01f;

  ~MapNodeManager() override;
  void Init() override;
  void Dispose() override { Clear(); }

  void OnSceneLoaded(IEvent* e);
  void OnAlterMapNode(IEvent* e);
  void InitNodes();

  // A view of the record under the layer (not registered).
  MapNode* CreateMapNode(std::shared_ptr<MapNodeData> data);
  // A new record with id NodeCount on the cell, its view registered.
  MapNode* CreateMapNode(const std::string& name, int nodeType, int triggerType, int objType, int objId, MapGrid* grid);
  void DelMapNode(MapNode* node);
  MapNode* GetNode(int id) const;
  // The records of every node, in creation order.
  std::vector<std::shared_ptr<MapNodeData>> GetNodeData();
  void SetNodesVisible(bool v);
  void SetTriggerVisible(bool v);
  void SetModelVisible(bool v);
  void Clear();
  engine::GameObject* layerObject() const { return nodeLayer_.get(); }

  std::vector<std::pair<int, engine::Ref<MapNode>>> nodes;  // in creation order
  int NodeCount = 1;
  int layer = -1;
  int layerMask = 0;
  engine::Ref<MapNode> curNode;
  engine::Ref<engine::Prefab> nodeTemplate;

 private:
  engine::GameObject* NewNodeObject();
  engine::Ref<engine::GameObject> nodeLayer_;
  std::shared_ptr<bool> alive_;
};

}  // namespace com::vorkelgame::tools
