// The editor's window manager, widgets and list rows.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "mapeditor/scene/CameraManager.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldArchive.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "mapeditor/data/JsonUtils.h"
#include "mapeditor/ui/MapListItems.h"
#include "mapeditor/ui/UIWidgets.h"
#include "tests/mapeditor/EditorUI.h"

namespace edtest {
namespace {

// A window that counts its Init calls and keeps a state of its own.
class ProbeWindow : public UIBase {
  ENGINE_TYPE("test.ProbeWindow")
 public:
  // The pointer form of any_cast gives null on a mismatch instead of throwing. An open without an
  // int payload therefore still raises inits and leaves arg at its former value.
  void Init(const std::any& obj) override {
    ++inits;
    if (const int* v = std::any_cast<int>(&obj)) arg = *v;
  }
  // Only state goes through the archive. inits and arg begin at their initialisers in each new
  // object, so they tell one copy from another.
  void Fields(engine::FieldArchive& a) override { a("state", state); }
  int inits = 0, arg = -1, state = 0;
};

// Adds three templates to the project before the editor starts: ProbeA and ProbeB with a
// ProbeWindow on the root, and NoBase with just an Image. The tests then drive the window manager
// through events and read the result from the probes.
class EditorWindowsTest : public EditorUITest {
 protected:
  void SetUp() override {
    EditorUITest::SetUp();
    // Has to come before the probes are written and loaded, because a stored component is found
    // again by its registered type name.
    engine::TypeRegistry::Register<ProbeWindow>();
    for (const char* n : {"ProbeA", "ProbeB"}) {
      engine::GameObject* go = engine::ui::CreateUIObject(n);
      go->SetActive(false);
      go->AddComponent<ProbeWindow>();
      nlohmann::json doc = engine::PrefabFormat::WritePrefab(go);
      // The document was taken from an object switched off above. Without this the root would be
      // stored inactive, and an opened copy could not report activeSelf as true.
      doc["root"]["active"] = true;
      SaveDocument(doc, TemplateFile(n));
      engine::Object::DestroyImmediate(go);
    }
    // An ordinary UI object with no UIBase component, for the case where a template loads but is
    // no window.
    engine::GameObject* bare = engine::ui::CreateUIObject("NoBase");
    bare->AddComponent<engine::ui::Image>();
    SaveDocument(engine::PrefabFormat::WritePrefab(bare), TemplateFile("NoBase"));
    engine::Object::DestroyImmediate(bare);
    // The refresh in the base SetUp ran before these three files existed, so a second one is
    // needed before the editor starts.
    engine::AssetDatabase::Refresh();
    // One unlock row with id 9 and the name Key. RowLabels looks up 9, which is here, and 10,
    // which is not.
    project_->Table("tpl_adventure_unlock", {"tmplId", "name", "description"}, {{"k9", {"9", "\"Key\"", "\"a key\""}}});
    StartEditor();
  }
  // Looks in the manager's register by template name, not by the object's "(Clone)" name. A window
  // closed singly is still found; one dropped by close-all is not.
  static ProbeWindow* Probe(const std::string& name) { return UIManager::I().Get<ProbeWindow>(name); }
};

TEST_F(EditorWindowsTest, TheCanvasHoldsTheWindowRootsAndSurvivesMapLoads) {
  // Kept from the start (found while the start scene was still waking).
  EXPECT_TRUE(engine::GameObject::Find("Canvas")->scene()->isPersistent());
  UIManager& ui = UIManager::I();
  ASSERT_TRUE(ui.canvas());
  ASSERT_TRUE(ui.uiRoot());
  ASSERT_TRUE(ui.uiHide());
  EXPECT_EQ(ui.uiRoot()->parent(), ui.canvas());
  // This root is itself inactive, so a window parented to it disappears without a change to its
  // own active flag.
  EXPECT_FALSE(ui.uiHide()->gameObject()->activeSelf());
  EXPECT_TRUE(ui.canvas()->gameObject()->scene()->isPersistent());
  Open(Map(100, 1, "map_a", 10, 10));
  EXPECT_TRUE(engine::GameObject::Find("Canvas/UIRoot"));
  // The pointer is the one held before the map was opened, so the canvas was kept and not rebuilt
  // under the same name.
  EXPECT_EQ(ui.canvas(), dynamic_cast<engine::RectTransform*>(engine::GameObject::Find("Canvas")->transform()));
}

// Follows one window through its life. A single close keeps the object and its register entry for
// the next open, while close-all drops the entry, so the next open has to build a new copy.
TEST_F(EditorWindowsTest, OpenCloseAndCloseAll) {
  UIManager& ui = UIManager::I();
  // Opened twice: one copy, Init twice, moved to the second position.
  OpenUI("ProbeA", {10, 20, 0}, 1);
  OpenUI("ProbeA", {-30, 40, 0}, 2);
  ProbeWindow* a = Probe("ProbeA");
  ASSERT_TRUE(a);
  EXPECT_EQ(CountObjects("ProbeA(Clone)"), 1);
  EXPECT_EQ(a->inits, 2);
  EXPECT_EQ(a->arg, 2);
  EXPECT_EQ(Anchored(a), engine::Vector2(-30, 40));
  EXPECT_EQ(a->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_TRUE(ui.IsOpen("ProbeA"));

  // Closed: hidden, kept and registered; reopened: in front of the open ones, same object.
  OpenUI("ProbeB");
  // A mark on this very object: a new copy would start at 0, so reading 5 after the reopen shows
  // that nothing was rebuilt.
  a->state = 5;
  CloseUI("ProbeA");
  EXPECT_EQ(a->transform()->parent(), ui.uiHide());
  EXPECT_FALSE(a->gameObject()->activeInHierarchy());
  // Hidden through its inactive parent alone, so moving it back under the UI root is enough to
  // show it.
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(Probe("ProbeA"), a);
  CloseUI("NotAWindow");  // nothing
  OpenUI("ProbeA");
  EXPECT_EQ(Probe("ProbeA"), a);
  EXPECT_EQ(a->transform()->parent(), ui.uiRoot());
  // The last sibling is drawn in front. ProbeB was opened in between, so ProbeA must be moved to
  // the end and not just put back.
  EXPECT_EQ(a->transform()->GetSiblingIndex(), ui.uiRoot()->childCount() - 1);
  EXPECT_EQ(a->state, 5);
  EXPECT_EQ(a->inits, 3);

  // Close-all hides and forgets; the next open gives a fresh copy in front, Init once.
  CloseAll();
  EXPECT_TRUE(ui.panels.empty());
  // The old copy can still be read here, before any Tick has run: it was moved to the hidden root,
  // not deleted on the spot.
  EXPECT_EQ(a->transform()->parent(), ui.uiHide());
  // ProbeB goes first so that the sibling check on ProbeA below has another open window to be in
  // front of.
  OpenUI("ProbeB");
  OpenUI("ProbeA", {}, 9);
  ProbeWindow* fresh = Probe("ProbeA");
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, a);
  EXPECT_EQ(fresh->state, 0);
  EXPECT_EQ(fresh->inits, 1);
  EXPECT_EQ(fresh->arg, 9);
  EXPECT_EQ(fresh->transform()->GetSiblingIndex(), ui.uiRoot()->childCount() - 1);

  // A payload that is not a window event is ignored.
  ObjEvent wrong(3);
  EventManager::I().Dispatch(Events::UI_OPEN, &wrong);
  EventManager::I().Dispatch(Events::UI_CLOSE, &wrong);
  EXPECT_TRUE(ui.IsOpen("ProbeA"));
}

TEST_F(EditorWindowsTest, CloseAllDoesNotLeakWindowCopies) {
  // Each pan (any camera state but the default) closes all windows.
  for (int i = 0; i < 100; ++i) {
    OpenUI("ProbeA");
    CameraManager::I().ChangeState(CameraState::eMove);
    // Returning to the default state makes the eMove of the next round a real change of state
    // again.
    CameraManager::I().ChangeState(CameraState::eDefault);
    EXPECT_TRUE(UIManager::I().panels.empty());
    Tick();
  }
  // One leftover is tolerated at this point. A copy kept in each round would add up to 100.
  EXPECT_LE(CountObjects("ProbeA(Clone)"), 1);
  OpenUI("ProbeA");
  Tick();
  EXPECT_EQ(CountObjects("ProbeA(Clone)"), 1);
  EXPECT_TRUE(UIManager::I().IsOpen("ProbeA"));
}

TEST_F(EditorWindowsTest, MissingTemplateOrOneWithoutUIBaseLeavesNothing) {
  // Taken before the open because the two failures differ: a missing template stays silent, while
  // a template without UIBase logs an error with its name.
  const size_t logged = EditorLog::Messages().size();
  OpenUI("NoSuchWindow");
  EXPECT_TRUE(UIManager::I().panels.empty());
  EXPECT_EQ(EditorLog::Messages().size(), logged);

  const int before = UIManager::I().uiRoot()->childCount();
  OpenUI("NoBase");
  EXPECT_TRUE(EditorLog::Contains(std::string(UIManager::kNoUIBaseError) + "NoBase"));
  // The rejected copy must not stay on the canvas. The count of "(Clone)" objects below covers all
  // other parents too.
  EXPECT_EQ(UIManager::I().uiRoot()->childCount(), before);
  EXPECT_EQ(CountObjects("NoBase(Clone)"), 0);
  EXPECT_FALSE(UIManager::I().Get("NoBase"));
}

TEST_F(EditorWindowsTest, SideBarSlidesAwayAndBack) {
  engine::GameObject* bar = engine::ui::CreateUIObject("Bar", UIManager::I().uiRoot());
  auto* rt = dynamic_cast<engine::RectTransform*>(bar->transform());
  // Width and height differ, so a slide by the wrong side shows up: 300 for Left and Right, 200
  // for Up and Down.
  rt->set_sizeDelta({300, 200});
  rt->set_anchoredPosition({50, 60});
  engine::GameObject* btnGo = engine::ui::CreateUIObject("btnRecover", bar->transform());
  // Uneven scales reveal a mirror step that flips the wrong axis or resets the size to 1.
  btnGo->transform()->set_localScale({2, 3, 1});
  btnGo->AddComponent<engine::ui::Image>();
  auto* btn = btnGo->AddComponent<engine::ui::Button>();
  // The bar is off while UIRecover is added and given its direction, so it wakes with its final
  // settings. btnRecover is not assigned here; the check after activation shows that the component
  // finds the button itself.
  bar->SetActive(false);
  auto* recover = bar->AddComponent<UIRecover>();
  recover->direction = RecoverDirection::Down;
  bar->SetActive(true);
  ASSERT_EQ(recover->btnRecover.get(), btn);
  // Later positions are compared with this one, so the checks do not depend on the size of the
  // parent rectangle.
  const engine::Vector3 p = rt->localPosition();

  btn->onClick().Invoke();
  EXPECT_TRUE(recover->isRecover);
  EXPECT_NEAR(rt->localPosition().y, p.y - 200, 1e-4);
  EXPECT_EQ(btnGo->transform()->localScale(), engine::Vector3(2, -3, 1));
  btn->onClick().Invoke();
  EXPECT_FALSE(recover->isRecover);
  EXPECT_NEAR(rt->localPosition().y, p.y, 1e-4);
  EXPECT_EQ(btnGo->transform()->localScale(), engine::Vector3(2, 3, 1));

  // Hide of a bar that is already away only deactivates it; Show brings it back.
  recover->OnClickRecover();
  recover->Hide();
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_NEAR(rt->localPosition().y, p.y - 200, 1e-4);
  recover->Hide();  // inactive: nothing
  EXPECT_NEAR(rt->localPosition().y, p.y - 200, 1e-4);
  recover->Show();
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_FALSE(recover->isRecover);
  EXPECT_NEAR(rt->localPosition().y, p.y, 1e-4);
  // Hide of a shown bar slides it away first.
  recover->Hide();
  EXPECT_TRUE(recover->isRecover);
  EXPECT_NEAR(rt->localPosition().y, p.y - 200, 1e-4);

  // The other directions slide by the bar's own width or height.
  for (auto [dir, dx, dy, sx, sy] : std::vector<std::tuple<RecoverDirection, float, float, float, float>>{
           {RecoverDirection::Left, -300, 0, 2, 3}, {RecoverDirection::Right, 300, 0, -2, 3}, {RecoverDirection::Up, 0, 200, 2, 3}}) {
    // The Hide above left the bar inactive and 200 lower. Show brings it back under the old
    // direction before the direction changes, so that both halves of a slide use the same one.
    recover->Show();
    recover->direction = dir;
    const engine::Vector3 q = rt->localPosition();
    recover->OnClickRecover();
    EXPECT_NEAR(rt->localPosition().x, q.x + dx, 1e-4);
    EXPECT_NEAR(rt->localPosition().y, q.y + dy, 1e-4);
    // Right and Down mirror the button along the axis of the slide, x from 2 to -2 or y from 3 to
    // -3. Left and Up leave it as it is.
    EXPECT_EQ(btnGo->transform()->localScale(), engine::Vector3(sx, sy, 1));
    // Slides back, so the next direction starts from the same place with the button unmirrored.
    recover->OnClickRecover();
  }
}

TEST_F(EditorWindowsTest, HoverWidgets) {
  engine::GameObject* go = engine::ui::CreateUIObject("Hover", UIManager::I().uiRoot());
  auto* button = go->AddComponent<UIButton>();
  int enters = 0, exits = 0;
  button->onPointerEnter = [&] { ++enters; };
  button->onPointerExit = [&] { ++exits; };
  engine::ui::PointerEventData e;
  // The handlers are called directly with a default event, so hit testing plays no part here.
  button->OnPointerEnter(e);
  button->OnPointerExit(e);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);

