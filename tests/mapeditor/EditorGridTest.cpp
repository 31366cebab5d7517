// The editor's grid layer: geometry, the cells built over a loaded map, road table in and out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "tests/mapeditor/EditorScene.h"

namespace edtest {
namespace {

using engine::Vector3;

// Checks the hexagon-like grid from its formulas up to the cells in the scene: positions to row
// and column and back, the layer built over a loaded map, and the road table read from the map and
// written out again. Build starts the editor, opens a map of the given size and returns the
// manager whose cells the tests then query or change. Calls take row before column, but a V2Int
// holds the column in x and the row in y, and cell names print the column first. Removing the
// layer or a cell object takes effect on a later frame, so some checks need a Tick.
class EditorGridTest : public EditorSceneTest {
 protected:
  MapGridManager& Build(int width, int height, std::optional<Grid> paths = std::nullopt) {
    StartEditor();
    auto m = Map(100, 1, "map_a", width, height);
    // The table must be on the map before Open, because the cells take their states from it while
    // the layer is being built.
    m->paths = std::move(paths);
    Open(m);
    return MapGridManager::I();
  }
};

TEST_F(EditorGridTest, GeometryRoundsHalvesToEvenAndKeepsTheSignOfOddColumns) {
  EXPECT_FLOAT_EQ(AdventureConst::GapX, 0.63f);
  EXPECT_NEAR(AdventureConst::GapZ, 0.72746128f, 1e-6);
  EXPECT_NEAR(AdventureConst::HalfGapZ, 0.36373064f, 1e-6);
  const Vector3 odd = MapGridManager::GetPosByRowCol(3, 5), even = MapGridManager::GetPosByRowCol(3, 4);
  // Row 3 is compared in columns 5 and 4, so the difference is the half-row shift alone.
  EXPECT_NEAR(even.z - odd.z, AdventureConst::HalfGapZ, 1e-5);  // odd columns half a row lower
  struct Case {
    float x, z;
    int col, row;
  };
  const float gx = AdventureConst::GapX, gz = AdventureConst::GapZ;
  // Halves go to the even neighbour: 0.5 becomes 0, while 1.5 and 2.5 both become 2. Columns are
  // tested on row 0 and rows on column 0, where no odd-column shift interferes.
  for (const Case& c : std::vector<Case>{{0.5f * gx, 0, 0, 0},
                                         {1.5f * gx, 0, 2, 0},
                                         {2.5f * gx, 0, 2, 0},
                                         {0, 2.5f * gz, 0, 2},
                                         {0, 3.5f * gz, 0, 4},
                                         {-gx, 3.5f * gz, -1, 3},  // odd negative column: shift the other way
                                         {gx, 3.5f * gz, 1, 4},
                                         {-0.4f * gx, -0.4f * gz, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
    const V2Int rc = MapGridManager::GetRowColByPos({c.x, 0, c.z});
    EXPECT_EQ(rc.x, c.col);
    EXPECT_EQ(rc.y, c.row);
  }
  for (int col = -3; col <= 3; ++col)
    for (int row = -3; row <= 3; ++row) {
      EXPECT_EQ(MapGridManager::GetRowColByPos(MapGridManager::GetPosByRowCol(row, col)), V2Int(col, row));
      // The offset of 0.1 is well below half a column (0.315) and half a row (about 0.364), so the
      // point still belongs to the same cell and must snap back to its centre.
      const Vector3 near = MapGridManager::GetPosByRowCol(row, col) + Vector3(0.1f, 0, -0.1f);
      const Vector3 centre = MapGridManager::GetPosByWorldPos(near);
      EXPECT_NEAR((centre - MapGridManager::GetPosByRowCol(row, col)).magnitude(), 0.0f, 1e-5);
    }
}

TEST_F(EditorGridTest, TenByTenMapGivesSeventeenColumnsFifteenRowsCentredOnTheOrigin) {
  MapGridManager& g = Build(10, 10);
  EXPECT_EQ(g.cols, 17);
  EXPECT_EQ(g.rows, 15);
  EXPECT_TRUE(EditorLog::Contains("scene width:10, height:10, rows:15, cols:17"));
  // With 17 columns and 15 rows the middle cell is column 8, row 7. Moving the layer back by 8
  // column gaps and 7 row gaps puts it on the origin; column 8 is even, so no half-row shift is
  // added.
  EXPECT_NEAR(AdventureConst::MapOffset.x, -8 * 0.63f, 1e-5);
  EXPECT_NEAR(AdventureConst::MapOffset.z, -7 * AdventureConst::GapZ, 1e-5);
  ASSERT_TRUE(g.layerObject());
  EXPECT_EQ(g.layerObject()->name(), "GridLayer");
  EXPECT_EQ(g.layerObject()->transform()->localPosition(), AdventureConst::MapOffset);

  MapGrid* centre = g.GetGrid(7, 8);
  ASSERT_TRUE(centre);
  EXPECT_LT(centre->transform()->position().magnitude(), 1e-5f);  // the centre cell on the world origin
  EXPECT_EQ(centre->cellName(), "8-7");
  EXPECT_EQ(centre->siteText(), "8,7");
  // The key is column + row * 10000, here 8 + 70000 = 70008. Two cells keep different keys as long
  // as the column stays below 10000.
  EXPECT_EQ(centre->key, 8 + 7 * 10000);
  EXPECT_EQ(centre->gameObject()->layer(), engine::LayerMask::NameToLayer("Terrain"));
  EXPECT_TRUE(centre->GetComponent<engine::MeshCollider>());
  EXPECT_NEAR(centre->transform()->localScale().x, 0.7f, 1e-6);
  EXPECT_EQ(centre->state, MapGridState::Default);
  EXPECT_EQ(centre->areaId, -1);
  EXPECT_EQ(centre->GetColor().a, 40);
  EXPECT_EQ(g.GetGrid(V2Int(8, 7)), centre);

  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) ASSERT_EQ(g.GetGridByPos(MapGridManager::GetPosByRowCol(r, c)), g.GetGrid(r, c)) << r << "," << c;
  // One gap to the left of or below cell (0, 0) gives column or row -1. The lookup must return
  // null there and not wrap round to another cell.
  EXPECT_FALSE(g.GetGridByPos({-AdventureConst::GapX, 0, 0}));
  EXPECT_FALSE(g.GetGridByPos({0, 0, -AdventureConst::GapZ}));
  EXPECT_FALSE(g.GetGrid(15, 0));
  EXPECT_FALSE(g.GetMapGrid(0, 17));
  EXPECT_FALSE(g.GetGrid(-1, 3));

  g.Hide();
  EXPECT_FALSE(g.layerObject()->activeSelf());
  g.Show();
  EXPECT_TRUE(g.layerObject()->activeSelf());
}

TEST_F(EditorGridTest, RoadTableInAndOut) {
  // The table has the grid's 15 rows and 17 columns, filled with 1, which means no road. Both 0
  // and -10 are read as road, and the cell's label keeps the original number.
  Grid paths(15, std::vector<int>(17, 1));
  paths[0][0] = -10;
  paths[2][3] = 0;
  paths[4][4] = 1;
  paths.push_back(std::vector<int>(17, 0));  // beyond the grid: ignored
  MapGridManager& g = Build(10, 10, paths);
  EXPECT_EQ(g.GetGrid(0, 0)->state, MapGridState::Road);
  EXPECT_EQ(g.GetGrid(0, 0)->valueText(), "-10");
  EXPECT_EQ(g.GetGrid(2, 3)->state, MapGridState::Road);
  EXPECT_EQ(g.GetGrid(4, 4)->state, MapGridState::Default);
  EXPECT_EQ(g.GetGrid(4, 4)->valueText(), "1");
  const engine::Color32 road = g.GetGrid(2, 3)->GetColor();
  EXPECT_EQ(road.g, 255);
  EXPECT_EQ(road.a, 80);

  g.GetGrid(0, 0)->ChangeState(MapGridState::Default);
  g.GetGrid(14, 16)->ChangeState(MapGridState::Road);
  // A cell in the Node state is written as 1, since the table records roads and nothing else about
  // a state.
  g.GetGrid(5, 5)->ChangeState(MapGridState::Node);
  const Grid out = g.GetMapPaths();
  ASSERT_EQ(out.size(), 15u);
  for (int r = 0; r < 15; ++r) {
    ASSERT_EQ(out[r].size(), 17u);
    for (int c = 0; c < 17; ++c) {
      // Two roads remain: (2, 3) from the table and (14, 16) set in the last corner. Cell (0, 0)
      // had -10 and was switched back to Default, so it must come out as 1.
      const bool road = (r == 2 && c == 3) || (r == 14 && c == 16);
      EXPECT_EQ(out[r][c], road ? 0 : 1) << r << "," << c;
    }
  }

  // No path table: every cell Default.
  Open(Map(101, 2, "map_b", 20, 10));
  for (int r = 0; r < MapGridManager::I().rows; ++r)
    for (int c = 0; c < MapGridManager::I().cols; ++c) ASSERT_EQ(MapGridManager::I().GetGrid(r, c)->state, MapGridState::Default);
}

TEST_F(EditorGridTest, CellStatesTintsCloneAndEqual) {
  MapGridManager& g = Build(4, 4);
  MapGrid* a = g.GetGrid(1, 2);
  // The list is indexed by the numeric value of MapGridState, so reordering the enum means
  // reordering these rows. The last number of each row is the alpha.
  const std::vector<std::array<int, 4>> tints = {{255, 255, 255, 40}, {0, 255, 0, 80},     {255, 200, 0, 100},
                                                 {255, 255, 0, 100},  {137, 207, 240, 120}, {255, 0, 255, 50}};
  for (int s = 0; s < 6; ++s) {
    a->ChangeState(static_cast<MapGridState>(s));
    const engine::Color32 c = a->GetColor();
    EXPECT_EQ((std::array<int, 4>{c.r, c.g, c.b, c.a}), tints[s]) << s;
    EXPECT_EQ(MapGrid::GetColorByState(static_cast<MapGridState>(s)).a, tints[s][3]);
  }
  a->SetColor(1, 2, 3, 4);
  EXPECT_EQ(a->GetColor().b, 3);
  // The loop ended on value 5, which is Trigger. SetColor replaces the tint without touching the
  // state, so a colour cannot be used to tell which state a cell has.
  EXPECT_EQ(a->state, MapGridState::Trigger);  // the area tint keeps the state

  MapGrid* copy = a->Clone();
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, a);
  EXPECT_EQ(copy->state, MapGridState::Trigger);
  // The copy takes over the state but not the colour: its alpha is the default tint's 40, neither
  // Trigger's 50 nor the 4 set above.
  EXPECT_EQ(copy->GetColor().a, 40);  // the caller tints it
  // Equality goes by the cell's place and not by the object: the copy at row 1, column 2 equals
  // its source, while row 2, column 1 does not.
  EXPECT_TRUE(copy->Equal(a));
  EXPECT_FALSE(copy->Equal(nullptr));
  EXPECT_FALSE(copy->Equal(g.GetGrid(2, 1)));
  EXPECT_EQ(copy->transform()->parent(), a->transform()->parent());
  EXPECT_EQ(copy->transform()->localPosition(), a->transform()->localPosition());
  EXPECT_EQ(copy->siteText(), "2,1");
  EXPECT_FALSE(copy->GetComponent<engine::MeshCollider>());

  MapGrid* fresh = g.NewMapGrid();
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->transform()->parent());

