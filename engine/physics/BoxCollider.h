#pragma once
// A box collider: an oriented box of `size` around `center`, both in the object's local space
// (so the object's rotation and scale apply).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_TYPE("engine.BoxCollider")
 public:
  Vector3 center() const { return center_; }
  void set_center(Vector3 c) {
    center_ = c;
    ShapeChanged();
  }
  Vector3 size() const { return size_; }
  void set_size(Vector3 s) {
    size_ = s;
    ShapeChanged();
  }
  void Fields(FieldArchive& a) override;

 protected:
  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