  engine::GameObject* sel = engine::ui::CreateUIObject("Selector", UIManager::I().uiRoot());
  engine::GameObject* container = engine::ui::CreateUIObject("Container", sel->transform());
  auto* selector = sel->AddComponent<UISelector>();
  // Must be set before the first Tick, since the start step is what hides the container.
  selector->set_container(container);
  Tick();  // starts: not selected, so the container hides
  EXPECT_FALSE(container->activeSelf());
  selector->OnPointerEnter(e);
  EXPECT_TRUE(selector->isSelected);
  EXPECT_TRUE(container->activeSelf());
  selector->OnPointerExit(e);
  EXPECT_FALSE(selector->isSelected);
  EXPECT_FALSE(container->activeSelf());
}

// A drag can consist of a begin and an end with no move between them. Each of the two must move
// both the node and the handle, so both are recorded after each call.
TEST_F(EditorWindowsTest, ABeginAndEndOnlyDragMovesTheHandleAndTheNodeTwice) {
  Open(Map(100, 1, "map_a", 10, 10));
  CameraManager& cams = CameraManager::I();
  ASSERT_TRUE(cams.cc);
  MapGrid* start = MapGridManager::I().GetGrid(2, 2);
  MapNode* node = MapNodeManager::I().CreateMapNode("n", 1, 0, 0, 0, start);
  ASSERT_TRUE(node);

  // std::any matches the exact stored type, so the node is wrapped in a Ref here and not passed as
  // a raw pointer.
  OpenUI(DragWindow::NAME, {}, engine::Ref<MapNode>(node));
  auto* handle = UIManager::I().Get<DragWindow>(DragWindow::NAME);
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->node.get(), node);
  auto* relay = handle->gameObject()->GetComponentInChildren<UIDrag>(true);
  ASSERT_TRUE(relay);
  EXPECT_EQ(relay->target(), handle);

