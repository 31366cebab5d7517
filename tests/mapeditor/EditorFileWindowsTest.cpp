// The map file windows (new, import, save as) and the node lists, on the editor's own templates.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "mapeditor/scene/InputScript.h"
#include "mapeditor/ui/MapFileWindows.h"
#include "mapeditor/ui/NodeLists.h"
#include "mapeditor/ui/UIWidgets.h"
#include "tests/mapeditor/EditorUI.h"

namespace edtest {
namespace {

// Drives the map file windows and the two node lists as a designer would: a window is opened by
// its NAME, text is typed into its fields, the confirm button is invoked, and the result is read
// from DataManager, the log and the scene. A refused confirm leaves the window open and the
// current map unchanged, while an accepted one closes it and, for new and import, starts a scene
// load that needs some frames. The second fixture adds a map with three nodes, so that the lists
// have rows to follow.
class EditorFileWindowsTest : public EditorUITest {
 protected:
  void SetUp() override {
    EditorUITest::SetUp();
    StartEditor();
  }
  // Opens the window, runs one frame so that its control handlers are attached, and returns the
  // instance. Text typed before that frame could go unnoticed by a window that hooks its fields at
  // start.
  template <class W>
  W* OpenWindow() {
    OpenUI(W::NAME);
    Tick();  // the windows that hook their controls when they start
    return UIManager::I().Get<W>(W::NAME);
  }
  // Setting the text also runs the field's change handler, which is why the tests can read fileId,
  // fileName or nodefilePath right after a call without a Tick.
  static void Type(engine::ui::InputField* f, const std::string& text) { f->set_text(std::string_view(text)); }
  int Traces(const std::string& text) const { return EditorLog::Count(text); }
};

TEST_F(EditorFileWindowsTest, NewMapWindowIsResetAtEachOpenAndMakesTheMapCurrent) {
  // Only the lower-case name is the window.
  OpenUI("NewMapDataWindow");
  // The NAME constant has a lower-case w in "window", unlike the class name. Code that spells the
  // name by hand from the class gets no window, so use the constant.
  EXPECT_FALSE(UIManager::I().Get("NewMapDataWindow"));
  auto* w = OpenWindow<NewMapDataWindow>();
  ASSERT_TRUE(w);
  EXPECT_STREQ(NewMapDataWindow::NAME, "NewMapDatawindow");
  ASSERT_EQ(w->ddScene()->options().size(), 3u);
  const std::string first = DataManager::I().scenes.keys.at(0);
  EXPECT_EQ(w->ddScene()->options()[0].text, first);
  EXPECT_EQ(w->fileId, 1);
  EXPECT_EQ(w->fileName, first);
  EXPECT_EQ(w->iptFileId()->textUtf8(), "1");
  EXPECT_EQ(w->iptFileName()->textUtf8(), first);

  // Typed values are forgotten by the next open.
  Type(w->iptFileId(), "44");
  Type(w->iptFileName(), "swamp");
  // The scene is changed after the name was typed, so that a handler that overwrote the name with
  // the scene's key would be noticed.
  w->ddScene()->set_value(2);
  EXPECT_EQ(w->fileId, 44);
  EXPECT_EQ(w->fileName, "swamp");  // choosing a scene keeps the name
  CloseUI(NewMapDataWindow::NAME);
  // Closing keeps the instance: the same pointer comes back and its values are reset at opening.
  // The reset therefore cannot rely on a new object being made.
  EXPECT_EQ(OpenWindow<NewMapDataWindow>(), w);
  EXPECT_EQ(w->fileId, 1);
  EXPECT_EQ(w->fileName, first);
  EXPECT_EQ(w->ddScene()->value(), 0);
  EXPECT_EQ(w->iptFileId()->textUtf8(), "1");

  // A letter in the id empties the field and sets the id to 0; confirming then asks for the id.
  Type(w->iptFileId(), "1a");
  // The number in front of the letter is not kept: "1a" gives 0, not 1. Id 0 then counts as
  // missing when the window is confirmed.
  EXPECT_EQ(w->fileId, 0);
  EXPECT_EQ(w->iptFileId()->textUtf8(), "");
  // Exactly one message: emptying the field from within the handler must not report the error a
  // second time.
  EXPECT_EQ(Traces("请输入整数数字!"), 1);
  w->btnConfirm()->onClick().Invoke();
  EXPECT_EQ(Traces("请输入场景数据索引编号!"), 1);
  EXPECT_TRUE(w->iptFileId()->isFocused());
  EXPECT_TRUE(UIManager::I().IsOpen(NewMapDataWindow::NAME));
  EXPECT_FALSE(DataManager::I().curSceneNodeFile());

  // An empty name asks for the name.
  Type(w->iptFileId(), "12");
  Type(w->iptFileName(), "");
  w->OnConfirm();
  EXPECT_EQ(Traces("请输入场景数据文件名!"), 1);
  EXPECT_TRUE(UIManager::I().IsOpen(NewMapDataWindow::NAME));

  // 12 and forest on the first scene: "12-forest" is current and its scene loads.
  Type(w->iptFileName(), "forest");
  w->btnConfirm()->onClick().Invoke();
  auto cur = DataManager::I().curSceneNodeFile();
  ASSERT_TRUE(cur);
  // The file name is joined from id, dash and typed name, while tmplId keeps the bare id 12.
  EXPECT_EQ(cur->fileName, "12-forest");
  EXPECT_EQ(cur->tmplId, 12);
  EXPECT_EQ(cur->sceneName, "map_a");
  EXPECT_FALSE(UIManager::I().IsOpen(NewMapDataWindow::NAME));
  Launcher* launcher = engine::SceneManager::FindObjectOfType<Launcher>();
  // The map becomes current at once, but its scene arrives later. The marker and the grid's rows
  // can be checked only after the frames that follow.
  EXPECT_TRUE(launcher->async);  // the scene is loading
  Tick(3);
  EXPECT_TRUE(engine::GameObject::Find("MarkerA"));
  EXPECT_EQ(MapGridManager::I().rows, 15);
}

TEST_F(EditorFileWindowsTest, ImportTakesThePathFromTheFileNameFieldAndKeepsTheMapOnFailure) {
  auto a = Map(100, 1, "map_a", 10, 10);
  Open(a);
  ASSERT_EQ(DataManager::I().curSceneNodeFile(), a);
  // A map file to import: the map of another scene, saved whole.
  auto b = Map(101, 2, "map_b", 20, 10);
  // This map is saved without ever being opened, so no grid layer has filled in its size. It is
  // computed here from the scene: rows from the height 10, columns from the width 20.
  b->rows = AdventureConst::GridRows(10);
  b->cols = AdventureConst::GridCols(20);
  DataManager::I().set_curSceneNodeFile(b);
  const fs::path good = temp_->path() / "b.map.json";
  ASSERT_TRUE(DataManager::I().SaveMapFile(good.string()));
  // This file is well formed but names a scene that does not exist. It gets past the reading step
  // and fails at the scene, a later point than the missing and the broken file.
  auto lost = Map(102, 3, "map_missing", 10, 10);
  lost->rows = AdventureConst::GridRows(10);
  lost->cols = AdventureConst::GridCols(10);
  DataManager::I().set_curSceneNodeFile(lost);
  const fs::path sceneless = temp_->path() / "sceneless.map.json";
  ASSERT_TRUE(DataManager::I().SaveMapFile(sceneless.string()));
  // The saves above made other maps current. Map a is put back so that each failed import can be
  // checked to leave it in place.
  DataManager::I().set_curSceneNodeFile(a);
  const fs::path broken = temp_->path() / "broken.map.json";
  std::ofstream(broken) << "{ \"rows\": ";

  auto* w = OpenWindow<LoadMapDataWindow>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->ddScene()->options().size(), 3u);
  EXPECT_EQ(w->iptFileName()->textUtf8(), "");
  w->btnSelectFile()->onClick().Invoke();  // no dialog here
  EXPECT_EQ(w->nodefilePath, "");

