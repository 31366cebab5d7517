/*
 * Stores a rectangle as one corner plus a size and derives the edges, corners and centre on
 * demand. Edge setters therefore rewrite the size, while position and centre setters move the
 * rectangle and keep it. Nothing reorders a negative size, and such a rectangle contains no point.
 */
#pragma once
// Axis-aligned 2D rectangle from a corner (x, y) and a size.
#include <string>

#include "engine/core/Text.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  // The bounds are not sorted: xmin 3 with xmax 1 gives width -2.
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Moving a minimum edge keeps the opposite edge in place.
  constexpr void SetXMin(float v) { float oldMax = xMax(); x = v; width = oldMax - x; }
  // The old maximum must be read before y changes, as it is derived from y: y 2, height 4, new
  // minimum 3 gives height 3.
  constexpr void SetYMin(float v) { float oldMax = yMax(); y = v; height = oldMax - y; }
  // Resizes from the fixed x: with x = 2, a maximum of 5 gives width 3.
  constexpr void SetXMax(float v) { width = v - x; }
  constexpr void SetYMax(float v) { height = v - y; }

  constexpr Vector2 position() const { return {x, y}; }
  constexpr void SetPosition(Vector2 v) { x = v.x; y = v.y; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr void SetSize(Vector2 v) { width = v.x; height = v.y; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  // Uses the current size, so set the size first; SetSize keeps the corner and would shift the
  // centre.
  constexpr void SetCenter(Vector2 v) { x = v.x - width / 2.0f; y = v.y - height / 2.0f; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr void SetMin(Vector2 v) { SetXMin(v.x); SetYMin(v.y); }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr void SetMax(Vector2 v) { SetXMax(v.x); SetYMax(v.y); }

  // Minimum edges inside, maximum edges outside.
  constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // Ignores z.
  constexpr bool Contains(Vector3 p) const { return Contains(Vector2{p.x, p.y}); }
  // Touching edges do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
};

// Exact comparison, as the engine does.
constexpr bool operator==(const Rect& a, const Rect& b) {
  // There is no tolerance here, unlike the vector types, so a rounding difference makes two
  // rectangles unequal.
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// "(x:0.00, y:0.00, width:1.00, height:1.00)"
std::string ToText(const Rect& r);

}  // namespace engine