  // Cells of one tint share one material; the layer's cells are single objects that keep their
  // labels as values, copies of the whole template keep the template's label objects.
  EXPECT_EQ(g.GetGrid(0, 0)->material.get(), g.GetGrid(3, 3)->material.get());
  EXPECT_NE(g.GetGrid(0, 0)->material.get(), a->material.get());
  EXPECT_EQ(g.GetGrid(0, 0)->transform()->childCount(), 0);
  EXPECT_EQ(g.GetGrid(0, 0)->siteText(), "0,0");
  EXPECT_TRUE(fresh->site && fresh->value);
  // Rebuilding the layer leaves the list of live cells as long as the cells alive.
  for (int i = 0; i < 3; ++i) {
    g.InitGrids();
    // The old cells disappear during the frame. Counting without the Tick would still find entries
    // from the layer that was just replaced.
    Tick();
  }
  size_t live = 0;
  for (const auto& c : MapGrid::All()) live += c.get() != nullptr;
  EXPECT_EQ(live, MapGrid::All().size());
}

TEST_F(EditorGridTest, ClearAndMissingTemplate) {
  MapGridManager& g = Build(4, 4);
  engine::Ref<engine::GameObject> layer(g.layerObject());
  g.Clear();
  // The lookup is empty at once, whereas the layer object lives until the frame is run. The
  // reference taken before Clear turns false only after that Tick.
  EXPECT_TRUE(g.grids.empty());
  EXPECT_FALSE(g.GetGrid(0, 0));
  Tick();
  EXPECT_FALSE(layer);
  g.Show();  // nothing to show

  fs::remove(projectDir_ / ResourceManager::kGridTemplatePath);
  ResourceManager::Release();
  // The file is removed first, then the loaded resources are released and the asset database is
  // refreshed, so that the next open looks for the template again and finds none.
  engine::AssetDatabase::Refresh();
  EditorLog::Clear();
  Open(Map(101, 2, "map_b", 20, 10));
  // The size is still computed from the scene height without a template; the cells alone are
  // missing. Code that loops over rows and cols must therefore expect null from GetGrid.
  EXPECT_EQ(MapGridManager::I().rows, AdventureConst::GridRows(10));
  EXPECT_FALSE(MapGridManager::I().GetGrid(0, 0));
  EXPECT_FALSE(MapGridManager::I().NewMapGrid());
  EXPECT_TRUE(EditorLog::Contains("the grid stays empty"));
}

}  // namespace
}  // namespace edtest
