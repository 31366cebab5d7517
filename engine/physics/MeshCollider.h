#pragma once
// A mesh collider: the triangles of `sharedMesh` placed by the object's transform. Rays hit the
// front faces only (clockwise as seen from the front).
#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
  ENGINE_TYPE("engine.MeshCollider")
 public:
  Mesh* sharedMesh() const;
  void set_sharedMesh(Mesh* m);
  void Fields(FieldArchive& a) override;

 protected:
  // Takes the object's MeshFilter mesh when none is set, as the engine does on adding.
  void OnAttached() override;
  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

 private:
  Ref<Mesh> mesh_;
};

}  // namespace engine
