#pragma once
// 4x4 float matrix for column vectors (v' = M * v); mRC is row R, column C.
#include <string>

#include "engine/core/Text.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  float m00 = 0, m01 = 0, m02 = 0, m03 = 0;
  float m10 = 0, m11 = 0, m12 = 0, m13 = 0;
  float m20 = 0, m21 = 0, m22 = 0, m23 = 0;
  float m30 = 0, m31 = 0, m32 = 0, m33 = 0;

  constexpr Matrix4x4() = default;
  // Four columns.
  constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
      : m00(c0.x), m01(c1.x), m02(c2.x), m03(c3.x),
        m10(c0.y), m11(c1.y), m12(c2.y), m13(c3.y),
        m20(c0.z), m21(c1.z), m22(c2.z), m23(c3.z),
        m30(c0.w), m31(c1.w), m32(c2.w), m33(c3.w) {}

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  }

  // Translation * Rotation * Scale.
  static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s);
  static Matrix4x4 Translate(Vector3 v);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 v);
  // OpenGL-style clip space: the view looks down -z, near maps to z = -1 and far to +1.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // Placement at `from` whose forward points at `to` (an object's local-to-world matrix).
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

  // Element at (row, column); indices outside 0..3 throw std::out_of_range.
  float Get(int row, int column) const;
  void Set(int row, int column, float value);
  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, Vector4 column);

  // With projective divide by w.
  Vector3 MultiplyPoint(Vector3 point) const;
  // Affine: ignores the bottom row.
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  // Upper 3x3 only.
  Vector3 MultiplyVector(Vector3 vector) const;

  // The zero matrix when singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const;

  // Rotation of the upper 3x3 with scale removed.
  Quaternion rotation() const;
  // Column lengths; x is negative when the 3x3 part mirrors.
  Vector3 lossyScale() const;
  constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }
  // True when the matrix is a translation, rotation and axis scale (orthogonal columns, last row 0 0 0 1).
  bool ValidTRS() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, Vector4 v);
// Column by column with the Vector4 rule.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

// Four lines of "a\tb\tc\td\n" with five decimals.
std::string ToText(const Matrix4x4& m);

}  // namespace engine