  // Two screen points over different cells of the map.
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const engine::Vector2 p0(w * 0.5f, h * 0.5f), p1(w * 0.5f + 150, h * 0.5f + 90);
  auto cellUnder = [&](engine::Vector2 p) {
    // From screen to world, then minus the map offset, because the grid is looked up in the map's
    // own coordinates.
    return MapGridManager::I().GetGridByPos(cams.MousePos2WorldPos({p.x, p.y, 0}) - AdventureConst::MapOffset);
  };
  // These four checks guard the setup. If the points missed the map, shared a cell, or the first
  // lay on the start cell, a move that never happened could pass.
  ASSERT_TRUE(cellUnder(p0));
  ASSERT_TRUE(cellUnder(p1));
  ASSERT_NE(cellUnder(p0), cellUnder(p1));
  ASSERT_NE(cellUnder(p0), start);

  std::vector<MapGrid*> cells;
  std::vector<engine::Vector2> handles;
  engine::ui::PointerEventData e;
  e.position = p0;
  relay->OnBeginDrag(e);
  cells.push_back(node->baseGrid.get());
  handles.push_back(Anchored(handle));
  e.position = p1;
  relay->OnEndDrag(e);
  cells.push_back(node->baseGrid.get());
  handles.push_back(Anchored(handle));
  EXPECT_EQ(cells[0], cellUnder(p0));
  EXPECT_EQ(cells[1], cellUnder(p1));
  // The link has two ends: the node names its cell, and the cell must name the node.
  EXPECT_EQ(cells[1]->node, node);
  // The handle follows the pointer on the overlay canvas, pixel for pixel.
  EXPECT_NEAR(handles[0].x, 0, 1e-3);
  EXPECT_NEAR(handles[0].y, 0, 1e-3);
  EXPECT_NEAR(handles[1].x, 150, 1e-3);
  EXPECT_NEAR(handles[1].y, 90, 1e-3);
}

