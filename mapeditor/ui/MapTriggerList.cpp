/*
 * Fills a recycled list view with the grid cells of a node's trigger, or with an empty list, and
 * turns a picked row into a camera move to that cell's position.
 */
#include "mapeditor/ui/MapTriggerList.h"

#include "engine/scene/GameObject.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/ui/UIEvent.h"

namespace com::vorkelgame::tools {

void MapTriggerList::Awake() {
  dilr_ = engine::Ref<engine::ui::RecycledListView>(gameObject()->GetComponentInChildren<engine::ui::RecycledListView>(true));
  engine::Ref<MapTriggerList> self(this);
  if (auto* v = dilr_.get())
    v->Init([self](engine::ui::RecycledListItem* row) {
      if (auto* l = self.get()) l->OnSelect(row);
    });
}

void MapTriggerList::Show(MapNode* n) {
  gameObject()->SetActive(true);
  node_ = engine::Ref<MapNode>(n);
  isEmpty = !n || !n->mTrigger;
  if (isEmpty) {
    // empty_ is shared by all the calls that have nothing to show, so it must stay empty; the
    // other branch builds a new vector instead of appending to the current one.
    data_ = empty_;
  } else {
    data_ = std::make_shared<std::vector<engine::Ref<MapGrid>>>();
    for (MapGrid* g : n->mTrigger->GetTriggerGrids()) data_->emplace_back(g);
  }
  if (auto* v = dilr_.get()) {
    v->SetDatas(data_);
    v->Refresh();
  }
}

void MapTriggerList::OnSelect(engine::ui::RecycledListItem* row) {
  if (!row) return;
  MapGrid* g = ObjectArg<MapGrid>(row->data());
  if (!g) return;
  CameraManager::I().MoveCameraViewToWorldPoint(g->transform()->position());
}

}  // namespace com::vorkelgame::tools
