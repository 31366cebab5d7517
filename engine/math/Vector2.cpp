/*
 * Implements the Vector2 operations that need a square root, an angle, an exception or text, while
 * plain arithmetic stays inline in the header. Normalize, MoveTowards and Angle each test for a
 * zero or tiny length before dividing.
 */
#include "engine/math/Vector2.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

float& Vector2::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw std::out_of_range("Invalid Vector2 index!");
  }
}

// Reuses the range check of the mutable overload; the cast is only used to read.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
  Vector2 v = *this;
  v.Normalize();
  return v;
}

void Vector2::Normalize() {
  float mag = magnitude();
  if (mag > kEpsilon) *this /= mag;
  else *this = zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  Vector2 to = target - current;
  float sqDist = to.sqrMagnitude();
  // The zero test prevents a division by zero below, even for a negative step. A step that covers
  // the remaining distance returns the target exactly, so there is no overshoot.
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + to / std::sqrt(sqDist) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < kEpsilonNormalSqrt) return 0.0f;
  // Rounding can push the ratio slightly past 1, where acos would return NaN.
  float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // The 2D cross product supplies the sign: (1,0) to (0,1) gives 90, the reverse -90.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
  // Expects a unit normal: (1,-1) against (0,1) has factor 2 and gives (1,1).
  float factor = -2.0f * Dot(inNormal, inDirection);
  return factor * inNormal + inDirection;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
  float sqrMag = vector.sqrMagnitude();
  if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
  return vector;
}

std::string ToText(const Vector2& v) {
  const float c[] = {v.x, v.y};
  return math_text::Tuple(c, 2, 2);
}

}  // namespace engine
