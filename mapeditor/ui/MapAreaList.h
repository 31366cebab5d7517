#pragma once
// The list of the map's areas in area mode, with add and delete buttons; picking a row makes its
// area current, moves the camera to its born cell and opens it in the area panel.
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/RecycledListView.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/ui/MapListItems.h"

namespace com::vorkelgame::tools {

class MapAreaList : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.MapAreaList")
 public:
  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldArchive& a) override;

  void Show();
  void Hide();
  void OnUpdate(IEvent* ievt);
  void OnAdd();
  void OnSelectItem(engine::ui::RecycledListItem* row);
  void OnDel();

  engine::ui::RecycledListView* dilr() const { return dilr_.get(this); }
  engine::ui::Button* btnAddArea() const { return btnAddArea_.get(this); }
  engine::ui::Button* btnDelArea() const { return btnDelArea_.get(this); }
  MapAreaItem* selectedItem() const { return selectedItem_.get(); }

  engine::ComponentRef<engine::ui::RecycledListView> dilr_;
  engine::ComponentRef<engine::ui::Button> btnAddArea_, btnDelArea_;

 private:
  // Points the list view at the area layer's live list and redraws it.
  void Refresh();

  engine::Ref<MapAreaItem> selectedItem_;
  int updateListener_ = -1;
};

}  // namespace com::vorkelgame::tools
