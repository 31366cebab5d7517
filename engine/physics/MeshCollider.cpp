/*
 * Tests rays against a mesh's triangles, placed in the world one by one. The loop goes through the
 * whole mesh and keeps the nearest front-face hit by shrinking `best`, which starts at
 * maxDistance; normal and triangle index are updated along the way, point and distance at the end.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/scene/GameObject.h"

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Transform.h"

namespace engine {

Mesh* MeshCollider::sharedMesh() const { return mesh_.get(); }
void MeshCollider::set_sharedMesh(Mesh* m) {
  mesh_ = Ref<Mesh>(m);
  ShapeChanged();
}

void MeshCollider::Fields(FieldArchive& a) {
  Collider::Fields(a);
  AssetField(a, "sharedMesh", mesh_);
}

void MeshCollider::OnAttached() {
  Collider::OnAttached();
  if (const MeshFilter* f = GetComponent<MeshFilter>()) mesh_ = Ref<Mesh>(f->sharedMesh());
}

bool MeshCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Mesh* mesh = mesh_.get();
  if (!mesh) return false;
  const Matrix4x4 l2w = transform()->localToWorldMatrix();
  // A mirroring transform turns the winding round.
  const bool mirrored = l2w.determinant() < 0.0f;
  const std::vector<Vector3>& v = mesh->vertices();
  const std::vector<int> tris = mesh->triangles();
  const Vector3 o = ray.origin(), d = ray.direction();
  float best = maxDistance;
  bool found = false;
  // Stops before an incomplete last triple.
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    // A negative index becomes a huge size_t, so the single upper-bound check below rejects it
    // too.
    const size_t i0 = static_cast<size_t>(tris[t]), i1 = static_cast<size_t>(tris[t + 1]),
                 i2 = static_cast<size_t>(tris[t + 2]);
    if (i0 >= v.size() || i1 >= v.size() || i2 >= v.size()) continue;
    const Vector3 p0 = l2w.MultiplyPoint3x4(v[i0]);
    Vector3 p1 = l2w.MultiplyPoint3x4(v[i1]);
    Vector3 p2 = l2w.MultiplyPoint3x4(v[i2]);
    // Swapping two corners restores the winding, so the normal again points out of the front face.
    if (mirrored) std::swap(p1, p2);
    const Vector3 e1 = p1 - p0, e2 = p2 - p0;
    const Vector3 n = Vector3::Cross(e1, e2);
    // A triangle without area has a zero normal and is skipped here as well.
    if (Vector3::Dot(d, n) >= 0.0f) continue;  // back face or edge-on
    // Moller-Trumbore.
    const Vector3 pv = Vector3::Cross(d, e2);
    const float det = Vector3::Dot(e1, pv);
    if (std::fabs(det) < 1e-12f) continue;
    const float inv = 1.0f / det;
    const Vector3 tv = o - p0;
    // u and w are the weights of p1 and p2, and p0 has the remaining 1 - u - w. The point is
    // inside when none of the three is negative.
    const float u = Vector3::Dot(tv, pv) * inv;
    if (u < 0.0f || u > 1.0f) continue;
    const Vector3 qv = Vector3::Cross(tv, e1);
    const float w = Vector3::Dot(d, qv) * inv;
    if (w < 0.0f || u + w > 1.0f) continue;
    const float dist = Vector3::Dot(e2, qv) * inv;
    // At equal distance the later triangle replaces the earlier one.
    if (dist < 0.0f || dist > best) continue;
    best = dist;
    found = true;
    hit.normal = n.normalized();
    // t steps through indices, three per triangle: t = 6 is triangle 2.
    hit.triangleIndex = static_cast<int>(t / 3);
  }
  if (!found) return false;
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  return true;
}

}  // namespace engine
