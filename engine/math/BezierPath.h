#pragma once
// Bezier paths through control points and their sampled vertex paths (what the road meshes are
// built from). A path passes through every control point; between two of them it is a cubic
// segment whose handles follow the neighbouring points (Catmull-Rom tangents), so a path through
// collinear points is straight. Sampling subdivides each segment until the tangents at the two
// ends of every piece differ by at most the angle error.
#include <array>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// xz: the points are flattened onto the ground (y = 0) and the path is planar with up = +y.
enum class PathSpace { xyz = 0, xy = 1, xz = 2 };

class BezierPath {
 public:
  // At least two points; fewer gives a path without segments.
  BezierPath(const std::vector<Vector3>& points, bool isClosed = false, PathSpace space = PathSpace::xz);

  bool isClosed() const { return closed_; }
  PathSpace space() const { return space_; }
  const std::vector<Vector3>& anchors() const { return anchors_; }
  int NumSegments() const;
  // Start anchor, its handle, the end anchor's handle, end anchor.
  std::array<Vector3, 4> GetPointsInSegment(int segment) const;

 private:
  std::vector<Vector3> anchors_;
  bool closed_;
  PathSpace space_;
};

class VertexPath {
 public:
  // maxAngleError in degrees; points closer than minVertexDst to the last kept one are skipped
  // (the path's end points are always kept).
  explicit VertexPath(const BezierPath& path, float maxAngleError = 0.3f, float minVertexDst = 0.0f);

  int NumPoints() const { return static_cast<int>(points_.size()); }
  Vector3 GetPoint(int i) const { return points_.at(i); }
  Vector3 GetTangent(int i) const { return tangents_.at(i); }
  // Unit side vector: for planar paths cross(up, tangent), the right-hand side of the travel.
  Vector3 GetNormal(int i) const { return normals_.at(i); }
  // Distance along the path up to point i over the path's length (0 to 1; a closed path's last
  // point is below 1, the loop back to the first point counting in the length).
  float GetTime(int i) const { return times_.at(i); }
  float length() const { return length_; }
  Vector3 up() const { return up_; }
  bool isClosedLoop() const { return closed_; }
  // True for an xyz path, false for the planar spaces.
  bool is3D() const { return space_ == PathSpace::xyz; }
  PathSpace space() const { return space_; }

 private:
  std::vector<Vector3> points_, tangents_, normals_;
  std::vector<float> times_;
  float length_ = 0.0f;
  Vector3 up_{0, 1, 0};
  bool closed_ = false;
  PathSpace space_ = PathSpace::xz;
};

}  // namespace engine
