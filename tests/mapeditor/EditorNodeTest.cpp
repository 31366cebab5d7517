// The editor's node layer, node views, their triggers and placed objects.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "mapeditor/ui/UIEvent.h"
#include "tests/mapeditor/EditorScene.h"

namespace edtest {
namespace {

// The row comes before the column, so Record(5, 3, 50) stands on row 3, column 50, which the node
// stores as y 3 and x 50. The name is left empty, and the editor fills it in on load.
std::shared_ptr<MapNodeData> Record(int id, int row, int col, int gridType = 1) {
  auto d = std::make_shared<MapNodeData>(id, "", gridType, 0, 0, 0, row, col);
  return d;
}

// Turns cells into std::pair so that gtest can compare and print them. The order is x (column),
// then y (row), the reverse of Cell(row, col): Cell(6, 4) appears as {4, 6}.
std::vector<std::pair<int, int>> Pairs(const std::vector<V2Int>& v) {
  std::vector<std::pair<int, int>> out;
  for (const V2Int& p : v) out.emplace_back(p.x, p.y);
  return out;
}

class EditorNodeTest : public EditorSceneTest {
 protected:
  void SetUp() override {
    // The base SetUp releases EventManager, so the counting listeners are added only after it.
    EditorSceneTest::SetUp();
    StartEditor();
    EventManager::I().AddListener(Events::UI_NODE_LIST_UPDATE, [this](IEvent*) { ++listUpdates_; });
    EventManager::I().AddListener(Events::Map_Trigger_Update, [this](IEvent*) { ++triggerUpdates_; });
  }
  // Opens map 100 over scene map_a with the given records. They must be on the map before Open,
  // because the load builds the nodes from them. A second call within a test replaces the nodes of
  // the first.
  MapNodeManager& OpenWith(std::vector<std::shared_ptr<MapNodeData>> records) {
    auto m = Map(100, 1, "map_a", 10, 10);
    m->nodes = std::move(records);
    map_ = m;
    Open(m);
    return MapNodeManager::I();
  }
  MapGrid* Cell(int row, int col) { return MapGridManager::I().GetGrid(row, col); }
  std::shared_ptr<tpl_adventure_point> map_;
  int listUpdates_ = 0, triggerUpdates_ = 0;
};

TEST_F(EditorNodeTest, LoadsTheMapsNodesAndCountsOnFromTheLargestId) {
  auto far = Record(5, 3, 50);
  far->name = "far";
  MapNodeManager& m = OpenWith({Record(3, 1, 1), Record(9, 2, 2), far});
  // NodeCount is the next free id, not the number of nodes: the largest id is 9, so it is 10,
  // although 5 was loaded last and only three nodes exist.
  EXPECT_EQ(m.NodeCount, 10);
  ASSERT_TRUE(m.layerObject());
  EXPECT_EQ(m.layerObject()->name(), "NodeLayer");
  EXPECT_NEAR(m.layerObject()->transform()->position().y, 0.01f, 1e-6);
  ASSERT_EQ(m.nodes.size(), 3u);
  MapNode* three = m.GetNode(3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->gameObject()->name(), "Node-3");
  EXPECT_EQ(three->data->name, "Node-3");
  EXPECT_EQ(Cell(1, 1)->node, three);
  // The 0.01 is the lift of the node layer over the grid, so the node is otherwise exactly on its
  // cell.
  EXPECT_NEAR((three->transform()->position() - Cell(1, 1)->transform()->position()).magnitude(), 0.01f, 1e-5);
  EXPECT_EQ(three->gameObject()->layer(), engine::LayerMask::NameToLayer("build"));
  for (const char* c : {"Arrow", "Flag", "Shape", "Closed", "Object"}) EXPECT_TRUE(engine::GameObject::Find("NodeLayer/Node-3/" + std::string(c))) << c;
  EXPECT_TRUE(three->flag()->gameObject()->activeSelf());  // no object
  ASSERT_EQ(three->grids.size(), 1u);
  EXPECT_EQ(three->grids[0]->cellName(), "0-0:0");
  EXPECT_EQ(three->grids[0]->state, MapGridState::Node);

  // A base cell outside the grid: the node stands on the nearest cell, the load goes on.
  MapNode* f = m.GetNode(5);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->baseGrid.get(), Cell(3, 16));
  EXPECT_EQ(f->data->x, 16);
  EXPECT_TRUE(EditorLog::Contains("node 5 (far): base cell x:50, y:3 lies outside the grid, it stands on x:16, y:3"));
  std::vector<int> ids;
  for (const auto& d : m.GetNodeData()) ids.push_back(d->tmplId);
  // The data comes back in load order and is not sorted by id.
  EXPECT_EQ(ids, std::vector<int>({3, 9, 5}));

