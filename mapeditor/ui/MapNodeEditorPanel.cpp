/*
 * Edits one map node or prepares a new one, in three modes. Init with a grid starts Create, Init
 * with a node starts Alter, and OnTriggerArea enters Trigger; a successful OnConfirm ends in Alter
 * from any of them. The mode decides what OnConfirm does and, through OnChangeMode, which buttons
 * can be pressed. The name is kept in nodeName as it is typed, while the numbers and dropdowns are
 * read only on confirm. A change of the editor's mode can also trigger a confirm.
 */
#include "mapeditor/ui/MapNodeEditorPanel.h"

#include "engine/core/FloatText.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/MapNodeManager.h"
#include "mapeditor/ui/UIEvent.h"
#include "mapeditor/ui/MapTriggerList.h"
#include "mapeditor/ui/NodeFields.h"

namespace com::vorkelgame::tools {

MapTriggerList* MapNodeEditorPanel::mMapTriggerList() const { return mMapTriggerList_.get(this); }

void MapNodeEditorPanel::Fields(engine::FieldArchive& a) {
  mMapTriggerList_.Field(a, "mMapTriggerList", this);
  textGridSite_.Field(a, "textGridSite", this);
  iptNodeId_.Field(a, "iptNodeId", this);
  iptNodeName_.Field(a, "iptNodeName", this);
  iptNodePosY_.Field(a, "iptNodePosY", this);
  iptNodeScale_.Field(a, "iptNodeScale", this);
  ddNodeType_.Field(a, "ddNodeType", this);
  ddTriggerType_.Field(a, "ddTriggerType", this);
  ddObjectType_.Field(a, "ddObjectType", this);
  ddObjectId_.Field(a, "ddObjectId", this);
  btnConfirm_.Field(a, "btnConfirm", this);
  btnRotate_.Field(a, "btnRotate", this);
  btnTriggerArea_.Field(a, "btnTriggerArea", this);
  btnDelObj_.Field(a, "btnDelObj", this);
  btnDelNode_.Field(a, "btnDelNode", this);
  btnMove_.Field(a, "btnMove", this);
}

void MapNodeEditorPanel::Awake() {
  engine::Ref<MapNodeEditorPanel> self(this);
  // Taking the handler as a member pointer lets one lambda wire all the buttons. Each listener
  // captures the Ref instead of this, so it does nothing once the panel is gone.
  auto click = [self](engine::ui::Button* b, void (MapNodeEditorPanel::*fn)()) {
    if (b)
      b->onClick().AddListener([self, fn] {
        if (auto* p = self.get()) (p->*fn)();
      });
  };
  if (auto* d = ddObjectType())
    d->onValueChanged().AddListener([self](int type) {
      if (auto* p = self.get()) p->OnChangeObjectType(type);
    });
  if (auto* f = iptNodeName())
    f->onValueChanged().AddListener([self](std::string text) {
      if (auto* p = self.get()) p->OnInputNodeName(text);
    });
  click(btnConfirm(), &MapNodeEditorPanel::OnConfirm);
  click(btnRotate(), &MapNodeEditorPanel::OnRotate);
  click(btnTriggerArea(), &MapNodeEditorPanel::OnTriggerArea);
  click(btnDelObj(), &MapNodeEditorPanel::OnDelObj);
  click(btnDelNode(), &MapNodeEditorPanel::OnDelNode);
  click(btnMove(), &MapNodeEditorPanel::OnMoveNode);
  modeListener_ = EventManager::I().AddListener(Events::Editor_Mode_Change, [self](IEvent* e) {
    if (auto* p = self.get()) p->OnChangeEditorMode(e);
  });
}

void MapNodeEditorPanel::OnDestroy() {
  if (modeListener_ >= 0) EventManager::I().DelListener(Events::Editor_Mode_Change, modeListener_);
  modeListener_ = -1;
}

void MapNodeEditorPanel::Show() { gameObject()->SetActive(true); }
void MapNodeEditorPanel::Hide() { gameObject()->SetActive(false); }

void MapNodeEditorPanel::Init(MapGrid* g) {
  grid_ = engine::Ref<MapGrid>(g);
  // Forgets the node edited before, so the node actions find nothing until one is created.
  node_.reset();
  FillNewNodeChoices(ddNodeType(), ddTriggerType(), ddObjectType(), ddObjectId());
  // The proposed id comes from the node count: with 12 nodes the field shows 12 and the name
  // becomes "Node-12". Only the name is passed to CreateMapNode, not this id.
  nodeId = MapNodeManager::I().NodeCount;
  SetText(iptNodeId(), std::to_string(nodeId));
  nodeName = "Node-" + std::to_string(nodeId);
  SetText(iptNodeName(), nodeName);
  SetText(iptNodePosY(), "0");
  SetText(iptNodeScale(), "1");
  OnChangeMode(EditorMode::Create);
}

void MapNodeEditorPanel::Init(MapNode* n) {
  node_ = engine::Ref<MapNode>(n);
  // A node without a record is refused. node_ is cleared so that no handler works on it, while the
  // fields and mode stay as they were.
  if (!n || !n->data) {
    node_.reset();
    EditorLog::Error("打开路点编辑面板, 但是MapNode参数为空!!!");
    return;
  }
  const MapNodeData& record = *n->data;
  grid_ = n->baseGrid;
  SetText(iptNodePosY(), engine::FormatFloat(record.offsetY));
  SetText(iptNodeScale(), engine::FormatFloat(record.scale));
  SetText(iptNodeId(), std::to_string(record.tmplId));
  // OnConfirm writes nodeName and not the field's text, so it must be loaded along with the field.
  nodeName = record.name;
  SetText(iptNodeName(), record.name);
  FillNodeChoices(record, ddNodeType(), ddTriggerType(), ddObjectType(), ddObjectId());
  OnChangeMode(EditorMode::Alter);
  if (auto* list = mMapTriggerList()) list->Show(n);
}

void MapNodeEditorPanel::CloseDragWindow() {
  UIEvent close("DragWindow");
  EventManager::I().Dispatch(Events::UI_CLOSE, &close);
}

void MapNodeEditorPanel::SetButtons(bool move, bool rotate, bool delObj, bool delNode, bool triggerArea) {
  if (auto* b = btnMove()) b->set_interactable(move);
  if (auto* b = btnRotate()) b->set_interactable(rotate);
  if (auto* b = btnDelObj()) b->set_interactable(delObj);
  if (auto* b = btnDelNode()) b->set_interactable(delNode);
  if (auto* b = btnTriggerArea()) b->set_interactable(triggerArea);
  // Confirm stays on in every mode, since it creates the node, applies the edits or ends trigger
  // editing.
  if (auto* b = btnConfirm()) b->set_interactable(true);
}

void MapNodeEditorPanel::OnChangeMode(EditorMode m) {
  CloseDragWindow();
  mode = m;
  if (m == EditorMode::Alter) {
    MapNode* n = node();
    const bool has = n != nullptr;
    // Deleting the object needs a node that has one. The answer is worked out only here, so call
    // OnChangeMode again, even with the same mode, after the node or its object changes.
    SetButtons(has, has, has && n->mObject != nullptr, has, has);
  } else {
    SetButtons(false, false, false, false, false);
  }
}

void MapNodeEditorPanel::OnConfirm() {
  CloseDragWindow();
  switch (mode) {
    case EditorMode::Trigger:
      // Ending trigger editing applies none of the fields. It returns the camera to interactive
      // mode and lets go of the node that OnTriggerArea put in the manager.
      CameraManager::I().SetModeState(ModeState::eInteractive);
      MapNodeManager::I().curNode.reset();
      break;
    case EditorMode::Alter: {
      MapNode* n = node();
      // Failures return instead of breaking, which skips the switch to Alter and the trigger list
      // update after the switch statement.
      if (!n || !n->data) {
        EditorLog::Error("路点编辑面板没有路点, 无法修改");
        return;
      }
      // Both numbers are read before anything is applied.
      float offsetY = 0, scale = 0;
      const std::string posText = TextOf(iptNodePosY()), scaleText = TextOf(iptNodeScale());
      if (!ReadFloat(posText, offsetY)) {
        EditorLog::Error("路点高度偏移必须是数字: \"" + posText + "\", 路点未修改");
        return;
      }
      if (!ReadFloat(scaleText, scale)) {
        EditorLog::Error("路点缩放必须是数字: \"" + scaleText + "\", 路点未修改");
        return;
      }
      MapNodeData& record = *n->data;
      const NodeChoice c = ReadNodeChoice(ddNodeType(), ddTriggerType(), ddObjectType(), ddObjectId());
      n->gameObject()->set_name(nodeName);
      record.name = nodeName;
      // The cells are rebuilt only for a new type, and after the record holds it. An unchanged
      // type skips that work.
      if (c.cellType != record.gridType) {
        record.SetGridType(c.cellType);
        n->ResetGrids();
        n->Refresh();
      }
      n->SetTrigger(c.triggerId);
      n->SetObject(c.objType, c.objId);
      // The refresh calls take no value, so the record has to be written before each of them.
      record.offsetY = offsetY;
      n->RefreshOffsetY();
      record.scale = scale;
      n->RefreshScale();
      break;
    }
    case EditorMode::Create: {
      const NodeChoice c = ReadNodeChoice(ddNodeType(), ddTriggerType(), ddObjectType(), ddObjectId());
      MapNode* n = MapNodeManager::I().CreateMapNode(nodeName, c.cellType, c.triggerId, c.objType, c.objId, grid());
      if (!n) {
        EditorLog::Error("没有选中的格子, 无法新增路点");
        return;
      }
      // From here the panel holds the new node, so with the mode set to Alter below, the next
      // confirm edits it instead of creating another.
      node_ = engine::Ref<MapNode>(n);
      // Offset and scale are not passed to CreateMapNode, so the fields are filled from the values
      // the new record has.
      SetText(iptNodeScale(), engine::FormatFloat(n->data->scale));
      SetText(iptNodePosY(), engine::FormatFloat(n->data->offsetY));
      break;
    }
  }
  OnChangeMode(EditorMode::Alter);
  if (auto* list = mMapTriggerList()) list->Show(node());
}

void MapNodeEditorPanel::OnChangeEditorMode(IEvent* ievt) {
  auto* e = dynamic_cast<ObjEvent*>(ievt);
  if (!e) return;
  const auto s = static_cast<ModeState>(e->state);
  // Leaving the matching editor mode counts as a confirm: Trigger ends when the editor goes to
  // anything but eTrigger, and Alter applies its fields when it leaves eInteractive. Create is
  // left out, so switching modes does not create a node.
  if ((mode == EditorMode::Trigger && s != ModeState::eTrigger) || (mode == EditorMode::Alter && s != ModeState::eInteractive))
    OnConfirm();
}

void MapNodeEditorPanel::OnMoveNode() {
  MapNode* n = node();
  if (!n || !n->baseGrid) return;
  // The drag window is opened at the UI position of the node's base cell, converted from its world
  // position.
  const engine::Vector3 p = CameraManager::I().WorldPos2UguiPos(n->baseGrid->transform()->position());
  UIEvent open("DragWindow", p, engine::Ref<MapNode>(n));
  EventManager::I().Dispatch(Events::UI_OPEN, &open);
}

void MapNodeEditorPanel::OnRotate() {
  if (MapNode* n = node()) n->Rotate();
}

void MapNodeEditorPanel::OnTriggerArea() {
  MapNode* n = node();
  if (!n) return;
  // The area belongs to a trigger, so the node must already have one; a choice in the dropdown
  // counts only after a confirm.
  if (!n->mTrigger) {
    EditorLog::Trace("请先选择触发器!!!!");
    return;
  }
  CloseDragWindow();
  MapNodeManager::I().curNode = engine::Ref<MapNode>(n);
  CameraManager::I().SetModeState(ModeState::eTrigger);
  // The panel's mode changes after the camera's. While it is still Alter, a mode change event for
  // eTrigger makes OnChangeEditorMode apply pending edits, and that confirm ends in Alter, which
  // this call then replaces with Trigger.
  OnChangeMode(EditorMode::Trigger);
}

void MapNodeEditorPanel::OnDelObj() {
  MapNode* n = node();
  if (!n) return;
  n->SetObject(0, 0);
  FillDropdown(ddObjectType(), DataManager::I().objTypeList, 0);
  // Called directly so that the object id list matches type 0 even if refilling the dropdown does
  // not notify.
  OnChangeObjectType(0);
  // Works out the buttons again now that the object has been cleared.
  OnChangeMode(EditorMode::Alter);
}

void MapNodeEditorPanel::OnChangeObjectType(int type) { FillObjects(ddObjectId(), type); }

void MapNodeEditorPanel::OnDelNode() {
  MapNode* n = node();
  if (!n) return;
  MapNodeManager::I().DelMapNode(n);
  node_.reset();
  // Returns to Create on the same cell, ready to put a new node where the old one was.
  Init(grid());
}

void MapNodeEditorPanel::OnInputNodeName(const std::string& text) {
  if (text.empty()) {
    // An emptied field gets back the last accepted name, so typing cannot leave nodeName empty.
    SetText(iptNodeName(), nodeName);
    if (auto* f = iptNodeName()) f->ActivateInputField();
    EditorLog::Trace("路点名称不能为空!!!");
    return;
  }
  // Held in the panel only; the node and its record get the name in OnConfirm.
  nodeName = text;
}

}  // namespace com::vorkelgame::tools