  struct Case {
    std::string path, message;
  };
  for (const Case& c : std::vector<Case>{{"", "no map file given"},
                                         {(temp_->path() / "missing.map.json").string(), "cannot open the map"},
                                         {broken.string(), "cannot open the map"},
                                         {sceneless.string(), "cannot load the map's scene 'map_missing'"}}) {
    EditorLog::Clear();
    Type(w->iptFileName(), c.path);
    EXPECT_EQ(w->nodefilePath, c.path);
    w->btnConfirm()->onClick().Invoke();
    EXPECT_TRUE(EditorLog::Contains(c.message)) << c.path << "\n" << EditorLog::Dump();
    EXPECT_TRUE(UIManager::I().IsOpen(LoadMapDataWindow::NAME)) << c.path;
    // A scene load takes some frames, so a load wrongly started by the failed import would show up
    // only now, by replacing the map or MarkerA.
    Tick(3);
    EXPECT_EQ(DataManager::I().curSceneNodeFile(), a) << c.path;
    EXPECT_TRUE(engine::GameObject::Find("MarkerA")) << c.path;
  }

  EditorLog::Clear();
  Type(w->iptFileName(), good.string());
  w->btnConfirm()->onClick().Invoke();
  // The log was cleared after the failed cases, so a "cannot" found here belongs to this import.
  EXPECT_FALSE(EditorLog::Contains("cannot")) << EditorLog::Dump();
  EXPECT_FALSE(UIManager::I().IsOpen(LoadMapDataWindow::NAME));
  Tick(3);
  ASSERT_TRUE(DataManager::I().curSceneNodeFile());
  EXPECT_EQ(DataManager::I().curSceneNodeFile()->fileName, "101-map");
  EXPECT_TRUE(engine::GameObject::Find("MarkerB"));