  // The next load replaces them all.
  Open(Map(101, 2, "map_b", 20, 10));
  EXPECT_TRUE(m.nodes.empty());
  EXPECT_EQ(m.NodeCount, 1);
  EXPECT_FALSE(engine::GameObject::Find("Node-3"));
}

TEST_F(EditorNodeTest, CreatesRotatesRaisesAndDeletesNodes) {
  MapNodeManager& m = OpenWith({Record(3, 1, 1)});
  // Terrain a quarter unit up under the whole map.
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  auto* box = ground->AddComponent<engine::BoxCollider>();
  // The box is 1 high and centred on y -0.25, so its top is at -0.25 + 0.5 = 0.25. A node created
  // above it should take that as its offsetY.
  box->set_size({100, 1, 100});
  ground->transform()->set_position({0, -0.25f, 0});
  // Opening the map may already have raised the event, so the count restarts here and covers only
  // the calls below.
  listUpdates_ = 0;

  MapNode* n = m.CreateMapNode("", 2, 0, 0, 0, Cell(6, 4));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->data->tmplId, 4);
  EXPECT_EQ(m.NodeCount, 5);
  EXPECT_EQ(n->data->name, "Node-4");
  EXPECT_EQ(n->data->forward, 0);
  EXPECT_EQ(n->data->scale, 1.0f);
  EXPECT_FLOAT_EQ(n->data->offsetY, 0.25f);
  EXPECT_EQ(Cell(6, 4)->node, n);
  // One creation raises the list event twice; the deletion further down adds one more, which makes
  // three.
  EXPECT_EQ(listUpdates_, 2);
  EXPECT_EQ(m.GetNode(4), n);
  // Shape 2 has a single extra part with offsetX 1 and offsetZ 0, so a base at column 4, row 6
  // also occupies column 5, row 6.
  ASSERT_EQ(n->grids.size(), 2u);  // base plus one shape part
  EXPECT_EQ(Pairs(n->GetOccupyArea()), (std::vector<std::pair<int, int>>{{4, 6}, {5, 6}}));
  EXPECT_EQ(n->grids[1]->transform()->localPosition(), MapNode::CalcPos(0, 1));

  n->SetDir(355);
  // Ten turns of 10 degrees take 355 to 455, which wraps to 95.
  for (int i = 0; i < 10; ++i) n->Rotate();
  EXPECT_EQ(n->data->forward, 95);
  // Offsets are rounded to two decimals: 0.126 becomes 0.13 and 0.124 becomes 0.12. The flag's
  // height and the saved data carry the rounded value.
  n->set_offsetY(0.126f);
  EXPECT_FLOAT_EQ(n->offsetY(), 0.13f);
  n->set_offsetY(0.124f);
  EXPECT_FLOAT_EQ(n->offsetY(), 0.12f);
  EXPECT_FLOAT_EQ(n->flag()->localPosition().y, 0.12f);
  EXPECT_FLOAT_EQ(n->ToData()->offsetY, 0.12f);

  m.DelMapNode(n);
  EXPECT_FALSE(m.GetNode(4));
  EXPECT_FALSE(Cell(6, 4)->node);
  EXPECT_EQ(listUpdates_, 3);
  MapNode* again = m.CreateMapNode("again", 1, 0, 0, 0, Cell(6, 4));
  ASSERT_TRUE(again);
  // The deleted id 4 is not handed out again, though its cell is free for a new node at once.
  EXPECT_EQ(again->data->tmplId, 5);
  EXPECT_EQ(Cell(6, 4)->node, again);
  EXPECT_EQ(again->gameObject()->name(), "again");
  // The id lookup and the cell link are gone right after the deletion; the search for the game
  // object waits for a frame to pass.
  Tick();
  EXPECT_FALSE(engine::GameObject::Find("Node-4"));

