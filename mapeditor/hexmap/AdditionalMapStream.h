#pragma once
// Lays a hex map over a loaded scene: size settings, the road (walkable cells), two node containers
// ("Interaction" and "Unlock") and a projector casting the cell overlay onto the terrain.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "mapeditor/hexmap/HexLayout.h"
#include "mapeditor/hexmap/MapDataContainer.h"
#include "mapeditor/hexmap/MapNode.h"

namespace engine {
class Projector;
class Texture2D;
class Transform;
}  // namespace engine

namespace HexMapEditor {

class a_AdditionalMapStream : public engine::Behaviour, public a_IValid {
  ENGINE_TYPE("HexMapEditor.a_AdditionalMapStream")
 public:
  a_MapSizeSet mapSizeSet;
  engine::Ref<engine::Projector> projector;
  bool ShowModel = true;
  bool showHex = true;
  int index = 0;
  int sceneID = 0;
  std::string sceneName;
  int defaultUnlockArea = 0;

  // The child "road" carrying the road's MapNode, made when missing.
  engine::Transform* roadParent();
  MapNode* road();
  const a_Layout& Layout();
  // Also hands the layout to containers already made.
  void set_Layout(const a_Layout& layout);
  engine::Texture2D* Tex();
  a_MapDataContainer& Interaction();
  a_MapDataContainer& Unlock();
  bool IsValid() const override { return true; }

  void Init() { RedrawMapByCube(); }
  void RedrawMapByCube();
  void RedrawMapByOffset() { ReFreshChild(); }
  void ReFreshChild();
  void ResetMapData();
  void RedrawMapByData(const std::string& sceneName, int index, int sceneID, int defaultUnlockArea,
                       const a_MapSizeSet& mapSizeSet, const CubeList& road, const std::vector<a_MapNode>& unlockNode,
                       const std::vector<a_MapNode>& childNode);
  void ReFreshProjector();
  // A square power-of-two texture covering the offset rectangle, point-filtered, (0, 1, 0, 0)
  // everywhere; 1 x 1 for an empty rectangle.
  static engine::Texture2D* CreatTex(const engine::RectInt& r);

  int CreatNodeData(const a_MapNode& data) { return Interaction().Creat(data); }
  void RemoveNodeData(int i) { Interaction().DeleteByIndex(i); }
  void RenameNodeData(int i, const std::string& name) { Interaction().OnNodeNameChange(i, name); }
  MapNode* CreatTempNodeData(int i) { return Interaction().CreatTempNodeData(i); }
  MapNode* GetNode(engine::Vector3Int pos) { return Interaction().GetNodeByPos(pos); }
  MapNode* GetNode(int i) { return Interaction().GetNodeByIndex(i); }
  int CreatUnlockData(const a_MapNode& data) { return Unlock().Creat(data); }
  void RemoveUnlockData(int i) { Unlock().DeleteByIndex(i); }
  // Gives the cells (offsets from the unlock node at `index`) to that area and takes them from all others.
  void SetUnlockArea(int index, const CubeList& area);
  void SetModleVisible(bool visible);
  void SetPorjectVisible(bool visible);

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override { RedrawMapByCube(); }
  void OnDestroy() override;

 private:
  void ReplaceTexture(engine::Texture2D* tex);

  engine::Ref<engine::Transform> roadParent_;
  std::unique_ptr<a_Layout> layout_;
  engine::Ref<engine::Texture2D> tex_;
  engine::Ref<MapNode> road_;
  std::unique_ptr<a_MapDataContainer> interaction_;
  std::unique_ptr<a_MapDataContainer> unlock_;
};

}  // namespace HexMapEditor
