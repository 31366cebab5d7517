/*
 * Builds the editor's panels and windows in code: each template creates an object under the given
 * parent, adds its component, creates the controls and stores them in the component's refs.
 * Positions are offsets from the parent's centre with y pointing up, so the layout is plain
 * arithmetic and moving one control does not shift its neighbours. The main panel nests the node
 * and area editors inside a sliding side bar and starts its mode-dependent parts inactive, leaving
 * AdventureMapEditorPanel to show them. Choosers are left without options here; the components
 * fill them.
 */
#include "mapeditor/ui/EditorPanelTemplates.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "mapeditor/ui/AdventureMapEditorPanel.h"
#include "mapeditor/ui/EditorTemplates.h"
#include "mapeditor/ui/MapAreaEditorPanel.h"
#include "mapeditor/ui/MapAreaList.h"
#include "mapeditor/ui/MapMenuPanel.h"
#include "mapeditor/ui/MapNodeEditorPanel.h"
#include "mapeditor/ui/NodeLists.h"
#include "mapeditor/ui/MapNodeMenu.h"
#include "mapeditor/ui/MapNodeWindows.h"
#include "mapeditor/ui/MapObjectWindows.h"
#include "mapeditor/ui/MapTriggerList.h"
#include "mapeditor/ui/UIWidgets.h"

