#pragma once
// A rigid body as recorded state: pose changes go straight to the object's transform (there is no
// simulation step); mass, gravity and kinematic flags are kept for scenes.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody : public Component {
  ENGINE_TYPE("engine.Rigidbody")
 public:
  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  // Moves or turns the body (and its object) to the pose.
  void MovePosition(Vector3 p) { set_position(p); }
  void MoveRotation(Quaternion q) { set_rotation(q); }

  float mass() const { return mass_; }
  void set_mass(float m) { mass_ = m; }
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool on) { useGravity_ = on; }
  bool isKinematic() const { return isKinematic_; }
  void set_isKinematic(bool on) { isKinematic_ = on; }

  void Fields(FieldArchive& a) override;

 private:
  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
};

}  // namespace engine
