// The editor's main panel: file buttons, choosers, radius, visibility toggles and the side panels
// it switches with the mode.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include "mapeditor/ui/MapFileWindows.h"
#include "tests/mapeditor/EditorPanels.h"

namespace edtest {
namespace {

using MainPanelTest = EditorPanelsTest;

// Checks the panel as it stands straight after waking, then what one map load changes. Option
// texts are checked by index because a choice is passed on as an index, so reordering a list would
// change what each entry does. The three bars start hidden, and the load must bring in menusBar
// and infoBar.
TEST_F(MainPanelTest, WakesWithItsChoicesAndHiddenBars) {
  AdventureMapEditorPanel* p = panel();
  ASSERT_TRUE(p->view() && p->mode() && p->walkableTool());
  ASSERT_EQ(p->view()->options().size(), 2u);
  EXPECT_EQ(p->view()->options()[1].text, "顶视图");
  ASSERT_EQ(p->mode()->options().size(), 4u);  // every mode but trigger editing
  EXPECT_EQ(p->mode()->options()[0].text, "观看模式");
  EXPECT_EQ(p->mode()->options()[3].text, "编辑交互物");
  EXPECT_EQ(p->mode()->value(), 0);
  ASSERT_EQ(p->walkableTool()->options().size(), 2u);
  EXPECT_EQ(p->walkableTool()->options()[1].text, "橡皮");
  for (auto* t : {p->togPaths(), p->togNodes(), p->togTrigger(), p->togModel()}) EXPECT_TRUE(t->isOn());
  EXPECT_FLOAT_EQ(p->radiusSlider()->minValue(), 0);
  EXPECT_FLOAT_EQ(p->radiusSlider()->maxValue(), 1);
  EXPECT_EQ(p->radius(), 0);
  EXPECT_EQ(Text(p->radiusField()), "0");
  EXPECT_FALSE(Active(p->menusBar()));
  EXPECT_FALSE(Active(p->infoBar()));
  EXPECT_FALSE(Active(p->walkableToolBar()));

  // The two labels draw on different names of the same map: the scene's name "map_a" and the file
  // name "100-map".
  OpenMap();
  EXPECT_TRUE(Active(p->menusBar()));
  EXPECT_TRUE(Active(p->infoBar()));
  EXPECT_EQ(p->sceneName()->textUtf8(), "map_a");
  EXPECT_EQ(p->meshFileID()->textUtf8(), "100-map");
}

// The rows share one panel and run in order, each starting from the radius the row before left. "
// 0.5 " leaves 0.5, which is why the two refused rows after it expect 0.5; moving them would
// change their expected values.
TEST_F(MainPanelTest, RadiusFieldClampsNumbersAndRefusesOtherText) {
  AdventureMapEditorPanel* p = panel();
  OpenMap();
  struct Case {
    const char* typed;
    float radius;
    const char* shown;
    bool refused;
  } cases[] = {{"5", 1, "1", false},       {"0.25", 0.25f, "0.25", false}, {"-3", 0, "0", false},
               {" 0.5 ", 0.5f, "0.5", false}, {"abc", 0.5f, "abc", true},     {"", 0.5f, "", true}};
  for (const Case& c : cases) {
    // Emptied for each row, so a refusal logged by an earlier row cannot count for this one.
    EditorLog::Clear();
    // The text is put in the field before the handler is called, so the check of the field shows
    // whether the handler rewrote it. Accepted input is replaced by the value in use ("5" becomes
    // "1", "-3" becomes "0"), while refused input stays as typed.
    p->radiusField()->set_text(std::string_view(c.typed));
    p->OnInputRadius(c.typed);
    EXPECT_FLOAT_EQ(p->radius(), c.radius) << c.typed;
    EXPECT_EQ(Text(p->radiusField()), c.shown) << c.typed;
    // The radius is held by the panel, the slider and the camera's brush, and the three must agree
    // after a refusal too.
    EXPECT_FLOAT_EQ(p->radiusSlider()->value(), c.radius) << c.typed;
    EXPECT_FLOAT_EQ(CameraManager::I().brushRadius, c.radius) << c.typed;
    EXPECT_EQ(EditorLog::Contains("请输入数字"), c.refused) << c.typed;
  }
}

// With no map open, the controls accept choices but the camera manager keeps its own state. The
// load does not apply them afterwards, so each has to be made again.
TEST_F(MainPanelTest, ChoicesBeforeALoadAreNotApplied) {
  AdventureMapEditorPanel* p = panel();
  p->view()->set_value(1);
  p->walkableTool()->set_value(1);
  p->radiusField()->set_text(std::string_view("0.5"));
  p->OnInputRadius("0.5");
  Mode(ModeState::eArea);
  CameraManager& cm = CameraManager::I();
  EXPECT_EQ(cm.viewState, ViewState::eGame);
  EXPECT_EQ(cm.walkableToolState, WalkableToolState::eBrush);
  EXPECT_EQ(cm.modeState, ModeState::eNormal);
  // The starting brush radius is not pinned down here; the test only needs it to differ from the
  // 0.5 just typed.
  EXPECT_NE(cm.brushRadius, 0.5f);

  OpenMap();
  // Asked for again after the load, so the checks below read the instance that is current by then.
  CameraManager& loaded = CameraManager::I();
  EXPECT_EQ(loaded.viewState, ViewState::eGame);  // not replayed
  // The drop-downs were set to 1 before the load, so each goes to 0 and back to make a real change
  // of value. The mode goes through eNormal for the same reason.
  p->view()->set_value(0);
  p->view()->set_value(1);
  p->walkableTool()->set_value(0);
  p->walkableTool()->set_value(1);
  Mode(ModeState::eNormal);
  Mode(ModeState::eArea);
  p->OnInputRadius("0.75");
  EXPECT_EQ(loaded.viewState, ViewState::eTop);
  EXPECT_EQ(loaded.walkableToolState, WalkableToolState::eEraser);
  EXPECT_EQ(loaded.modeState, ModeState::eArea);
  EXPECT_FLOAT_EQ(loaded.brushRadius, 0.75f);
}

// Walks through the modes in one session, so each step also checks that the panels, lists and
// layers of the mode before are put away.
TEST_F(MainPanelTest, ModesSwitchTheSidePanelsLayersAndBrushBar) {
  AdventureMapEditorPanel* p = panel();
  OpenMap();
  Mode(ModeState::eInteractive);
  EXPECT_TRUE(nodePanel()->gameObject()->activeSelf());  // in the side bar, which a pick brings in
  EXPECT_FALSE(Active(p->itemsBar()));
  EXPECT_TRUE(Active(p->mMapNodeList()));
  EXPECT_FALSE(Active(p->walkableToolBar()));
  // The temporary event lives until the end of this statement. It must be handled within Dispatch,
  // and no listener may keep the pointer.
  EventManager::I().Dispatch(Events::CREATE_MAP_NODE, std::make_unique<ObjEvent>(std::any(Cell(2, 2))).get());
  EXPECT_TRUE(Active(p->itemsBar()));
  EXPECT_TRUE(Active(nodePanel()));
  EXPECT_EQ(nodePanel()->grid(), Cell(2, 2));

  // Cleared so that the count of 1 below belongs to this mode change alone.
  closed_.clear();
  Mode(ModeState::eNormal);
  EXPECT_EQ(Closed("DragWindow"), 1);
  EXPECT_FALSE(Active(nodePanel()));
  EXPECT_FALSE(Active(p->mMapNodeList()));
  EXPECT_FALSE(Active(p->itemsBar()));
  EXPECT_TRUE(p->itemsBar()->isRecover);  // slid away
  EXPECT_TRUE(Active(MapGridManager::I().layerObject()));
  EXPECT_FALSE(Active(MapAreaManager::I().layerObject()));

  // The grid and area layers are exclusive here: area mode swaps them and walkable mode swaps them
  // back. The brush bar serves both modes, so it stays while the area list goes.
  Mode(ModeState::eArea);
  EXPECT_FALSE(Active(MapGridManager::I().layerObject()));
  EXPECT_TRUE(Active(MapAreaManager::I().layerObject()));
  // Only the panel's own flag is read, because the side bar was hidden above and this test picks
  // no area to bring it back.
  EXPECT_TRUE(areaPanel()->gameObject()->activeSelf());
  EXPECT_TRUE(Active(areaList()));
  EXPECT_TRUE(Active(p->walkableToolBar()));

  Mode(ModeState::eWalkable);
  EXPECT_TRUE(Active(p->walkableToolBar()));
  EXPECT_FALSE(Active(areaList()));
  EXPECT_FALSE(areaPanel()->gameObject()->activeSelf());
  EXPECT_TRUE(Active(MapGridManager::I().layerObject()));
  EXPECT_FALSE(Active(MapAreaManager::I().layerObject()));
}

// The side bar slides off the bottom of the screen and back, its button staying on screen; it
// never covers the node list.
TEST_F(MainPanelTest, TheSideBarSlidesOffTheScreen) {
  AdventureMapEditorPanel* p = panel();
  OpenMap();
  Mode(ModeState::eInteractive);
  // Picking a cell is what brings the bar in; switching the mode alone leaves it hidden.
  EventManager::I().Dispatch(Events::CREATE_MAP_NODE, std::make_unique<ObjEvent>(std::any(Cell(2, 2))).get());
  UIRecover* bar = p->itemsBar();
  ASSERT_TRUE(Active(bar));
  // Corner 0 is the lower left and corner 2 the upper right, so these two are enough for the
  // rectangle. The component must sit on a RectTransform.
  auto screenRect = [](engine::Component* c) {
    auto* rt = dynamic_cast<engine::RectTransform*>(c->transform());
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
  };
  // Strict comparisons let rectangles touch: 0 to 10 and 10 to 20 share an edge but do not
  // overlap.
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  };
  auto onScreen = [](const engine::Rect& r) {
    return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= static_cast<float>(engine::Screen::width()) &&
           r.yMax() <= static_cast<float>(engine::Screen::height());
  };
  // Both rectangles are copies taken before the slide, so they can still be compared once the bar
  // has moved.
  const engine::Rect shown = screenRect(bar), list = screenRect(p->mMapNodeList());
  EXPECT_TRUE(onScreen(shown));
  EXPECT_FALSE(overlap(shown, list)) << "the bar covers the node list";
  bar->OnClickRecover();
  // Screen y grows upwards, so a top edge at 0 or below is out of sight; half a pixel is allowed
  // for rounding. No Tick runs after the click, so the bar must already be at its end position
  // when OnClickRecover returns.
  EXPECT_LE(screenRect(bar).yMax(), 0.5f) << "the bar is still on the screen";
  const engine::Rect button = screenRect(bar->btnRecover.get());
  EXPECT_TRUE(onScreen(button)) << button.xMin() << "," << button.yMin() << " " << button.xMax() << "," << button.yMax();
  EXPECT_FALSE(overlap(button, list));
  bar->OnClickRecover();
  EXPECT_FLOAT_EQ(screenRect(bar).yMin(), shown.yMin());
}

TEST_F(MainPanelTest, TogglesFollowTheNestingRule) {
  AdventureMapEditorPanel* p = panel();
  // The values after the name are cell type 1, trigger 5, object type 3, object id 30 and the cell
  // (2, 2). A trigger and an object are both needed, as each has a toggle of its own.
  auto node = std::make_shared<MapNodeData>(1, "camp", 1, 5, 3, 30, 2, 2);
  OpenMap({node});
  MapNode* n = MapNodeManager::I().GetNode(1);
  ASSERT_TRUE(n && n->mTrigger && n->mObject);
  engine::GameObject* layer = MapNodeManager::I().layerObject();

  p->togPaths()->set_isOn(false);
  EXPECT_FALSE(p->showPaths);
  EXPECT_FALSE(Active(MapGridManager::I().layerObject()));
  p->togPaths()->set_isOn(true);

  p->togModel()->set_isOn(false);  // nodes shown: applies
  EXPECT_FALSE(p->showModel);
  EXPECT_FALSE(n->object()->gameObject()->activeSelf());
  p->togModel()->set_isOn(true);

  // Hiding the nodes turns the other two toggles off to look at, but showModel and showTrigger
  // keep the user's choice for when the nodes return.
  p->togNodes()->set_isOn(false);
  EXPECT_FALSE(layer->activeSelf());
  EXPECT_FALSE(p->togModel()->isOn());
  EXPECT_FALSE(p->togTrigger()->isOn());
  EXPECT_TRUE(p->showModel);
  EXPECT_TRUE(p->showTrigger);
  // While nodes are hidden the model and trigger toggles change only themselves.
  p->togTrigger()->set_isOn(true);
  p->togTrigger()->set_isOn(false);
  EXPECT_TRUE(p->showTrigger);
  EXPECT_TRUE(n->mTrigger->visible());
  p->togModel()->set_isOn(true);
  EXPECT_TRUE(n->object()->gameObject()->activeSelf());
  p->togModel()->set_isOn(false);
  EXPECT_TRUE(p->showModel);
  EXPECT_TRUE(n->object()->gameObject()->activeSelf());

  // Both toggles were last left off, yet both come back on: they are restored from showModel and
  // showTrigger, not from their last position.
  p->togNodes()->set_isOn(true);
  EXPECT_TRUE(layer->activeSelf());
  EXPECT_TRUE(p->togModel()->isOn());
  EXPECT_TRUE(p->togTrigger()->isOn());
  EXPECT_TRUE(p->showNodes);
}

TEST_F(MainPanelTest, AreaEventsOpenAndSlideAwayTheSideBar) {
  AdventureMapEditorPanel* p = panel();
  OpenMap();
  Mode(ModeState::eArea);
  MapAreaManager::I().CreateArea();  // announced with SELECT_MAP_AREA
  EXPECT_TRUE(Active(p->itemsBar()));
  EXPECT_TRUE(Active(areaPanel()));
  EXPECT_FALSE(nodePanel()->gameObject()->activeSelf());
  ASSERT_TRUE(areaPanel()->data());
  EXPECT_EQ(areaPanel()->data()->id, 1);

  // Removing the current area hides only the bar; the area panel keeps its own active flag inside
  // it.
  MapAreaManager::I().RemoveArea(areaPanel()->data());  // the current area: REMOVE_MAP_AREA
  EXPECT_FALSE(Active(p->itemsBar()));
  EXPECT_TRUE(areaPanel()->gameObject()->activeSelf());

  // Picking a node opens the node panel in place of the area panel.
  auto node = std::make_shared<MapNodeData>(4, "gate", 1, 0, 0, 0, 3, 3);
  MapNode* n = MapNodeManager::I().CreateMapNode(node);
  // The test has not left area mode, so it is this event, not a mode change, that swaps the two
  // panels.
  ObjEvent pick{std::any(n)};
  EventManager::I().Dispatch(Events::ALTER_MAP_NODE, &pick);
  EXPECT_TRUE(Active(nodePanel()));
  EXPECT_FALSE(areaPanel()->gameObject()->activeSelf());
  EXPECT_EQ(nodePanel()->node(), n);
  EXPECT_EQ(nodePanel()->mode, MapNodeEditorPanel::EditorMode::Alter);
}

TEST_F(MainPanelTest, FileButtonsOpenTheirWindowsAndExportWritesTheMap) {
  AdventureMapEditorPanel* p = panel();
  std::vector<std::string> opened;
  EventManager::I().AddListener(Events::UI_OPEN, [&](IEvent* e) {
    if (auto* u = dynamic_cast<UIEvent*>(e)) opened.push_back(u->name);
  });
  Click(p->btnNew());
  Click(p->btnImport());
  Click(p->btnSaveAs());
  // The names are compared exactly, including the small w in "NewMapDatawindow".
  EXPECT_EQ(opened, std::vector<std::string>({"NewMapDatawindow", "LoadMapDataWindow", "SaveMapDataWindow"}));

  auto m = OpenMap();
  const fs::path folder = projectDir_ / "Export";
  // Set before the click so that the export lands in the test's project folder. One click writes
  // 100-map.lua, 100-map.json and 100-map.map.json.
  DataManager::I().exportFolder = folder.string();
  Click(p->btnExport());
  for (const char* ext : {".lua", ".json", ".map.json"}) EXPECT_TRUE(fs::exists(folder / ("100-map" + std::string(ext)))) << ext;

  // Save as renames in memory only; the info bar follows on the next frame.
  Click(p->btnSaveAs());
  auto* save = UIManager::I().Get<SaveMapDataWindow>(SaveMapDataWindow::NAME);
  ASSERT_TRUE(save);
  Tick(1);
  save->iptFileName()->set_text(std::string_view("101-renamed"));
  Click(save->btnConfirm());
  EXPECT_EQ(m->fileName, "101-renamed");
  Tick(1);
  EXPECT_EQ(p->meshFileID()->textUtf8(), "101-renamed");
  EXPECT_FALSE(fs::exists(folder / "101-renamed.lua"));
}

}  // namespace
}  // namespace edtest
