/*
 * Defines a pair of floats passed by value, with componentwise arithmetic that also works in
 * constant expressions. Operations that need a square root or trigonometry are only declared here.
 * Equality is approximate, whereas Min and Max compare components exactly.
 */
#pragma once
// Two-component float vector.
#include <string>

#include "engine/core/Text.h"

namespace engine {

struct Vector2 {
  // Serves two purposes: the length that Normalize must exceed to scale a vector, and the distance
  // below which == holds.
  static constexpr float kEpsilon = 0.00001f;
  // Lower limit for the product of two lengths in Angle; far below kEpsilon, so short vectors
  // still have an angle.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // Index 0 or 1; any other index throws std::out_of_range.
  float& operator[](int index);
  // Returns a copy, so a const vector cannot be changed through it.
  float operator[](int index) const;

  float magnitude() const;
  // Orders lengths just as magnitude does but saves the square root; (3,4) gives 25.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // Zero when the magnitude is not above kEpsilon.
  Vector2 normalized() const;
  // Changes this vector, while normalized() returns a changed copy.
  void Normalize();
  constexpr void Scale(Vector2 s) { x *= s.x; y *= s.y; }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  // t is not clamped: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // A negative maxDistanceDelta moves away from the target.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to);
  // Positive when `to` is counter-clockwise of `from`.
  static float SignedAngle(Vector2 from, Vector2 to);
  static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Works per component, so the result may be neither input: (1,4) and (3,2) give (1,2).
  static constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  static Vector2 ClampMagnitude(Vector2 vector, float maxLength);

  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
  // A zero divisor is not checked and gives infinities or NaN.
  constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
// Componentwise product, the same as the static Scale; use Dot for the scalar product.
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
// Equal when closer than 1e-5.
constexpr bool operator==(Vector2 a, Vector2 b) {
  // Comparing squares avoids a square root, which keeps this constexpr. Closeness does not chain:
  // a == b and b == c do not imply a == c.
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
}

// "(1.00, 2.00)"
std::string ToText(const Vector2& v);

}  // namespace engine
