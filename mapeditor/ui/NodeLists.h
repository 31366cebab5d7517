#pragma once
// The node lists: MapNodeList, a recycled list of every node refreshed when the node layer adds or
// removes one, and NodeInfoTool, a list built once at start whose NodeInfoCell rows rewrite their
// labels every frame. Picking a row moves the camera to the node and opens it in the node panel.
#include <map>
#include <memory>
#include <string>

#include "engine/scene/ComponentRef.h"
#include "engine/ui/RectTransform.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/ui/MapListItems.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace com::vorkelgame::tools {

class MapNodeData;

// Step 2 and 3 of a pick: the camera jumps to the node's cell, and the node (when it still
// exists) goes to the node panel through ALTER_MAP_NODE.
void SelectNodeRecord(const MapNodeData& r);

class MapNodeList : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.MapNodeList")
 public:
  void Awake() override;
  void OnDestroy() override;
  void Show();
  void Hide();
  void OnUpdateList(IEvent* ievt);
  void OnSelectNode(engine::ui::RecycledListItem* row);

  engine::ui::RecycledListView* dilr() const { return dilr_.get(); }

 private:
  engine::Ref<engine::ui::RecycledListView> dilr_;
  int listener_ = -1;
};

class NodeInfoCell : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.NodeInfoCell")
 public:
  static std::string Format(const MapNodeData& d);
  void Init(std::shared_ptr<MapNodeData> data);
  void Update() override;
  void OnClickCell();
  void OnDestroy() override;

  std::shared_ptr<MapNodeData> data;
  engine::Ref<engine::ui::Button> btn;
  engine::Ref<engine::ui::Text> text;

 private:
  int clickListener_ = 0;
};

class NodeInfoTool : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.NodeInfoTool")
 public:
  static constexpr const char* kDuplicate = "错误, 新增路点id重复, 请检查数据!!!";
  static constexpr const char* kMissing = "错误, 路点ID在列表中不存在, 请检查数据!!!";
  void Start() override;
  void InitList();
  void AddNode(const std::shared_ptr<MapNodeData>& data);
  void ResizeContent();
  void OnAddNode(IEvent* ievt);
  void OnDelNode(IEvent* ievt);
  void Fields(engine::FieldArchive& a) override;

  engine::RectTransform* content() const { return content_.get(this); }
  engine::RectTransform* cellTem() const { return cellTem_.get(this); }

  std::map<int, engine::Ref<NodeInfoCell>> cells;

 private:
  engine::ComponentRef<engine::RectTransform> content_, cellTem_;
};

}  // namespace com::vorkelgame::tools
