#pragma once
// Ear-clipping triangulation of a simple polygon (no self-intersections, no holes) given by its
// outline points in either winding.
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Triangulator {
 public:
  // Triangle indices into `points`, three per triangle, each triangle wound like the polygon
  // itself. Fewer than 3 points, or an outline that is not simple, gives what could be clipped
  // (empty for fewer than 3 points); collinear points are clipped away without a triangle.
  static std::vector<int> Triangulate(const std::vector<Vector2>& points);
};

}  // namespace engine
