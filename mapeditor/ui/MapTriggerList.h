#pragma once
// The list of a node's trigger cells in the node panel; picking a row moves the camera to it.
#include <memory>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/RecycledListView.h"
#include "mapeditor/scene/MapGrid.h"
#include "mapeditor/scene/MapNode.h"

namespace com::vorkelgame::tools {

class MapTriggerList : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.MapTriggerList")
 public:
  // Finds the list view among its children and hooks the row selection.
  void Awake() override;
  // Shows the node's trigger cells as they are now (nothing without a node or trigger).
  void Show(MapNode* node);
  void OnSelect(engine::ui::RecycledListItem* row);

  engine::ui::RecycledListView* listView() const { return dilr_.get(); }
  MapNode* node() const { return node_.get(); }
  bool isEmpty = true;
  // The cells shown: the trigger's cells at the last Show, or none.
  const std::vector<engine::Ref<MapGrid>>& data() const { return *data_; }

 private:
  engine::Ref<engine::ui::RecycledListView> dilr_;
  engine::Ref<MapNode> node_;
  std::shared_ptr<std::vector<engine::Ref<MapGrid>>> empty_ = std::make_shared<std::vector<engine::Ref<MapGrid>>>();
  std::shared_ptr<std::vector<engine::Ref<MapGrid>>> data_ = empty_;
};

}  // namespace com::vorkelgame::tools
