/*
 * Works on the box through its min and max corners, derived from centre and extents on each call.
 * Growing to fit a point goes back through SetMinMax, which recomputes both fields; the queries
 * leave the box unchanged.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <limits>

namespace engine {

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& bounds) {
  // Two opposite corners are enough to cover an axis-aligned box.
  Encapsulate(bounds.center - bounds.extents);
  Encapsulate(bounds.center + bounds.extents);
}

// Extents are half sizes: an amount of 2 moves each face out by 1.
void Bounds::Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
void Bounds::Expand(Vector3 amount) { extents += amount * 0.5f; }

bool Bounds::Contains(Vector3 p) const {
  Vector3 mn = min(), mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 mn = min(), mx = max(), omn = o.min(), omx = o.max();
  return mn.x <= omx.x && mx.x >= omn.x && mn.y <= omx.y && mx.y >= omn.y && mn.z <= omx.z && mx.z >= omn.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test.
  float tMin = -std::numeric_limits<float>::infinity();
  float tMax = std::numeric_limits<float>::infinity();
  Vector3 o = ray.origin(), d = ray.direction(), mn = min(), mx = max();
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces can't cross them, so it misses if it starts outside
    // them; otherwise the axis sets no limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < mn[i] || o[i] > mx[i]) {
        distance = 0.0f;
        return false;
      }
      continue;
    }
    float inv = 1.0f / d[i];
    float t0 = (mn[i] - o[i]) * inv, t1 = (mx[i] - o[i]) * inv;
    // Going in the negative direction, the ray meets the max face first.
    if (t0 > t1) std::swap(t0, t1);
    tMin = t0 > tMin ? t0 : tMin;
    tMax = t1 < tMax ? t1 : tMax;
  }
  // An entry after the exit means the slabs don't overlap along the ray; a negative exit puts the
  // box behind the origin.
  if (tMin > tMax || tMax < 0.0f) {
    distance = 0.0f;
    return false;
  }
  distance = tMin;
  return true;
}

bool Bounds::IntersectRay(const Ray& ray) const {
  float distance;
  return IntersectRay(ray, distance);
}

Vector3 Bounds::ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }

float Bounds::SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

std::string ToText(const Bounds& b) {
  return "Center: " + ToText(b.center) + ", Extents: " + ToText(b.extents);
}

}  // namespace engine