namespace com::vorkelgame::tools::templates {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

const Color kBar{0.20f, 0.22f, 0.26f, 0.92f};
const Color kSide{0.26f, 0.28f, 0.32f, 0.95f};
const Color kWindow{0.30f, 0.32f, 0.36f, 0.97f};
const Color kLight{1, 1, 1, 1};

// A plain rectangle (no graphic, so it takes no pointer hits) over the whole parent.
GameObject* Holder(const std::string& name, Transform* parent) {
  GameObject* go = engine::ui::CreateUIObject(name, parent);
  engine::RectTransform* r = Rect(go);
  // Anchors on opposite corners make sizeDelta a difference from the parent's size, so zero means
  // exactly as large as the parent. Children can then use the same centre-based positions as if
  // they were placed in the parent itself.
  r->set_anchorMin({0, 0});
  r->set_anchorMax({1, 1});
  r->set_sizeDelta({0, 0});
  r->set_anchoredPosition({0, 0});
  return go;
}

engine::ui::Text* WhiteLabel(const std::string& name, Transform* parent, const std::string& text, Vector2 pos, Vector2 size,
                             int fontSize = 18) {
  engine::ui::Text* t = Label(name, parent, text, pos, size, fontSize);
  t->set_color(kLight);
  return t;
}

engine::ui::Toggle* MakeToggle(const std::string& name, Transform* parent, const std::string& text, Vector2 pos) {
  // The fully transparent panel still has a graphic, so the whole 96 by 36 area, label included,
  // can take the pointer. Within its half width of 48 the box spans -46 to -22 and the label -19
  // to 47.
  GameObject* go = Panel(name, parent, pos, {96, 36}, Color(0, 0, 0, 0));
  auto* t = go->AddComponent<engine::ui::Toggle>();
  GameObject* box = Panel("Background", go->transform(), {-34, 0}, {24, 24}, Color(0.95f, 0.95f, 0.95f, 1));
  GameObject* check = Panel("Checkmark", box->transform(), {0, 0}, {16, 16}, Color(0.2f, 0.7f, 0.3f, 1));
  t->set_targetGraphic(box->GetComponent<engine::ui::Image>());
  t->set_graphic(check->GetComponent<engine::ui::Image>());
  WhiteLabel("Label", go->transform(), text, {14, 0}, {66, 36}, 16);
  return t;
}

engine::ui::Slider* MakeSlider(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* go = Panel(name, parent, pos, size, Color(0.55f, 0.55f, 0.55f, 1));
  auto* s = go->AddComponent<engine::ui::Slider>();
  GameObject* fill = Panel("Fill", go->transform(), {0, 0}, size, Color(0.3f, 0.6f, 0.9f, 1));
  engine::RectTransform* f = Rect(fill);
  // Both x anchors at 0 with a zero sizeDelta give the fill no width at the left edge and the
  // track's full height. This replaces the size passed to Panel, and the slider takes over the
  // rect through set_fillRect.
  f->set_anchorMin({0, 0});
  f->set_anchorMax({0, 1});
  f->set_sizeDelta({0, 0});
  // The handle is 8 units taller than the track, so a 16-high slider gets a 24-high handle that
  // stands out by 4 above and below.
  GameObject* handle = Panel("Handle", go->transform(), {0, 0}, {14, size.y + 8}, kLight);
  s->set_fillRect(f);
  s->set_handleRect(Rect(handle));
  s->set_targetGraphic(handle->GetComponent<engine::ui::Image>());
  return s;
}

// One labelled row of a side panel or window: the label on the left, the control's place returned.
Vector2 Row(Transform* parent, const std::string& label, float y, float labelX = -115) {
  // Label and control keep a fixed distance of 175 between centres. With the default labelX of
  // -115 the label spans -170 to -60 and a 200-wide field at 60 spans -40 to 160, which fits the
  // 360-wide side bar. The windows pass -125, which puts a 220-wide field at 50, from -60 to 160.
  WhiteLabel(label + "Label", parent, label, {labelX, y}, {110, 34}, 16);
  return {labelX + 175, y};
}

template <class T>
void Set(engine::ComponentRef<T>& ref, T* target) {
  ref.set(target);
}

// ---- side panels ----

MapNodeEditorPanel* NodeEditorPanel(Transform* parent) {
  // Fills the side bar, which is 900 high, from the top down. Eight rows run from y 344 to 64 in
  // steps of 40, so the 34-high fields are 6 apart; two rows of buttons follow at 16 and -28, and
  // the trigger list takes the rest.
  GameObject* go = Holder("MapNodeEditorPanel", parent);
  auto* p = go->AddComponent<MapNodeEditorPanel>();
  Transform* t = go->transform();
  WhiteLabel("Title", t, "路点编辑", {0, 420}, {300, 36}, 22);
  Set(p->textGridSite_, WhiteLabel("textGridSite", t, "", {0, 384}, {300, 30}, 16));
  const Vector2 field{200, 34};
  Set(p->iptNodeId_, MakeInput("iptNodeId", t, Row(t, "路点ID", 344), field));
  Set(p->iptNodeName_, MakeInput("iptNodeName", t, Row(t, "名称", 304), field));
  Set(p->iptNodePosY_, MakeInput("iptNodePosY", t, Row(t, "高度偏移", 264), field));
  Set(p->iptNodeScale_, MakeInput("iptNodeScale", t, Row(t, "缩放", 224), field));
  Set(p->ddNodeType_, MakeDropdown("ddNodeType", t, Row(t, "格子类型", 184), field));
  Set(p->ddTriggerType_, MakeDropdown("ddTriggerType", t, Row(t, "触发器", 144), field));
  Set(p->ddObjectType_, MakeDropdown("ddObjectType", t, Row(t, "交互物类型", 104), field));
  Set(p->ddObjectId_, MakeDropdown("ddObjectId", t, Row(t, "交互物", 64), field));
  const Vector2 button{104, 36};
  Set(p->btnConfirm_, MakeButton("btnConfirm", t, "确定", {-112, 16}, button));
  Set(p->btnMove_, MakeButton("btnMove", t, "移动", {0, 16}, button));
  Set(p->btnRotate_, MakeButton("btnRotate", t, "旋转", {112, 16}, button));
  Set(p->btnTriggerArea_, MakeButton("btnTriggerArea", t, "触发区域", {-112, -28}, button));
  Set(p->btnDelObj_, MakeButton("btnDelObj", t, "删除交互物", {0, -28}, button));
  Set(p->btnDelNode_, MakeButton("btnDelNode", t, "删除路点", {112, -28}, button));
  // The trigger list has a holder and component of its own, so it can be switched as one unit with
  // its title. The list view spans -430 to -90, just inside the bar's lower edge at -450.
  GameObject* triggers = Holder("mMapTriggerList", t);
  auto* list = triggers->AddComponent<MapTriggerList>();
  WhiteLabel("Title", triggers->transform(), "触发区域格子", {0, -72}, {300, 30}, 16);
  MakeList("List", triggers->transform(), {0, -260}, {320, 340}, 32, MapTriggerItem::StaticTypeName());
  Set(p->mMapTriggerList_, list);
  return p;
}

MapAreaEditorPanel* AreaEditorPanel(Transform* parent) {
  // Shares the side bar with the node editor and uses the same row grid. Below the rows the blocks
  // are stacked closely: the condition list spans -120 to 20, the cloud button -162 to -126, the
  // cloud list -272 to -172 and the scope list -411 to -281. Making one taller means moving those
  // beneath it.
  GameObject* go = Holder("MapAreaEditorPanel", parent);
  auto* p = go->AddComponent<MapAreaEditorPanel>();
  Transform* t = go->transform();
  WhiteLabel("Title", t, "区域编辑", {0, 420}, {300, 36}, 22);
  const Vector2 field{200, 34};
  Set(p->iptAreaName_, MakeInput("iptAreaName", t, Row(t, "名称", 376), field));
  Set(p->iptAreaId_, MakeInput("iptAreaId", t, Row(t, "区域ID", 336), field));
  Set(p->iptAreaDesc_, MakeInput("iptAreaDesc", t, Row(t, "描述", 296), field));
  Set(p->iptBornX_, MakeInput("iptBornX", t, Row(t, "出生点列", 256), field));
  Set(p->iptBornY_, MakeInput("iptBornY", t, Row(t, "出生点行", 216), field));
  Set(p->iptBornDir_, MakeInput("iptBornDir", t, Row(t, "出生朝向", 176), field));
  Set(p->btnGoToBorn_, MakeButton("btnGoToBorn", t, "前往出生点", {-80, 132}, {150, 36}));
  Set(p->togDefaultUnlockArea_, MakeToggle("togDefaultUnlockArea", t, "默认解锁", {90, 132}));
  Set(p->ddConditions_, MakeDropdown("ddConditions", t, Row(t, "解锁条件", 88), field));
  Set(p->btnAddCondition_, MakeButton("btnAddCondition", t, "添加条件", {-80, 46}, {150, 36}));
  Set(p->btnDelCondition_, MakeButton("btnDelCondition", t, "删除条件", {80, 46}, {150, 36}));
  Set(p->dilrConditions_, MakeList("dilrConditions", t, {0, -50}, {320, 140}, 30, MapConditionItem::StaticTypeName()));
  Set(p->btnCreateClouds_, MakeButton("btnCreateClouds", t, "生成云", {0, -144}, {150, 36}));
  Set(p->dilrClouds_, MakeList("dilrClouds", t, {0, -222}, {320, 100}, 30, MapCloudItem::StaticTypeName()));
  Set(p->dilrScopes_, MakeList("dilrScopes", t, {0, -346}, {320, 130}, 30, MapScopeItem::StaticTypeName()));
  return p;
}

MapAreaList* AreaList(Transform* parent) {
  // A child of the main panel and not of the side bar, so it stays in place when the bar slides
  // away. It spans x -950 to -590 and y 30 to 470, just under the file bar, whose lower edge is at
  // 482.
  GameObject* go = Panel("MapAreaList", parent, {-770, 250}, {360, 440}, kSide);
  auto* l = go->AddComponent<MapAreaList>();
  Transform* t = go->transform();
  WhiteLabel("Title", t, "区域列表", {0, 198}, {300, 36}, 20);
  Set(l->dilr_, MakeList("dilr", t, {0, 5}, {340, 330}, 36, MapAreaItem::StaticTypeName()));
  Set(l->btnAddArea_, MakeButton("btnAddArea", t, "新增区域", {-85, -193}, {150, 40}));
  Set(l->btnDelArea_, MakeButton("btnDelArea", t, "删除区域", {85, -193}, {150, 40}));
  return l;
}

}  // namespace

