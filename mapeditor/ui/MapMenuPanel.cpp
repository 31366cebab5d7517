/*
 * Builds a ring of menu entries by cloning a template and turns a click into an editor event. A
 * click runs from the entry's button to OnClickMenu, through the callback stored in the entry's
 * data, to MapMenuPanel::OnClickItem, which dispatches the event and closes the menu.
 */
#include "mapeditor/ui/MapMenuPanel.h"

#include <cmath>
#include <numbers>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/ui/UIEvent.h"

namespace com::vorkelgame::tools {

void MapMenuItem::Fields(engine::FieldArchive& a) {
  btnMenu_.Field(a, "btnMenu", this);
  txtName_.Field(a, "txtName", this);
}

void MapMenuItem::Start() {
  engine::Ref<MapMenuItem> self(this);
  if (auto* b = btnMenu())
    b->onClick().AddListener([self] {
      if (auto* m = self.get()) m->OnClickMenu();
    });
}

void MapMenuItem::Setup(std::shared_ptr<MapMenuItemData> d) {
  data = std::move(d);
  // Null data is allowed: it blanks the name, and OnClickMenu then does nothing.
  if (auto* t = txtName()) t->set_text(data ? data->name : std::string());
}

void MapMenuItem::OnClickMenu() {
  if (data && data->callback) data->callback(data->index);
}

void MapMenuPanel::Fields(engine::FieldArchive& a) {
  goMapMenuItem_.Field(a, "goMapMenuItem", this);
  a("center", center);
  a("radian", radian);
  a("radius", radius);
  tfMenuItemRoot_.Field(a, "tfMenuItemRoot", this);
}

void MapMenuPanel::Start() {
  float angle = -90;
  // Whole degrees: 240 / 6 gives 40, so the entries sit at -90, -50, -10, 30, 70 and 110. A
  // remainder is dropped, so 250 would step by 41.
  const int step = radian / static_cast<int>(menus.size());
  for (int i = 0; i < static_cast<int>(menus.size()); ++i) {
    // Sine drives x and cosine y, so 0 degrees lies along +y and angles grow towards +x. With
    // radius 140 the first entry, at -90, lands at center.x - 140, center.y.
    const double r = angle * std::numbers::pi / 180.0;
    const engine::Vector3 p(center.x + static_cast<float>(radius * std::sin(r)), center.y + static_cast<float>(radius * std::cos(r)), 0);
    if (MapMenuItem* item = CreateMapMenuItem(i, p)) {
      item->gameObject()->set_name(std::to_string(i));
      items.emplace_back(item);
    }
    angle += static_cast<float>(step);
  }
}

MapMenuItem* MapMenuPanel::CreateMapMenuItem(int index, const engine::Vector3& pos) {
  MapMenuItem* tmpl = goMapMenuItem();
  if (!tmpl) return nullptr;
  engine::GameObject* go = engine::GameObject::Instantiate(tmpl->gameObject());
  auto* item = go->GetComponent<MapMenuItem>();
  // Parented before scale and position are set, so both count in the root's space.
  go->transform()->SetParent(tfMenuItemRoot(), false);
  go->transform()->set_localScale(engine::Vector3(kItemScale, kItemScale, kItemScale));
  go->transform()->set_localPosition(pos);
  // Lets the template itself stay inactive while its copies show.
  go->SetActive(true);
  auto d = std::make_shared<MapMenuItemData>();
  // The index must lie within menus; it is not checked here.
  d->name = menus[static_cast<size_t>(index)];
  d->pos = pos;
  d->index = index;
  engine::Ref<MapMenuPanel> self(this);
  d->callback = [self](int i) {
    if (auto* p = self.get()) p->OnClickItem(i);
  };
  if (item) item->Setup(std::move(d));
  return item;
}

void MapMenuPanel::OnClickItem(int index) {
  // The cases are positions in menus, so reordering the names means renumbering them here.
  switch (index) {
    case 2: EventManager::I().Dispatch(Events::MENU_ALTER_MAP_NODE); break;
    case 3: EventManager::I().Dispatch(Events::MENU_NEW_MAP_OBJECT); break;
    case 4: EventManager::I().Dispatch(Events::MENU_ALTER_MAP_OBJECT); break;
    case 5: EventManager::I().Dispatch(Events::MENU_DEL_MAP_OBJECT); break;
    default: break;
  }
  Close();
}

void MapMenuPanel::Close() {
  UIEvent e(NAME);
  EventManager::I().Dispatch(Events::UI_CLOSE, &e);
}

}  // namespace com::vorkelgame::tools
