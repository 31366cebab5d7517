/*
 * Turns rectangles into bands in stages: Outline merges them with Clipper into closed integer
 * paths, the corner helpers derive offset points from neighbouring corners, and the two builders
 * write vertices, texture coordinates and triangles path by path. The helpers rely on the
 * direction Clipper gives its results, outer paths counter-clockwise and holes clockwise, which
 * keeps the covered area on the left. CurveMeshCreate also stores the centre and bounds of its
 * outline in static members, which the getters read and a later call overwrites.
 */
#include "world/mesh/Polygon.h"

#include <polyclipping/clipper.hpp>

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/DebugDraw.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/storage/Application.h"

namespace Vorkelgame {

using engine::Vector2;
using engine::Vector3;

Vector3 Polygon::centerPos;
Vector2 Polygon::minPos, Polygon::maxPos;

namespace {

// As a double this rounds up to 2^62, one more than Clipper accepts, which is why the test below
// uses >= and not >.
constexpr double kClipperRange = 4611686018427387903.0;  // Clipper's hiRange

ClipperLib::cInt Truncate(float v) {
  // Checked before the cast, because converting NaN or an out-of-range float to an integer is
  // undefined.
  if (!std::isfinite(v) || std::fabs(static_cast<double>(v)) >= kClipperRange)
    throw std::invalid_argument("rectangle coordinate out of range: " + std::to_string(v));
  return static_cast<ClipperLib::cInt>(v);  // toward zero
}

Vector2 At(const Polygon::IntPath& path, long k) {
  const long n = static_cast<long>(path.size());
  // Wraps in both directions, since % keeps the sign of k: with n = 4, k = -1 gives 3 and k = 4
  // gives 0. The path must not be empty.
  const auto& p = path[static_cast<size_t>(((k % n) + n) % n)];
  return Vector2(static_cast<float>(p.first), static_cast<float>(p.second));
}

Vector3 Ground(Vector2 v) { return Vector3(v.x, 0, v.y); }

// Sign of the turn at corner k: negative at a reflex corner of the covered area.
float TurnSign(const Polygon::IntPath& path, long k) {
  const Vector2 c = At(path, k);
  const Vector2 a = (At(path, k - 1) - c).normalized();
  const Vector2 e = (c - At(path, k + 1)).normalized();
  // On the counter-clockwise square (0, 0), (10, 0), (10, 10), (0, 10), corner 1 has a = (-1, 0)
  // and e = (0, -1), so z = 1. A hole runs clockwise, so its corners come out negative.
  const float z = a.x * e.y - a.y * e.x;
  return z > 0 ? 1.0f : (z < 0 ? -1.0f : 0.0f);
}

// The offset point of corner k, `dist` outside the covered area along the bisector.
Vector2 OffsetPoint(const Polygon::IntPath& path, long k, float dist) {
  const Vector2 c = At(path, k);
  const Vector2 a = (At(path, k - 1) - c).normalized();
  const Vector2 b = (At(path, k + 1) - c).normalized();
  // For corner (10, 0) of a counter-clockwise square with side 10 and dist 10 this gives about
  // (17.07, -7.07): dist is measured along the bisector, not from the edges. The sign turns the
  // direction round at a reflex corner, where the bisector of the edges points out of the covered
  // area.
  return c - (a + b).normalized() * dist * TurnSign(path, k);
}

engine::Mesh* NewMesh(std::vector<Vector3> v, std::vector<Vector2> uv, std::vector<int> tri) {
  auto* mesh = engine::ObjectStore::New<engine::Mesh>();
  mesh->set_vertices(std::move(v));
  mesh->set_triangles(std::move(tri));
  mesh->set_uv(std::move(uv));
  return mesh;
}

}  // namespace

std::vector<Polygon::IntPath> Polygon::Outline(const std::vector<URect>& rects, bool exclusiveOr) {
  ClipperLib::Paths subjects;
  for (const URect& r : rects) {
    const ClipperLib::IntPoint tl(Truncate(r.topLeft.x), Truncate(r.topLeft.y));
    const ClipperLib::IntPoint bl(Truncate(r.bottomLeft.x), Truncate(r.bottomLeft.y));
    const ClipperLib::IntPoint br(Truncate(r.bottomRight.x), Truncate(r.bottomRight.y));
    const ClipperLib::IntPoint tr(Truncate(r.topRight.x), Truncate(r.topRight.y));
    // Both orders go round the rectangle the same way and differ only in the starting corner.
    if (exclusiveOr) subjects.push_back({tl, bl, br, tr});
    else subjects.push_back({bl, br, tr, tl});
  }
  ClipperLib::Paths solution;
  ClipperLib::Clipper clipper;
  clipper.AddPaths(subjects, ClipperLib::ptSubject, true);
  // The rectangles are all subjects and there is no clip path, so exclusive-or has nothing to
  // cancel: rectangles of the same orientation that overlap merge under the non-zero rule, as in a
  // union.
  clipper.Execute(exclusiveOr ? ClipperLib::ctXor : ClipperLib::ctUnion, solution, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  std::vector<IntPath> out;
  for (const ClipperLib::Path& p : solution) {
    // Fewer than three points enclose no area, and the corner helpers need two distinct
    // neighbours.
    if (p.size() < 3) continue;
    IntPath ip;
    for (const ClipperLib::IntPoint& q : p) ip.emplace_back(q.X, q.Y);
    out.push_back(std::move(ip));
  }
  return out;
}

engine::Mesh* Polygon::MechCreate(const std::vector<URect>& rects) {
  const std::vector<IntPath> solution = Outline(rects, false);
  size_t total = 0;
  for (const IntPath& p : solution) total += p.size();
  if (total * 6 > static_cast<size_t>(INT_MAX)) throw std::invalid_argument("MechCreate: outline too large");
  std::vector<Vector3> v(2 * total);
  std::vector<Vector2> uv(2 * total);
  std::vector<int> tri(6 * total);
  int d = 0;
  for (const IntPath& path : solution) {
    const int n = static_cast<int>(path.size());
    for (int k = 0; k < n; ++k) {
      // The last quad reuses the first vertices of the ring. That works here because the texture
      // coordinates are constant along each ring.
      const int k1 = (k + 1) % n;
      v[d + k] = Ground(At(path, k));
      uv[d + k] = Vector2(1, 1);
      v[d + n + k] = Ground(OffsetPoint(path, k, 10.0f));
      uv[d + n + k] = Vector2(0, 0);
      // Each path takes 2 * n vertices and 6 * n indices, so the first index is 3 * d: after a
      // four-corner path d is 8 and the next path starts at index 24.
      const int t = 3 * d + 6 * k;
      const int idx[6] = {d + n + k1, d + k, d + k1, d + n + k1, d + n + k, d + k};
      for (int i = 0; i < 6; ++i) tri[t + i] = idx[i];
    }
    d += 2 * n;
  }
  return NewMesh(std::move(v), std::move(uv), std::move(tri));
}

std::vector<Vector3> Polygon::CreateCurve(Vector3 start, Vector3 mid, Vector3 end, int numberOfPoints) {
  if (numberOfPoints < 2) throw std::invalid_argument("CreateCurve needs at least 2 points");
  std::vector<Vector3> out(static_cast<size_t>(numberOfPoints));
  for (int i = 0; i < numberOfPoints; ++i) {
    // Two points are the minimum because of this division. The first and last t are exactly 0 and
    // 1, so the curve meets start and end.
    const float t = static_cast<float>(i) / static_cast<float>(numberOfPoints - 1);
    out[i] = start * ((1 - t) * (1 - t)) + mid * (2 * t * (1 - t)) + end * (t * t);
  }
  return out;
}

engine::Mesh* Polygon::CurveMeshCreate(const std::vector<URect>& rects, int numberOfPoints, float offsetLength,
                                       float border) {
  const int h = numberOfPoints;
  if (h < 2) throw std::invalid_argument("CurveMeshCreate needs at least 2 points per corner");
  // A zero would make uScale zero, and u is divided by it.
  if (!std::isfinite(offsetLength) || offsetLength == 0)
    throw std::invalid_argument("CurveMeshCreate needs a finite, non-zero offsetLength");
  if (!std::isfinite(border)) throw std::invalid_argument("CurveMeshCreate needs a finite border");
  const std::vector<IntPath> solution = Outline(rects, true);
  size_t points = 0;
  for (const IntPath& p : solution) points += p.size();
  if (points * 6 * static_cast<size_t>(h) > static_cast<size_t>(INT_MAX))
    throw std::invalid_argument("CurveMeshCreate: band too large for 32-bit indices");

  // Leaves before the mean is taken, which would divide by zero.
  if (points == 0) {
    centerPos = Vector3();
    minPos = maxPos = Vector2();
    return NewMesh({}, {}, {});
  }
  minPos = Vector2(3.4028235e38f, 3.4028235e38f);
  maxPos = Vector2(-3.4028235e38f, -3.4028235e38f);
  double sumX = 0, sumY = 0;
  for (const IntPath& p : solution)
    for (const auto& q : p) {
      const float x = static_cast<float>(q.first), y = static_cast<float>(q.second);
      minPos = Vector2(std::min(minPos.x, x), std::min(minPos.y, y));
      maxPos = Vector2(std::max(maxPos.x, x), std::max(maxPos.y, y));
      sumX += x;
      sumY += y;
    }
  // The mean of the outline corners, not the centre of the area: corners lying close together pull
  // it towards them.
  centerPos = Vector3(static_cast<float>(sumX / points), 0, static_cast<float>(sumY / points));

  // Each path gets one extra vertex per ring to close it. With 4 corners and h = 3 the outline
  // uses slots 0 to 12, the offset ring 13 to 25, and the next path starts at 26.
  const size_t vertexCount = 2 * h * points + 2 * solution.size();
  std::vector<Vector3> v(vertexCount);
  std::vector<Vector2> uv(vertexCount);
  std::vector<int> tri(6 * h * points);
  // With offsetLength 2 and h = 3 this is 10 / 3, so 10 units along the outline add 3 to u.
  const float uScale = 5 * offsetLength / static_cast<float>(h);
  int L = 0, t = 0;
  for (const IntPath& path : solution) {
    const int n = static_cast<int>(path.size());
    const int hn = h * n;
    auto O = [&](int j) -> Vector3& { return v[L + j]; };
    auto I = [&](int j) -> Vector3& { return v[L + hn + 1 + j]; };
    for (int k = 0; k < n; ++k) {
      const Vector3 c = Ground(At(path, k));
      const Vector3 dp = (Ground(At(path, k - 1)) - c).normalized();
      const Vector3 dq = (Ground(At(path, k + 1)) - c).normalized();
      const std::vector<Vector3> outline = CreateCurve(c + dp * offsetLength, c, c + dq * offsetLength, h);
      for (int i = 0; i < h; ++i) O(k * h + i) = outline[i];
      // Only reflex corners get their offset points here, as a curve of their own around P. The
      // other corners keep the zero vector, which the next loop takes as the mark of a point still
      // to be computed.
      if (TurnSign(path, k) < 0) {
        const Vector3 P = Ground(OffsetPoint(path, k, border));
        const bool neighbourReflex = TurnSign(path, k - 1) < 0 || TurnSign(path, k + 1) < 0;
        // With offsetLength 2 the curve normally reaches 3 units from P along each edge direction;
        // next to another reflex corner it shrinks to 0.1.
        const float spread = neighbourReflex ? 0.1f : 1.5f * offsetLength;
        const std::vector<Vector3> inner = CreateCurve(P + dp * spread, P, P + dq * spread, h);
        for (int i = 0; i < h; ++i) I(k * h + i) = inner[i];
      }
    }
    float u = 0;
    // A second pass, because prev and next can belong to neighbouring corners, whose outline
    // points must already be written.
    for (int j = 0; j < hn; ++j) {
      const int prev = (j - 1 + hn) % hn, next = (j + 1) % hn;
      if (I(j) == Vector3()) {
        const Vector3 np = (O(prev) - O(j)).normalized();
        const Vector3 nn = (O(next) - O(j)).normalized();
        const Vector3 nb = (O(j) - O(next)).normalized();
        // This is the y part of the cross product, whose sign is opposite to that of TurnSign; the
        // offset is therefore added below, where OffsetPoint subtracts it.
        const float cy = np.z * nb.x - np.x * nb.z;
        const float sy = cy > 0 ? 1.0f : (cy < 0 ? -1.0f : 0.0f);
        I(j) = O(j) + (np + nn).normalized() * border * sy;
      }
      uv[L + j] = Vector2(u, 1);
      uv[L + hn + 1 + j] = Vector2(u, 0);
      u += Vector3::Distance(O(next), O(j)) / uScale;
      // The + 1 is not wrapped: the last quad ends at the extra closing vertices, so u keeps
      // rising there and does not jump back to 0 across the quad.
      const int o0 = L + j, o1 = L + j + 1, i0 = L + hn + 1 + j, i1 = L + hn + 1 + j + 1;
      const int idx[6] = {o0, i1, i0, o0, o1, i1};
      for (int q = 0; q < 6; ++q) tri[t + q] = idx[q];
      t += 6;
    }
    uv[L + hn] = Vector2(u, 1);
    uv[L + 2 * hn + 1] = Vector2(u, 0);
    // Copied after the loop, since I(0) may be filled only there.
    O(hn) = O(0);
    I(hn) = I(0);
    L += 2 * hn + 2;
  }
  return NewMesh(std::move(v), std::move(uv), std::move(tri));
}

std::tuple<float, float, float> Polygon::GetCenterPos() { return {centerPos.x, centerPos.y, centerPos.z}; }
std::tuple<float, float> Polygon::GetMinPosition() { return {minPos.x, minPos.y}; }
std::tuple<float, float> Polygon::GetMaxPosition() { return {maxPos.x, maxPos.y}; }

void Polygon::Normalized(Vector3& v) {
  // The step is fixed, so a value nearer to zero than 0.2 crosses it: 0.1 becomes -0.1.
  v.x += v.x <= 0 ? 0.2f : -0.2f;
  v.z += v.z <= 0 ? 0.2f : -0.2f;
}

void UPolygon::Draw() const {
  if (!engine::Application::isEditor()) return;
  const engine::Color blue = engine::Color::blue();
  auto p = [](Vector2 q) { return Vector3(q.x, q.y, 0); };
  engine::DebugDraw::DrawLine(p(a), p(b), blue);
  engine::DebugDraw::DrawLine(p(b), p(c), blue);
  engine::DebugDraw::DrawLine(p(c), p(a), blue);
}

}  // namespace Vorkelgame
