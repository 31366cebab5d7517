/*
 * Checks the band meshes built around the union of rectangles, in a sharp form (MechCreate) and a
 * rounded one (CurveMeshCreate), and the walker that orders the vertices of a rectilinear outline.
 * Rectangles lie on the ground plane, so their y becomes the mesh's z. A band holds its outline
 * vertices first and the offset vertices after them, which the index arithmetic in the tests
 * relies on. The starting corner of an outline is not fixed, so the tests look corners up or
 * compare sets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/render/Mesh.h"
#include "support/EngineFixture.h"
#include "world/mesh/Polygon.h"
#include "world/mesh/PolygonStack.h"

using engine::Vector2;
using engine::Vector3;
using Vorkelgame::Polygon;
using Vorkelgame::URect;

namespace {

using OutlineBandTest = testsupport::EngineTest;

// Takes the minimum corner, then the maximum corner.
URect R(float x0, float y0, float x1, float y1) { return URect(Vector2(x0, y0), Vector2(x1, y1)); }

bool Finite(const engine::Mesh* m) {
  for (const Vector3& v : m->vertices())
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  for (const Vector2& v : m->uv())
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
  return true;
}

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// Vertices 0 to 3 are the outline and 4 to 7 the offset ring; 4 edges x 2 triangles x 3 gives the
// 24 indices.
TEST_F(OutlineBandTest, SharpBandOfOneRectangle) {
  engine::Mesh* m = Polygon::MechCreate({R(0, 0, 2, 2)});
  ASSERT_EQ(m->vertexCount(), 8);
  const std::vector<int> tri = m->triangles();
  ASSERT_EQ(tri.size(), 24u);
  // Whatever corner Clipper starts at: offset vertex k + 4 lies on corner k's diagonal, 10 out.
  const float d = 10 / std::sqrt(2.0f);
  for (int k = 0; k < 4; ++k) {
    const Vector3 c = m->vertices()[k];
    // The square's centre is at 1, so comparing with 1 tells which way is outward on each axis.
    // Each axis moves by about 7.07, which makes the diagonal step 10 long.
    const Vector3 out((c.x > 1 ? 1 : -1) * d, 0, (c.z > 1 ? 1 : -1) * d);
    ExpectNear(m->vertices()[k + 4], c + out, "offset on the diagonal");
    EXPECT_EQ(m->uv()[k], Vector2(1, 1));
    EXPECT_EQ(m->uv()[k + 4], Vector2(0, 0));
    // The last edge wraps to the first corner: k = 3 gives k1 = 0 and the indices 4, 3, 0, 4, 7,
    // 3.
    const int k1 = (k + 1) % 4;
    const std::vector<int> want = {4 + k1, k, k1, 4 + k1, 4 + k, k};
    EXPECT_EQ(std::vector<int>(tri.begin() + 6 * k, tri.begin() + 6 * k + 6), want);
  }
  std::set<std::pair<float, float>> corners;
  for (int k = 0; k < 4; ++k) corners.insert({m->vertices()[k].x, m->vertices()[k].z});
  EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));

  // Corners are truncated toward zero first: (0.9, -0.9)-(2.5, 2.7) is (0, 0)-(2, 2).
  engine::Mesh* t = Polygon::MechCreate({R(0.9f, -0.9f, 2.5f, 2.7f)});
  EXPECT_EQ(t->vertices(), m->vertices());
}

TEST_F(OutlineBandTest, UnionsShareOutlinesAndDisjointRectanglesGetTwoBands) {
  engine::Mesh* shared = Polygon::MechCreate({R(0, 0, 2, 2), R(2, 0, 4, 2)});
  EXPECT_EQ(shared->vertexCount(), 8);  // one outline, the shared edge and its midpoints gone
  for (int k = 0; k < 4; ++k) EXPECT_NE(shared->vertices()[k].x, 2.0f);

  engine::Mesh* two = Polygon::MechCreate({R(0, 0, 2, 2), R(5, 5, 7, 7)});
  ASSERT_EQ(two->vertexCount(), 16);
  const std::vector<int> tri = two->triangles();
  // 2 bands x 4 edges x 6 indices. The first edge of a band is 5, 0, 1, 5, 4, 0; adding the vertex
  // base 8 gives the values expected below.
  ASSERT_EQ(tri.size(), 48u);
  // The second band's vertices start at 8 and its indices at 24.
  EXPECT_EQ(std::vector<int>(tri.begin() + 24, tri.begin() + 30), (std::vector<int>{13, 8, 9, 13, 12, 8}));
  EXPECT_TRUE(Finite(two));

  // No rectangles still give a mesh object, just one without vertices or triangles.
  engine::Mesh* empty = Polygon::MechCreate({});
  EXPECT_EQ(empty->vertexCount(), 0);
  EXPECT_TRUE(empty->triangles().empty());
}

TEST_F(OutlineBandTest, RoundedBandCutsCornersAndSpreadsAroundTheReflexCorner) {
  // h = 2: every corner gives its two cut-back points.
  const std::vector<URect> square = {R(0, 0, 2, 2)};
  engine::Mesh* m = Polygon::CurveMeshCreate(square, 2, 0.5f, 1);
  // Each ring has h vertices per corner plus one closing vertex: 2 x 4 + 1 = 9, so the outline is
  // 0 to 8 and the offset ring 9 to 17.
  ASSERT_EQ(m->vertexCount(), 2 * 2 * 4 + 2);
  ASSERT_EQ(m->triangles().size(), 6u * 2 * 4);
  const Polygon::IntPath path = Polygon::Outline(square, true).at(0);
  for (int k = 0; k < 4; ++k) {
    const auto at = [&](int i) {
      // Adding 4 before the modulo keeps k - 1 in range: -1 becomes corner 3.
      const auto& p = path[(i + 4) % 4];
      return Vector3(static_cast<float>(p.first), 0, static_cast<float>(p.second));
    };
    const Vector3 c = at(k);
    // For corner (0, 0) with a neighbour at (2, 0), the cut point is (0.5, 0).
    ExpectNear(m->vertices()[2 * k], c + (at(k - 1) - c).normalized() * 0.5f, "cut toward the previous corner");
    ExpectNear(m->vertices()[2 * k + 1], c + (at(k + 1) - c).normalized() * 0.5f, "cut toward the next corner");
  }
  // The closing vertices repeat the position of the first ones but carry their own u, so the
  // texture runs on to the full perimeter instead of jumping back to the start.
  ExpectNear(m->vertices()[8], m->vertices()[0], "closing outline vertex");
  ExpectNear(m->vertices()[17], m->vertices()[9], "closing offset vertex");
  EXPECT_FLOAT_EQ(m->uv()[8].x, m->uv()[17].x);
  EXPECT_FLOAT_EQ(m->uv()[8].y, 1);
  EXPECT_FLOAT_EQ(m->uv()[17].y, 0);
  // The perimeter of the cut outline over uScale = 5 x 0.5 / 2.
  const float perimeter = 4 * (1 + std::sqrt(0.5f));
  EXPECT_NEAR(m->uv()[8].x, perimeter / 1.25f, 1e-4);
  EXPECT_TRUE(Finite(m));

  // L-shape: one reflex corner at (2, 2); neither neighbour is reflex, so the spread is 1.5 x off.
  const std::vector<URect> ell = {R(0, 0, 4, 2), R(0, 2, 2, 4)};
  const int h = 3;
  const float off = 0.5f, bd = 1;
  engine::Mesh* l = Polygon::CurveMeshCreate(ell, h, off, bd);
  const Polygon::IntPath lp = Polygon::Outline(ell, true).at(0);
  ASSERT_EQ(lp.size(), 6u);
  ASSERT_EQ(l->vertexCount(), 2 * h * 6 + 2);
  // The reflex corner's index depends on where the outline starts, so it is searched for. The loop
  // relies on (2, 2) being one of the six vertices.
  int k = 0;
  while (!(lp[k].first == 2 && lp[k].second == 2)) ++k;
  const Vector3 c(2, 0, 2);
  const auto corner = [&](int i) {
    const auto& p = lp[(i + 6) % 6];
    return Vector3(static_cast<float>(p.first), 0, static_cast<float>(p.second));
  };
  const Vector3 dp = (corner(k - 1) - c).normalized(), dq = (corner(k + 1) - c).normalized();
  // The neighbours are (2, 4) and (4, 2), so the step goes along the diagonal and P is about
  // (2.71, 0, 2.71).
  const Vector3 P = c + (dp + dq).normalized() * bd;  // in the notch, outside the covered area
  EXPECT_GT(P.x, 2);
  EXPECT_GT(P.z, 2);
  // The offset ring begins after the 3 x 6 + 1 = 19 outline vertices, and corner k owns h entries
  // in it; k = 2 would start at 25.
  const int inner = h * 6 + 1 + k * h;
  const float spread = 1.5f * off;
  ExpectNear(l->vertices()[inner], P + dp * spread, "spread start");
  // The middle of a quadratic curve with control point P weighs the ends by 0.25 each and P by
  // 0.5, which leaves P plus a quarter of the spread along both directions.
  ExpectNear(l->vertices()[inner + 1], P + (dp + dq) * (0.25f * spread), "curve middle");
  ExpectNear(l->vertices()[inner + 2], P + dq * spread, "spread end");
  EXPECT_TRUE(Finite(l));
}

// Centre and bounds are static state that a rounded build overwrites, so they have to be read
// before the next one. A sharp build leaves them alone, and an empty rounded build sets the centre
// back to zero.
TEST_F(OutlineBandTest, CentreAndBoundsBelongToTheLastRoundedBand) {
  Polygon::CurveMeshCreate({R(0, 0, 2, 2)}, 3, 0.5f, 1);
  EXPECT_EQ(Polygon::GetCenterPos(), std::make_tuple(1.0f, 0.0f, 1.0f));
  EXPECT_EQ(Polygon::GetMinPosition(), std::make_tuple(0.0f, 0.0f));
  EXPECT_EQ(Polygon::GetMaxPosition(), std::make_tuple(2.0f, 2.0f));
  Polygon::CurveMeshCreate({R(10, 10, 14, 12)}, 3, 0.5f, 1);
  EXPECT_EQ(Polygon::GetCenterPos(), std::make_tuple(12.0f, 0.0f, 11.0f));
  Polygon::MechCreate({R(0, 0, 2, 2)});
  EXPECT_EQ(Polygon::GetMaxPosition(), std::make_tuple(14.0f, 12.0f));
  engine::Mesh* none = Polygon::CurveMeshCreate({}, 3, 0.5f, 1);
  EXPECT_EQ(none->vertexCount(), 0);
  EXPECT_EQ(Polygon::GetCenterPos(), std::make_tuple(0.0f, 0.0f, 0.0f));

  // Three samples are the two ends and t = 0.5, where z is 0.5 x 1 = 0.5.
  const std::vector<Vector3> curve = Polygon::CreateCurve({0, 0, 0}, {1, 0, 1}, {2, 0, 0}, 3);
  ASSERT_EQ(curve.size(), 3u);
  ExpectNear(curve[1], {1, 0, 0.5f}, "quadratic middle");
  Vector3 v(0.5f, 3, -1);
  // Works in place: x and z each move 0.2 toward zero and y is kept.
  Polygon::Normalized(v);
  ExpectNear(v, {0.3f, 3, -0.8f}, "toward zero");
}

TEST_F(OutlineBandTest, BadInputIsAClearErrorNeverANonFiniteVertex) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One point per corner is refused; two is the smallest count used successfully above.
  EXPECT_THROW(Polygon::CurveMeshCreate({R(0, 0, 2, 2)}, 1, 0.5f, 1), std::invalid_argument);
  EXPECT_THROW(Polygon::CurveMeshCreate({R(0, 0, 2, 2)}, 3, 0, 1), std::invalid_argument);
  EXPECT_THROW(Polygon::CurveMeshCreate({R(0, 0, 2, 2)}, 3, 0.5f, nan), std::invalid_argument);
  // With four corners, 2 x 2^28 x 4 + 2 vertices would exceed a 32-bit int, so the count has to be
  // refused before anything is built.
  EXPECT_THROW(Polygon::CurveMeshCreate({R(0, 0, 2, 2)}, 1 << 28, 0.5f, 1), std::invalid_argument);
  EXPECT_THROW(Polygon::MechCreate({R(0, nan, 2, 2)}), std::invalid_argument);
  // Finite, but too large for a 64-bit integer coordinate.
  EXPECT_THROW(Polygon::MechCreate({R(0, 0, 1e30f, 2)}), std::invalid_argument);
  EXPECT_THROW(Polygon::CreateCurve({}, {}, {}, 1), std::invalid_argument);
  // Zero-size rectangles give no outline.
  EXPECT_EQ(Polygon::MechCreate({R(1, 1, 1, 1)})->vertexCount(), 0);
}

TEST_F(OutlineBandTest, OutlineWalker) {
  Drennel::PolygonStack stack;
  std::vector<Drennel::IntPath> out;
  ASSERT_TRUE(stack.Resort({{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}, out));
  ASSERT_EQ(out.size(), 1u);
  // Walked from the top-right corner westward; listed from the last vertex back to the start.
  EXPECT_EQ(out[0], (Drennel::IntPath{{2, 0}, {0, 0}, {0, 2}, {2, 2}}));

  // Without (0, 2) the walk cannot close. Resort returns false and logs one warning with the
  // number of vertices left over.
  EXPECT_FALSE(stack.Resort({{{0, 0}, {2, 0}, {2, 2}}}, out));
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "顶点池剩下 3 个顶点，不足以完成包围"), 1);

  // An L-shape from Clipper: one closed rectilinear path through all six vertices.
  const std::vector<URect> ell = {R(0, 0, 4, 2), R(0, 2, 2, 4)};
  std::vector<Drennel::IntPath> solution;
  for (const auto& p : Polygon::Outline(ell, false)) solution.push_back(p);
  ASSERT_TRUE(stack.Resort(solution, out));
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(out[0].size(), 6u);
  // Compared as sets, because the walker may start elsewhere and run the other way round.
  EXPECT_EQ(std::set<Drennel::IntPoint>(out[0].begin(), out[0].end()),
            std::set<Drennel::IntPoint>(solution[0].begin(), solution[0].end()));
  // Neighbours, including the last and the first, must share x or y, so no segment is diagonal.
  for (size_t i = 0; i < 6; ++i) {
    const auto a = out[0][i], b = out[0][(i + 1) % 6];
    EXPECT_TRUE(a.first == b.first || a.second == b.second) << i;
  }

  // A new node faces West; Reverse turns it to East, which counts as front.
  Drennel::Node n(3, {4, 5});
  n.trend = Drennel::LineTrend::vertical;
  EXPECT_EQ(n.ToString(), "id = 3, x = 4, y = 5, trend = vertical, toward = West, isBranch = False, isVisited = False");
  n.Reverse();
  EXPECT_EQ(n.toward(), Drennel::Toward::East);
  EXPECT_TRUE(n.IsFront());
  Drennel::Area area({0, 0});
  area.Update({4, 2});
  EXPECT_EQ(area.ToString(), "Area Bound: left = 0, right = 4, top = 2, down = 0, center = (2:1)");
  // A point on the right edge passes, while one inside the bounds does not.
  EXPECT_TRUE(area.Check({4, 1}));
  EXPECT_FALSE(area.Check({1, 1}));
}

}  // namespace
