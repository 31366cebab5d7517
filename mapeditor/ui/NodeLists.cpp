/*
 * Shows the map's node records in two kinds of list, both ending in SelectNodeRecord when a row is
 * picked. MapNodeList hands a new copy of the record list to its recycled view on
 * UI_NODE_LIST_UPDATE and whenever it is shown. NodeInfoTool instead keeps one row object per node
 * id in cells, built at Start and changed by its add and delete handlers. The rows share the
 * MapNodeData records with the node manager, so a changed name or position shows up without
 * replacing the record.
 */
#include "mapeditor/ui/NodeLists.h"

#include <algorithm>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/MapFile.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/MapGridManager.h"
#include "mapeditor/scene/MapNodeManager.h"

namespace com::vorkelgame::tools {
void SelectNodeRecord(const MapNodeData& r) {
  // The position lookup takes the row first, so a record with x 3 and y 5 asks for row 5, column
  // 3. Without a current camera manager the move is skipped, but the node is still announced.
  if (CameraManager* cams = CameraManager::Current())
    cams->MoveCameraViewToWorldPoint(MapGridManager::GetPosByRowCol(r.y, r.x) + AdventureConst::MapOffset);
  if (MapNode* n = MapNodeManager::I().GetNode(r.tmplId)) {
    // The event lives on this stack frame, so a listener that needs the node later has to copy the
    // reference and not keep the event pointer.
    ObjEvent e{std::any(engine::Ref<MapNode>(n))};
    EventManager::I().Dispatch(Events::ALTER_MAP_NODE, &e);
  }
}

// ---- MapNodeList ----

void MapNodeList::Awake() {
  dilr_ = engine::Ref<engine::ui::RecycledListView>(gameObject()->GetComponentInChildren<engine::ui::RecycledListView>(true));
  // The callbacks go through this reference instead of a raw this, so a call that arrives after
  // the component is destroyed finds null and does nothing.
  engine::Ref<MapNodeList> self(this);
  if (engine::ui::RecycledListView* v = dilr_.get()) {
    v->Init([self](engine::ui::RecycledListItem* row) {
      if (MapNodeList* l = self.get()) l->OnSelectNode(row);
    });
    v->SetDatas(std::make_shared<std::vector<std::shared_ptr<MapNodeData>>>());
  }
  listener_ = EventManager::I().AddListener(Events::UI_NODE_LIST_UPDATE, [self](IEvent* e) {
    if (MapNodeList* l = self.get()) l->OnUpdateList(e);
  });
}

void MapNodeList::OnDestroy() { EventManager::I().DelListener(Events::UI_NODE_LIST_UPDATE, listener_); }

void MapNodeList::OnUpdateList(IEvent*) {
  engine::ui::RecycledListView* v = dilr_.get();
  if (!v) return;
  // Copies the vector but not the records: nodes added or removed later do not alter the list
  // being shown until the next update, while edits to a listed record are visible through it.
  v->SetDatas(std::make_shared<std::vector<std::shared_ptr<MapNodeData>>>(MapNodeManager::I().GetNodeData()));
  v->Refresh();
}

void MapNodeList::Show() {
  gameObject()->SetActive(true);
  // The handler ignores its event, so null is enough to load the records that changed while the
  // list was hidden.
  OnUpdateList(nullptr);
}

void MapNodeList::Hide() { gameObject()->SetActive(false); }

void MapNodeList::OnSelectNode(engine::ui::RecycledListItem* row) {
  auto r = row ? RecordOf<MapNodeData>(row->data()) : nullptr;
  if (r) SelectNodeRecord(*r);
}

// ---- NodeInfoCell ----

std::string NodeInfoCell::Format(const MapNodeData& d) { return std::to_string(d.x) + "," + std::to_string(d.y) + ": " + d.name; }

void NodeInfoCell::Init(std::shared_ptr<MapNodeData> d) {
  data = std::move(d);
  btn = engine::Ref<engine::ui::Button>(gameObject()->GetComponent<engine::ui::Button>());
  text = engine::Ref<engine::ui::Text>(gameObject()->GetComponentInChildren<engine::ui::Text>(true));
  if (engine::ui::Button* b = btn.get()) {
    engine::Ref<NodeInfoCell> self(this);
    clickListener_ = b->onClick().AddListener([self] {
      if (NodeInfoCell* c = self.get()) c->OnClickCell();
    });
  }
  if (engine::ui::Text* t = text.get(); t && data) t->set_text(Format(*data));
}

void NodeInfoCell::Update() {
  if (engine::ui::Text* t = text.get(); t && data) t->set_text(Format(*data));
}

void NodeInfoCell::OnClickCell() {
  if (data) SelectNodeRecord(*data);
}

void NodeInfoCell::OnDestroy() {
  data.reset();
  // An id of 0 means that Init never added a listener, for example because the row has no button.
  if (engine::ui::Button* b = btn.get(); b && clickListener_) b->onClick().RemoveListener(clickListener_);
}

// ---- NodeInfoTool ----

void NodeInfoTool::Start() {
  cells.clear();
  InitList();
}

void NodeInfoTool::InitList() {
  for (const auto& d : MapNodeManager::I().GetNodeData()) AddNode(d);
  // AddNode leaves the height alone, so whoever calls it resizes afterwards; here once for the
  // whole batch.
  ResizeContent();
}

void NodeInfoTool::AddNode(const std::shared_ptr<MapNodeData>& data) {
  engine::RectTransform* tpl = cellTem();
  engine::RectTransform* parent = content();
  if (!data || !tpl || !parent) return;
  // The first row with an id stays; a second record with the same id is logged and gets no row,
  // since cells can hold one row per id.
  if (cells.count(data->tmplId)) {
    EditorLog::Trace(kDuplicate);
    return;
  }
  engine::GameObject* go = engine::GameObject::Instantiate(tpl->gameObject(), parent);
  go->SetActive(true);
  go->transform()->set_localScale({1, 1, 1});
  auto* cell = go->AddComponent<NodeInfoCell>();
  cell->Init(data);
  cells[data->tmplId] = engine::Ref<NodeInfoCell>(cell);
}

void NodeInfoTool::ResizeContent() {
  engine::RectTransform* tpl = cellTem();
  engine::RectTransform* c = content();
  if (!tpl || !c) return;
  // The content is enlarged but not shrunk: 12 rows of height 30 need 360, so a content of height
  // 300 grows to 360 and one of height 500 stays as it is.
  const float h = static_cast<float>(cells.size()) * tpl->rect().height;
  if (c->rect().height < h) c->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

void NodeInfoTool::OnAddNode(IEvent* ievt) {
  auto* e = dynamic_cast<UINodeListEvent*>(ievt);
  if (!e) return;
  AddNode(e->data);
  ResizeContent();
}

void NodeInfoTool::OnDelNode(IEvent* ievt) {
  auto* e = dynamic_cast<UINodeListEvent*>(ievt);
  if (!e || !e->data) return;
  auto it = cells.find(e->data->tmplId);
  if (it == cells.end()) {
    EditorLog::Trace(kMissing);
    return;
  }
  // Taken before the erase, which invalidates the iterator. The result is null if the row was
  // already destroyed, and then just the map entry goes.
  NodeInfoCell* cell = it->second.get();
  cells.erase(it);
  if (cell) {
    engine::GameObject* go = cell->gameObject();
    // Detaching and deactivating first takes the row out of the content and out of sight, whenever
    // Destroy actually frees it.
    go->transform()->SetParent(nullptr);
    go->SetActive(false);
    // The detached row would be left behind without its cell; it goes with it.
    engine::Object::Destroy(go);
  }
  ResizeContent();
}

void NodeInfoTool::Fields(engine::FieldArchive& a) {
  content_.Field(a, "content", this);
  cellTem_.Field(a, "cellTem", this);
}

}  // namespace com::vorkelgame::tools
