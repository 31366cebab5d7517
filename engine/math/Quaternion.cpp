/*
 * Creates, blends and applies rotations stored as quaternions, with angles given in degrees. Most
 * operations assume unit length, so the results of blending and of basis conversion are normalised
 * again. A quaternion and its negative describe the same rotation, which is why Angle ignores the
 * sign of the dot product and the blends flip one input. LookRotation builds an orthonormal basis
 * and falls back on FromToRotation, which in turn uses AngleAxis for opposite directions;
 * degenerate input mostly ends in the identity.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

Quaternion Scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Quaternion of an orthonormal basis given as matrix columns (right, up, forward).
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
  float m00 = c0.x, m10 = c0.y, m20 = c0.z;
  float m01 = c1.x, m11 = c1.y, m21 = c1.z;
  float m02 = c2.x, m12 = c2.y, m22 = c2.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // The four branches compute the same rotation but divide by different components. Picking a
  // large one keeps the square root and divisor away from zero: the identity has trace 3, so s = 4
  // and w = 1, while a half turn about x has trace -1 and takes the next branch with x = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  // Removes the rounding error left by a basis that is not perfectly orthonormal.
  return Quaternion::Normalize(q);
}

// Degrees folded into [0, 360); values within a hair of a full turn read as 0.
float PositiveDegrees(float radians) {
  // fmod keeps the sign of its input, so -90 stays negative and needs the added turn to become
  // 270. A result of 359.997 drops to -0.003 and is returned as 0.
  float d = std::fmod(radians * Mathf::Rad2Deg, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f - 0.005f) d -= 360.0f;
  return d < 0.0f ? 0.0f : d;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
  Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
  Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
  Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
  // The rotation about z acts first, then x, then y. eulerAngles takes apart this same order, so
  // the two must change together.
  return qy * qx * qz;
}

Quaternion Quaternion::Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  float mag = axis.magnitude();
  if (mag <= Vector3::kEpsilon) return identity();
  Vector3 n = axis / mag;
  // Quaternions hold half the angle: 90 degrees about y gives y and w of about 0.707 each.
  float half = angle * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  float mag = forward.magnitude();
  if (mag <= Vector3::kEpsilon) {
    Debug::Log("Look rotation viewing vector is zero");
    return identity();
  }
  Vector3 z = forward / mag;
  // x is perpendicular to both inputs, and y is then rebuilt from z and x, so upwards may lean
  // towards forward without skewing the basis.
  Vector3 x = Vector3::Cross(upwards, z);
  float xMag = x.magnitude();
  // When upwards is parallel to forward or zero, it cannot fix the roll, so the shortest turn from
  // the forward axis is used.
  if (xMag <= Vector3::kEpsilon) return FromToRotation(Vector3::forward(), z);
  x = x / xMag;
  Vector3 y = Vector3::Cross(z, x);
  return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 f = from.normalized(), t = to.normalized();
  if (f == Vector3::zero() || t == Vector3::zero()) return identity();
  float d = Vector3::Dot(f, t);
  if (d >= 1.0f - kEpsilon) return identity();
  // For opposite directions the cross product vanishes and 1 + d is near 0, so the general formula
  // fails. A half turn about any perpendicular axis works; the up axis steps in when f lies along
  // right.
  if (d <= -1.0f + kEpsilon) {
    Vector3 axis = Vector3::Cross(Vector3::right(), f);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(f, t);
  // The cross product and 1 + d are proportional to the sine and cosine parts of the half angle.
  // At 90 degrees both have size 1, and normalising gives 0.707 each.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  Quaternion c{-q.x, -q.y, -q.z, q.w};
  // Dividing the conjugate by the squared length also inverts quaternions that are not unit
  // length; a zero one avoids the division.
  return n > 0.0f ? Scaled(c, 1.0f / n) : c;
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The cap at 1 keeps rounding from pushing acos outside its domain.
  float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float dot = Dot(a, b);
  // A negative dot product means the long way round; negating b keeps its rotation but takes the
  // shorter arc.
  if (dot < 0.0f) {
    dot = -dot;
    b = Scaled(b, -1.0f);
  }
  // For close inputs sin(angle) nears 0 and the division loses accuracy, so above 0.95, roughly 36
  // degrees of rotation, the normalised linear blend takes over.
  if (dot < 0.95f) {
    float angle = std::acos(dot);
    float inv = 1.0f / std::sin(angle);
    return Scaled(Sum(Scaled(a, std::sin(angle * (1.0f - t))), Scaled(b, std::sin(angle * t))), inv);
  }
  return LerpUnclamped(a, b, t);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  if (Dot(a, b) < 0.0f) b = Scaled(b, -1.0f);
  // A straight blend of two unit quaternions is shorter than 1, so it has to be normalised.
  return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Angle returns exactly 0 for nearly equal rotations, which makes this comparison reliable and
  // avoids a division by zero below.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshooting.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float mag = std::sqrt(Dot(q, q));
  // Epsilon is the smallest positive float, so this catches a length of exactly 0.
  if (mag < Mathf::Epsilon) return identity();
  return Scaled(q, 1.0f / mag);
}

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix entries needed for Y * X * Z.
  Quaternion q = Normalize(*this);
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  float m00 = 1.0f - 2.0f * (yy + zz), m01 = 2.0f * (xy - wz), m02 = 2.0f * (xz + wy);
  float m10 = 2.0f * (xy + wz), m11 = 1.0f - 2.0f * (xx + zz), m12 = 2.0f * (yz - wx);
  float m22 = 1.0f - 2.0f * (xx + yy);
  float ex, ey, ez;
  if (m12 < -0.9999995f) {  // pitch +90: only y - z is defined, keep z = 0
    ex = Mathf::PI * 0.5f;
    ey = std::atan2(m01, m00);
    ez = 0.0f;
  } else if (m12 > 0.9999995f) {  // pitch -90: only y + z is defined
    ex = -Mathf::PI * 0.5f;
    ey = std::atan2(-m01, m00);
    ez = 0.0f;
  } else {
    // The entry m12 is minus the sine of the pitch. The two branches above have taken the values
    // near -1 and 1, so asin stays within its domain.
    ex = std::asin(-m12);
    // Both arguments carry the same positive factor, the cosine of the pitch, which cancels in
    // atan2.
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  }
  return {PositiveDegrees(ex), PositiveDegrees(ey), PositiveDegrees(ez)};
}

Vector3 operator*(Quaternion rotation, Vector3 point) {
  // Applies the same matrix terms as Matrix4x4::Rotate directly to the point, and likewise expects
  // a unit quaternion.
  float x = rotation.x * 2.0f, y = rotation.y * 2.0f, z = rotation.z * 2.0f;
  float xx = rotation.x * x, yy = rotation.y * y, zz = rotation.z * z;
  float xy = rotation.x * y, xz = rotation.x * z, yz = rotation.y * z;
  float wx = rotation.w * x, wy = rotation.w * y, wz = rotation.w * z;
  return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
          (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
          (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

std::string ToText(const Quaternion& q) {
  const float c[] = {q.x, q.y, q.z, q.w};
  return math_text::Tuple(c, 4, 5);
}

}  // namespace engine