// The canvas should already hold its MapNodeList child, because the search near the end looks
// through the existing children by name. If none is found, mMapNodeList_ is not set and the
// panel's null checks pass over it; if several match, the last one is used.
GameObject* MainPanelTemplate(Transform* canvas) {
  GameObject* root = Holder("AdventureMapEditorPanel", canvas);
  auto* p = root->AddComponent<AdventureMapEditorPanel>();
  Transform* t = root->transform();

  // The three bars of the top row share y 510 and must be resized together: files span x -960 to
  // -520, menus -500 to 580 and info 590 to 950.
  GameObject* files = Panel("FileBar", t, {-740, 510}, {440, 56}, kBar);
  // Four 100-wide buttons at steps of 108 leave gaps of 8 and span -212 to 212 inside the bar's
  // half width of 220.
  Set(p->btnNew_, MakeButton("btnNew", files->transform(), "新建", {-162, 0}, {100, 40}));
  Set(p->btnImport_, MakeButton("btnImport", files->transform(), "导入", {-54, 0}, {100, 40}));
  Set(p->btnExport_, MakeButton("btnExport", files->transform(), "导出", {54, 0}, {100, 40}));
  Set(p->btnSaveAs_, MakeButton("btnSaveAs", files->transform(), "另存为", {162, 0}, {100, 40}));

  GameObject* menus = Panel("menusBar", t, {40, 510}, {1080, 56}, kBar);
  Transform* m = menus->transform();
  Set(p->view_, MakeDropdown("view", m, {-440, 0}, {170, 40}));
  Set(p->mode_, MakeDropdown("mode", m, {-240, 0}, {200, 40}));
  Set(p->togPaths_, MakeToggle("togPaths", m, "路径", {-60, 0}));
  Set(p->togNodes_, MakeToggle("togNodes", m, "路点", {50, 0}));
  Set(p->togTrigger_, MakeToggle("togTrigger", m, "触发器", {160, 0}));
  Set(p->togModel_, MakeToggle("togModel", m, "模型", {270, 0}));
  // Stays inactive until OnLoadScene turns it on. The ref is set all the same, since that handler
  // reaches the bar through it.
  menus->SetActive(false);
  Set(p->menusBar_, m);

  // The brush bar can be visible together with the area list in area mode, so the two must not
  // overlap: it starts at x -580, 10 units right of the list. Its top at 478 lies just under the
  // menu bar's edge at 482.
  GameObject* brush = Panel("walkableToolBar", t, {-320, 452}, {520, 52}, kBar);
  Transform* b = brush->transform();
  Set(p->walkableTool_, MakeDropdown("walkableTool", b, {-170, 0}, {150, 38}));
  WhiteLabel("RadiusLabel", b, "半径", {-60, 0}, {60, 38}, 16);
  Set(p->radiusSlider_, MakeSlider("radiusSlider", b, {70, 0}, {170, 16}));
  Set(p->radiusField_, MakeInput("radiusField", b, {210, 0}, {80, 38}));
  brush->SetActive(false);
  Set(p->walkableToolBar_, b);

  GameObject* info = Panel("infoBar", t, {770, 510}, {360, 56}, kBar);
  Set(p->sceneName_, WhiteLabel("sceneName", info->transform(), "", {-90, 0}, {170, 44}, 18));
  Set(p->meshFileID_, WhiteLabel("meshFileID", info->transform(), "", {90, 0}, {170, 44}, 18));
  // SetInfoBar activates the bar; until then the panel's Update returns at once.
  info->SetActive(false);
  Set(p->infoBar_, info->transform());

  // On the screen's bottom edge: sliding down by its own height takes it off the screen and leaves
  // its button (on its top edge) at the bottom of the screen.
  GameObject* items = Panel("itemsBar", t, {400, -90}, {360, 900}, kSide);
  auto* recover = items->AddComponent<UIRecover>();
  // The lower edge is at -90 - 450 = -540. Sliding down by the height of 900 brings the top edge
  // from 360 to -540, so changing the height or the y position calls for changing the other as
  // well.
  recover->direction = RecoverDirection::Down;
  // At y 466 with a height of 32 the button rests on the bar's top edge at 450. After the slide it
  // covers -540 to -508, the strip that remains in view.
  MakeButton("btnRecover", items->transform(), "v", {0, 466}, {80, 32});
  // Both editors occupy the same space in the bar and start inactive; the main panel's event
  // handlers turn one off when they bring up the other.
  MapNodeEditorPanel* nodePanel = NodeEditorPanel(items->transform());
  nodePanel->gameObject()->SetActive(false);
  MapAreaEditorPanel* areaPanel = AreaEditorPanel(items->transform());
  areaPanel->gameObject()->SetActive(false);
  items->SetActive(false);
  Set(p->itemsBar_, recover);
  Set(p->pMapNodeEditor_, nodePanel);
  Set(p->pMapAreaEditor_, areaPanel);

  // The node list of the canvas (on the right; the side bar stands between it and the map).
  for (Transform* c : canvas->children())
    if (c->gameObject()->name() == "MapNodeList") Set(p->mMapNodeList_, c->gameObject()->GetComponent<MapNodeList>());
  // Starts hidden because the mode chooser begins on the first mode; OnChangModeState shows the
  // list for eArea.
  MapAreaList* areas = AreaList(t);
  areas->gameObject()->SetActive(false);
  Set(p->mMapAreaList_, areas);
  return root;
}

