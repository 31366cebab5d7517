// The editor's area layer: areas created, removed, selected and painted over the area cells.
#include <gtest/gtest.h>

#include "tests/mapeditor/EditorScene.h"

namespace edtest {
namespace {

// Drives the area layer through its manager and checks two sides of it: the state held in the
// manager, the map data and the cells, and the events sent on the bus. Listeners turn those events
// into logs of selected ids, removals and painted cells, which the tests compare after the calls.
// The tests open a map first, because the area list belongs to the map, and painting then works on
// whichever area is current.
class EditorAreaTest : public EditorSceneTest {
 protected:
  void SetUp() override {
    EditorSceneTest::SetUp();
    StartEditor();
    // Registered before a map is opened, so a selection sent while opening would be logged too. A
    // payload of another event type is logged as -1 and shows up as a mismatch.
    EventManager::I().AddListener(Events::SELECT_MAP_AREA, [this](IEvent* e) {
      auto* o = dynamic_cast<ObjEvent*>(e);
      selected_.push_back(o ? std::any_cast<std::shared_ptr<MapAreaData>>(o->obj)->id : -1);
    });
    EventManager::I().AddListener(Events::REMOVE_MAP_AREA, [this](IEvent*) { ++removed_; });
    EventManager::I().AddListener(Events::ADD_MAP_AREA_SCOPE, [this](IEvent* e) {
      auto* o = dynamic_cast<ObjEvent*>(e);
      painted_.push_back(o ? std::any_cast<MapGrid*>(o->obj) : nullptr);
    });
  }
  // The returned manager is a singleton: a reference kept from the first map also serves after a
  // second one is opened.
  MapAreaManager& OpenMap(std::shared_ptr<tpl_adventure_point> m) {
    Open(std::move(m));
    return MapAreaManager::I();
  }
  std::vector<int> selected_;
  int removed_ = 0;
  std::vector<MapGrid*> painted_;
};

TEST_F(EditorAreaTest, CreatesRemovesAndNeverReusesIds) {
  auto map = Map(100, 1, "map_a", 10, 10);
  MapAreaManager& a = OpenMap(map);
  ASSERT_TRUE(a.layerObject());
  EXPECT_EQ(a.layerObject()->name(), "AreaLayer");
  EXPECT_FALSE(a.layerObject()->activeSelf());  // shown only in area mode
  EXPECT_EQ(a.rows, 15);
  EXPECT_EQ(a.cols, 17);
  EXPECT_EQ(a.GetGrid(7, 8)->valueText(), "-1");
  // GetGrid takes the row first, while the name puts the column first: row 7, column 8 is "8-7".
  EXPECT_EQ(a.GetGrid(7, 8)->cellName(), "8-7");
  ASSERT_TRUE(map->areas);  // a map without areas gets its own empty list
  EXPECT_TRUE(map->areas->empty());

  a.CreateArea();
  EXPECT_EQ(a.m_curAreaId, 1);
  ASSERT_TRUE(a.m_curArea);
  // The first area created becomes the default; the two created below leave it at 1.
  EXPECT_EQ(a.defaultUnlockArea, 1);
  EXPECT_EQ(selected_, std::vector<int>({1}));
  EXPECT_EQ(a.colors.at(1).a, 200);
  a.CreateArea();
  a.CreateArea();
  EXPECT_EQ(a.defaultUnlockArea, 1);
  ASSERT_EQ(map->areas->size(), 3u);  // the map's own list

  // Removing an area that is not current sends no event and leaves the selection on area 3.
  a.RemoveArea((*map->areas)[1]);  // area 2, not current
  EXPECT_EQ(removed_, 0);
  EXPECT_EQ(a.m_curAreaId, 3);
  // Areas 1 and 3 are left, and the next id is 4: neither the freed 2 nor the list size plus one,
  // which would collide with 3.
  a.CreateArea();
  EXPECT_EQ(a.m_curAreaId, 4);
  std::vector<int> ids;
  for (const auto& [id, area] : a.GetAreas()) ids.push_back(id);
  EXPECT_EQ(ids, std::vector<int>({1, 3, 4}));

  a.RemoveArea(a.m_curArea);
  EXPECT_EQ(removed_, 1);
  EXPECT_FALSE(a.m_curArea);
  auto ghost = std::make_shared<MapAreaData>();
  ghost->id = 42;
  a.RemoveArea(ghost);
  EXPECT_TRUE(EditorLog::Contains("错误, 找不到要删除的区域!!!"));

  // With 2 and 4 removed the list is {1, 3}, so index 1 is now area 3.
  a.OnSetDefaultUnlockArea((*map->areas)[1], true);
  EXPECT_EQ(a.defaultUnlockArea, 3);
  a.OnSetDefaultUnlockArea((*map->areas)[0], false);  // not the default: kept
  EXPECT_EQ(a.defaultUnlockArea, 3);
  // Switching off the area that holds the default resets it to 0, which stands for no default.
  a.OnSetDefaultUnlockArea((*map->areas)[1], false);
  EXPECT_EQ(a.defaultUnlockArea, 0);
}

TEST_F(EditorAreaTest, PaintingAcrossAreasAndTheShapeTable) {
  MapAreaManager& a = OpenMap(Map(100, 1, "map_a", 10, 10));
  MapGrid* cell = a.GetGrid(3, 4);
  a.AddAreaScope(cell);  // no current area
  EXPECT_EQ(cell->areaId, -1);
  EXPECT_TRUE(painted_.empty());

  a.CreateArea();
  auto one = a.m_curArea;
  a.AddAreaScope(cell);
  a.AddAreaScope(a.GetGrid(3, 5));
  EXPECT_EQ(cell->areaId, 1);
  EXPECT_EQ(cell->valueText(), "1");
  EXPECT_EQ(cell->GetColor(), a.colors.at(1));
  EXPECT_EQ(painted_, std::vector<MapGrid*>({cell, a.GetGrid(3, 5)}));
  a.CreateArea();
  // A cell holds one area id, so painting over it takes it from area 1 without a deletion first.
  a.AddAreaScope(cell);  // moves to area 2
  EXPECT_EQ(cell->areaId, 2);
  // Area 1 must be current again here: DelAreaScope clears a cell only when its id matches the
  // current area.
  a.OnSelecArea(one);
  a.DelAreaScope(cell);  // belongs to area 2: untouched
  EXPECT_EQ(cell->areaId, 2);
  a.DelAreaScope(a.GetGrid(3, 5));
  EXPECT_EQ(a.GetGrid(3, 5)->areaId, -1);
  EXPECT_EQ(a.GetGrid(3, 5)->valueText(), "-1");
  EXPECT_EQ(a.GetGrid(3, 5)->GetColor(), MapAreaManager::defaultColor);
  // Two cells for area 1 and one for area 2; the deletions add nothing to this log.
  EXPECT_EQ(painted_.size(), 3u);

  const Grid shape = a.GetAreaShape();
  ASSERT_EQ(shape.size(), 15u);
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 17; ++c) EXPECT_EQ(shape[r][c], r == 3 && c == 4 ? 2 : -1);
  EXPECT_EQ(a.GetAreaByPos(3, 4), 2);
  // A row outside the grid gives -1, the same answer as an unpainted cell.
  EXPECT_EQ(a.GetAreaByPos(-1, 4), -1);
  EXPECT_EQ(a.GetMapArea(2), std::vector<MapGrid*>({cell}));
  EXPECT_EQ(a.GetGridByPos(MapGridManager::GetPosByRowCol(3, 4)), cell);

