/*
 * Cuts a polygon outline into triangles by ear clipping. The signed area gives the winding, then a
 * ring of remaining vertex indices is walked, cutting off convex corners that no other vertex
 * blocks. Turn tests are multiplied by the winding sign, so one code path serves both windings.
 */
#include "engine/math/Triangulator.h"

#include <cstddef>

namespace engine {
namespace {

// Twice the signed area of a, b, c: (0,0), (1,0), (0,1) gives 1, and swapping two points gives -1.
double Cross(Vector2 a, Vector2 b, Vector2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Inside or on the edge of the triangle a, b, c of winding sign `sign`.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, double sign) {
  return Cross(a, b, p) * sign >= 0 && Cross(b, c, p) * sign >= 0 && Cross(c, a, p) * sign >= 0;
}

}  // namespace

std::vector<int> Triangulator::Triangulate(const std::vector<Vector2>& points) {
  std::vector<int> out;
  const size_t n = points.size();
  if (n < 3) return out;
  double area2 = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a = points[i], b = points[(i + 1) % n];
    area2 += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (area2 == 0) return out;
  const double sign = area2 > 0 ? 1.0 : -1.0;
  std::vector<int> ring(n);
  for (size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(i);
  // Each triangle uses up one vertex, so a square yields at most 2 triangles, or 6 indices.
  out.reserve((n - 2) * 3);
  // Each pass over the ring clips at least one vertex unless the outline is not simple.
  size_t misses = 0;
  size_t i = 0;
  while (ring.size() > 3 && misses < ring.size()) {
    const size_t m = ring.size();
    const int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
    const Vector2 a = points[ia], b = points[ib], c = points[ic];
    const double turn = Cross(a, b, c) * sign;
    bool ear = turn > 0;
    for (size_t k = 0; ear && k < m; ++k) {
      const int ip = ring[k];
      if (ip == ia || ip == ib || ip == ic) continue;
      const Vector2 p = points[ip];
      // A repeated point at a corner's position would count as inside the triangle and block a
      // valid ear.
      if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || (p.x == c.x && p.y == c.y)) continue;
      if (InTriangle(p, a, b, c, sign)) ear = false;
    }
    if (turn == 0 || ear) {
      if (ear) out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      // A cut changes the neighbouring corners, so ones that failed before must be tried again.
      misses = 0;
      if (i >= ring.size()) i = 0;
    } else {
      ++misses;
      i = (i + 1) % m;
    }
  }
  if (ring.size() == 3 && Cross(points[ring[0]], points[ring[1]], points[ring[2]]) * sign > 0)
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

}  // namespace engine