// ---- windows ----

namespace {

// The fields both node windows show; `title` on top, close and confirm at the bottom.
GameObject* NodeWindow(MapNodeWindowBase* w, const std::string& title) {
  // Works on the object that already carries the window component. The refs belong to
  // MapNodeWindowBase, so the new-node and alter-node windows get identical controls and differ in
  // name, title and component type.
  GameObject* go = w->gameObject();
  Transform* t = go->transform();
  WhiteLabel("Title", t, title, {0, 200}, {360, 40}, 22);
  const Vector2 field{220, 34};
  Set(w->iptNodeId_, MakeInput("iptNodeId", t, Row(t, "路点ID", 150, -125), field));
  Set(w->iptNodeName_, MakeInput("iptNodeName", t, Row(t, "名称", 110, -125), field));
  Set(w->ddNodeType_, MakeDropdown("ddNodeType", t, Row(t, "格子类型", 70, -125), field));
  Set(w->ddTriggerType_, MakeDropdown("ddTriggerType", t, Row(t, "触发器", 30, -125), field));
  Set(w->ddObjectType_, MakeDropdown("ddObjectType", t, Row(t, "交互物类型", -10, -125), field));
  Set(w->ddObjectId_, MakeDropdown("ddObjectId", t, Row(t, "交互物", -50, -125), field));
  Set(w->btnConfirm_, MakeButton("btnConfirm", t, "确定", {-80, -180}, {130, 40}));
  Set(w->btnClose_, MakeButton("btnClose", t, "关闭", {80, -180}, {130, 40}));
  return go;
}

// W needs no common base here, but it must offer NAME and the six refs set below; a window lacking
// one fails to compile.
template <class W>
GameObject* ObjectWindow(Transform* parent, const std::string& title) {
  GameObject* go = Panel(W::NAME, parent, {0, 0}, {420, 320}, kWindow);
  auto* w = go->AddComponent<W>();
  Transform* t = go->transform();
  WhiteLabel("Title", t, title, {0, 120}, {360, 40}, 22);
  const Vector2 field{220, 34};
  Set(w->iptNodeId_, MakeInput("iptNodeId", t, Row(t, "ID", 70, -125), field));
  Set(w->iptNodeName_, MakeInput("iptNodeName", t, Row(t, "名称", 30, -125), field));
  Set(w->ddNodeType_, MakeDropdown("ddNodeType", t, Row(t, "类型", -10, -125), field));
  Set(w->ddTriggerType_, MakeDropdown("ddTriggerType", t, Row(t, "触发器", -50, -125), field));
  // The lowest row ends at -67 and the buttons begin at -95, so there is no room for a further
  // 40-unit row without enlarging the 320-high panel.
  Set(w->btnConfirm_, MakeButton("btnConfirm", t, "确定", {-80, -115}, {130, 40}));
  Set(w->btnClose_, MakeButton("btnClose", t, "关闭", {80, -115}, {130, 40}));
  return go;
}

}  // namespace

