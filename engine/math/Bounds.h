#pragma once
// Axis-aligned box given by its centre and half size (extents).
#include <string>

#include "engine/core/Text.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr void SetSize(Vector3 v) { extents = v * 0.5f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetMin(Vector3 v) { SetMinMax(v, max()); }
  constexpr void SetMax(Vector3 v) { SetMinMax(min(), v); }
  constexpr void SetMinMax(Vector3 mn, Vector3 mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }

  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& bounds);
  // Grows the size by `amount` on every axis.
  void Expand(float amount);
  void Expand(Vector3 amount);
  // Faces count as inside.
  bool Contains(Vector3 point) const;
  // Touching faces intersect.
  bool Intersects(const Bounds& other) const;
  // Distance along the ray to the entry point; negative when the origin is inside. False when missed.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const;
  // The point itself when inside.
  Vector3 ClosestPoint(Vector3 point) const;
  // 0 when inside.
  float SqrDistance(Vector3 point) const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

// "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)"
std::string ToText(const Bounds& b);

}  // namespace engine
