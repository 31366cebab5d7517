/*
 * Checks the rectangle type and the grid path search of the spatial code. Rectangles are tested as
 * plain values and as lines sent to DebugDraw. The search tests mark cells as walkable or blocked,
 * ask for paths and compare the cells walked, the cost and the errors for cells outside the grid.
 * A linear open list serves as the reference for the heap version, on random grids that both
 * share.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/DebugDraw.h"
#include "engine/storage/Application.h"
#include "foundation/Logman.h"
#include "support/EngineFixture.h"
#include "world/spatial/AStar.h"
#include "world/spatial/URect.h"

using engine::Vector2;
using Vorkelgame::AStar;
using Vorkelgame::Node;
using Vorkelgame::URect;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Reduces a path to its coordinates, so paths from different searches can be compared after the
// nodes themselves have been used again.
Cells Steps(const std::vector<std::shared_ptr<Node>>& path) {
  Cells c;
  for (const auto& n : path) c.emplace_back(n->x, n->z);
  return c;
}

TEST(URectTest, CornersContainmentCrossingAndText) {
  const URect r(Vector2(0, 0), Vector2(4, 2));
  EXPECT_EQ(r.Center(), Vector2(2, 1));
  EXPECT_EQ(r.Width(), 4);
  EXPECT_EQ(r.Height(), 2);
  EXPECT_EQ(r.TopLeft(), Vector2(0, 2));
  EXPECT_EQ(r.BottomRight(), Vector2(4, 0));
  // Contains leaves out the edges: x = 4 is on the right edge here, and y = 0 two checks down is
  // on the bottom edge. Cross, in contrast, counts touching edges.
  EXPECT_FALSE(r.Contains(Vector2(4, 1)));
  EXPECT_TRUE(r.Contains(Vector2(3.9f, 1)));
  EXPECT_FALSE(r.Contains(Vector2(2, 0)));

  const URect a(Vector2(0, 0), Vector2(2, 2));
  EXPECT_TRUE(a.Cross(URect(Vector2(2, 0), Vector2(4, 2))));  // touching edges cross
  EXPECT_FALSE(a.Cross(URect(Vector2(2.1f, 0), Vector2(4, 2))));

  URect moved = a;  // a value: the copy changes alone
  moved.set_TopRight(Vector2(10, 10));
  EXPECT_TRUE(moved.Contains(Vector2(5, 5)));  // Contains follows the new corner
  EXPECT_EQ(moved.Center(), Vector2(1, 1));    // the rest keeps the constructor's values
  EXPECT_EQ(moved.Width(), 2);
  EXPECT_FALSE(moved.Cross(URect(Vector2(5, 5), Vector2(6, 6))));
  EXPECT_FALSE(a.Contains(Vector2(5, 5)));

  EXPECT_EQ(Log::JoinLines(std::vector<URect>{a, r}), a.ToString() + "\n" + r.ToString() + "\n");
  EXPECT_EQ(URect().Width(), 0);
  EXPECT_EQ(a.ToString(), "TopLeft:(0.00, 2.00), TopRight:(2.00, 2.00), BottomLeft:(0.00, 0.00), BottomRight:(2.00, 0.00)");
}

class URectDrawTest : public testsupport::EngineTest {};

TEST_F(URectDrawTest, DrawsFourEdgesOnThePlaneInTheEditorOnly) {
  const URect a(Vector2(0, 0), Vector2(2, 1));
  a.Draw();
  EXPECT_TRUE(engine::DebugDraw::Lines().empty());
  engine::Application::Settings s = engine::Application::Current();
  s.isEditor = true;
  engine::Application::Configure(s);
  a.Draw();
  const auto lines = engine::DebugDraw::Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].start, engine::Vector3(0, 0, 0));
  EXPECT_EQ(lines[0].end, engine::Vector3(2, 0, 0));
  EXPECT_EQ(lines[1].end, engine::Vector3(0, 1, 0));
  EXPECT_EQ(lines[3].start, engine::Vector3(0, 1, 0));
  EXPECT_EQ(lines[3].end, engine::Vector3(2, 1, 0));
}

TEST(AStarTest, GridEdgeCases) {
  {
    AStar a(5, 5);
    EXPECT_TRUE(a.FindPath(2, 2, 2, 2).empty());  // start = target
    EXPECT_EQ(a.NodePath(2, 2, 2, 2), nullptr);
  }
  {
    AStar a(5, 5);
    a.SetCell(4, 4, false);
    EXPECT_TRUE(a.FindPath(0, 0, 4, 4).empty());  // blocked target: exhausted
  }
  // One of the two cells beside the diagonal is blocked, so the diagonal step to (1, 1) is refused
  // and the path takes the other cell in two steps.
  for (const auto& blocked : {std::pair{1, 0}, std::pair{0, 1}}) {
    AStar a(3, 3);
    a.SetCell(blocked.first, blocked.second, false);
    const Cells path = Steps(a.FindPath(0, 0, 1, 1));
    const Cells want = blocked.first == 1 ? Cells{{0, 1}, {1, 1}} : Cells{{1, 0}, {1, 1}};
    EXPECT_EQ(path, want) << "no corner cutting";
  }
  {
    AStar a(6, 4);
    const auto path = a.FindPath(0, 0, 3, 1);
    ASSERT_EQ(path.size(), 3u);
    // A diagonal step costs 14 and a straight one 10, so 14 + 10 + 10 = 34. The start cell is not
    // part of the path.
    EXPECT_EQ(path.back()->gCost, 34);
    EXPECT_EQ(Steps(path), (Cells{{1, 1}, {2, 1}, {3, 1}}));  // the diagonal first, by neighbour order
    std::shared_ptr<Node> n = a.NodePath(0, 0, 3, 1);
    Cells walked;
    // Here parent() leads forward, from the first step to the target, so the walk gives the same
    // order as FindPath.
    for (; n; n = n->parent()) walked.emplace_back(n->x, n->z);
    EXPECT_EQ(walked, Steps(path));
  }
  {
    AStar a(3, 2);
    // Values are indexed [x][z]. Of these values only 0 is walkable: both 2 and -1 block.
    const int values[3][2] = {{0, -1}, {2, 0}, {0, 0}};
    a.SetGrid([&](int x, int z) { return values[x][z]; });
    EXPECT_TRUE(a.GetCellWalkable(0, 0));
    EXPECT_FALSE(a.GetCellWalkable(0, 1));  // negative blocks
    EXPECT_FALSE(a.GetCellWalkable(1, 0));
    a.ResetGrid();
    EXPECT_TRUE(a.GetCellWalkable(0, 1) && a.GetCellWalkable(1, 0));
    // GetNode answers null outside the grid, where the cell and path calls throw.
    EXPECT_EQ(a.GetNode(3, 0), nullptr);
    EXPECT_EQ(a.GetNode(-1, 0), nullptr);
    EXPECT_EQ(a.GetNode(2, 1)->x, 2);
    EXPECT_THROW(a.SetCell(3, 0, true), std::out_of_range);
    EXPECT_THROW(a.GetCellWalkable(0, 2), std::out_of_range);
    EXPECT_THROW(a.FindPath(0, 0, 5, 5), std::out_of_range);
    EXPECT_THROW(a.NodePath(-1, 0, 1, 1), std::out_of_range);
  }
  EXPECT_THROW(AStar(-1, 3), std::invalid_argument);
}

TEST(AStarTest, HeapFindsTheSamePathsAndCostsAsTheLinearOpenList) {
  std::mt19937 rng(11);
  for (int grid = 0; grid < 40; ++grid) {
    const int w = 8 + grid % 17, h = 6 + grid % 13;
    AStar a(w, h);
    std::bernoulli_distribution block(0.1 + 0.02 * (grid % 10));
    for (int x = 0; x < w; ++x)
      for (int z = 0; z < h; ++z) a.SetCell(x, z, !block(rng));
    std::uniform_int_distribution<int> px(0, w - 1), pz(0, h - 1);
    for (int q = 0; q < 10; ++q) {
      const int sx = px(rng), sz = pz(rng), ex = px(rng), ez = pz(rng);
      const auto linear = a.FindPathLinear(sx, sz, ex, ez);
      const Cells linearSteps = Steps(linear);
      // Read before the heap search runs, because both searches work on the nodes of the same
      // grid. The start's own gCost is subtracted so only the walk counts; -1 stands for an empty
      // path, which includes start = target.
      const float linearCost = linear.empty() ? -1 : linear.back()->gCost - a.GetNode(sx, sz)->gCost;
      const auto heap = a.FindPath(sx, sz, ex, ez);
      ASSERT_EQ(Steps(heap), linearSteps) << grid << "/" << q;
      const float heapCost = heap.empty() ? -1 : heap.back()->gCost - a.GetNode(sx, sz)->gCost;
      ASSERT_EQ(heapCost, linearCost);
    }
  }
}

}  // namespace