GameObject* NewMapNodeWindowTemplate(Transform* parent) {
  // The panel is created first because the component needs an object to live on; NodeWindow then
  // returns that same object.
  GameObject* go = Panel(NewMapNodeWindow::NAME, parent, {0, 0}, {440, 460}, kWindow);
  return NodeWindow(go->AddComponent<NewMapNodeWindow>(), "新增路点");
}

GameObject* AlterMapNodeWindowTemplate(Transform* parent) {
  GameObject* go = Panel(AlterMapNodeWindow::NAME, parent, {0, 0}, {440, 460}, kWindow);
  return NodeWindow(go->AddComponent<AlterMapNodeWindow>(), "编辑路点");
}

GameObject* NewMapObjectWindowTemplate(Transform* parent) { return ObjectWindow<NewMapObjectWindow>(parent, "新增交互物"); }

GameObject* AlterMapObjectWindowTemplate(Transform* parent) { return ObjectWindow<AlterMapObjectWindow>(parent, "编辑交互物"); }

GameObject* MapNodeMenuTemplate(Transform* parent) {
  GameObject* go = Panel(MapNodeMenu::NAME, parent, {0, 0}, {240, 300}, kWindow);
  auto* menu = go->AddComponent<MapNodeMenu>();
  // The menu component is the drag target, so it has to be added before the UIDrag that refers to
  // it.
  go->AddComponent<UIDrag>()->set_target(menu);
  Transform* t = go->transform();
  const Vector2 button{200, 38};
  // Six 38-high buttons at steps of 46 leave gaps of 8 and lie evenly about the centre, from 115
  // to -115. A seventh would need a taller panel and new offsets.
  Set(menu->btnAlter_, MakeButton("btnAlter", t, "编辑路点", {0, 115}, button));
  Set(menu->btnRotate_, MakeButton("btnRotate", t, "旋转", {0, 69}, button));
  Set(menu->btnAlterTrigger_, MakeButton("btnAlterTrigger", t, "编辑触发器", {0, 23}, button));
  Set(menu->btnDelObject_, MakeButton("btnDelObject", t, "删除交互物", {0, -23}, button));
  Set(menu->btnDelNode_, MakeButton("btnDelNode", t, "删除路点", {0, -69}, button));
  Set(menu->btnConfirm_, MakeButton("btnConfirm", t, "确定", {0, -115}, button));
  return go;
}

