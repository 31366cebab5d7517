#pragma once
// A sphere collider: `radius` around `center` (local space); the radius scales with the largest
// absolute component of the object's world scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_TYPE("engine.SphereCollider")
 public:
  Vector3 center() const { return center_; }
  void set_center(Vector3 c) {
    center_ = c;
    ShapeChanged();
  }
  float radius() const { return radius_; }
  void set_radius(float r) {
    radius_ = r;
    ShapeChanged();
  }
  void Fields(FieldArchive& a) override;

 protected:
  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

// Entry distance of the unit ray into the sphere; false when missed, behind, or the origin is inside.
bool RaySphereEntry(const Ray& ray, Vector3 centre, float radius, float& t);

}  // namespace engine
