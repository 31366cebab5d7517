/*
 * Holds no pose of its own: the getters ask the transform each time, so a move made elsewhere
 * shows here, and Fields archives the three settings without it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/Transform.h"

namespace engine {

Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::set_position(Vector3 p) { transform()->set_position(p); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::set_rotation(Quaternion q) { transform()->set_rotation(q); }

void Rigidbody::Fields(FieldArchive& a) {
  a("mass", mass_);
  a("useGravity", useGravity_);
  a("isKinematic", isKinematic_);
}

}  // namespace engine
