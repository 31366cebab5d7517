#pragma once
// Plane through the points p with Dot(normal, p) + distance == 0; normal is unit length.
#include <string>

#include "engine/core/Text.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
  Vector3 normal;
  float distance = 0.0f;

  Plane() = default;
  Plane(Vector3 inNormal, Vector3 inPoint);
  Plane(Vector3 inNormal, float d);
  // Normal from the clockwise winding a, b, c (left-handed).
  Plane(Vector3 a, Vector3 b, Vector3 c);

  void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint);
  void Set3Points(Vector3 a, Vector3 b, Vector3 c);
  void Flip();
  Plane flipped() const;

  float GetDistanceToPoint(Vector3 point) const;
  // True on the side the normal points to.
  bool GetSide(Vector3 point) const;
  bool SameSide(Vector3 a, Vector3 b) const;
  // Distance along the ray in `enter`. False when parallel (enter 0) or when the plane is behind the
  // origin (enter negative).
  bool Raycast(const Ray& ray, float& enter) const;
  Vector3 ClosestPointOnPlane(Vector3 point) const;
};

// "(normal:(0.0, 1.0, 0.0), distance:0.0)"
std::string ToText(const Plane& p);

}  // namespace engine
