#pragma once
// The node side panel: creates a node on a free cell, changes an existing node (name, cell type,
// trigger, object, height offset, scale), moves, turns and deletes it, removes its object and
// starts painting its trigger cells.
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/scene/MapGrid.h"
#include "mapeditor/scene/MapNode.h"

namespace com::vorkelgame::tools {

class MapTriggerList;

class MapNodeEditorPanel : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.MapNodeEditorPanel")
 public:
  static constexpr const char* NAME = "MapNodeEditorPanel";
  enum class EditorMode : int { Create = 0, Alter = 1, Trigger = 2 };

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldArchive& a) override;

  // Create mode on a free cell: proposes id NodeCount, "Node-<id>", height "0" and scale "1".
  void Init(MapGrid* grid);
  // Alter mode on a node; without one the error is logged and nothing else changes.
  void Init(MapNode* node);
  void Show();
  void Hide();
  void SetGrid(MapGrid* g) { grid_ = engine::Ref<MapGrid>(g); }

  void OnChangeMode(EditorMode m);
  // Create: makes the node. Alter: applies name, cell type, trigger, object, height and scale,
  // after checking that both numbers read (otherwise nothing is applied and the field is named).
  // Trigger: ends trigger painting. Then alter mode on the node.
  void OnConfirm();
  void OnChangeEditorMode(IEvent* ievt);
  void OnMoveNode();
  void OnRotate();
  void OnTriggerArea();
  void OnDelObj();
  void OnChangeObjectType(int type);
  void OnDelNode();
  void OnInputNodeName(const std::string& text);

  MapGrid* grid() const { return grid_.get(); }
  MapNode* node() const { return node_.get(); }

  MapTriggerList* mMapTriggerList() const;
  engine::ui::Text* textGridSite() const { return textGridSite_.get(this); }
  engine::ui::InputField* iptNodeId() const { return iptNodeId_.get(this); }
  engine::ui::InputField* iptNodeName() const { return iptNodeName_.get(this); }
  engine::ui::InputField* iptNodePosY() const { return iptNodePosY_.get(this); }
  engine::ui::InputField* iptNodeScale() const { return iptNodeScale_.get(this); }
  engine::ui::Dropdown* ddNodeType() const { return ddNodeType_.get(this); }
  engine::ui::Dropdown* ddTriggerType() const { return ddTriggerType_.get(this); }
  engine::ui::Dropdown* ddObjectType() const { return ddObjectType_.get(this); }
  engine::ui::Dropdown* ddObjectId() const { return ddObjectId_.get(this); }
  engine::ui::Button* btnConfirm() const { return btnConfirm_.get(this); }
  engine::ui::Button* btnRotate() const { return btnRotate_.get(this); }
  engine::ui::Button* btnTriggerArea() const { return btnTriggerArea_.get(this); }
  engine::ui::Button* btnDelObj() const { return btnDelObj_.get(this); }
  engine::ui::Button* btnDelNode() const { return btnDelNode_.get(this); }
  engine::ui::Button* btnMove() const { return btnMove_.get(this); }

  engine::ComponentRef<MapTriggerList> mMapTriggerList_;
  engine::ComponentRef<engine::ui::Text> textGridSite_;
  engine::ComponentRef<engine::ui::InputField> iptNodeId_, iptNodeName_, iptNodePosY_, iptNodeScale_;
  engine::ComponentRef<engine::ui::Dropdown> ddNodeType_, ddTriggerType_, ddObjectType_, ddObjectId_;
  engine::ComponentRef<engine::ui::Button> btnConfirm_, btnRotate_, btnTriggerArea_, btnDelObj_, btnDelNode_, btnMove_;

  EditorMode mode = EditorMode::Create;
  int nodeId = 0;
  std::string nodeName;

 private:
  void CloseDragWindow();
  void SetButtons(bool move, bool rotate, bool delObj, bool delNode, bool triggerArea);

  engine::Ref<MapGrid> grid_;
  engine::Ref<MapNode> node_;
  int modeListener_ = -1;
};

}  // namespace com::vorkelgame::tools
