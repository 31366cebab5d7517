/*
 * Intersects rays with a capsule in world space and passes the capsule's fields through the
 * archive. The ray test treats the capsule as a segment with a radius: it turns down rays that
 * start inside, then tries the cylinder wall and both cap spheres. The candidates share one
 * running best distance that starts at maxDistance, so `hit` is written only after the nearest
 * surface in reach is known.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Squared distance from p to the segment a-b.
float SqrDistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  // A segment of zero length, as when the capsule is just a sphere, takes t = 0 and so avoids
  // dividing by zero.
  float t = len2 > 0.0f ? Vector3::Dot(p - a, ab) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return (p - (a + ab * t)).sqrMagnitude();
}

}  // namespace

void CapsuleCollider::Fields(FieldArchive& a) {
  Collider::Fields(a);
  a("center", center_);
  a("radius", radius_);
  a("height", height_);
  a("direction", direction_);
  // An archived value goes round set_direction, and IntersectRay indexes arrays with it, so
  // anything outside 0..2 falls back to y.
  if (direction_ < 0 || direction_ > 2) direction_ = 1;
}

bool CapsuleCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Vector3 s = transform()->lossyScale();
  const float sc[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  const int i = direction_, j = (direction_ + 1) % 3, k = (direction_ + 2) % 3;
  const float r = radius_ * std::max(sc[j], sc[k]);
  // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
  if (!(r > 0.0f)) return false;
  // Half the distance between the cap centres. With height 2, radius 0.5 and unit scale it is 2 *
  // 0.5 - 0.5 = 0.5; a height below the diameter clamps to 0 and leaves a sphere.
  const float half = std::max(0.0f, height_ * sc[i] * 0.5f - r);
  Vector3 axisLocal;
  axisLocal[i] = 1.0f;
  const Vector3 axis = transform()->TransformDirection(axisLocal).normalized();
  const Vector3 c = transform()->TransformPoint(center_);
  const Vector3 a = c - axis * half, b = c + axis * half;
  if (SqrDistanceToSegment(ray.origin(), a, b) <= r * r) return false;  // the origin is inside

  float best = maxDistance;
  bool found = false;
  Vector3 normal;
  // The cylinder between the cap centres.
  const Vector3 d = ray.direction();
  const Vector3 m = ray.origin() - a;
  // Dropping the parts along the axis leaves a ray against a circle of radius r. qb is half the
  // usual linear coefficient, so the 4 and the 2 drop out of the quadratic formula.
  const Vector3 dPerp = d - axis * Vector3::Dot(d, axis);
  const Vector3 mPerp = m - axis * Vector3::Dot(m, axis);
  const float qa = Vector3::Dot(dPerp, dPerp);
  // A ray parallel to the axis has no wall crossing to solve for; only the caps can stop it.
  if (qa > 1e-12f) {
    const float qb = Vector3::Dot(dPerp, mPerp);
    const float qc = Vector3::Dot(mPerp, mPerp) - r * r;
    const float disc = qb * qb - qa * qc;
    if (disc >= 0.0f) {
      // The smaller root is the entry. It is negative when the origin is within the endless
      // cylinder but beyond a cap, and then the caps decide.
      const float t = (-qb - std::sqrt(disc)) / qa;
      const float along = Vector3::Dot(m + d * t, axis);
      if (t >= 0.0f && t <= best && along >= 0.0f && along <= 2.0f * half) {
        best = t;
        found = true;
        const Vector3 p = ray.GetPoint(t);
        normal = (p - (a + axis * along)).normalized();
      }
    }
  }
  // The two caps.
  for (const Vector3& cap : {a, b}) {
    float t = 0.0f;
    if (RaySphereEntry(ray, cap, r, t) && t <= best) {
      const Vector3 p = ray.GetPoint(t);
      // Only the outer half of each cap sphere is surface.
      const float along = Vector3::Dot(p - a, axis);
      if (along > 0.0f && along < 2.0f * half) continue;
      best = t;
      found = true;
      normal = (p - cap).normalized();
    }
  }
  if (!found) return false;
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  hit.normal = normal;
  return true;
}

}  // namespace engine
