#pragma once
// A capsule collider: a cylinder of `radius` whose total length with its two caps is `height`, along
// the local axis `direction` (0 x, 1 y, 2 z) through `center`. The height scales with the object's
// world scale along that axis, the radius with the larger of the other two.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  ENGINE_TYPE("engine.CapsuleCollider")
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
  float height() const { return height_; }
  void set_height(float h) {
    height_ = h;
    ShapeChanged();
  }
  int direction() const { return direction_; }
  // Values outside 0..2 are refused.
  void set_direction(int d) {
    if (d >= 0 && d <= 2) direction_ = d;
    ShapeChanged();
  }
  void Fields(FieldArchive& a) override;

 protected:
  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
