/*
 * Checks polygon triangulation, sampled Bezier paths and debug spheres against shapes small enough
 * to work out by hand. Triangulation results are judged through one signed-area sum, which yields
 * both coverage and winding. The path cases read back points, tangents, normals and times from a
 * straight, a bent and a closed path. The sphere case depends on frame order, as what is drawn
 * lasts until the next tick or engine reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Gizmos.h"
#include "engine/core/Player.h"
#include "engine/math/BezierPath.h"
#include "engine/math/Triangulator.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using GeometryToolsTest = testsupport::EngineTest;

// Adds half the cross product of two edges for each index triple, so counter-clockwise triangles
// count positive and clockwise ones negative. The corners (0,0), (2,0), (2,2) give (2*2 - 0*2) *
// 0.5 = 2. The index count must be a multiple of three, because i + 1 and i + 2 are read
// unchecked.
double SignedArea(const std::vector<Vector2>& p, const std::vector<int>& tri) {
  double a = 0;
  for (size_t i = 0; i < tri.size(); i += 3) {
    const Vector2 A = p[tri[i]], B = p[tri[i + 1]], C = p[tri[i + 2]];
    a += ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x)) * 0.5;
  }
  return a;
}

TEST_F(GeometryToolsTest, EarClippingCoversSimplePolygonsInTheirWinding) {
  struct Case {
    const char* what;
    std::vector<Vector2> points;
    size_t triangles;
    double area;  // signed, positive counter-clockwise
  };
  const Case cases[] = {
      {"square ccw", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 2, 4},
      {"square cw", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 2, -4},
      {"L-shape (one reflex corner)", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
      {"collinear point on an edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 3, 4},
      {"two points", {{0, 0}, {1, 0}}, 0, 0},
      {"degenerate line", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
  };
  for (const Case& c : cases) {
    const std::vector<int> tri = Triangulator::Triangulate(c.points);
    EXPECT_EQ(tri.size(), c.triangles * 3) << c.what;
    // The total alone could hide overlapping triangles whose signs cancel, so the loop below also
    // checks each triangle by itself.
    EXPECT_NEAR(SignedArea(c.points, tri), c.area, 1e-6) << c.what;
    for (size_t i = 0; i < tri.size(); i += 3) {  // every triangle wound like the polygon
      const double a = SignedArea(c.points, {tri[i], tri[i + 1], tri[i + 2]});
      // The two cases with area 0 expect no triangles, so they do not get here with a zero sign to
      // judge.
      EXPECT_TRUE(c.area > 0 ? a > 0 : a < 0) << c.what;
    }
  }
}

TEST_F(GeometryToolsTest, BezierPathPassesThroughItsPointsWithUnitFramesAndTimes) {
  // Collinear points: a straight path sampled at its anchors only.
  VertexPath line(BezierPath({{0, 5, 0}, {1, 5, 0}, {2, 5, 0}}));
  ASSERT_EQ(line.NumPoints(), 3);
  EXPECT_EQ(line.GetPoint(1), Vector3(1, 0, 0));  // flattened onto the ground
  EXPECT_FLOAT_EQ(line.GetTime(0), 0.0f);
  // Times are fractions of the path: the middle anchor lies 1 of 2 units along, hence 0.5.
  EXPECT_FLOAT_EQ(line.GetTime(1), 0.5f);
  EXPECT_FLOAT_EQ(line.GetTime(2), 1.0f);
  EXPECT_EQ(line.GetTangent(0), Vector3(1, 0, 0));
  EXPECT_EQ(line.GetNormal(0), Vector3(0, 0, -1));  // cross(up, +x): the right-hand side
  EXPECT_EQ(line.up(), Vector3(0, 1, 0));
  EXPECT_FALSE(line.is3D());
  EXPECT_FALSE(line.isClosedLoop());

  // A bend: every anchor is on the path, neighbouring tangents differ by at most 0.3 degrees.
  VertexPath bend(BezierPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}));
  EXPECT_GT(bend.NumPoints(), 50);
  EXPECT_EQ(bend.GetPoint(0), Vector3(0, 0, 0));
  EXPECT_EQ(bend.GetPoint(bend.NumPoints() - 1), Vector3(10, 0, 10));
  bool sawMiddle = false;
  for (int i = 0; i < bend.NumPoints(); ++i) {
    sawMiddle |= Vector3::Distance(bend.GetPoint(i), {10, 0, 0}) < 1e-4f;
    EXPECT_NEAR(bend.GetTangent(i).magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(bend.GetTangent(i), bend.GetNormal(i)), 0.0f, 1e-4f);
    if (i > 0) {
      // The bound sits slightly above the 0.3 degree limit to leave room for float error in the
      // angle.
      EXPECT_LE(Vector3::Angle(bend.GetTangent(i - 1), bend.GetTangent(i)), 0.31f);
      EXPECT_GT(bend.GetTime(i), bend.GetTime(i - 1));
    }
  }
  EXPECT_TRUE(sawMiddle);

  // A closed loop does not repeat its first point; its last time stays below 1.
  VertexPath loop(BezierPath({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true));
  EXPECT_TRUE(loop.isClosedLoop());
  EXPECT_NE(loop.GetPoint(loop.NumPoints() - 1), loop.GetPoint(0));
  EXPECT_LT(loop.GetTime(loop.NumPoints() - 1), 1.0f);
}

TEST_F(GeometryToolsTest, GizmoSpheresLastTheFrameTheyWereDrawnIn) {
  Tick();
  Gizmos::DrawSphere({1, 2, 3}, 0.5f);
  // Colour is taken at draw time: the sphere drawn before this line stays white, the one after it
  // is red.
  Gizmos::set_color(Color::red());
  Gizmos::DrawWireSphere({0, 0, 0}, 2);
  auto s = Gizmos::Spheres();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].center, Vector3(1, 2, 3));
  EXPECT_EQ(s[0].radius, 0.5f);
  EXPECT_EQ(s[0].color, Color::white());
  EXPECT_TRUE(s[1].wire);
  EXPECT_EQ(s[1].color, Color::red());
  Tick();
  EXPECT_TRUE(Gizmos::Spheres().empty());
  Gizmos::DrawSphere({}, 1);
  // Reset has to drop the sphere drawn just above without a tick in between, and turn the red set
  // earlier back to white.
  Player::Reset();
  EXPECT_TRUE(Gizmos::Spheres().empty());
  EXPECT_EQ(Gizmos::color(), Color::white());
}

}  // namespace
