/*
 * Shows the area manager's live list in a recycled list view and turns button and row clicks into
 * calls on MapAreaManager. Adding, deleting and the UPDATE_MAP_AREA_LIST event all end in Refresh,
 * which hands the list to the view again and redraws it. Picking a row stores the area in the
 * manager and then dispatches SELECT_MAP_AREA. Callbacks hold a Ref and test it, so one that finds
 * the component gone does nothing.
 */
#include "mapeditor/ui/MapAreaList.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/MapAreaManager.h"
#include "mapeditor/scene/MapGridManager.h"

namespace com::vorkelgame::tools {

void MapAreaList::Fields(engine::FieldArchive& a) {
  dilr_.Field(a, "dilr", this);
  btnAddArea_.Field(a, "btnAddArea", this);
  btnDelArea_.Field(a, "btnDelArea", this);
}

void MapAreaList::Awake() {
  engine::Ref<MapAreaList> self(this);
  updateListener_ = EventManager::I().AddListener(Events::UPDATE_MAP_AREA_LIST, [self](IEvent* e) {
    if (auto* l = self.get()) l->OnUpdate(e);
  });
  if (auto* b = btnAddArea())
    b->onClick().AddListener([self] {
      if (auto* l = self.get()) l->OnAdd();
    });
  if (auto* b = btnDelArea()) {
    b->onClick().AddListener([self] {
      if (auto* l = self.get()) l->OnDel();
    });
    // Delete stays off until OnSelectItem has a row for OnDel to act on.
    b->set_interactable(false);
  }
}

void MapAreaList::OnDestroy() {
  if (updateListener_ >= 0) EventManager::I().DelListener(Events::UPDATE_MAP_AREA_LIST, updateListener_);
  updateListener_ = -1;
}

void MapAreaList::Refresh() {
  engine::ui::RecycledListView* v = dilr();
  if (!v) return;
  // The live list: owned by the current map when the layer took it from there.
  auto& list = MapAreaManager::I().listArea();
  const auto& map = DataManager::I().curSceneNodeFile();
  // The aliasing constructor yields a pointer to the areas member that shares ownership of the
  // whole map, so the map cannot be freed while the view still holds its list. The else branch has
  // no owner to share: that pointer counts no references, and the list must outlive the view's use
  // of it.
  if (map && map->areas && &*map->areas == &list)
    v->SetDatas(std::shared_ptr<std::vector<std::shared_ptr<MapAreaData>>>(map, &list));
  else
    v->SetDatas(std::shared_ptr<std::vector<std::shared_ptr<MapAreaData>>>(std::shared_ptr<void>(), &list));
  v->Refresh();
}

void MapAreaList::Show() {
  gameObject()->SetActive(true);
  engine::ui::RecycledListView* v = dilr();
  if (!v) return;
  engine::Ref<MapAreaList> self(this);
  // The select callback is in place before Refresh supplies the rows.
  v->Init([self](engine::ui::RecycledListItem* row) {
    if (auto* l = self.get()) l->OnSelectItem(row);
  });
  Refresh();
}

void MapAreaList::Hide() { gameObject()->SetActive(false); }

void MapAreaList::OnUpdate(IEvent*) { Refresh(); }

void MapAreaList::OnAdd() {
  MapAreaManager::I().CreateArea();
  Refresh();
}

void MapAreaList::OnSelectItem(engine::ui::RecycledListItem* row) {
  // A null row or a row of another type leaves an empty selection, which OnDel ignores.
  selectedItem_ = engine::Ref<MapAreaItem>(dynamic_cast<MapAreaItem*>(row));
  if (auto* b = btnDelArea()) b->set_interactable(true);
  auto a = row ? RecordOf<MapAreaData>(row->data()) : nullptr;
  if (!a) return;
  // The lookup takes row first, so y goes before x: a born point of x 3, y 5 asks for row 5,
  // column 3. MapOffset then shifts the grid position to where the map stands in the world.
  CameraManager::I().MoveCameraViewToWorldPoint(MapGridManager::GetPosByRowCol(a->born.y, a->born.x) + AdventureConst::MapOffset);
  MapAreaManager& areas = MapAreaManager::I();
  // Set before the dispatch, so listeners that read the manager already see the new area.
  areas.m_curArea = a;
  areas.m_curAreaId = a->id;
  ObjEvent e{std::any(a)};
  EventManager::I().Dispatch(Events::SELECT_MAP_AREA, &e);
}

void MapAreaList::OnDel() {
  MapAreaItem* item = selectedItem();
  if (!item) return;
  if (auto a = RecordOf<MapAreaData>(item->data())) MapAreaManager::I().RemoveArea(a);
  Refresh();
  if (auto* b = btnDelArea()) b->set_interactable(false);
}

}  // namespace com::vorkelgame::tools
