/*
 * Defines four floats passed by value, with inline componentwise arithmetic and conversions to and
 * from the smaller vectors. w is treated like the other components throughout, with no perspective
 * divide. Operations that need a square root are only declared here, and equality is approximate.
 */
#pragma once
// Four-component float vector (homogeneous points, matrix rows and columns).
#include <string>

#include "engine/core/Text.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  // Used by Normalize as the length to exceed and by == as the distance to stay under.
  static constexpr float kEpsilon = 0.00001f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
  // w is 0 unless given, so pass 1 for a homogeneous point that a translation should move.
  // Explicit, so the choice of w is not made unnoticed.
  explicit constexpr Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
  // z and w keep their member defaults of 0.
  explicit constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
  // Drop w (and z).
  constexpr Vector3 ToVector3() const { return {x, y, z}; }
  // Neither conversion divides by w; a projected point needs that division done by the caller.
  constexpr Vector2 ToVector2() const { return {x, y}; }

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Index 0 to 3; any other index throws std::out_of_range.
  float& operator[](int index);
  // Returns the component by value, so it cannot be assigned through.
  float operator[](int index) const;

  float magnitude() const;
  // Includes w, so a point with w = 1 has a squared length of at least 1.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  // Zero when the magnitude is not above kEpsilon.
  Vector4 normalized() const;
  // Gives the 4D vector unit length, which is not the same as dividing by w.
  void Normalize();
  // Modifies this vector; the static Scale returns a new one.
  constexpr void Scale(Vector4 s) { x *= s.x; y *= s.y; z *= s.z; w *= s.w; }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b);
  static Vector4 Lerp(Vector4 a, Vector4 b, float t);
  // Blends w as well and does not clamp t: t = 2 lands as far beyond b as b is from a.
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  // Distance is measured in 4D, so a difference in w uses up part of the step.
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
  // Gives the part of a along b, or zero when b is nearly zero.
  static Vector4 Project(Vector4 a, Vector4 b);
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  // Chooses each component separately, so the result can mix a and b.
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
  }
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
  }
  // The limit applies to the 4D length, so a large w shrinks x, y and z too.
  static Vector4 ClampMagnitude(Vector4 vector, float maxLength);

  constexpr Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  constexpr Vector4& operator*=(float d) { x *= d; y *= d; z *= d; w *= d; return *this; }
  // Divides w as well and does not check for a zero divisor.
  constexpr Vector4& operator/=(float d) { x /= d; y /= d; z /= d; w /= d; return *this; }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
// Scales w too, so a homogeneous point multiplied by 2 ends up with w = 2.
constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
// Equal when closer than 1e-5.
constexpr bool operator==(Vector4 a, Vector4 b) {
  // A difference in w alone is enough to make two vectors unequal.
  return (a - b).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}

// "(1.00, 2.00, 3.00, 4.00)"
std::string ToText(const Vector4& v);

}  // namespace engine
