/*
 * Implements the Vector3 operations that need a square root, an angle, a projection, an exception
 * or text. Normalizing, angles and projections test for a tiny length before dividing and return a
 * fixed fallback or the input instead.
 */
#include "engine/math/Vector3.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

float& Vector3::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw std::out_of_range("Invalid Vector3 index!");
  }
}

float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
  Vector3 v = *this;
  v.Normalize();
  return v;
}

void Vector3::Normalize() {
  float mag = magnitude();
  // The length test keeps a near-zero vector from being blown up into an arbitrary direction or
  // divided by zero.
  if (mag > kEpsilon) *this /= mag;
  else *this = zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 to = target - current;
  float sqDist = to.sqrMagnitude();
  // With a negative step only the exact-zero test can return the target; otherwise the point moves
  // away from it.
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + to / std::sqrt(sqDist) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  // One square root of the product replaces two separate lengths.
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < kEpsilonNormalSqrt) return 0.0f;
  float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // Only the side of the axis matters, not its length: forward to right about up gives 90, about
  // down -90.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
  float sqrMag = Dot(onNormal, onNormal);
  if (sqrMag < Mathf::Epsilon) return zero();
  // Dividing by the squared length lets onNormal have any usable length: (2,3,0) onto (0,2,0)
  // gives 6 * (0,2,0) / 4 = (0,3,0).
  return onNormal * Dot(vector, onNormal) / sqrMag;
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
  float sqrMag = Dot(planeNormal, planeNormal);
  if (sqrMag < Mathf::Epsilon) return vector;
  // Subtracts the part along the normal: (2,3,0) with normal (0,2,0) leaves (2,0,0).
  return vector - planeNormal * Dot(vector, planeNormal) / sqrMag;
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
  // Unlike the projections, this does not divide by the normal's squared length, so the normal
  // must already be unit length.
  float factor = -2.0f * Dot(inNormal, inDirection);
  return factor * inNormal + inDirection;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
  float sqrMag = vector.sqrMagnitude();
  // The root is taken only when the vector is too long: (0,3,4) limited to 1 gives (0,0.6,0.8).
  if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
  return vector;
}

std::string ToText(const Vector3& v) {
  const float c[] = {v.x, v.y, v.z};
  return math_text::Tuple(c, 3, 2);
}

}  // namespace engine
