// The node windows, the node context menu and the radial menu.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mapeditor/ui/MapMenuPanel.h"
#include "mapeditor/ui/MapNodeMenu.h"
#include "mapeditor/ui/MapNodeWindows.h"
#include "mapeditor/ui/MapObjectWindows.h"
#include "tests/mapeditor/EditorPanels.h"

namespace edtest {
namespace {

// Opens a map whose one node, 6, stands on cell (4, 4), and records in raised_ the numbered events
// the menus send. Tests open a window through Open, click its buttons, then look at node_, raised_
// and the log.
class NodeMenusTest : public EditorPanelsTest {
 protected:
  // This override replaces the base version, so the base set-up has to be called by hand, and
  // first.
  void SetUp() override {
    EditorPanelsTest::SetUp();
    auto six = std::make_shared<MapNodeData>(6, "camp", 1, 5, 3, 30, 4, 4);
    // A height other than 0 lets the drag test tell a kept offset from a reset one.
    six->offsetY = 0.5f;
    OpenMap({six});
    node_ = MapNodeManager::I().GetNode(6);
    // A fatal failure here makes googletest skip the test body, so the tests can use node_ without
    // checking it again.
    ASSERT_TRUE(node_);
    // Each listener captures its own copy of e. Event 13 is watched too, although no menu entry is
    // expected to raise it, so a stray one would show up in the comparison.
    for (int e : {13, 14, 15, 16, 17})
      EventManager::I().AddListener(static_cast<Events>(e), [this, e](IEvent*) { raised_.push_back(e); });
  }
  // The type stored in obj must be the one the window reads: the menus and the new node window
  // take a cell, the alteration window a Ref to a node.
  template <class W>
  W* Open(const std::string& name, std::any obj = {}) {
    OpenUI(name, {}, std::move(obj));
    return UIManager::I().Get<W>(name);
  }
  MapNode* node_ = nullptr;
  std::vector<int> raised_;
};

TEST_F(NodeMenusTest, RadialMenuEntriesStandOnTheRingAndRaiseTheirEvents) {
  auto* menu = Open<MapMenuPanel>(MapMenuPanel::NAME);
  ASSERT_TRUE(menu);
  Tick(2);  // entries are made when the menu starts and hooked when they start
  ASSERT_EQ(menu->items.size(), 6u);
  // Degrees measured clockwise from straight up, 40 apart, which is why x uses the sine and y the
  // cosine. On the radius of 140, -90 gives (-140, 0) and 30 gives about (70, 121).
  const int angles[] = {-90, -50, -10, 30, 70, 110};
  for (int i = 0; i < 6; ++i) {
    MapMenuItem* item = menu->items[static_cast<size_t>(i)].get();
    ASSERT_TRUE(item);
    const double a = angles[i] * std::numbers::pi / 180;
    const engine::Vector3 p = item->transform()->localPosition();
    EXPECT_NEAR(p.x, 140 * std::sin(a), 1e-3) << i;
    EXPECT_NEAR(p.y, 140 * std::cos(a), 1e-3) << i;
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 0.8f);
    EXPECT_EQ(item->gameObject()->name(), std::to_string(i));
    EXPECT_EQ(item->txtName()->textUtf8(), MapMenuPanel::menus[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(menu->items[2]->txtName()->textUtf8(), "编辑路点");

  struct Case {
    int index;
    std::vector<int> events;
  } cases[] = {{0, {}}, {1, {}}, {2, {14}}, {3, {15}}, {4, {17}}, {5, {16}}, {9, {}}};
  // Every click closes the menu, so it is opened again for each case. Events do not follow the
  // entry order: entry 4 raises 17 and entry 5 raises 16. Index 9 has no button, so the handler is
  // called directly; it must raise nothing and still close the menu once.
  for (const Case& c : cases) {
    Open<MapMenuPanel>(MapMenuPanel::NAME);
    raised_.clear();
    closed_.clear();
    EditorLog::Clear();
    if (c.index < 6) Click(menu->items[static_cast<size_t>(c.index)]->btnMenu());
    else menu->OnClickItem(c.index);
    EXPECT_EQ(raised_, c.events) << c.index;
    EXPECT_EQ(Closed(MapMenuPanel::NAME), 1) << c.index;
    EXPECT_FALSE(UIManager::I().IsOpen(MapMenuPanel::NAME)) << c.index;
  }
}

TEST_F(NodeMenusTest, AlterationWindowWithoutANodeChangesNothing) {
  raised_.clear();
  EditorLog::Clear();
  auto* menu = Open<MapMenuPanel>(MapMenuPanel::NAME);
  Tick(2);
  Click(menu->items.at(2)->btnMenu());  // "编辑路点": the node layer opens the window without a node
  auto* w = UIManager::I().Get<AlterMapNodeWindow>(AlterMapNodeWindow::NAME);
  ASSERT_TRUE(w);
  EXPECT_TRUE(EditorLog::Contains("打开路点修改窗口, 但是没有路点参数"));
  EXPECT_FALSE(w->node());
  // Confirming without a node must only log. Node 6 is the one node on the map, so it would show a
  // wrong write.
  Click(w->btnConfirm());
  EXPECT_TRUE(EditorLog::Contains("路点修改窗口没有路点"));
  EXPECT_EQ(node_->data->name, "camp");
  EXPECT_EQ(node_->data->triggerId, 5);
}

TEST_F(NodeMenusTest, AlterationWindowAppliesNameCellTypeTriggerAndObject) {
  auto* w = Open<AlterMapNodeWindow>(AlterMapNodeWindow::NAME, engine::Ref<MapNode>(node_));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->iptNodeName()->textUtf8(), "camp");
  // Entry 0 of the trigger list is the empty one, so trigger 5 stands at 1 and trigger 6 at 2.
  EXPECT_EQ(w->ddTriggerType()->value(), 1);
  EXPECT_EQ(w->ddObjectType()->value(), 3);
  // Setting the text runs the name check at once: an empty name is refused and the old one put
  // back without waiting for the confirm button.
  w->iptNodeName()->set_text(std::string_view(""));
  EXPECT_TRUE(EditorLog::Contains("名字不能为空!!!"));
  EXPECT_EQ(w->iptNodeName()->textUtf8(), "camp");
  w->iptNodeName()->set_text(std::string_view("tower"));
  EXPECT_EQ(node_->gameObject()->name(), "tower");
  EXPECT_EQ(node_->data->name, "camp");  // the record takes it at confirmation
  // Entries count from 0 and cell types from 1, so entry 1 is stored as gridType 2, which covers
  // two cells.
  w->ddNodeType()->set_value(1);
  w->ddTriggerType()->set_value(0);  // the empty entry removes the trigger
  // No object id is picked here; confirming still stores one that belongs to the new type, 20.
  w->ddObjectType()->set_value(1);
  Click(w->btnConfirm());
  EXPECT_EQ(node_->data->name, "tower");
  EXPECT_EQ(node_->data->gridType, 2);
  EXPECT_EQ(node_->grids.size(), 2u);
  EXPECT_FALSE(node_->mTrigger);
  EXPECT_EQ(node_->data->objectType, 1);
  EXPECT_EQ(node_->data->objectId, 20);
  EXPECT_FALSE(UIManager::I().IsOpen(AlterMapNodeWindow::NAME));
}

TEST_F(NodeMenusTest, NewNodeWindowCreatesOnItsCell) {
  auto* w = Open<NewMapNodeWindow>(NewMapNodeWindow::NAME, Cell(2, 2));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->iptNodeId()->textUtf8(), "7");
  EXPECT_EQ(w->iptNodeName()->textUtf8(), "Node-7");
  w->ddTriggerType()->set_value(2);
  Click(w->btnConfirm());
  MapNode* n = MapNodeManager::I().GetNode(7);
  ASSERT_TRUE(n);
  // The link is checked from the cell's side as well, since the menus find a node through its
  // cell.
  EXPECT_EQ(Cell(2, 2)->node, n);
  EXPECT_EQ(n->data->triggerId, 6);
  EXPECT_FALSE(UIManager::I().IsOpen(NewMapNodeWindow::NAME));

  // In the two object windows confirming leaves the window open, and only the close button shuts
  // it.
  for (const char* name : {NewMapObjectWindow::NAME, AlterMapObjectWindow::NAME}) {
    auto* o = Open<MapObjectWindowBase>(name);
    ASSERT_TRUE(o) << name;
    Tick(1);
    Click(o->btnConfirm());
    EXPECT_TRUE(UIManager::I().IsOpen(name));
    Click(o->btnClose());
    EXPECT_FALSE(UIManager::I().IsOpen(name));
  }
}

TEST_F(NodeMenusTest, ContextMenuActsOnTheNodeOfItsCell) {
  auto* menu = Open<MapNodeMenu>(MapNodeMenu::NAME, Cell(4, 4));
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->node(), node_);
  Click(menu->btnRotate());
  EXPECT_EQ(node_->data->forward, 10);
  Click(menu->btnDelObject());
  EXPECT_EQ(node_->data->objectType, 0);
  EXPECT_EQ(node_->data->objectId, -1);  // the node panel's removal stores 0
  Click(menu->btnAlterTrigger());
  EXPECT_EQ(MapNodeManager::I().curNode.get(), node_);
  EXPECT_FALSE(UIManager::I().IsOpen(MapNodeMenu::NAME));