TEST_F(EditorWindowsTest, RowLabels) {
  Open(Map(100, 1, "map_a", 10, 10));
  engine::GameObject* go = engine::ui::CreateUIObject("Row", UIManager::I().uiRoot());
  // The six row components share this single Text. Each label() therefore reads what was written
  // last, whichever row wrote it, which is why the refused bindings at the end expect "Key".
  engine::ui::CreateUIObject("Label", go->transform())->AddComponent<engine::ui::Text>()->set_text("keep");
  go->SetActive(false);
  auto* node = go->AddComponent<MapNodeItem>();
  auto* scope = go->AddComponent<MapScopeItem>();
  auto* trigger = go->AddComponent<MapTriggerItem>();
  auto* area = go->AddComponent<MapAreaItem>();
  auto* cloud = go->AddComponent<MapCloudItem>();
  auto* condition = go->AddComponent<MapConditionItem>();
  go->SetActive(true);

  auto record = std::make_shared<MapNodeData>(5, "Gate", 1, 0, 0, 0, 3, 10);
  node->OnRenderer(0, std::any(record));
  // The record is built with 3 before 10, and the label shows the pair swapped. In the same way
  // GetGrid(4, 7) becomes "(7,4)" below.
  EXPECT_EQ(node->label(), "5, Gate, (10,3)");
  scope->OnRenderer(0, std::any(record));
  EXPECT_EQ(scope->label(), "5, Gate, (10,3)");
  MapGrid* cell = MapGridManager::I().GetGrid(4, 7);
  trigger->OnRenderer(0, std::any(engine::Ref<MapGrid>(cell)));
  EXPECT_EQ(trigger->label(), "(7,4)");
  auto a = std::make_shared<MapAreaData>();
  a->id = 3;
  a->name = "north";
  area->OnRenderer(0, std::any(a));
  EXPECT_EQ(area->label(), "3:north");
  auto c = std::make_shared<MapAreaCloudData>();
  c->index = 12;
  cloud->OnRenderer(0, std::any(c));
  EXPECT_EQ(cloud->label(), "12");
  condition->OnRenderer(0, std::any(9));
  EXPECT_EQ(condition->label(), "Key");
  condition->OnRenderer(1, std::any(10));  // no such unlock row
  EXPECT_EQ(condition->label(), "Key");
  // A row bound to nothing or to another type keeps its label.
  node->OnRenderer(1, std::any(7));
  EXPECT_EQ(node->label(), "Key");
  trigger->OnRenderer(1, std::any());
  EXPECT_EQ(trigger->label(), "Key");
}

}  // namespace
}  // namespace edtest
