#pragma once
// Pose parts of a 4x4 matrix.
#include "engine/math/Matrix4x4.h"

namespace Vorkelgame {

struct Matrix4x4Expansion {
  // The translation column (m03, m13, m23).
  static engine::Vector3 GetPosition(const engine::Matrix4x4& m) { return m.GetPosition(); }
  // The rotation as the engine's matrix-to-quaternion conversion gives it.
  static engine::Quaternion GetRotation(const engine::Matrix4x4& m) { return m.rotation(); }
};

}  // namespace Vorkelgame
