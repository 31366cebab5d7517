#pragma once
// One family of map nodes (the unlock areas or the interaction points of a map): node objects under
// one root, indexed by id and by cube cell with at most one node per cell, an id-ordered list and
// its display labels. Main thread only.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "mapeditor/hexmap/HexLayout.h"
#include "mapeditor/hexmap/MapNode.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace HexMapEditor {

class a_MapDataContainer : public a_IValid {
 public:
  static constexpr int MinID = 1;
  static constexpr int EmptyIndex = -1;

  a_MapDataContainer(const a_Layout& layout, engine::Transform* parent, std::string transName, bool showModel);

  bool ShowModel = true;

  // The root object: the child `transName` of the parent, made when missing.
  engine::Transform* trans();
  const a_Layout& Layout();
  void set_Layout(const a_Layout& layout) { layout_ = layout; }
  const std::vector<std::string>& selectionList() const { return selections_; }
  std::vector<MapNode*> GetAllNode() const;
  bool IsValid() const override { return !nodeList_.empty(); }

  MapNode* GetNodeByID(int id) const;
  MapNode* GetNodeByPos(engine::Vector3Int pos) const;
  MapNode* GetNodeByIndex(int index) const;
  int GetNodeID(int index) const;
  int GetNodeID(const MapNode* node) const { return node ? node->data.id : 0; }
  engine::Vector3Int GetNodePos(int index) const;
  engine::Vector3Int GetNodePos(const MapNode* node) const { return node ? node->data.pos : engine::Vector3Int(); }
  // The node's position in the id-ordered list; EmptyIndex for no node or an id not registered.
  int GetNodeIndex(const MapNode* node) const;
  int GetNodeIndex(int id) const;
  static std::string GetNameByPos(engine::Vector2Int oddqPos);

  // True when `data` may stand on its cell: the cell is in the map and no registered node other
  // than the one at `ignroIndex` stands there.
  bool CheckConflict(const a_MapNode& data, int ignroIndex);
  bool TryAdd(const a_MapNode& data) { return CheckConflict(data, EmptyIndex); }

  // A node object for the cell on the terrain point of its centre; neither parented nor registered.
  MapNode* InstantiateNodeAt(engine::Vector3Int pos);
  MapNode* Instantiate(const a_MapNode& data, bool newNode);
  void CopyDataToNode(MapNode* node, a_MapNode data, bool newNode);
  // Registers an existing node when its cell is free; a node whose id is registered already is
  // refused with a warning.
  void Add(MapNode* node);
  // Loads a stored node with its own id.
  void Add(const a_MapNode& data);
  // Creates a node with the lowest free id; its index, or EmptyIndex when it cannot be placed.
  int Creat(const a_MapNode& data);
  // A detached preview copy of the node at `index` (none when there is no such node).
  MapNode* CreatTempNodeData(int index);

  void AddModel(MapNode* mapNode, engine::GameObject* tmpl);
  void OnNodeModelChange(int index, engine::GameObject* go) { AddModel(GetNodeByIndex(index), go); }
  void OnNodeTransformChange(MapNode* node);
  void SetRenderEnable(MapNode* node, bool enable);
  void SetRenderEnable(bool enable);
  void HideNode(int index);
  void UnHideNode(int index);

  bool OnNodeIDChange(int& index, int& id);
  void OnNodeNameChange(int index, const std::string& name);
  bool TryMoveNode(int index, engine::Vector3Int pos, bool moveArea);
  void MoveNode(int index, engine::Vector3Int pos, bool moveArea);

  void Remove(MapNode* node);
  void Delete(MapNode* node);
  void DeleteByIndex(int index) { Delete(GetNodeByIndex(index)); }
  void DeleteByID(int id) { Delete(GetNodeByID(id)); }
  void Delete(engine::Vector3Int pos);
  void Clear();
  void ReFreshChild();
  void ReFreshSclections();

 private:
  void Unregister(MapNode* node);
  void Place(MapNode* node, engine::Vector3Int pos);

  engine::Ref<engine::Transform> parent_;
  std::optional<a_Layout> layout_;
  std::string transName_;
  engine::Ref<engine::Transform> currentTrans_;
  std::vector<std::string> selections_;
  std::vector<engine::Ref<MapNode>> nodeList_;
  std::unordered_map<int, engine::Ref<MapNode>> nodeIDDict_;
  std::unordered_map<engine::Vector3Int, engine::Ref<MapNode>, engine::Vector3IntHash> nodePosDict_;
};

}  // namespace HexMapEditor
