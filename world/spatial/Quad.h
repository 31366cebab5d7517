/*
 * Holds a rectangle as four floats and answers the overlap and containment questions the tree asks
 * when it places and searches values. Nothing orders min against max, so inverted rectangles can
 * be built. Equality compares floats exactly, and the hash uses the same four fields, so equal
 * rectangles hash alike.
 */
#pragma once
// Axis-aligned rectangle of the quadtree: strict overlap, inclusive containment of rectangles,
// strict containment of points, and the marker Quad::Min for no rectangle.
#include <cstddef>
#include <functional>
#include <limits>
#include <string>

namespace QuadTree {

struct Quad {
  float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;

  // Only declared here because Quad is incomplete inside its own body; the constexpr definition
  // follows the struct.
  static const Quad Min;

  constexpr Quad() = default;
  constexpr Quad(float minX, float minY, float maxX, float maxY) : MinX(minX), MinY(minY), MaxX(maxX), MaxY(maxY) {}
  void Set(float minX, float minY, float maxX, float maxY) { *this = Quad(minX, minY, maxX, maxY); }

  // Touching rectangles do not intersect.
  constexpr bool Intersects(const Quad& o) const {
    // On one axis, [0, 2] and [2, 4] fail since 2 > 2 is false, while a zero-size [1, 1] inside
    // [0, 2] passes.
    return MinX < o.MaxX && MinY < o.MaxY && MaxX > o.MinX && MaxY > o.MinY;
  }
  constexpr bool Contains(const Quad& o) const {
    // Shared edges count as inside, so a rectangle that exactly fills a quadrant still descends
    // into it.
    return o.MinX >= MinX && o.MinY >= MinY && o.MaxX <= MaxX && o.MaxY <= MaxY;
  }
  // A point on the edge is outside.
  constexpr bool Contains(float x, float y) const { return MinX < x && x < MaxX && MinY < y && y < MaxY; }

  bool Equals(const Quad& o) const { return *this == o; }
  size_t GetHashCode() const;
  std::string ToString() const;
  constexpr bool operator==(const Quad& o) const {
    return MinX == o.MinX && MinY == o.MinY && MaxX == o.MaxX && MaxY == o.MaxY;
  }
  constexpr bool operator!=(const Quad& o) const { return !(*this == o); }
};

// No finite rectangle intersects this marker, because its MaxX is never greater than another MinX.
inline constexpr Quad Quad::Min{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

inline size_t Quad::GetHashCode() const {
  std::hash<float> h;
  size_t s = h(MinX);
  for (float v : {MinY, MaxX, MaxY}) s = s * 31 + h(v);
  return s;
}

inline std::string Quad::ToString() const {
  return "(" + std::to_string(MinX) + ", " + std::to_string(MinY) + ", " + std::to_string(MaxX) + ", " +
         std::to_string(MaxY) + ")";
}

}  // namespace QuadTree

template <>
struct std::hash<QuadTree::Quad> {
  size_t operator()(const QuadTree::Quad& q) const { return q.GetHashCode(); }
};