  std::vector<std::string> opened;
  EventManager::I().AddListener(Events::UI_OPEN, [&](IEvent* e) { opened.push_back(dynamic_cast<UIEvent*>(e)->name); });
  EventManager::I().Dispatch(Events::MENU_ALTER_MAP_NODE);
  EXPECT_EQ(opened, std::vector<std::string>({"AlterMapNodeWindow"}));
}

TEST_F(EditorNodeTest, ObjectsShowModelsAndBorders) {
  MapNodeManager& m = OpenWith({});
  MapNode* even = m.CreateMapNode("even", 1, 0, 3, 30, Cell(6, 4));
  MapNode* odd = m.CreateMapNode("odd", 1, 0, 3, 30, Cell(6, 11));
  ASSERT_TRUE(even && odd);
  // Columns are staggered by half a cell. Around even column 4 the side neighbours lie on rows 6
  // and 7; around odd column 5, checked below, they lie on rows 5 and 6.
  EXPECT_EQ(Pairs(even->GetWarnningArea()), (std::vector<std::pair<int, int>>{{4, 7}, {5, 7}, {5, 6}, {4, 5}, {3, 6}, {3, 7}}));
  ASSERT_TRUE(even->mObject);
  EXPECT_EQ(even->mObject->gameObject()->name(), "3-30");
  ASSERT_TRUE(even->mObject->res);
  EXPECT_EQ(even->mObject->res->transform()->parent(), even->mObject->transform());
  EXPECT_EQ(even->mObject->transform()->parent(), even->object());
  EXPECT_FALSE(even->flag()->gameObject()->activeSelf());
  EXPECT_EQ(even->grids[0]->state, MapGridState::Object);
  EXPECT_EQ(even->mObject->closeGrids[0]->state, MapGridState::Edge);
  EXPECT_EQ(even->mObject->closeGrids[0]->cellName(), "4-7");
  // Border cells sit on the grid cells they name.
  for (MapNode* n : {even, odd})
    for (const auto& ref : n->mObject->closeGrids) {
      // The names are looked up in the real grid and compared by position, once around even column
      // 4 and once around odd column 11, so a wrong stagger shows up as a distance above the 0.01
      // lift.
      MapGrid* on = Cell(ref->row, ref->col);
      ASSERT_TRUE(on);
      EXPECT_NEAR((ref->transform()->position() - on->transform()->position()).magnitude(), 0.01f, 1e-4) << ref->cellName();
    }
  // Odd column 11 (the grid's own (5, 6) would lie on the same pattern).
  MapObject probe(3, 30);
  // The parts are relative to the base cell passed with them, so the base part of "even" also
  // serves for a base at column 5, row 6.
  std::vector<MapGrid*> single = {even->grids[0].get()};
  MapGrid* base56 = Cell(6, 5);
  std::vector<std::pair<int, int>> odds;
  for (const auto& [k, v] : probe.CalcCloseGrids(base56, single, 1)) odds.emplace_back(v.x, v.y);
  EXPECT_EQ(odds, (std::vector<std::pair<int, int>>{{5, 7}, {6, 6}, {6, 5}, {5, 5}, {4, 5}, {4, 6}}));
  probe.Dispose();

  // A node on the grid's corner keeps its border cells outside the grid.
  MapNode* corner = m.CreateMapNode("corner", 1, 0, 3, 30, Cell(0, 0));
  // With the even column pattern, the cells (0, -1), (-1, 0) and (-1, 1) fall off the grid, yet
  // they still count and are saved in objArea.
  EXPECT_EQ(corner->GetWarnningArea().size(), 6u);
  EXPECT_EQ(corner->ToData()->objArea->size(), 6u);

  // Another object replaces model and border; type 0 shows the flag again.
  even->SetObject(1, 20);
  // Object 1-20 is the wolf row. Its view id is 0 and the project's only model row is k306, so the
  // model cannot load.
  EXPECT_TRUE(even->IsMonster());
  EXPECT_TRUE(EditorLog::Contains("无法加载资源, 交互物类型:1, 交互物id:20, path = "));
  EXPECT_EQ(even->GetWarnningArea().size(), 6u);  // the failed model still has its border
  // Copied before the object goes, because mObject is null afterwards. The references test false
  // once their cells are destroyed, which is checked a frame later.
  std::vector<engine::Ref<MapGrid>> border = even->mObject->closeGrids;
  even->SetObject(0, 0);
  EXPECT_FALSE(even->mObject);
  EXPECT_TRUE(even->GetWarnningArea().empty());
  EXPECT_TRUE(even->flag()->gameObject()->activeSelf());
  EXPECT_EQ(even->grids[0]->state, MapGridState::Node);
  Tick();
  for (const auto& b : border) EXPECT_FALSE(b);

  // Hiding models also brings back the flag of a node that has an object, so the node stays
  // visible on the map.
  m.SetModelVisible(false);
  EXPECT_FALSE(odd->object()->gameObject()->activeSelf());
  EXPECT_FALSE(odd->closed()->gameObject()->activeSelf());
  EXPECT_TRUE(odd->flag()->gameObject()->activeSelf());
}

