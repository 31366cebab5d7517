#pragma once
// Half-line from an origin along a unit direction.
#include <string>

#include "engine/core/Text.h"
#include "engine/math/Vector3.h"

namespace engine {

class Ray {
 public:
  Ray() = default;
  // The direction is normalized.
  Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

  Vector3 origin() const { return origin_; }
  Vector3 direction() const { return direction_; }
  void SetOrigin(Vector3 origin) { origin_ = origin; }
  void SetDirection(Vector3 direction) { direction_ = direction.normalized(); }

  Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

 private:
  Vector3 origin_;
  Vector3 direction_;
};

// "Origin: (0.00, 0.00, 0.00), Dir: (0.00, 0.00, 1.00)"
std::string ToText(const Ray& r);

}  // namespace engine
