/*
 * Checks the hex arithmetic and the map layout built on it, mostly by properties that must hold
 * for whole sets of cells, with fixed cases for ties, signs and limits. CellsWithin supplies every
 * cell for the round trips between cube, offset, doubled and pixel coordinates. StepCounts walks
 * the grid through Neighbor alone and so gives distances that do not depend on the Distance
 * formula being tested. The later tests go through a_Layout, a_Util and Core, where cells are
 * plain integer vectors instead of Hex values.
 */
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "mapeditor/hexmap/HexLayout.h"
#include "mapeditor/hexmap/Hexlib.h"
#include "support/EngineFixture.h"

using namespace HexMapEditor;
using namespace HexMapEditor::Hexlib;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;

namespace {

using HexlibTest = testsupport::EngineTest;

// Every cube cell within `radius` steps of the origin.
std::vector<Hex> CellsWithin(int radius) {
  std::vector<Hex> out;
  // The bounds on r keep s = -q - r within the radius too. For radius 1 and q = 1, r runs from -1
  // to 0, giving (1, -1, 0) and (1, 0, -1).
  for (int q = -radius; q <= radius; ++q)
    for (int r = std::max(-radius, -q - radius); r <= std::min(radius, -q + radius); ++r) out.push_back(Hex(q, r, -q - r));
  return out;
}

// Breadth-first step counts from `from` over the whole plane within `radius`.
std::unordered_map<Hex, int, HexHash> StepCounts(Hex from, int radius) {
  std::unordered_map<Hex, int, HexHash> steps{{from, 0}};
  std::deque<Hex> queue{from};
  while (!queue.empty()) {
    // Copied, because pop_front destroys the element.
    const Hex h = queue.front();
    queue.pop_front();
    // Cells at the limit are kept but not expanded, so the map ends exactly at the radius.
    if (steps[h] == radius) continue;
    for (int d = 0; d < 6; ++d) {
      const Hex n = h.Neighbor(d);
      // emplace fails for a cell already known. The first count found is the smallest in a
      // breadth-first walk, so it must not be overwritten or queued again.
      if (steps.emplace(n, steps[h] + 1).second) queue.push_back(n);
    }
  }
  return steps;
}

TEST_F(HexlibTest, CoordinateRoundTripsOverTwentyRings) {
  // The second layout has unequal sizes and a shifted origin, so a swapped axis or a forgotten
  // origin would show up.
  const Layout layouts[] = {Layout(Layout::flat, {1, 1}, {0, 0}), Layout(Layout::pointy, {0.7f, 1.3f}, {-2, 5})};
  for (const Hex& h : CellsWithin(20)) {
    for (int offset : {OffsetCoord::EVEN, OffsetCoord::ODD}) {
      EXPECT_EQ(OffsetCoord::QoffsetToCube(offset, OffsetCoord::QoffsetFromCube(offset, h)), h);
      EXPECT_EQ(OffsetCoord::RoffsetToCube(offset, OffsetCoord::RoffsetFromCube(offset, h)), h);
    }
    EXPECT_EQ(floatdCoord::QfloatdFromCube(h).QfloatdToCube(), h);
    EXPECT_EQ(floatdCoord::RfloatdFromCube(h).RfloatdToCube(), h);
    for (const Layout& l : layouts) EXPECT_EQ(l.PixelToHex(l.HexToPixel(h)).HexRound(), h);
    // Opposite directions are three apart: going 4 and then (4 + 3) % 6 = 1 leads back.
    for (int d = 0; d < 6; ++d) EXPECT_EQ(h.Neighbor(d).Neighbor((d + 3) % 6), h);
  }
}

TEST_F(HexlibTest, DistanceIsTheStepCountAndLinesAreConnected) {
  const Hex centre(2, -3, 1);
  const auto steps = StepCounts(centre, 8);
  for (const auto& [cell, count] : steps) {
    ASSERT_EQ(centre.Distance(cell), count);
    const std::vector<Hex> line = FractionalHex::HexLinedraw(centre, cell);
    // A line holds both ends, so it has one cell more than the number of steps.
    ASSERT_EQ(static_cast<int>(line.size()), count + 1);
    EXPECT_EQ(line.front(), centre);
    EXPECT_EQ(line.back(), cell);
    for (size_t i = 1; i < line.size(); ++i) EXPECT_EQ(line[i].Distance(line[i - 1]), 1);
  }
}

TEST_F(HexlibTest, FixedCases) {
  // Both ties fit rounding halves to the even number and then rebuilding r. Here 0.5, 0.5, -1
  // rounds to 0, 0, -1, which does not sum to 0, so r becomes 1.
  EXPECT_EQ(FractionalHex(0.5f, 0.5f, -1.0f).HexRound(), Hex(0, 1, -1));
  EXPECT_EQ(FractionalHex(2.5f, -1.5f, -1.0f).HexRound(), Hex(2, -1, -1));
  // A third of the way along, the point is (1, -0.33, -0.67), which rounds to (1, 0, -1).
  EXPECT_EQ(FractionalHex::HexLinedraw(Hex(0, 0, 0), Hex(3, -1, -2)),
            (std::vector<Hex>{Hex(0, 0, 0), Hex(1, 0, -1), Hex(2, -1, -1), Hex(3, -1, -2)}));
  // A line of length zero must give its one cell, although there are no steps to divide by.
  EXPECT_EQ(FractionalHex::HexLinedraw(Hex(1, 1, -2), Hex(1, 1, -2)).size(), 1u);
  // A negative odd column shows the two conventions apart: the row is r + (q + 1) / 2 = 0 for even
  // and r + (q - 1) / 2 = -1 for odd.
  EXPECT_EQ(OffsetCoord::QoffsetFromCube(OffsetCoord::EVEN, Hex(-1, 0, 1)), OffsetCoord(-1, 0));
  EXPECT_EQ(OffsetCoord::QoffsetFromCube(OffsetCoord::ODD, Hex(-1, 0, 1)), OffsetCoord(-1, -1));
  // Column plus row is odd here, so the half in (1 - 0) / 2 is cut to 0.
  EXPECT_EQ(floatdCoord(0, 1).QfloatdToCube().r, 0);
  // Turning left takes (q, r, s) to (-s, -q, -r), turning right to (-r, -s, -q).
  EXPECT_EQ(Hex(1, -2, 1).RotateLeft(), Hex(-1, -1, 2));
  EXPECT_EQ(Hex(1, -2, 1).RotateRight(), Hex(2, -1, -1));
  EXPECT_EQ(Hex(1, 0, -1).Scale(3), Hex(3, 0, -3));

  const Layout flat(Layout::flat, {1, 1}, {0, 0});
  const Point c0 = flat.HexCornerOffset(0), c1 = flat.HexCornerOffset(1);
  EXPECT_NEAR(c0.x, 1.0f, 1e-6f);
  EXPECT_NEAR(c0.y, 0.0f, 1e-6f);
  EXPECT_NEAR(c1.x, 0.5f, 1e-6f);
  // Corner 1 lies at -60 degrees, so the corners run towards negative y.
  EXPECT_NEAR(c1.y, -0.866f, 1e-3f);
  EXPECT_EQ(flat.PolygonCorners(Hex()).size(), 6u);
}

TEST_F(HexlibTest, ValidationAndReachability) {
  // Caught by hand instead of with EXPECT_THROW because the message text is checked as well.
  try {
    Hex(1, 1, 1);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "q + r + s must be 0");
  }
  EXPECT_THROW(Hex(Vector3Int(0, 1, 0)), std::invalid_argument);
  EXPECT_THROW(FractionalHex(1.0f, 0.0f, 0.0f), std::invalid_argument);
  // The rejected fractional coordinates are also written to the log.
  EXPECT_TRUE(log_->Contains("1,0,0")) << log_->Dump();
  EXPECT_NO_THROW(FractionalHex(0.25f, 0.25f, 0.0f));  // sums within [-0.5, 0.5] pass
  EXPECT_THROW(Hex::Direction(6), std::out_of_range);
  EXPECT_THROW(Hex().DiagonalNeighbor(-1), std::out_of_range);