  // Choosing the trigger entry closed the menu, so it has to be opened again for the remaining
  // buttons.
  Open<MapNodeMenu>(MapNodeMenu::NAME, Cell(4, 4));
  Click(menu->btnAlter());
  auto* w = UIManager::I().Get<AlterMapNodeWindow>(AlterMapNodeWindow::NAME);
  ASSERT_TRUE(w);
  // Compared before the delete click below, after which node_ must no longer be used.
  EXPECT_EQ(w->node(), node_);
  Click(menu->btnDelNode());
  EXPECT_FALSE(MapNodeManager::I().GetNode(6));
  EXPECT_FALSE(UIManager::I().IsOpen(MapNodeMenu::NAME));
}

TEST_F(NodeMenusTest, ContextMenuWithoutACellOrNodeChangesNothing) {
  // The two ways to have no node: no argument at all, and a cell on which nothing stands. Either
  // way all five buttons must leave node 6 as it was.
  for (std::any arg : {std::any(), std::any(Cell(1, 1))}) {
    EditorLog::Clear();
    auto* menu = Open<MapNodeMenu>(MapNodeMenu::NAME, arg);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(EditorLog::Contains("打开路点菜单")) << EditorLog::Dump();
    for (auto* b : {menu->btnRotate(), menu->btnDelObject(), menu->btnAlterTrigger(), menu->btnAlter(), menu->btnDelNode()}) Click(b);
    EXPECT_TRUE(MapNodeManager::I().GetNode(6));
    EXPECT_EQ(node_->data->forward, 0);
    EXPECT_EQ(node_->data->objectType, 3);
    EXPECT_FALSE(UIManager::I().IsOpen(AlterMapNodeWindow::NAME));
  }
}

TEST_F(NodeMenusTest, DraggingTheMenuMovesTheNodeFromCellToCellKeepingItsHeight) {
  auto* menu = Open<MapNodeMenu>(MapNodeMenu::NAME, Cell(4, 4));
  CameraManager& cm = CameraManager::I();
  // The points are projected with the camera the drag reads them through, so the view is switched
  // and a frame run before any is computed.
  cm.SetViewState(ViewState::eTop);
  Tick(1);
  ASSERT_TRUE(cm.main());
  // Screen points over the centres of two cells.
  for (auto [row, col] : std::vector<std::pair<int, int>>{{5, 4}, {6, 6}}) {
    // GetPosByRowCol gives the place within the map, and MapOffset shifts it into the world.
    const engine::Vector3 world = MapGridManager::GetPosByRowCol(row, col) + AdventureConst::MapOffset;
    const engine::Vector3 screen = cm.main()->WorldToScreenPoint(world);
    menu->OnDrag({screen.x, screen.y, 0});
    EXPECT_EQ(node_->baseGrid.get(), Cell(row, col)) << row << "," << col;
    EXPECT_EQ(Cell(row, col)->node, node_);
    // Rows are stored as y and columns as x: cell (5, 4) gives y 5 and x 4.
    EXPECT_EQ(node_->data->y, row);
    EXPECT_EQ(node_->data->x, col);
    EXPECT_FLOAT_EQ(node_->offsetY(), 0.5f);
    // Only x and z are compared with the cell's centre, because the node's height carries its own
    // offset.
    EXPECT_NEAR(node_->transform()->position().x, world.x, 1e-3);
    EXPECT_NEAR(node_->transform()->position().z, world.z, 1e-3);
  }
  EXPECT_FALSE(Cell(4, 4)->node);
}

}  // namespace
}  // namespace edtest
