/*
 * Stores a plane as a unit normal and a signed offset, and answers distance, side and ray queries
 * from them. The queries rest on GetDistanceToPoint or the same dot product, which yields true
 * distances only while the normal has length 1; the fields are public, so direct writes must keep
 * that.
 */
#include "engine/math/Plane.h"

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

Plane::Plane(Vector3 inNormal, Vector3 inPoint) { SetNormalAndPosition(inNormal, inPoint); }

// Only the normal is rescaled; d is taken as it is, measured along the unit normal. (0, 2, 0) with
// 4 gives (0, 1, 0) and 4.
Plane::Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) { Set3Points(a, b, c); }

void Plane::SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) {
  normal = inNormal.normalized();
  // Uses the normalised field, not the argument: normal (0, 2, 0) through (0, 3, 0) gives -3.
  distance = -Vector3::Dot(normal, inPoint);
}

void Plane::Set3Points(Vector3 a, Vector3 b, Vector3 c) {
  normal = Vector3::Cross(b - a, c - a).normalized();
  distance = -Vector3::Dot(normal, a);
}

void Plane::Flip() {
  // Both signs must change together to describe the same plane facing the other way.
  normal = -normal;
  distance = -distance;
}

Plane Plane::flipped() const { return Plane(-normal, -distance); }

float Plane::GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }

bool Plane::GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }

bool Plane::SameSide(Vector3 a, Vector3 b) const {
  float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
  // A point exactly on the plane counts as being behind it, in line with GetSide.
  return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float vdot = Vector3::Dot(ray.direction(), normal);
  float ndot = -Vector3::Dot(ray.origin(), normal) - distance;
  if (Mathf::Approximately(vdot, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  // For the plane y = 0 and a ray from (0, 5, 0) pointing down, this is -5 / -1 = 5. An origin on
  // the plane gives 0 and returns false.
  enter = ndot / vdot;
  return enter > 0.0f;
}

Vector3 Plane::ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }

std::string ToText(const Plane& p) {
  const float n[] = {p.normal.x, p.normal.y, p.normal.z};
  return "(normal:" + math_text::Tuple(n, 3, 1) + ", distance:" + math_text::Fixed(p.distance, 1) + ")";
}

}  // namespace engine
