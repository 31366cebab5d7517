#pragma once
// Planar reflection with an oblique near plane (Lengyel): the reflection matrix of a plane, the clip
// plane in a camera's space and the projection whose near plane is that clip plane. Used by the
// mirror and the water.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Camera;
}

namespace Vorkelgame {

struct PlanarReflection {
  // The matrix mirroring points in the plane (n, w): I - 2 n n^T with the translation -2 w n.
  static engine::Matrix4x4 ReflectionMatrix(const engine::Vector4& plane);
  // The plane through pos + normal * offset facing `sideSign * normal`, in the space of `worldToCamera`.
  static engine::Vector4 CameraSpacePlane(const engine::Matrix4x4& worldToCamera, engine::Vector3 pos,
                                          engine::Vector3 normal, float sideSign, float offset);
  // `projection` with its near plane replaced by the camera-space `clipPlane`.
  static engine::Matrix4x4 ObliqueProjection(engine::Matrix4x4 projection, const engine::Vector4& clipPlane);
  // Points `reflection` at the mirror image of `viewer`'s view in the plane through `pos` with `normal`,
  // shifted by `offset` along the normal: its view is the viewer's times the plane's reflection matrix
  // and its projection the viewer's with the oblique near plane at the shifted plane. Returns the
  // reflected eye position (the viewer's position mirrored in the plane).
  static engine::Vector3 Apply(const engine::Camera& viewer, engine::Camera& reflection, engine::Vector3 pos,
                               engine::Vector3 normal, float offset);
};

}  // namespace Vorkelgame