GameObject* MapMenuPanelTemplate(Transform* parent) {
  GameObject* go = Holder(MapMenuPanel::NAME, parent);
  engine::RectTransform* r = Rect(go);
  // Holder stretches over the parent, so the anchors are brought back to one central point. Then
  // sizeDelta is the panel's real size of 360 by 360; with stretched anchors it would be added to
  // the parent's size.
  r->set_anchorMin({0.5f, 0.5f});
  r->set_anchorMax({0.5f, 0.5f});
  r->set_sizeDelta({360, 360});
  auto* menu = go->AddComponent<MapMenuPanel>();
  GameObject* root = engine::ui::CreateUIObject("tfMenuItemRoot", go->transform());
  Set(menu->tfMenuItemRoot_, root->transform());
  // A single menu entry, placed beside tfMenuItemRoot and not inside it. It is kept inactive, and
  // the menu reaches it through goMapMenuItem_.
  GameObject* item = Panel("goMapMenuItem", go->transform(), {0, 0}, {120, 44}, Color(0.30f, 0.50f, 0.80f, 1));
  auto* mi = item->AddComponent<MapMenuItem>();
  auto* btn = item->AddComponent<engine::ui::Button>();
  // The button uses the image that Panel already put on the entry, so the whole 120 by 44 face
  // reacts as one.
  btn->set_targetGraphic(item->GetComponent<engine::ui::Image>());
  Set(mi->btnMenu_, btn);
  Set(mi->txtName_, WhiteLabel("txtName", item->transform(), "", {0, 0}, {116, 40}, 16));
  item->SetActive(false);
  Set(menu->goMapMenuItem_, mi);
  return go;
}

}  // namespace com::vorkelgame::tools::templates
