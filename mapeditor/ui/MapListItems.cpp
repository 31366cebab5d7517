/*
 * Turns list elements of several types into one-line row labels. OnRenderer passes the element to
 * the base class, then asks the subclass's Label for a text and writes it only if Label succeeds.
 * Each Label unpacks the std::any as the one type its row expects and returns false for anything
 * else.
 */
#include "mapeditor/ui/MapListItems.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/MapFile.h"
#include "mapeditor/scene/MapGrid.h"
#include "mapeditor/scene/MapGridManager.h"
#include "mapeditor/ui/UIEvent.h"

namespace com::vorkelgame::tools {

void MapListItem::Awake() {
  btn = engine::Ref<engine::ui::Button>(gameObject()->GetComponent<engine::ui::Button>());
  txt = engine::Ref<engine::ui::Text>(gameObject()->GetComponentInChildren<engine::ui::Text>(true));
  if (engine::ui::Button* b = btn.get()) {
    engine::Ref<MapListItem> self(this);
    clickListener_ = b->onClick().AddListener([self] {
      if (MapListItem* r = self.get()) r->OnClick();
    });
  }
}

void MapListItem::OnDestroy() {
  // The button may be gone before the row, so the Ref is tested first; a listener id of 0 means
  // none was added.
  if (engine::ui::Button* b = btn.get(); b && clickListener_) b->onClick().RemoveListener(clickListener_);
}

void MapListItem::OnRenderer(int index, const std::any& data) {
  RecycledListItem::OnRenderer(index, data);
  std::string text;
  if (engine::ui::Text* t = txt.get(); t && Label(data, text)) t->set_text(text);
}

std::string MapListItem::label() const {
  engine::ui::Text* t = txt.get();
  return t ? t->textUtf8() : std::string();
}

bool MapAreaItem::Label(const std::any& data, std::string& out) const {
  auto a = RecordOf<MapAreaData>(data);
  if (!a) return false;
  // Area 3 named Harbor reads "3:Harbor".
  out = std::to_string(a->id) + ":" + a->name;
  return true;
}

bool MapCloudItem::Label(const std::any& data, std::string& out) const {
  auto c = RecordOf<MapAreaCloudData>(data);
  if (!c) return false;
  out = std::to_string(c->index);
  return true;
}

bool MapConditionItem::Label(const std::any& data, std::string& out) const {
  // The pointer form of any_cast returns null on a mismatch instead of throwing. The element must
  // be exactly an int; a long or a shared record does not match.
  const int* id = std::any_cast<int>(&data);
  if (!id) return false;
  // The name is looked up at each binding, and an id absent from the table keeps the old label.
  auto row = DataManager::I().unlocks.GetByTmplId(*id);
  if (!row) return false;
  out = row->name;
  return true;
}

std::string MapNodeItem::Format(const MapNodeData& d) {
  // Template 7 named Gate at x 4, y 9 reads "7, Gate, (4,9)".
  return std::to_string(d.tmplId) + ", " + d.name + ", (" + std::to_string(d.x) + "," + std::to_string(d.y) + ")";
}

bool MapNodeItem::Label(const std::any& data, std::string& out) const {
  auto n = RecordOf<MapNodeData>(data);
  if (!n) return false;
  out = Format(*n);
  return true;
}

bool MapScopeItem::Label(const std::any& data, std::string& out) const {
  auto n = RecordOf<MapNodeData>(data);
  if (!n) return false;
  out = MapNodeItem::Format(*n);
  return true;
}

bool MapTriggerItem::Label(const std::any& data, std::string& out) const {
  MapGrid* g = ObjectArg<MapGrid>(data);
  if (!g) return false;
  // Takes off the offset that separates world from grid positions, the reverse of the addition in
  // MapAreaList::OnSelectItem. Without it the cell would be off by that offset.
  const V2Int rc = MapGridManager::GetRowColByPos(g->transform()->position() - AdventureConst::MapOffset);
  out = "(" + std::to_string(rc.x) + "," + std::to_string(rc.y) + ")";
  return true;
}

}  // namespace com::vorkelgame::tools