  const Hex a(0, 0, 0), b(1, 0, -1), far(3, 0, -3);
  // A cell cannot be moved to from itself, even when it is in the set.
  EXPECT_FALSE(Layout::CanMoveTo(a, a, HexSet{a, b}));
  EXPECT_TRUE(Layout::CanMoveTo(a, b, HexSet{b}));  // start need not be in the set
  // The cell far is three steps away and (2, 0, -2) is absent, so the chain from b is broken; the
  // next line closes the gap.
  EXPECT_FALSE(Layout::CanMoveTo(a, far, HexSet{b, far}));
  EXPECT_TRUE(Layout::CanMoveTo(a, far, HexSet{b, Hex(2, 0, -2), far}));
}

TEST_F(HexlibTest, MapLayoutDefaults) {
  const a_Layout layout;
  EXPECT_EQ(layout.Rect(), engine::RectInt(0, 0, 5, 5));
  const Vector3 c10 = layout.OddqToCenter(1, 0), c01 = layout.OddqToCenter(0, 1), c00 = layout.OddqToCenter(0, 0);
  EXPECT_NEAR(c00.x, -2.0f, 1e-5f);
  EXPECT_NEAR(c00.z, -2.0f, 1e-5f);
  EXPECT_NEAR(c10.x, -1.1339f, 1e-4f);
  // Column 1 sits half a row towards negative z compared with column 0.
  EXPECT_NEAR(c10.z, -2.5f, 1e-4f);
  EXPECT_NEAR(c01.x, -2.0f, 1e-5f);
  EXPECT_NEAR(c01.z, -2.0f + 1.00003f, 1e-5f);  // rows step 1.00003 in z
  EXPECT_TRUE(layout.IsHexInMap(Vector2Int(4, 4)));
  // The upper bound of the rectangle is exclusive, so 4 is the last column.
  EXPECT_FALSE(layout.IsHexInMap(Vector2Int(5, 0)));
  EXPECT_FALSE(layout.IsHexInMap(Vector2Int(0, -1)));
  EXPECT_EQ(layout.CubeToOddq({-1, 0, 1}), Vector2Int(-1, 0));
  EXPECT_EQ(layout.QddqToCube({-1, 0}), Vector3Int(-1, 0, 1));
  EXPECT_EQ(a_Layout::GetHexWithinCycle({}, 3), nullptr);
}

