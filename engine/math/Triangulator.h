#pragma once
// Ear-clipping triangulation of a simple polygon (no self-intersections, no holes) given by its
// outline points in either winding.
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Triangulator {
 public:
  // Triangle indices into `points`, three per triangle, each wound like the polygon itself; no
  // degenerate triangles (a collinear vertex reached as an ear is dropped without one). Fewer than
  // 3 points or a zero area give none; an outline that is not simple gives what could be clipped.
  static std::vector<int> Triangulate(const std::vector<Vector2>& points);
};

}  // namespace engine