  // The import window keeps its typed path across openings.
  EXPECT_EQ(OpenWindow<LoadMapDataWindow>(), w);
  // This differs from the new map window, which resets its fields at each opening.
  EXPECT_EQ(w->iptFileName()->textUtf8(), good.string());
}

TEST_F(EditorFileWindowsTest, ImportDrivenByInjectedMouseAndTyping) {
  auto b = Map(101, 2, "map_b", 20, 10);
  b->rows = AdventureConst::GridRows(10);
  b->cols = AdventureConst::GridCols(20);
  DataManager::I().set_curSceneNodeFile(b);
  const fs::path file = temp_->path() / "typed.map.json";
  ASSERT_TRUE(DataManager::I().SaveMapFile(file.string()));
  // Saving needed b to be the current map. Clearing it makes sure that the map found at the end
  // came from the import.
  DataManager::I().Clear();

  auto* w = OpenWindow<LoadMapDataWindow>();
  ASSERT_TRUE(w);
  // The window opens at the screen's centre (960, 540): the file field at (+20, +15), the confirm
  // button at (-80, -115).
  InputScript script;
  std::string error;
  // Each line is a frame number, a command and its arguments. The first click focuses the file
  // field, so the text of frame 3 goes there; press and release are on separate frames so that
  // they are seen as a click.
  ASSERT_TRUE(script.Parse("0 move 980 555\n1 down 0\n2 up 0\n3 text " + file.string() +
                               "\n4 move 880 425\n5 down 0\n6 up 0\n",
                           error))
      << error;
  // The last command is the release at frame 6, and the loop runs on to frame 7 so that the
  // interface gets one more frame to react to it.
  for (int f = 0; f <= script.lastFrame() + 1; ++f) {
    script.Inject(f);
    Tick();
  }
  EXPECT_EQ(w->nodefilePath, file.string());
  EXPECT_FALSE(UIManager::I().IsOpen(LoadMapDataWindow::NAME)) << EditorLog::Dump();
  Tick(3);
  ASSERT_TRUE(DataManager::I().curSceneNodeFile());
  EXPECT_EQ(DataManager::I().curSceneNodeFile()->fileName, "101-map");
  EXPECT_TRUE(engine::GameObject::Find("MarkerB"));
}

TEST_F(EditorFileWindowsTest, SaveAsOnlyRenames) {
  auto* w = OpenWindow<SaveMapDataWindow>();
  ASSERT_TRUE(w);
  // Without a map: the data manager's message, and the window closes.
  Type(w->iptFileName(), "x");
  w->OnConfirm();
  EXPECT_TRUE(EditorLog::Contains("没有可供保存的数据, 请先创建它!!!"));
  EXPECT_FALSE(UIManager::I().IsOpen(SaveMapDataWindow::NAME));

  auto a = Map(100, 1, "map_a", 10, 10);
  Open(a);
  const fs::path exportDir = projectDir_ / "Export";
  OpenWindow<SaveMapDataWindow>();
  // The message comes from the change to empty text already, before any confirm. The confirm below
  // reports it again, which brings the count to 2.
  Type(w->iptFileName(), "");
  EXPECT_EQ(EditorLog::Count(SaveMapDataWindow::kEmptyName), 1);
  EXPECT_TRUE(w->iptFileName()->isFocused());
  w->btnConfirm()->onClick().Invoke();
  EXPECT_EQ(EditorLog::Count(SaveMapDataWindow::kEmptyName), 2);
  EXPECT_TRUE(UIManager::I().IsOpen(SaveMapDataWindow::NAME));
  Type(w->iptFileName(), "100-renamed");
  w->btnConfirm()->onClick().Invoke();
  // The name is changed on the open map object itself: a is still current and no file is produced.
  // Writing is left to the export.
  EXPECT_EQ(a->fileName, "100-renamed");
  EXPECT_EQ(DataManager::I().curSceneNodeFile(), a);
  EXPECT_FALSE(UIManager::I().IsOpen(SaveMapDataWindow::NAME));
  EXPECT_FALSE(fs::exists(exportDir));  // nothing written
  // The typed name stays for the next opening.
  OpenWindow<SaveMapDataWindow>();
  EXPECT_EQ(w->iptFileName()->textUtf8(), "100-renamed");
}

TEST_F(EditorFileWindowsTest, WindowsStartFreshAfterCloseAll) {
  auto* w = OpenWindow<SaveMapDataWindow>();
  Type(w->iptFileName(), "typed");
  CloseAll();
  auto* fresh = OpenWindow<SaveMapDataWindow>();
  ASSERT_TRUE(fresh);
  // Unlike closing a single window, CloseAll drops the instance, so the next opening builds a new
  // one and typed text is gone. A pointer taken before CloseAll must not be used afterwards; w
  // serves just for comparison here.
  EXPECT_NE(fresh, w);
  EXPECT_EQ(fresh->iptFileName()->textUtf8(), "");
  EXPECT_EQ(fresh->transform()->GetSiblingIndex(), UIManager::I().uiRoot()->childCount() - 1);
}

// Opens a map with nodes 5, 6 and 7. The last two arguments of each record are row and column,
// while the lists print the column first: Gate at row 3, column 10 appears as (10,3).
class EditorNodeListsTest : public EditorFileWindowsTest {
 protected:
  void SetUp() override {
    EditorFileWindowsTest::SetUp();
    auto m = Map(100, 1, "map_a", 10, 10);
    auto gate = std::make_shared<MapNodeData>(5, "Gate", 1, 0, 0, 0, 3, 10);
    auto two = std::make_shared<MapNodeData>(6, "Two", 1, 0, 0, 0, 4, 4);
    auto three = std::make_shared<MapNodeData>(7, "Three", 1, 0, 0, 0, 6, 6);
    m->nodes = std::vector<std::shared_ptr<MapNodeData>>{gate, two, three};
    Open(m);
  }
  static MapNodeList* List() { return engine::SceneManager::FindObjectOfType<MapNodeList>(true); }
  // Reads the labels of the rows in view, in display order, so a comparison covers the content and
  // the order of the list together.
  static std::vector<std::string> Labels(MapNodeList* l) {
    std::vector<std::string> out;
    for (auto* row : l->dilr()->visibleItems()) out.push_back(dynamic_cast<MapListItem*>(row)->label());
    return out;
  }
};

TEST_F(EditorNodeListsTest, TheNodeListFollowsNodeCreationAndDeletion) {
  MapNodeList* list = List();
  ASSERT_TRUE(list);
  // Filled when the map's nodes were built.
  EXPECT_EQ(Labels(list).size(), 3u);
  list->Show();
  EXPECT_EQ(Labels(list), std::vector<std::string>({"5, Gate, (10,3)", "6, Two, (4,4)", "7, Three, (6,6)"}));
  MapNode* made = MapNodeManager::I().CreateMapNode("New", 1, 0, 0, 0, MapGridManager::I().GetGrid(8, 2));
  ASSERT_TRUE(made);
  EXPECT_EQ(Labels(list).size(), 4u);
  // The new node gets id 8, one above the highest id on the map, 7. GetGrid(8, 2) is row 8, column
  // 2, printed as (2,8).
  EXPECT_EQ(Labels(list)[3], "8, New, (2,8)");
  MapNodeManager::I().DelMapNode(MapNodeManager::I().GetNode(6));
  EXPECT_EQ(Labels(list), std::vector<std::string>({"5, Gate, (10,3)", "7, Three, (6,6)", "8, New, (2,8)"}));

  // Picking a row opens its node for altering; a record whose node is gone only moves the camera.
  std::vector<MapNode*> altered;
  EventManager::I().AddListener(Events::ALTER_MAP_NODE, [&](IEvent* e) {
    altered.push_back(ObjectArg<MapNode>(dynamic_cast<ObjEvent*>(e)->obj));
  });
  // Node 6 was deleted above, so index 1 is now node 7. The row has to lead to the node it shows
  // and not to the one that used to be there.
  list->dilr()->visibleItems()[1]->Select();
  ASSERT_EQ(altered.size(), 1u);
  EXPECT_EQ(altered[0], MapNodeManager::I().GetNode(7));
  list->OnSelectNode(nullptr);
  // No node has id 42, so no ALTER_MAP_NODE event is sent and the count stays at 1. The null
  // selection before it must pass without effect too.
  SelectNodeRecord(MapNodeData(42, "gone", 1, 0, 0, 0, 1, 1));
  EXPECT_EQ(altered.size(), 1u);

  list->Hide();
  EXPECT_FALSE(list->gameObject()->activeSelf());
  list->Show();
  EXPECT_TRUE(list->gameObject()->activeSelf());
}

TEST_F(EditorNodeListsTest, NodeInfoCellsRewriteTheirLabelsEveryFrame) {
  auto* tool = engine::SceneManager::FindObjectOfType<NodeInfoTool>(true);
  ASSERT_TRUE(tool);
  // Built at start (before any map): empty. Rebuilt here on the loaded map's nodes.
  tool->cells.clear();
  tool->InitList();
  ASSERT_EQ(tool->cells.size(), 3u);
  NodeInfoCell* gate = tool->cells[5].get();
  EXPECT_EQ(gate->text->textUtf8(), "10,3: Gate");

  // Three rows of 40 make the content 120 high; it never shrinks.
  EXPECT_FLOAT_EQ(tool->cellTem()->rect().height, 40.0f);
  EXPECT_FLOAT_EQ(tool->content()->rect().height, 120.0f);
  tool->content()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 500);
  // The three cells need 120 but the content is already 500, so the larger value stays.
  tool->ResizeContent();
  EXPECT_FLOAT_EQ(tool->content()->rect().height, 500.0f);