TEST_F(EditorNodeTest, TriggersToggleAndFollowTheirNode) {
  MapNodeManager& m = OpenWith({});
  MapNode* n = m.CreateMapNode("t", 1, 5, 0, 0, Cell(6, 4));
  ASSERT_TRUE(n->mTrigger);
  EXPECT_TRUE(n->mTrigger->tmpl);
  EXPECT_EQ(n->mTrigger->gameObject()->name(), "5");
  // A new trigger without a stored area starts with the node's base cell alone.
  EXPECT_EQ(Pairs(n->mTrigger->GetTriggerArea()), (std::vector<std::pair<int, int>>{{4, 6}}));
  ASSERT_EQ(n->mTrigger->GetTriggerGrids().size(), 1u);
  MapGrid* t0 = n->mTrigger->GetTriggerGrids()[0];
  EXPECT_EQ(t0->state, MapGridState::Trigger);
  EXPECT_EQ(t0->key, 0);
  EXPECT_NEAR(t0->transform()->localPosition().y, 0.01f, 1e-6);
  EXPECT_EQ(triggerUpdates_, 1);

  n->AddTriggerArea(Cell(6, 4));  // the base toggles out ...
  EXPECT_TRUE(n->mTrigger->GetTriggerGrids().empty());
  n->AddTriggerArea(Cell(6, 4));  // ... and back in
  n->AddTriggerArea(Cell(7, 5));
  // One update came from creating the trigger and one from each of the three toggles.
  EXPECT_EQ(triggerUpdates_, 4);
  // Trigger cells are keyed by their offset from the base: row 7, column 5 against row 6, column 4
  // gives (1, 1), and the base itself has key 0.
  EXPECT_EQ(n->mTrigger->grids.count(MapTrigger::GetKey(1, 1)), 1u);
  n->mTrigger->AddTriggerArea(40, 40);  // no such cell
  EXPECT_EQ(n->mTrigger->grids.size(), 2u);

  // Moving relinks the cells and carries the trigger cells along.
  n->OnMove(Cell(3, 8)->transform()->position());
  EXPECT_FALSE(Cell(6, 4)->node);
  EXPECT_EQ(Cell(3, 8)->node, n);
  EXPECT_EQ(n->data->x, 8);
  EXPECT_EQ(n->data->y, 3);
  auto area = Pairs(n->ToData()->triggerArea.value());
  // Sorting takes the container's order out of the comparison. The base goes from (4, 6) to (8, 3)
  // and the second cell, one column and one row further, from (5, 7) to (9, 4).
  std::sort(area.begin(), area.end());
  EXPECT_EQ(area, (std::vector<std::pair<int, int>>{{8, 3}, {9, 4}}));

  // A stored area is restored on load; an id missing from the table keeps its cells.
  auto rec = Record(7, 2, 2);
  // This project's trigger table holds only id 5, so 6 has no row: tmpl stays null while the
  // trigger and its two cells exist.
  rec->SetTrigger(6);
  rec->triggerArea = std::vector<V2Int>{{2, 2}, {3, 2}};
  OpenWith({rec});
  MapNode* r = MapNodeManager::I().GetNode(7);
  ASSERT_TRUE(r && r->mTrigger);
  EXPECT_FALSE(r->mTrigger->tmpl);
  EXPECT_EQ(r->mTrigger->GetTriggerArea().size(), 2u);
  r->SetTrigger(0);
  EXPECT_FALSE(r->mTrigger);
  EXPECT_EQ(r->data->triggerId, 0);
}

}  // namespace
}  // namespace edtest
