/*
 * Answers whether a world point lies in a 2D shape. OverlapPoint takes the point into local space
 * and subtracts the offset, so each ContainsLocal works around its own origin and rotation and
 * scale need no handling there.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/Transform.h"

namespace engine {

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  if (!isActiveAndEnabled()) return false;
  // The object's own z places the point in the object's plane before the inverse transform.
  const Vector3 l = transform()->InverseTransformPoint(Vector3(worldPoint.x, worldPoint.y, transform()->position().z));
  return ContainsLocal(Vector2(l.x - offset_.x, l.y - offset_.y));
}

void Collider2D::Fields(FieldArchive& a) { a("offset", offset_); }

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
  return std::fabs(p.x) <= size_.x * 0.5f && std::fabs(p.y) <= size_.y * 0.5f;
}

void BoxCollider2D::Fields(FieldArchive& a) {
  Collider2D::Fields(a);
  a("size", size_);
}

bool CircleCollider2D::ContainsLocal(Vector2 p) const { return p.x * p.x + p.y * p.y <= radius_ * radius_; }

void CircleCollider2D::Fields(FieldArchive& a) {
  Collider2D::Fields(a);
  a("radius", radius_);
}

bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
  bool inside = false;
  const size_t n = points_.size();
  // j trails i and starts at the last point, which includes the closing edge. With no points the
  // loop does not run.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector2 a = points_[i], b = points_[j];
    // Only edges with ends on different sides of p.y count, so level edges are skipped and the
    // divisor is never zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace engine
