/*
 * Turns anchor points into cubic segments and samples those into points with tangents, normals and
 * relative distances. BezierPath stores only the flattened anchors and works out handles on
 * request. The VertexPath constructor walks the segments in order, lets Subdivide choose the
 * parameters, and computes distances once all points are known, because each time is divided by
 * the total length. Its four arrays stay parallel, one entry per point.
 */
#include "engine/math/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vector3 Flatten(Vector3 p, PathSpace space) {
  if (space == PathSpace::xz) p.y = 0;
  if (space == PathSpace::xy) p.z = 0;
  return p;
}

Vector3 Evaluate(const std::array<Vector3, 4>& c, float t) {
  const float u = 1 - t;
  return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
}

Vector3 Derivative(const std::array<Vector3, 4>& c, float t) {
  const float u = 1 - t;
  Vector3 d = (c[1] - c[0]) * (3 * u * u) + (c[2] - c[1]) * (6 * u * t) + (c[3] - c[2]) * (3 * t * t);
  if (d.magnitude() <= Vector3::kEpsilon) d = c[3] - c[0];  // coincident handles: the chord
  return d.normalized();
}

float AngleBetween(Vector3 a, Vector3 b) {
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN.
  // The factor below converts radians to degrees.
  const float d = std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
  return std::acos(d) * 57.29578f;
}

// Appends the parameters in (t0, t1] of the pieces whose end tangents differ by at most maxAngle.
void Subdivide(const std::array<Vector3, 4>& c, float t0, float t1, float maxAngle, int depth,
               std::vector<float>& out) {
  const Vector3 a = Derivative(c, t0), b = Derivative(c, t1);
  // A zero tangent (control points that coincide) has no direction to compare: not split further.
  const bool degenerate = a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f;
  // The depth limit bounds the recursion at sharp bends. The left half goes first, so parameters
  // come out ascending, and the last is exactly the t1 passed in.
  if (depth < 18 && !degenerate && AngleBetween(a, b) > maxAngle) {
    const float mid = (t0 + t1) * 0.5f;
    Subdivide(c, t0, mid, maxAngle, depth + 1, out);
    Subdivide(c, mid, t1, maxAngle, depth + 1, out);
    return;
  }
  out.push_back(t1);
}

}  // namespace

BezierPath::BezierPath(const std::vector<Vector3>& points, bool isClosed, PathSpace space)
    : closed_(isClosed), space_(space) {
  anchors_.reserve(points.size());
  for (Vector3 p : points) anchors_.push_back(Flatten(p, space));
}

int BezierPath::NumSegments() const {
  const int n = static_cast<int>(anchors_.size());
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

std::array<Vector3, 4> BezierPath::GetPointsInSegment(int segment) const {
  const int n = static_cast<int>(anchors_.size());
  auto at = [&](int i) {
    // The second modulo handles negative indices: with n = 4, -1 becomes -1, then 3.
    if (closed_) return anchors_[((i % n) + n) % n];
    return anchors_[std::clamp(i, 0, n - 1)];
  };
  // Catmull-Rom tangent at an anchor; the open path's ends use their one neighbour.
  auto tangent = [&](int i) { return (at(i + 1) - at(i - 1)) * ((closed_ || (i > 0 && i < n - 1)) ? 0.5f : 1.0f); };
  const Vector3 a = at(segment), b = at(segment + 1);
  // A third of the tangent places each handle. For an open path with anchors 0, 3, 6 on an axis,
  // both tangents of segment 0 are 3, so its handles sit evenly at 1 and 2.
  return {a, a + tangent(segment) / 3.0f, b - tangent(segment + 1) / 3.0f, b};
}

VertexPath::VertexPath(const BezierPath& path, float maxAngleError, float minVertexDst)
    : closed_(path.isClosed()), space_(path.space()) {
  if (space_ == PathSpace::xy) up_ = Vector3(0, 0, -1);
  const int segments = path.NumSegments();
  // Without segments there is at most one anchor; it gets fixed directions and time 0, and the
  // length stays 0.
  if (segments == 0) {
    for (Vector3 p : path.anchors()) {
      points_.push_back(p);
      tangents_.push_back(Vector3(0, 0, 1));
      normals_.push_back(Vector3(1, 0, 0));
      times_.push_back(0);
    }
    return;
  }
  // A NaN, infinite or tiny angle falls back to 0.001 degrees.
  const float maxAngle = std::isfinite(maxAngleError) && maxAngleError > 0.001f ? maxAngleError : 0.001f;
  for (int s = 0; s < segments; ++s) {
    const auto c = path.GetPointsInSegment(s);
    // Later segments start where the previous one ended, so only the first adds its start point.
    if (s == 0) {
      points_.push_back(c[0]);
      tangents_.push_back(Derivative(c, 0));
    }
    std::vector<float> ts;
    Subdivide(c, 0, 1, maxAngle, 0, ts);
    for (float t : ts) {
      const bool pathEnd = s == segments - 1 && t == 1.0f;
      if (pathEnd && closed_) break;  // the loop's end is its first point
      const Vector3 p = Evaluate(c, t);
      // Distance is measured from the last kept point, so a run of short steps still yields a
      // point once it adds up.
      if (!pathEnd && minVertexDst > 0 && Vector3::Distance(p, points_.back()) < minVertexDst) continue;
      points_.push_back(p);
      tangents_.push_back(Derivative(c, t));
    }
  }
  std::vector<float> dist(points_.size(), 0.0f);
  for (size_t i = 1; i < points_.size(); ++i) dist[i] = dist[i - 1] + Vector3::Distance(points_[i - 1], points_[i]);
  // A closed path also counts the gap back to the start: distances 0, 2, 6 and a gap of 2 give
  // length 8 and times 0, 0.25, 0.75.
  length_ = dist.back() + (closed_ ? Vector3::Distance(points_.back(), points_.front()) : 0.0f);
  for (size_t i = 0; i < points_.size(); ++i) {
    times_.push_back(length_ > 0 ? dist[i] / length_ : 0.0f);
    Vector3 n = Vector3::Cross(up_, tangents_[i]).normalized();
    // A tangent parallel to up has no cross product, so the x axis stands in.
    if (n.magnitude() == 0) n = Vector3(1, 0, 0);
    normals_.push_back(n);
  }
}

}  // namespace engine
