/*
 * Defines three floats passed by value, with inline componentwise arithmetic plus dot and cross
 * products. Operations that need square roots or trigonometry are declared here and defined
 * elsewhere. Named directions fix the axis convention that the rest of the maths relies on.
 * Equality tolerates small differences, so it suits comparing computed positions but not exact
 * change detection.
 */
#pragma once
// Three-component float vector; left-handed, Y up, Z forward.
#include <string>

#include "engine/core/Text.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  // Shared by Normalize, as the length to exceed, and by ==, as the distance to stay under.
  static constexpr float kEpsilon = 0.00001f;
  // Compared with the product of both lengths in Angle, not with a single length.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  // z may be left out, so {1, 2} means (1, 2, 0).
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vector2 never turns into a Vector3 unnoticed.
  explicit constexpr Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
  // Drops z.
  constexpr Vector2 ToVector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // Index 0 to 2; any other index throws std::out_of_range.
  float& operator[](int index);
  // Read-only access by value, with the same index check as the mutable overload.
  float operator[](int index) const;

  float magnitude() const;
  // Enough for comparing distances: test against the squared limit and skip the root.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Zero when the magnitude is not above kEpsilon.
  Vector3 normalized() const;
  // Works in place; a vector too short to have a usable direction becomes zero, so callers may
  // need to check for that.
  void Normalize();
  constexpr void Scale(Vector3 s) { x *= s.x; y *= s.y; z *= s.z; }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Perpendicular to both inputs and zero when they are parallel. Order matters: right with up
  // gives forward, up with right gives back.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b);
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  // Extrapolates when t lies outside 0 to 1; Lerp clamps t and then calls this.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Never passes the target for a step of zero or more; a negative step backs away from it.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to);
  // Angle signed by the side of `axis` the cross product falls on.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  // Project and ProjectOnPlane split a vector into two parts that add up to it, apart from
  // rounding. For a near-zero normal the parts are zero and the whole vector.
  static Vector3 Project(Vector3 vector, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
  // inNormal must be unit length, since it is not normalized here.
  static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Taken per component, so Min and Max of two points give the corners of their bounding box.
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  // Shortens a vector longer than maxLength and keeps its direction; shorter ones come back
  // unchanged.
  static Vector3 ClampMagnitude(Vector3 vector, float maxLength);

  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
  // No zero check: dividing by 0 gives infinities or NaN.
  constexpr Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
// Scaling by a number is the only operator product here; unlike Vector2, two vectors need Scale,
// Dot or Cross by name.
constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
// Equal when closer than 1e-5.
constexpr bool operator==(Vector3 a, Vector3 b) {
  // Both sides are squared, so no root is needed and the comparison stays constexpr.
  return (a - b).sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon;
}

// "(1.00, 2.00, 3.00)"
std::string ToText(const Vector3& v);

}  // namespace engine
