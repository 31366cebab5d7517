/*
 * Edits the trigger of one node and applies each choice at once, without waiting for the confirm
 * button. Init stores the node and fills the form, and the handlers then act on that node.
 * Painting hands the node to the node manager and switches the camera mode; confirming switches
 * the mode back and announces the node by event.
 */
#include "mapeditor/ui/MapTriggerEditorPanel.h"

#include "engine/scene/FieldArchive.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/MapNodeManager.h"
#include "mapeditor/ui/NodeFields.h"

namespace com::vorkelgame::tools {

void MapTriggerEditorPanel::Fields(engine::FieldArchive& a) {
  iptNodeId_.Field(a, "iptNodeId", this);
  iptNodeName_.Field(a, "iptNodeName", this);
  ddTriggerId_.Field(a, "ddTriggerId", this);
  btnConfirm_.Field(a, "btnConfirm", this);
  btnTriggerArea_.Field(a, "btnTriggerArea", this);
  btnDelTrigger_.Field(a, "btnDelTrigger", this);
}

void MapTriggerEditorPanel::Awake() {
  engine::Ref<MapTriggerEditorPanel> self(this);
  auto click = [self](engine::ui::Button* b, void (MapTriggerEditorPanel::*fn)()) {
    if (b)
      b->onClick().AddListener([self, fn] {
        if (auto* p = self.get()) (p->*fn)();
      });
  };
  click(btnConfirm(), &MapTriggerEditorPanel::OnConfirm);
  click(btnTriggerArea(), &MapTriggerEditorPanel::OnTriggerArea);
  click(btnDelTrigger(), &MapTriggerEditorPanel::OnDelTrigger);
  if (auto* d = ddTriggerId())
    d->onValueChanged().AddListener([self](int v) {
      if (auto* p = self.get()) p->OnChangeTriggerID(v);
    });
}

void MapTriggerEditorPanel::Init(MapNode* n) {
  node_ = engine::Ref<MapNode>(n);
  if (!n || !n->data) {
    EditorLog::Error("打开触发器编辑面板, 但是MapNode参数为空!!!");
    return;
  }
  SetText(iptNodeId(), std::to_string(n->data->tmplId));
  SetText(iptNodeName(), n->data->name);
  // Entry 0 stands for no trigger, so list positions are shifted by one: a trigger with xIndex 2
  // selects entry 3.
  FillDropdown(ddTriggerId(), DataManager::I().triggerList, n->data->trigger ? n->data->trigger->xIndex + 1 : 0);
}

void MapTriggerEditorPanel::OnChangeTriggerID(int value) {
  // Undoes the shift made in Init: entry 3 looks up the trigger at index 2.
  if (MapNode* n = node()) n->SetTrigger(DataManager::I().triggers.GetTmplId(value - 1));
}

void MapTriggerEditorPanel::OnTriggerArea() {
  MapNode* n = node();
  if (!n) return;
  if (!n->mTrigger) {
    EditorLog::Trace("请先选择触发器!!!!");
    return;
  }
  // Set before the mode switch, so trigger mode starts with this node as the current one.
  MapNodeManager::I().curNode = engine::Ref<MapNode>(n);
  CameraManager::I().SetModeState(ModeState::eTrigger);
}

void MapTriggerEditorPanel::OnConfirm() {
  CameraManager::I().SetModeState(ModeState::eInteractive);
  ObjEvent e{std::any(engine::Ref<MapNode>(node()))};
  EventManager::I().Dispatch(Events::ALTER_MAP_NODE, &e);
}

void MapTriggerEditorPanel::OnDelTrigger() {
  if (auto* d = ddTriggerId()) {
    d->ClearOptions();
    // Resets the selection without raising the change event, so OnChangeTriggerID does not run;
    // the trigger is removed by the direct call below.
    d->SetValueWithoutNotify(0);
  }
  if (MapNode* n = node()) n->SetTrigger(0);
}

}  // namespace com::vorkelgame::tools