  // Removing area 2 clears its cells' ids, the value label stays.
  a.RemoveArea(a.GetAreas()[1].second);
  EXPECT_EQ(cell->areaId, -1);
  EXPECT_EQ(cell->valueText(), "2");
  EXPECT_EQ(cell->GetColor(), MapAreaManager::defaultColor);
}

TEST_F(EditorAreaTest, MapsKeepTheirOwnAreas) {
  auto a = Map(100, 1, "map_a", 10, 10);
  a->areas.emplace();
  for (int id : {1, 2}) {
    auto d = std::make_shared<MapAreaData>();
    d->id = id;
    a->areas->push_back(d);
  }
  a->areaShapes = Grid(15, std::vector<int>(17, -1));
  (*a->areaShapes)[0][0] = 2;
  (*a->areaShapes)[1][1] = 3;  // above every area's id
  a->defaultUnlockArea = 2;
  MapAreaManager& m = OpenMap(a);
  EXPECT_EQ(m.defaultUnlockArea, 2);
  // The highest id is taken from the area list, not from the shape table, which already holds a 3.
  EXPECT_EQ(m.m_maxAreaId, 2);
  EXPECT_EQ(m.GetGrid(0, 0)->areaId, 2);
  EXPECT_EQ(m.GetGrid(0, 0)->valueText(), "2");
  // A tint exists for each id found in the table, even one without an area; at() would throw
  // otherwise.
  EXPECT_EQ(m.GetGrid(1, 1)->GetColor(), m.colors.at(3));
  // The next id would be 2 + 1 = 3. The clash is logged, and neither the list nor the selection
  // changes.
  m.CreateArea();  // id 3 is taken by the shape table
  EXPECT_TRUE(EditorLog::Contains("错误, 区域id重复!!!"));
  EXPECT_EQ(a->areas->size(), 2u);
  EXPECT_TRUE(selected_.empty());

  // A map without an area list starts empty: none of map A's areas, tints or ids.
  auto b = Map(101, 2, "map_b", 20, 10);
  OpenMap(b);
  EXPECT_TRUE(m.GetAreas().empty());
  EXPECT_TRUE(m.colors.empty());
  EXPECT_FALSE(m.m_curArea);
  EXPECT_EQ(m.defaultUnlockArea, 0);
  m.CreateArea();
  EXPECT_EQ(m.m_curAreaId, 1);
  ASSERT_TRUE(b->areas);
  EXPECT_EQ(b->areas->size(), 1u);
  EXPECT_EQ(a->areas->size(), 2u);
}

}  // namespace
}  // namespace edtest