  // A rename shows on the next frame.
  MapNodeManager::I().GetNode(5)->data->name = "Keep";
  // The cell does not notice the change by itself. Its text is written during the frame, from the
  // same record that the node holds, so the old label is still there until Tick.
  EXPECT_EQ(gate->text->textUtf8(), "10,3: Gate");
  Tick();
  EXPECT_EQ(gate->text->textUtf8(), "10,3: Keep");

  // Duplicates and unknown ids are reported to the designer.
  tool->AddNode(MapNodeManager::I().GetNode(5)->data);
  // The id decides: node 5 already has a cell, so the second one is reported and the existing cell
  // is kept.
  EXPECT_EQ(EditorLog::Count(NodeInfoTool::kDuplicate), 1);
  EXPECT_EQ(tool->cells.size(), 3u);
  UINodeListEvent gone(std::make_shared<MapNodeData>(42, "x", 1, 0, 0, 0, 1, 1));
  // An unknown id is reported and leaves the cells alone; the known id 6 below removes exactly
  // one, from 3 to 2.
  tool->OnDelNode(&gone);
  EXPECT_EQ(EditorLog::Count(NodeInfoTool::kMissing), 1);
  UINodeListEvent del(MapNodeManager::I().GetNode(6)->data);
  tool->OnDelNode(&del);
  EXPECT_EQ(tool->cells.size(), 2u);

  // A click jumps to the node.
  std::vector<MapNode*> altered;
  EventManager::I().AddListener(Events::ALTER_MAP_NODE, [&](IEvent* e) {
    altered.push_back(ObjectArg<MapNode>(dynamic_cast<ObjEvent*>(e)->obj));
  });
  gate->btn->onClick().Invoke();
  ASSERT_EQ(altered.size(), 1u);
  EXPECT_EQ(altered[0], MapNodeManager::I().GetNode(5));
}

}  // namespace
}  // namespace edtest
