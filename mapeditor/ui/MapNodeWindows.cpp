/*
 * Fills, checks and applies the forms for creating a node and for altering one. The base class
 * binds the fields and routes button and field events to the virtual OnConfirm and OnName, which
 * each window supplies along with the name it closes under. Awake hooks the listeners, and Init
 * loads the form from its argument. Creating hands everything to the node manager in one call,
 * whereas altering writes to the existing node and its record step by step.
 */
#include "mapeditor/ui/MapNodeWindows.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/scene/MapNodeManager.h"
#include "mapeditor/ui/NodeFields.h"
#include "mapeditor/ui/UIEvent.h"

namespace com::vorkelgame::tools {

void MapNodeWindowBase::Fields(engine::FieldArchive& a) {
  iptNodeId_.Field(a, "iptNodeId", this);
  iptNodeName_.Field(a, "iptNodeName", this);
  ddNodeType_.Field(a, "ddNodeType", this);
  ddTriggerType_.Field(a, "ddTriggerType", this);
  ddObjectType_.Field(a, "ddObjectType", this);
  ddObjectId_.Field(a, "ddObjectId", this);
  btnClose_.Field(a, "btnClose", this);
  btnConfirm_.Field(a, "btnConfirm", this);
}

void MapNodeWindowBase::Hook() {
  engine::Ref<MapNodeWindowBase> self(this);
  if (auto* b = btnClose())
    b->onClick().AddListener([self] {
      if (auto* w = self.get()) w->OnClose();
    });
  if (auto* b = btnConfirm())
    b->onClick().AddListener([self] {
      if (auto* w = self.get()) w->OnConfirm();
    });
  if (auto* d = ddObjectType())
    d->onValueChanged().AddListener([self](int type) {
      if (auto* w = self.get()) w->OnChangeObjectType(type);
    });
  if (auto* f = iptNodeName())
    f->onValueChanged().AddListener([self](std::string text) {
      if (auto* w = self.get()) w->OnName(text);
    });
}

// The object ids on offer depend on the object type, so the id list is refilled whenever the type
// changes.
void MapNodeWindowBase::OnChangeObjectType(int type) { FillObjects(ddObjectId(), type); }

void MapNodeWindowBase::OnClose() {
  UIEvent e(WindowName());
  EventManager::I().Dispatch(Events::UI_CLOSE, &e);
}

// ---- new node ----

void NewMapNodeWindow::Awake() { Hook(); }

void NewMapNodeWindow::Init(const std::any& obj) {
  grid_ = engine::Ref<MapGrid>(ObjectArg<MapGrid>(obj));
  FillNewNodeChoices(ddNodeType(), ddTriggerType(), ddObjectType(), ddObjectId());
  // With NodeCount at 7 the form shows id 7 and the name "Node-7". The id is for display:
  // OnConfirm passes the name to CreateMapNode, but not the id.
  nodeId = MapNodeManager::I().NodeCount;
  SetText(iptNodeId(), std::to_string(nodeId));
  nodeName = "Node-" + std::to_string(nodeId);
  SetText(iptNodeName(), nodeName);
}

void NewMapNodeWindow::OnInputNodeName(const std::string& text) {
  if (text.empty()) {
    // Empty text never reaches nodeName; the last accepted name goes back into the field, which is
    // activated again for typing.
    SetText(iptNodeName(), nodeName);
    if (auto* f = iptNodeName()) f->ActivateInputField();
    EditorLog::Trace("路点名称不能为空!!!");
    return;
  }
  nodeName = text;
}

void NewMapNodeWindow::OnConfirm() {
  if (!grid()) {
    EditorLog::Error("新增路点窗口没有格子, 无法新增路点");
    return;
  }
  const NodeChoice c = ReadNodeChoice(ddNodeType(), ddTriggerType(), ddObjectType(), ddObjectId());
  MapNodeManager::I().CreateMapNode(nodeName, c.cellType, c.triggerId, c.objType, c.objId, grid());
  OnClose();
}

// ---- alter node ----

void AlterMapNodeWindow::Awake() { Hook(); }

void AlterMapNodeWindow::Init(const std::any& obj) {
  MapNode* n = ObjectArg<MapNode>(obj);
  node_ = engine::Ref<MapNode>(n);
  if (!n || !n->data) {
    // A node without a record counts as no node. Clearing the reference makes the rename and
    // confirm handlers stop early.
    node_.reset();
    EditorLog::Error("打开路点修改窗口, 但是没有路点参数, 无法修改!!!");
    return;
  }
  const MapNodeData& record = *n->data;
  SetText(iptNodeId(), std::to_string(record.tmplId));
  SetText(iptNodeName(), record.name);
  FillNodeChoices(record, ddNodeType(), ddTriggerType(), ddObjectType(), ddObjectId());
}

void AlterMapNodeWindow::OnAlterNodeName(const std::string& text) {
  MapNode* n = node();
  if (!n) return;
  if (text.empty()) {
    EditorLog::Trace("名字不能为空!!!");
    // The object's name holds the last non-empty text typed, because each accepted edit is written
    // to it below. The record's name changes only in OnConfirm.
    SetText(iptNodeName(), n->gameObject()->name());
    return;
  }
  n->gameObject()->set_name(text);
}

void AlterMapNodeWindow::OnConfirm() {
  MapNode* n = node();
  if (!n || !n->data) {
    EditorLog::Error("路点修改窗口没有路点, 无法修改!!!");
    return;
  }
  MapNodeData& record = *n->data;
  const std::string name = TextOf(iptNodeName());
  n->gameObject()->set_name(name);
  record.name = name;
  const NodeChoice c = ReadNodeChoice(ddNodeType(), ddTriggerType(), ddObjectType(), ddObjectId());
  // The cell type is applied only when it differs, with the record updated before the node is
  // told; trigger and object are set on every confirm.
  if (c.cellType != record.gridType) {
    record.SetGridType(c.cellType);
    n->ChangeGridType();
  }
  n->SetTrigger(c.triggerId);
  n->SetObject(c.objType, c.objId);
  OnClose();
}

}  // namespace com::vorkelgame::tools
