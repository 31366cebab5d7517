#pragma once
// The context menu of the node on a cell: remove its object or the node, open the alteration
// window, turn it, paint its trigger, and drag it from cell to cell.
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/RectTransform.h"
#include "mapeditor/scene/MapGrid.h"
#include "mapeditor/scene/MapNode.h"
#include "mapeditor/ui/UIBase.h"

namespace com::vorkelgame::tools {

class MapNodeMenu : public UIBase {
  ENGINE_TYPE("com.vorkelgame.tools.MapNodeMenu")
 public:
  static constexpr const char* NAME = "MapNodeMenu";

  void Awake() override;
  void Fields(engine::FieldArchive& a) override;
  // The cell and the node standing on it; without a cell, or a cell without a node, the error is
  // logged and the menu's actions do nothing.
  void Init(const std::any& obj) override;
  void OnDragBegin(const engine::Vector3&) override {}
  // Moves the menu to the pointer and the node to the cell under it (its height offset kept).
  void OnDrag(const engine::Vector3& screenPos) override;
  void OnDragEnd(const engine::Vector3&) override {}

  void Close();
  void OnConfirm() { Close(); }
  // Removes the object; the record keeps object id -1.
  void OnDelObject();
  void OnDelNode();
  void OnAlter();
  void OnRotate();
  void OnAlterTrigger();

  MapGrid* grid() const { return grid_.get(); }
  MapNode* node() const { return node_.get(); }
  engine::RectTransform* rect() const { return rect_.get(); }

  engine::ui::Button* btnDelNode() const { return btnDelNode_.get(this); }
  engine::ui::Button* btnConfirm() const { return btnConfirm_.get(this); }
  engine::ui::Button* btnDelObject() const { return btnDelObject_.get(this); }
  engine::ui::Button* btnAlter() const { return btnAlter_.get(this); }
  engine::ui::Button* btnRotate() const { return btnRotate_.get(this); }
  engine::ui::Button* btnAlterTrigger() const { return btnAlterTrigger_.get(this); }

  engine::ComponentRef<engine::ui::Button> btnDelNode_, btnConfirm_, btnDelObject_, btnAlter_, btnRotate_, btnAlterTrigger_;

 private:
  // The node, or null with the error logged.
  MapNode* Node(const char* action) const;

  engine::Ref<engine::RectTransform> rect_;
  engine::Ref<MapGrid> grid_;
  engine::Ref<MapNode> node_;
};

}  // namespace com::vorkelgame::tools
