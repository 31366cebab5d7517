/*
 * Builds, combines and takes apart 4x4 transforms acting on column vectors, so in a * b the matrix
 * b acts first. Factories fill the named fields directly, while generic loops go through Get and
 * Set, which check indices and look the field up in a table. TRS starts from Rotate and adds scale
 * and position; lossyScale and rotation undo this, and rotation depends on the sign convention of
 * lossyScale. The inverse works on a flat column-major copy and reports failure as the zero matrix
 * instead of throwing.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Column-major copy: a[row + 4 * column].
void ToArray(const Matrix4x4& m, float a[16]) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) a[r + 4 * c] = m.Get(r, c);
}

Matrix4x4 FromArray(const float a[16]) {
  Matrix4x4 m;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) m.Set(r, c, a[r + 4 * c]);
  return m;
}

using Member = float Matrix4x4::*;
// Member pointers map a row and column to the named field, so Get and Set need no assumption about
// how the fields lie in memory. The table order must follow [row][column].
constexpr Member kElements[4][4] = {
    {&Matrix4x4::m00, &Matrix4x4::m01, &Matrix4x4::m02, &Matrix4x4::m03},
    {&Matrix4x4::m10, &Matrix4x4::m11, &Matrix4x4::m12, &Matrix4x4::m13},
    {&Matrix4x4::m20, &Matrix4x4::m21, &Matrix4x4::m22, &Matrix4x4::m23},
    {&Matrix4x4::m30, &Matrix4x4::m31, &Matrix4x4::m32, &Matrix4x4::m33}};

// Must run before the table lookup, since kElements has no bounds of its own.
void CheckIndex(int row, int column) {
  if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Invalid matrix index!");
}

// Takes the nine entries row by row and expands along the first row.
float Det3(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
  return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
  Matrix4x4 m = Rotate(q);
  // Multiplying each column by one factor equals a product with Scale on the right, without the
  // cost of a full multiplication. A point is therefore scaled along its local axes first, then
  // rotated, then moved by the fourth column.
  m.m00 *= s.x; m.m10 *= s.x; m.m20 *= s.x;
  m.m01 *= s.y; m.m11 *= s.y; m.m21 *= s.y;
  m.m02 *= s.z; m.m12 *= s.z; m.m22 *= s.z;
  m.m03 = pos.x; m.m13 = pos.y; m.m23 = pos.z;
  return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
  Matrix4x4 m = identity();
  m.m03 = v.x; m.m13 = v.y; m.m23 = v.z;
  return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  // The doubled components save repeated factors of 2 below. The formula assumes a unit quaternion
  // and does not normalise, so another length yields a matrix that is not a pure rotation.
  float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
  float xx = q.x * x, yy = q.y * y, zz = q.z * z;
  float xy = q.x * y, xz = q.x * z, yz = q.y * z;
  float wx = q.w * x, wy = q.w * y, wz = q.w * z;
  Matrix4x4 m;
  m.m00 = 1.0f - (yy + zz); m.m10 = xy + wz; m.m20 = xz - wy;
  m.m01 = xy - wz; m.m11 = 1.0f - (xx + zz); m.m21 = yz + wx;
  m.m02 = xz + wy; m.m12 = yz - wx; m.m22 = 1.0f - (xx + yy);
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
  Matrix4x4 m;
  m.m00 = v.x; m.m11 = v.y; m.m22 = v.z; m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  // The angle is the full vertical opening in degrees: 90 gives a cotangent of 1, and aspect then
  // narrows only the x scale.
  float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  float deltaZ = zNear - zFar;
  Matrix4x4 m;
  m.m00 = cotangent / aspect;
  m.m11 = cotangent;
  // With zNear 1 and zFar 3, m22 is -2 and m23 is -3. A point at z = -1 gets 2 - 3 = -1 over w =
  // 1, and one at z = -3 gets 6 - 3 = 3 over w = 3, hence -1 and +1.
  m.m22 = (zFar + zNear) / deltaZ;
  m.m23 = 2.0f * zNear * zFar / deltaZ;
  // This copies -z into w, so the later divide by w shrinks distant points. m33 must stay 0 for
  // that.
  m.m32 = -1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m = identity();
  // Scale and offset map each range onto -1..1: with left 0 and right 10 they are 0.2 and -1, so x
  // = 0 gives -1 and x = 10 gives 1.
  m.m00 = 2.0f / (right - left);
  m.m03 = -(right + left) / (right - left);
  m.m11 = 2.0f / (top - bottom);
  m.m13 = -(top + bottom) / (top - bottom);
  // The minus sign is there because visible points have negative z: z = -zNear must come out as
  // -1.
  m.m22 = -2.0f / (zFar - zNear);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
  Vector3 dir = to - from;
  // When both points practically coincide there is no direction to face, so the result keeps the
  // position and leaves the rotation out.
  if (dir.sqrMagnitude() <= Vector3::kEpsilon * Vector3::kEpsilon) return Translate(from);
  return TRS(from, Quaternion::LookRotation(dir, up), Vector3::one());
}

float Matrix4x4::Get(int row, int column) const {
  CheckIndex(row, column);
  return this->*kElements[row][column];
}

void Matrix4x4::Set(int row, int column, float value) {
  CheckIndex(row, column);
  this->*kElements[row][column] = value;
}

Vector4 Matrix4x4::GetColumn(int i) const { return {Get(0, i), Get(1, i), Get(2, i), Get(3, i)}; }
Vector4 Matrix4x4::GetRow(int i) const { return {Get(i, 0), Get(i, 1), Get(i, 2), Get(i, 3)}; }

void Matrix4x4::SetColumn(int i, Vector4 c) {
  Set(0, i, c.x);
  Set(1, i, c.y);
  Set(2, i, c.z);
  Set(3, i, c.w);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
  // For an affine matrix w is 1 and the result matches MultiplyPoint3x4; a projection gives the w
  // that the division needs.
  float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
  return r * (1.0f / w);
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  // The fourth column is left out, so a direction is rotated and scaled but never moved.
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
          m20 * v.x + m21 * v.y + m22 * v.z};
}

float Matrix4x4::determinant() const {
  // Expands along the first row with alternating signs; each Det3 covers the rows below without
  // the column of its factor.
  return m00 * Det3(m11, m12, m13, m21, m22, m23, m31, m32, m33) -
         m01 * Det3(m10, m12, m13, m20, m22, m23, m30, m32, m33) +
         m02 * Det3(m10, m11, m13, m20, m21, m23, m30, m31, m33) -
         m03 * Det3(m10, m11, m12, m20, m21, m22, m30, m31, m32);
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion (column-major, as in the usual gluInvertMatrix form).
  float m[16], inv[16];
  // The index formula is row + 4 * column, so m[4] is row 0, column 1. FromArray reads inv in the
  // same layout, and the two must stay in step.
  ToArray(*this, m);
  // Until the scaling at the end, inv holds signed cofactors, already transposed, and not yet the
  // inverse.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // Reuses the cofactors: the first column of the matrix times the first row of inv gives the
  // determinant.
  float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  // The test is for exactly zero, so a tiny determinant still yields an inverse with large
  // entries. Overflow or NaN in the determinant also ends in the zero matrix.
  if (det == 0.0f || !std::isfinite(det)) return zero();
  float invDet = 1.0f / det;
  for (float& v : inv) v *= invDet;
  return FromArray(inv);
}

Matrix4x4 Matrix4x4::transpose() const {
  // The constructor takes columns, so handing it the rows swaps the two.
  return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
}

bool Matrix4x4::isIdentity() const {
  // Compares exactly, unlike operator==, so a matrix with slight rounding error is not an identity
  // here.
  return m00 == 1 && m01 == 0 && m02 == 0 && m03 == 0 && m10 == 0 && m11 == 1 && m12 == 0 && m13 == 0 &&
         m20 == 0 && m21 == 0 && m22 == 1 && m23 == 0 && m30 == 0 && m31 == 0 && m32 == 0 && m33 == 1;
}

Vector3 Matrix4x4::lossyScale() const {
  Vector3 s{GetColumn(0).ToVector3().magnitude(), GetColumn(1).ToVector3().magnitude(),
            GetColumn(2).ToVector3().magnitude()};
  float det3 = Det3(m00, m01, m02, m10, m11, m12, m20, m21, m22);
  // The matrix cannot tell which axis was mirrored, so the sign goes to x by convention: Scale(1,
  // -1, 1) reads back as (-1, 1, 1), and rotation() makes up the difference with a half turn about
  // z.
  if (det3 < 0.0f) s.x = -s.x;
  return s;
}

Quaternion Matrix4x4::rotation() const {
  Vector3 s = lossyScale();
  // A column of almost no length has no usable direction, and the division below would blow it up.
  if (std::fabs(s.x) <= Vector3::kEpsilon || std::fabs(s.y) <= Vector3::kEpsilon ||
      std::fabs(s.z) <= Vector3::kEpsilon)
    return Quaternion::identity();
  // The x column follows from y and z (a mirror is carried by the negative x scale).
  return Quaternion::LookRotation(GetColumn(2).ToVector3() / s.z, GetColumn(1).ToVector3() / s.y);
}

bool Matrix4x4::ValidTRS() const {
  // One tolerance serves both the bottom row, as an absolute error, and the column angles, as a
  // relative one.
  const float tol = 1e-4f;
  if (std::fabs(m30) > tol || std::fabs(m31) > tol || std::fabs(m32) > tol || std::fabs(m33 - 1.0f) > tol)
    return false;
  Vector3 c[3] = {GetColumn(0).ToVector3(), GetColumn(1).ToVector3(), GetColumn(2).ToVector3()};
  for (int i = 0; i < 3; ++i) {
    // Finite values have to be checked explicitly, because comparisons with NaN are false and
    // would let it pass the tests around this loop.
    for (float v : {c[i].x, c[i].y, c[i].z, GetPosition()[i]})
      if (!std::isfinite(v)) return false;
    for (int j = i + 1; j < 3; ++j) {
      // Scaling by both lengths turns this into a limit on the cosine of the angle between the
      // columns, independent of scale. A zero column passes, as its dot product and limit are both
      // 0.
      float limit = tol * c[i].magnitude() * c[j].magnitude();
      if (std::fabs(Vector3::Dot(c[i], c[j])) > limit) return false;
    }
  }
  return true;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  // The result is a separate matrix, so m = m * n reads unchanged inputs throughout.
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.Get(row, k) * b.Get(k, col);
      r.Set(row, col, sum);
    }
  return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  // Keeps w without dividing by it, so v.w = 1 treats the input as a point and v.w = 0 as a
  // direction.
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
          m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
          m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 4; ++i)
    if (!(a.GetColumn(i) == b.GetColumn(i))) return false;
  return true;
}

std::string ToText(const Matrix4x4& m) {
  std::string out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      out += math_text::Fixed(m.Get(r, c), 5);
      // The last column ends its line, so the text finishes with a newline too.
      out += c == 3 ? '\n' : '\t';
    }
  return out;
}

}  // namespace engine
