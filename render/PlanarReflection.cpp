/*
 * Apply ties the steps together: it mirrors the viewer's matrix, expresses the shifted plane in
 * the resulting camera space and bends the viewer's projection to clip there.
 */
#include "render/PlanarReflection.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Vorkelgame {
namespace {
float Sgn(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }
}  // namespace

// The normal must have unit length. For the plane y = 2, p is (0, 1, 0, -2), giving m11 = -1 and
// m13 = 4, so a point at y = 5 lands at -1.
engine::Matrix4x4 PlanarReflection::ReflectionMatrix(const engine::Vector4& p) {
  engine::Matrix4x4 m;
  m.m00 = 1.0f - 2.0f * p.x * p.x;
  m.m01 = -2.0f * p.x * p.y;
  m.m02 = -2.0f * p.x * p.z;
  m.m03 = -2.0f * p.w * p.x;
  m.m10 = -2.0f * p.y * p.x;
  m.m11 = 1.0f - 2.0f * p.y * p.y;
  m.m12 = -2.0f * p.y * p.z;
  m.m13 = -2.0f * p.w * p.y;
  m.m20 = -2.0f * p.z * p.x;
  m.m21 = -2.0f * p.z * p.y;
  m.m22 = 1.0f - 2.0f * p.z * p.z;
  m.m23 = -2.0f * p.w * p.z;
  m.m33 = 1.0f;
  return m;
}

engine::Vector4 PlanarReflection::CameraSpacePlane(const engine::Matrix4x4& worldToCamera, engine::Vector3 pos,
                                                   engine::Vector3 normal, float sideSign, float offset) {
  const engine::Vector3 offsetPos = pos + normal * offset;
  const engine::Vector3 cpos = worldToCamera.MultiplyPoint(offsetPos);
  const engine::Vector3 cnormal = worldToCamera.MultiplyVector(normal).normalized() * sideSign;
  return engine::Vector4(cnormal.x, cnormal.y, cnormal.z, -engine::Vector3::Dot(cpos, cnormal));
}

engine::Matrix4x4 PlanarReflection::ObliqueProjection(engine::Matrix4x4 p, const engine::Vector4& c) {
  // The far corner of the view volume on the side the clip plane faces, taken back from clip space
  // to camera space.
  const engine::Vector4 q = p.inverse() * engine::Vector4(Sgn(c.x), Sgn(c.y), 1.0f, 1.0f);
  const float d = c.x * q.x + c.y * q.y + c.z * q.z + c.w * q.w;
  // A zero product cannot be scaled, so the projection stays as it was.
  if (d == 0.0f) return p;
  const float k = 2.0f / d;
  // The near plane is the sum of rows 2 and 3, so this makes it c * k; the factor k makes the far
  // plane pass through the corner q.
  p.m20 = c.x * k - p.m30;
  p.m21 = c.y * k - p.m31;
  p.m22 = c.z * k - p.m32;
  p.m23 = c.w * k - p.m33;
  return p;
}

engine::Vector3 PlanarReflection::Apply(const engine::Camera& viewer, engine::Camera& reflection, engine::Vector3 pos,
                                        engine::Vector3 normal, float offset) {
  // For a plane at y = 2 facing up with offset 0.07, d is -2.07: the mirror plane lies at y =
  // 2.07, the same one CameraSpacePlane clips at.
  const float d = -engine::Vector3::Dot(normal, pos) - offset;
  const engine::Matrix4x4 mirror = ReflectionMatrix(engine::Vector4(normal.x, normal.y, normal.z, d));
  reflection.set_worldToCameraMatrix(viewer.worldToCameraMatrix() * mirror);
  // Reads the view matrix set just above, so that one has to be set first.
  const engine::Vector4 clip = CameraSpacePlane(reflection.worldToCameraMatrix(), pos, normal, 1.0f, offset);
  reflection.set_projectionMatrix(ObliqueProjection(viewer.projectionMatrix(), clip));
  const engine::Transform* t = viewer.transform();
  return mirror.MultiplyPoint(t ? t->position() : engine::Vector3::zero());
}

}  // namespace Vorkelgame
