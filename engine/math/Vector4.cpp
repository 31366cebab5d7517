/*
 * Implements the Vector4 operations that need a square root, a projection, an exception or text.
 * All four components count equally, so w contributes to every length and distance.
 */
#include "engine/math/Vector4.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

float& Vector4::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Invalid Vector4 index!");
  }
}

// Forwards to the mutable overload for its range check and only reads the result.
float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector4 Vector4::normalized() const {
  Vector4 v = *this;
  v.Normalize();
  return v;
}

void Vector4::Normalize() {
  float mag = magnitude();
  // w is scaled too: (0,0,3,4) becomes (0,0,0.6,0.8).
  if (mag > kEpsilon) *this /= mag;
  else *this = zero();
}

float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  Vector4 to = target - current;
  float sqDist = to.sqrMagnitude();
  // Returning the target itself avoids both overshoot and a division by a zero distance.
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + to / std::sqrt(sqDist) * maxDistanceDelta;
}

Vector4 Vector4::Project(Vector4 a, Vector4 b) {
  float sqrMag = Dot(b, b);
  if (sqrMag < Mathf::Epsilon) return zero();
  // b need not be unit length: (2,0,0,4) onto (0,0,0,2) has factor 8 / 4 = 2 and gives (0,0,0,4).
  return b * (Dot(a, b) / sqrMag);
}

Vector4 Vector4::ClampMagnitude(Vector4 vector, float maxLength) {
  float sqrMag = vector.sqrMagnitude();
  // Scales to unit length first, then to maxLength, so the direction is kept.
  if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
  return vector;
}

std::string ToText(const Vector4& v) {
  const float c[] = {v.x, v.y, v.z, v.w};
  return math_text::Tuple(c, 4, 2);
}

}  // namespace engine
