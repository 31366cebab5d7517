/*
 * Turns clicks on a node's context menu into calls on the node, its manager and the camera. Init
 * takes the cell and reads the node from it once; the button handlers that act on the node then
 * fetch that stored reference through Node, which logs when it is null. Windows are opened and
 * closed by dispatching events that carry their name. Dragging moves the menu and the node
 * together.
 */
#include "mapeditor/ui/MapNodeMenu.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/MapGridManager.h"
#include "mapeditor/scene/MapNodeManager.h"
#include "mapeditor/ui/UIEvent.h"

namespace com::vorkelgame::tools {

void MapNodeMenu::Fields(engine::FieldArchive& a) {
  btnDelNode_.Field(a, "btnDelNode", this);
  btnConfirm_.Field(a, "btnConfirm", this);
  btnDelObject_.Field(a, "btnDelObject", this);
  btnAlter_.Field(a, "btnAlter", this);
  btnRotate_.Field(a, "btnRotate", this);
  btnAlterTrigger_.Field(a, "btnAlterTrigger", this);
}

void MapNodeMenu::Awake() {
  rect_ = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
  // The listeners hold a Ref and test it at each click, so a click does nothing once the Ref reads
  // null.
  engine::Ref<MapNodeMenu> self(this);
  auto click = [self](engine::ui::Button* b, void (MapNodeMenu::*fn)()) {
    if (b)
      b->onClick().AddListener([self, fn] {
        if (auto* m = self.get()) (m->*fn)();
      });
  };
  click(btnDelObject(), &MapNodeMenu::OnDelObject);
  click(btnConfirm(), &MapNodeMenu::OnConfirm);
  click(btnDelNode(), &MapNodeMenu::OnDelNode);
  click(btnAlter(), &MapNodeMenu::OnAlter);
  click(btnRotate(), &MapNodeMenu::OnRotate);
  click(btnAlterTrigger(), &MapNodeMenu::OnAlterTrigger);
}

void MapNodeMenu::Init(const std::any& obj) {
  grid_ = engine::Ref<MapGrid>(ObjectArg<MapGrid>(obj));
  // Without a cell the node is cleared too, so a node from an earlier Init cannot stay the target.
  node_ = engine::Ref<MapNode>(grid_ ? grid_->node : nullptr);
  if (!grid_) EditorLog::Error("打开路点菜单, 但是没有格子参数!!!");
  else if (!node_) EditorLog::Error("打开路点菜单, 但是格子上没有路点!!!");
}

MapNode* MapNodeMenu::Node(const char* action) const {
  MapNode* n = node();
  if (!n) EditorLog::Error(std::string("路点菜单没有路点, 无法") + action);
  return n;
}

void MapNodeMenu::Close() {
  UIEvent e(NAME);
  EventManager::I().Dispatch(Events::UI_CLOSE, &e);
}

void MapNodeMenu::OnDelObject() {
  if (MapNode* n = Node("删除交互物")) n->SetObject(0, -1);
}

void MapNodeMenu::OnDelNode() {
  MapNode* n = Node("删除路点");
  if (!n) return;
  MapNodeManager::I().DelMapNode(n);
  // Dropped so that no later action of this menu reaches the deleted node.
  node_.reset();
  Close();
}

void MapNodeMenu::OnAlter() {
  MapNode* n = Node("编辑路点");
  if (!n) return;
  UIEvent e("AlterMapNodeWindow", std::any(engine::Ref<MapNode>(n)));
  EventManager::I().Dispatch(Events::UI_OPEN, &e);
}

void MapNodeMenu::OnRotate() {
  if (MapNode* n = Node("旋转路点")) n->Rotate();
}

void MapNodeMenu::OnAlterTrigger() {
  MapNode* n = Node("编辑触发器");
  if (!n) return;
  if (!n->mTrigger) {
    EditorLog::Trace("当前路点没有触发器,请先添加触发器");
    return;
  }
  // The node is set before the mode changes, so it is already current when trigger mode starts.
  MapNodeManager::I().curNode = engine::Ref<MapNode>(n);
  CameraManager::I().SetModeState(ModeState::eTrigger);
  Close();
}

void MapNodeMenu::OnDrag(const engine::Vector3& screenPos) {
  CameraManager& cm = CameraManager::I();
  if (engine::RectTransform* r = rect()) {
    const engine::Vector3 p = cm.ScreePos2UguiPos(engine::Vector2(screenPos.x, screenPos.y));
    r->set_anchoredPosition(engine::Vector2(p.x, p.y));
  }
  // The plain getter is used because Node would log an error at every drag step; the menu itself
  // has already moved.
  MapNode* n = node();
  if (!n) return;
  // Position and base cell both come from this one offset-free point, so they agree.
  const engine::Vector3 w = cm.MousePos2WorldPos(screenPos) - AdventureConst::MapOffset;
  n->transform()->set_localPosition(MapGridManager::GetPosByWorldPos(w));
  n->SetBaseGrid(MapGridManager::I().GetGridByPos(w));
}

}  // namespace com::vorkelgame::tools
