/*
 * Tests a ray against a sphere: IntersectRay takes centre and radius to world space, and
 * RaySphereEntry solves the quadratic for the entry distance.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/Transform.h"

namespace engine {

bool RaySphereEntry(const Ray& ray, Vector3 centre, float radius, float& t) {
  // Negating the test refuses a NaN radius as well as zero and negative ones.
  if (!(radius > 0.0f)) return false;
  const Vector3 m = ray.origin() - centre;
  const float c = Vector3::Dot(m, m) - radius * radius;
  if (c <= 0.0f) return false;  // the origin is inside (or on) the sphere
  const float b = Vector3::Dot(m, ray.direction());
  if (b > 0.0f) return false;  // pointing away
  const float disc = b * b - c;
  if (disc < 0.0f) return false;
  // The smaller root is the entry. Starting 5 from the centre and aiming at it with radius 1: b =
  // -5, c = 24, disc = 1, t = 4.
  t = -b - std::sqrt(disc);
  return t >= 0.0f;
}

void SphereCollider::Fields(FieldArchive& a) {
  Collider::Fields(a);
  a("center", center_);
  a("radius", radius_);
}

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Vector3 s = transform()->lossyScale();
  const float r = radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  const Vector3 c = transform()->TransformPoint(center_);
  float t = 0.0f;
  if (!RaySphereEntry(ray, c, r, t) || t > maxDistance) return false;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = (hit.point - c).normalized();
  return true;
}

}  // namespace engine