TEST_F(HexlibTest, CellCentresRoundTripOnEvenAndOddMaps) {
  a_MapSizeSet odd;
  odd.offset = OffsetCoord::ODD;
  odd.mapSize = 9;
  odd.origin = {-4, -3};
  for (const a_MapSizeSet& set : {a_MapSizeSet::OddqDefualt(), odd}) {
    const a_Layout layout(set);
    const engine::RectInt r = layout.Rect();
    // An empty rectangle would let the loops below pass without checking a single cell.
    ASSERT_GT(r.width, 0);
    for (int c = r.xMin(); c < r.xMax(); ++c)
      for (int row = r.yMin(); row < r.yMax(); ++row) {
        ASSERT_EQ(layout.PosToOddq(layout.OddqToCenter(c, row)), Vector2Int(c, row)) << set.offset << " " << c << "," << row;
        // The offset rule of the settings, both ways.
        ASSERT_EQ(layout.CubeToOddq(layout.QddqToCube({c, row})), Vector2Int(c, row));
      }
  }
}

TEST_F(HexlibTest, NeighbourhoodsAndFootprints) {
  const Vector3Int p(2, -1, -1);
  for (int n = 0; n <= 6; ++n) {
    const auto cells = a_Util::GetNeighbor(p, n);
    // Ring k has 6k cells, so n rings and the centre make 3n(n + 1) + 1, for example 19 for n = 2.
    ASSERT_EQ(static_cast<int>(cells.size()), 3 * n * (n + 1) + 1);
    EXPECT_EQ(cells.front(), p);
    for (const auto& c : cells) EXPECT_LE(a_Util::HexDistance(p, c), n);
  }
  // Without a radius the list starts with the first neighbour and not with the cell itself.
  EXPECT_EQ(a_Util::GetNeighbor(p).front(), p + Vector3Int(1, -1, 0));
  EXPECT_EQ(a_Util::GetPointRanges(p, {}, false), std::vector<Vector3Int>{p});
  EXPECT_EQ(a_Util::GetPointRanges(p, {}, true).size(), 7u);
  const auto footprint = a_Util::GetPointRanges(p, {{1, -1, 0}, {1, -1, 0}}, false);
  EXPECT_EQ(footprint, (std::vector<Vector3Int>{p, p + Vector3Int(1, -1, 0)}));  // duplicates once
  // Two adjacent cells have 7 cells each around and including them and share 4, which leaves 7 + 7
  // - 4 = 10.
  EXPECT_EQ(a_Util::GetPointRanges(p, {{1, -1, 0}}, true).size(), 10u);

  // Halves go to the even number, so 2.5 becomes 2 and 3.5 becomes 4.
  EXPECT_EQ(Core::V2ToV2Int({2.5f, 3.5f}), Vector2Int(2, 4));
  EXPECT_EQ(Core::V2toV3({1, 2}, 5), Vector3(1, 5, 2));
  // The search starts at the second argument and returns the first id not taken: 1 and 2 are used,
  // 3 is free.
  EXPECT_EQ(Core::VacantId({1, 2, 4}, 1), 3);
  EXPECT_EQ(Core::VacantId({}, 7), 7);
}

}  // namespace
