/*
 * Builds the editor's UI as live object trees and turns them into scene and prefab JSON. Small
 * builders (Node, Panel, Label and the Make functions) are combined by the panel and window
 * builders, which attach a component and fill its references through BindRef. ScenePanels and
 * WindowTemplates list those builders; StartSceneDocument and WindowDocument run them in a
 * temporary scene and serialize the result, and WriteEditorDocuments saves it to disk. While a
 * document is made, the trees hang under inactive roots so that no component wakes.
 */
#include "mapeditor/ui/EditorTemplates.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "mapeditor/scene/Launcher.h"
#include "mapeditor/ui/EditorFont.h"
#include "mapeditor/ui/EditorPanelTemplates.h"
#include "mapeditor/ui/MapFileWindows.h"
#include "mapeditor/ui/MapListItems.h"
#include "mapeditor/ui/NodeLists.h"
#include "mapeditor/ui/UIManager.h"
#include "mapeditor/ui/UIWidgets.h"

namespace com::vorkelgame::tools::templates {

namespace fs = std::filesystem;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

engine::RectTransform* Rect(GameObject* go) { return engine::ui::GetOrAddRectTransform(go); }

// Sets a reference the way a loaded document would: it makes a JSON object with the one key
// `field`, holding the path from owner to target and the target's type name, and lets
// owner->Fields() read it. `field` must therefore be spelled as in the owner's Fields(). Windows
// bind several fields in a row, which relies on Fields() leaving alone those missing from the
// JSON. A null owner or target leaves the reference as it was, without a message.
void BindRef(engine::Component* owner, const char* field, engine::Component* target) {
  if (!owner || !target) return;
  nlohmann::json j;
  j[field] = {{"path", engine::detail::WriteComponentRef(owner, target)}, {"type", target->TypeName()}};
  engine::FieldArchive a = engine::FieldArchive::Reader(j);
  owner->Fields(a);
}

namespace {

// Both anchors meet in the parent's centre, so sizeDelta is the size itself and pos is the offset
// between the two centres. With pos {60, 70} and size {300, 44} the object covers x -90 to 210 and
// y 48 to 92.
GameObject* Node(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* go = engine::ui::CreateUIObject(name, parent);
  engine::RectTransform* r = Rect(go);
  r->set_anchorMin({0.5f, 0.5f});
  r->set_anchorMax({0.5f, 0.5f});
  r->set_pivot({0.5f, 0.5f});
  r->set_sizeDelta(size);
  r->set_anchoredPosition(pos);
  return go;
}

// With the anchors in opposite corners sizeDelta is added to the parent's size, so zero means
// exactly as large as the parent, also after the parent is resized.
void Stretch(engine::RectTransform* r) {
  r->set_anchorMin({0, 0});
  r->set_anchorMax({1, 1});
  r->set_pivot({0.5f, 0.5f});
  r->set_sizeDelta({0, 0});
  r->set_anchoredPosition({0, 0});
}

const Color kField{0.95f, 0.95f, 0.95f, 1};
const Color kButton{0.30f, 0.50f, 0.80f, 1};
// Dark, for the light fields and dialogs; labels on buttons and title bars are recoloured to white
// by their builders.
const Color kText{0.08f, 0.08f, 0.08f, 1};

}  // namespace

// The Image added here is also what the button, input and dropdown builders fetch as their target
// graphic, so they have to start from Panel and not from Node.
GameObject* Panel(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color) {
  GameObject* go = Node(name, parent, pos, size);
  go->AddComponent<engine::ui::Image>()->set_color(color);
  return go;
}

engine::ui::Text* Label(const std::string& name, Transform* parent, const std::string& text, Vector2 pos, Vector2 size,
                        int fontSize) {
  GameObject* go = Node(name, parent, pos, size);
  auto* t = go->AddComponent<engine::ui::Text>();
  t->set_font(EditorFont::Get());
  t->set_fontSize(fontSize);
  t->set_color(kText);
  t->set_alignment(engine::ui::TextAnchor::MiddleCenter);
  // Labels lie on top of buttons and fields; as ray cast targets they would take the pointer
  // events meant for the control below.
  t->set_raycastTarget(false);
  t->set_text(text);
  return t;
}

engine::ui::Button* MakeButton(const std::string& name, Transform* parent, const std::string& text, Vector2 pos, Vector2 size) {
  GameObject* go = Panel(name, parent, pos, size, kButton);
  auto* b = go->AddComponent<engine::ui::Button>();
  b->set_targetGraphic(go->GetComponent<engine::ui::Image>());
  engine::ui::Text* t = Label("Text", go->transform(), text, {0, 0}, size);
  t->set_color(Color(1, 1, 1, 1));
  return b;
}

engine::ui::InputField* MakeInput(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* go = Panel(name, parent, pos, size, kField);
  auto* f = go->AddComponent<engine::ui::InputField>();
  f->set_targetGraphic(go->GetComponent<engine::ui::Image>());
  // The text is 10 units narrower than the field and centred in it, which leaves a margin of 5 on
  // both sides: a field 300 wide gets a text 290 wide.
  engine::ui::Text* t = Label("Text", go->transform(), "", {0, 0}, {size.x - 10, size.y});
  t->set_alignment(engine::ui::TextAnchor::MiddleLeft);
  f->set_textComponent(t);
  return f;
}

engine::ui::Dropdown* MakeDropdown(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* go = Panel(name, parent, pos, size, kField);
  auto* d = go->AddComponent<engine::ui::Dropdown>();
  d->set_targetGraphic(go->GetComponent<engine::ui::Image>());
  engine::ui::Text* t = Label("Label", go->transform(), "", {0, 0}, {size.x - 10, size.y});
  t->set_alignment(engine::ui::TextAnchor::MiddleLeft);
  // The caption label shows the chosen option; it starts empty because the options are filled in
  // at run time.
  d->set_captionText(t);
  return d;
}

// Nests panel (scroll view), viewport (clips), content (moves) and one row template. The list
// component goes on the panel itself, so callers reach the ScrollRect and the list through the
// same game object.
engine::ui::RecycledListView* MakeList(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, float rowHeight,
                                       const std::string& rowType) {
  GameObject* go = Panel(name, parent, pos, size, Color(0.85f, 0.85f, 0.85f, 0.9f));
  auto* scroll = go->AddComponent<engine::ui::ScrollRect>();
  GameObject* viewport = engine::ui::CreateUIObject("Viewport", go->transform());
  Stretch(Rect(viewport));
  viewport->AddComponent<engine::ui::RectMask2D>();
  GameObject* content = engine::ui::CreateUIObject("Content", viewport->transform());
  engine::RectTransform* c = Rect(content);
  // The content hangs from the top edge of the viewport: it takes the viewport's width, starts
  // with no height and, with its pivot at the top, grows downwards.
  c->set_anchorMin({0, 1});
  c->set_anchorMax({1, 1});
  c->set_pivot({0.5f, 1});
  c->set_sizeDelta({0, 0});
  c->set_anchoredPosition({0, 0});
  scroll->set_viewport(Rect(viewport));
  scroll->set_content(c);
  scroll->set_horizontal(false);
  scroll->set_movementType(engine::ui::ScrollRect::MovementType::Clamped);

  GameObject* row = engine::ui::CreateUIObject("Item", content->transform());
  engine::RectTransform* r = Rect(row);
  r->set_anchorMin({0, 1});
  r->set_anchorMax({1, 1});
  r->set_pivot({0.5f, 1});
  // The row is as wide as the content less 4, so 2 units stay free on both sides; in a list 360
  // wide the row is 356.
  r->set_sizeDelta({-4, rowHeight});
  r->set_anchoredPosition({0, 0});
  row->AddComponent<engine::ui::Image>()->set_color(Color(1, 1, 1, 1));
  row->AddComponent<engine::ui::Button>()->set_targetGraphic(row->GetComponent<engine::ui::Image>());
  engine::ui::Text* label = Label("Text", row->transform(), "", {0, 0}, {size.x - 12, rowHeight}, 16);
  label->set_alignment(engine::ui::TextAnchor::MiddleLeft);
  // The row component is added by name, so its type must be registered before the list is built.
  // An empty name leaves a plain row with image, button and label.
  if (!rowType.empty()) row->AddComponent(rowType);
  // The template is only a pattern to copy, so it must not show up as a row itself.
  row->SetActive(false);
  // Added last, when the viewport, the content and the row template are all in place.
  auto* list = go->AddComponent<engine::ui::RecycledListView>();
  return list;
}

GameObject* EditorCanvas(engine::Scene* scene, bool wake) {
  GameObject* go = GameObject::Create(UIManager::kCanvasName, scene);
  // This must come before the components are added: on an active object they could wake while the
  // document is still being built.
  if (!wake) go->SetActive(false);
  engine::ui::GetOrAddRectTransform(go);
  go->AddComponent<engine::Canvas>()->set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
  go->AddComponent<engine::ui::GraphicRaycaster>();
  for (const char* n : {UIManager::kRootName, UIManager::kHideName}) {
    GameObject* c = engine::ui::CreateUIObject(n, go->transform());
    Stretch(Rect(c));
    // Wrapping n in a std::string compares the text; two const char* would compare addresses.
    if (std::string(n) == UIManager::kHideName) c->SetActive(false);
  }
  // The event system is a second root and not a child of the canvas, so it has to be switched off
  // separately.
  GameObject* events = GameObject::Create("EventSystem", scene);
  if (!wake) events->SetActive(false);
  events->AddComponent<engine::ui::EventSystem>();
  events->AddComponent<engine::ui::StandaloneInputModule>();
  return go;
}

namespace {

// A title bar above a panel of the given size.
void TitleBar(GameObject* panel, const std::string& text, Vector2 size) {
  // The bar is 44 high and its centre lies 22 above the panel's top edge, so it sits right on that
  // edge. For a panel 600 high the centre is at y = 322 and the bar covers 300 to 344.
  GameObject* bar = Panel("Title", panel->transform(), {0, size.y / 2 + 22}, {size.x, 44}, Color(0.25f, 0.30f, 0.38f, 1));
  Label("Text", bar->transform(), text, {0, 0}, {size.x - 10, 44}, 22)->set_color(Color(1, 1, 1, 1));
}

// The node list beside the node panel: a recycled list of MapNodeItem rows.
GameObject* MapNodeListPanel(Transform* canvas) {
  engine::ui::RecycledListView* list = MakeList("MapNodeList", canvas, {770, 40}, {360, 600}, 40, MapNodeItem::StaticTypeName());
  list->gameObject()->AddComponent<MapNodeList>();
  TitleBar(list->gameObject(), "路点列表", {360, 600});
  return list->gameObject();
}

// The node info list: rows made once from an inactive row template, stacked in the content.
GameObject* NodeInfoToolPanel(Transform* canvas) {
  engine::ui::RecycledListView* list = MakeList("NodeInfoTool", canvas, {-770, -240}, {360, 400}, 40, "");
  GameObject* go = list->gameObject();
  // DestroyImmediate takes the component away at once. A deferred destroy could leave it on the
  // object when the scene is written later in the same call.
  engine::Object::DestroyImmediate(list);  // a plain scroll list: the tool makes its own rows
  auto* scroll = go->GetComponent<engine::ui::ScrollRect>();
  engine::RectTransform* content = scroll->content();
  auto* layout = content->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
  // With height control and expansion off, the layout only stacks the rows, and each keeps the
  // height of 40 given to the template.
  layout->set_childControlHeight(false);
  layout->set_childForceExpandHeight(false);
  auto* tool = go->AddComponent<NodeInfoTool>();
  BindRef(tool, "content", content);
  // Child 0 is the inactive "Item" row, the one child MakeList gives the content. Anything put in
  // front of it would be bound as the row template instead.
  BindRef(tool, "cellTem", dynamic_cast<engine::RectTransform*>(content->GetChild(0)));
  TitleBar(go, "路点信息", {360, 400});
  return go;
}

}  // namespace

// A vector and not a map, because the build order matters. The list is returned by reference, so a
// change made by a caller lasts for later documents.
std::vector<std::pair<std::string, Builder>>& ScenePanels() {
  static std::vector<std::pair<std::string, Builder>> panels = {
      {"MapNodeList", MapNodeListPanel},
      {"NodeInfoTool", NodeInfoToolPanel},
      // The main panel comes last: it refers to the node list.
      {"AdventureMapEditorPanel", MainPanelTemplate},
  };
  return panels;
}

namespace {

// The node handle: a small square whose drag relay targets the window itself.
GameObject* DragWindowTemplate(Transform* parent) {
  GameObject* go = Panel(DragWindow::NAME, parent, {0, 0}, {48, 48}, Color(1.0f, 0.6f, 0.1f, 0.85f));
  auto* w = go->AddComponent<DragWindow>();
  go->AddComponent<UIDrag>()->set_target(w);
  Label("Text", go->transform(), "移动", {0, 0}, {48, 48}, 16);
  return go;
}

// A dialog frame with a title, and the row labels of its fields.
GameObject* Dialog(const std::string& name, Transform* parent, const std::string& title, float height) {
  // The title's centre is 30 below the top edge: at height 320 it is at y = 130, and the label, 40
  // high, ends 10 units short of the edge at 160.
  GameObject* go = Panel(name, parent, {0, 0}, {520, height}, Color(0.92f, 0.92f, 0.88f, 0.97f));
  Label("Title", go->transform(), title, {0, height / 2 - 30}, {480, 40}, 24);
  return go;
}
// The label covers x -240 to -100 and is aligned right, so its text ends 10 units before the
// fields, which start at x = -90.
void FieldLabel(Transform* parent, const std::string& text, float y) {
  Label("Label", parent, text, {-170, y}, {140, 40})->set_alignment(engine::ui::TextAnchor::MiddleRight);
}

GameObject* NewMapDataWindowTemplate(Transform* parent) {
  GameObject* go = Dialog(NewMapDataWindow::NAME, parent, "新建地图数据", 320);
  Transform* t = go->transform();
  FieldLabel(t, "场景", 70);
  FieldLabel(t, "索引编号", 15);
  FieldLabel(t, "文件名", -40);
  auto* w = go->AddComponent<NewMapDataWindow>();
  // The child's name and the field's name are the same by convention; it is BindRef's second
  // argument that selects the field. The window component is added before this, as BindRef needs
  // an owner.
  BindRef(w, "ddScene", MakeDropdown("ddScene", t, {60, 70}, {300, 44}));
  BindRef(w, "iptFileId", MakeInput("iptFileId", t, {60, 15}, {300, 44}));
  BindRef(w, "iptFileName", MakeInput("iptFileName", t, {60, -40}, {300, 44}));
  BindRef(w, "btnConfirm", MakeButton("btnConfirm", t, "确定", {-80, -115}, {140, 48}));
  BindRef(w, "btnClose", MakeButton("btnClose", t, "关闭", {80, -115}, {140, 48}));
  return go;
}

GameObject* LoadMapDataWindowTemplate(Transform* parent) {
  GameObject* go = Dialog(LoadMapDataWindow::NAME, parent, "导入地图数据", 320);
  Transform* t = go->transform();
  FieldLabel(t, "场景", 70);
  FieldLabel(t, "文件", 15);
  auto* w = go->AddComponent<LoadMapDataWindow>();
  BindRef(w, "ddScene", MakeDropdown("ddScene", t, {60, 70}, {300, 44}));
  // The input is shorter here to make room for the file button: it covers x -90 to 130, and the
  // button 135 to 245.
  BindRef(w, "iptFileName", MakeInput("iptFileName", t, {20, 15}, {220, 44}));
  BindRef(w, "btnSelectFile", MakeButton("btnSelectFile", t, "选择文件", {190, 15}, {110, 44}));
  BindRef(w, "btnConfirm", MakeButton("btnConfirm", t, "确定", {-80, -115}, {140, 48}));
  BindRef(w, "btnClose", MakeButton("btnClose", t, "关闭", {80, -115}, {140, 48}));
  return go;
}

GameObject* SaveMapDataWindowTemplate(Transform* parent) {
  GameObject* go = Dialog(SaveMapDataWindow::NAME, parent, "另存为", 240);
  Transform* t = go->transform();
  FieldLabel(t, "文件名", 20);
  auto* w = go->AddComponent<SaveMapDataWindow>();
  BindRef(w, "iptFileName", MakeInput("iptFileName", t, {60, 20}, {300, 44}));
  // The lower dialog needs another y for its buttons: at -75 they end 21 units above the bottom
  // edge (-99 against -120), the same distance as in the 320 high dialogs.
  BindRef(w, "btnConfirm", MakeButton("btnConfirm", t, "确定", {-80, -75}, {140, 48}));
  BindRef(w, "btnClose", MakeButton("btnClose", t, "关闭", {80, -75}, {140, 48}));
  return go;
}

}  // namespace

// The key serves both as the lookup name in WindowDocument and as the prefab's file name, so
// renaming a key also renames the file that is written.
std::map<std::string, Builder>& WindowTemplates() {
  static std::map<std::string, Builder> windows = {
      {DragWindow::NAME, DragWindowTemplate},
      {NewMapDataWindow::NAME, NewMapDataWindowTemplate},
      {LoadMapDataWindow::NAME, LoadMapDataWindowTemplate},
      {SaveMapDataWindow::NAME, SaveMapDataWindowTemplate},
      // Node windows and menus.
      {"NewMapNodeWindow", NewMapNodeWindowTemplate},
      {"AlterMapNodeWindow", AlterMapNodeWindowTemplate},
      {"NewMapObjectWindow", NewMapObjectWindowTemplate},
      {"AlterMapObjectWindow", AlterMapObjectWindowTemplate},
      {"MapNodeMenu", MapNodeMenuTemplate},
      {"MapMenuPanel", MapMenuPanelTemplate},
  };
  return windows;
}

namespace {

// Builds with every root inactive (so nothing wakes while the document is made) and writes the
// roots as active.
template <class F>
nlohmann::json Written(F build) {
  engine::Scene* s = engine::SceneManager::CreateScene("editor-document-writer");
  nlohmann::json doc = build(s);
  // The scene can go now, since the JSON holds no pointers into it. build must therefore return
  // finished data and not objects of the scene.
  engine::SceneManager::UnloadScene(s);
  return doc;
}

}  // namespace

nlohmann::json StartSceneDocument() {
  return Written([](engine::Scene* s) {
    GameObject* launcher = GameObject::Create("Launcher", s);
    launcher->SetActive(false);
    launcher->AddComponent<Launcher>();
    GameObject* canvas = EditorCanvas(s, false);
    for (auto& [name, build] : ScenePanels()) build(canvas->transform());
    nlohmann::json doc = engine::PrefabFormat::WriteScene(s);
    // Only the roots were switched off for building, so only their flags are turned back. Objects
    // that are meant to be inactive, such as UIHide and the row templates, keep the state they
    // were written with.
    for (auto& root : doc["roots"]) root["active"] = true;
    return doc;
  });
}

nlohmann::json WindowDocument(const std::string& name) {
  auto it = WindowTemplates().find(name);
  // An unknown name gives a JSON null, not an empty document.
  if (it == WindowTemplates().end()) return nullptr;
  return Written([&](engine::Scene* s) {
    // The inactive holder keeps the window asleep while the window's own active flag stays on.
    // Only the window's tree is written, so nothing has to be switched back as in
    // StartSceneDocument.
    GameObject* holder = GameObject::Create("holder", s);
    holder->SetActive(false);
    engine::ui::GetOrAddRectTransform(holder);
    GameObject* root = it->second(holder->transform());
    nlohmann::json doc = engine::PrefabFormat::WritePrefab(root);
    return doc;
  });
}

bool WriteEditorDocuments(const std::string& assetsDir, const std::string& startScene) {
  const fs::path assets(assetsDir);
  std::error_code ec;
  fs::create_directories(assets / "Scenes", ec);
  const fs::path prefabs = assets / "Tools" / "AdventureMapEditor" / "Prefabs";
  fs::create_directories(prefabs, ec);
  bool ok = engine::PrefabFormat::Save(StartSceneDocument(), (assets / "Scenes" / (startScene + ".scene")).string());
  // Save stands to the left of &&, so the remaining templates are still written after one has
  // failed, and ok stays false from then on.
  for (auto& [name, build] : WindowTemplates())
    ok = engine::PrefabFormat::Save(WindowDocument(name), (prefabs / (name + UIManager::UI_EXTENSION)).string()) && ok;
  return ok;
}

}  // namespace com::vorkelgame::tools::templates
