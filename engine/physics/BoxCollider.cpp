#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Matrix4x4.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider::Fields(FieldArchive& a) {
  Collider::Fields(a);
  a("center", center_);
  a("size", size_);
}

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // The world-to-local map is affine, so the ray parameter (the world distance) carries over.
  const Matrix4x4 w2l = transform()->worldToLocalMatrix();
  const Vector3 o = w2l.MultiplyPoint3x4(ray.origin());
  const Vector3 d = w2l.MultiplyVector(ray.direction());
  const Vector3 half = size_ * 0.5f;
  const Vector3 mn = center_ - half, mx = center_ + half;
  float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < mn[i] || o[i] > mx[i]) return false;
      continue;
    }
    float t1 = (mn[i] - o[i]) / d[i], t2 = (mx[i] - o[i]) / d[i];
    float s = -1.0f;  // entering through the lower face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.0f;
    }
    if (t1 > tNear) {
      tNear = t1;
      axis = i;
      sign = s;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  // An origin inside the box, or a box behind the ray, is no hit.
  if (axis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
  Vector3 n;
  n[axis] = sign;
  // Normals map with the transpose of the world-to-local matrix.
  hit.normal = Vector3(w2l.m00 * n.x + w2l.m10 * n.y + w2l.m20 * n.z, w2l.m01 * n.x + w2l.m11 * n.y + w2l.m21 * n.z,
                       w2l.m02 * n.x + w2l.m12 * n.y + w2l.m22 * n.z)
                   .normalized();
  hit.distance = tNear;
  hit.point = ray.GetPoint(tNear);
  return true;
}

}  // namespace engine
