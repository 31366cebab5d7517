/*
 * Walks and turns an object from the input axes and fits its pitch to the terrain below. Start
 * caches the animation controller, the rigidbody and the terrain mask that the other methods use.
 * Update moves the transform directly, while MovementManagement is a separate route that turns
 * through the rigidbody.
 */
#include "world/camera/PlayerController.h"

#include <sstream>
#include <string>

#include "animation/AnimationController.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/Logman.h"

using engine::Vector3;

namespace {

// Stream formatting keeps the log short: 12.5 prints as "12.5", where std::to_string would give
// "12.500000".
std::string Number(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

void PlayerController::Fields(engine::FieldArchive& a) {
  a("moveSpeed", moveSpeed);
  a("rotateSpeed", rotateSpeed);
  a("turnSmoothing", turnSmoothing);
}

void PlayerController::Start() {
  m_rigidbody = GetComponent<engine::Rigidbody>();
  AnimationController* ac = GetComponent<AnimationController>();
  // Adds the controller when the object has none, so the Play call below has something to act on.
  if (!ac) ac = gameObject()->AddComponent<AnimationController>();
  m_ac = ac;
  ac->Play("stand", true);
  m_layerMask = engine::LayerMask::GetMask({"Terrain"});
}

void PlayerController::Update() {
  const float dt = engine::Time::deltaTime();
  const float v = engine::Input::GetAxis("Vertical");
  const float h = engine::Input::GetAxis("Horizontal");
  engine::Transform* t = transform();
  // The sign survives: speed 1, axis -0.5 and a 0.02 s frame give -0.01, a step backwards that
  // still plays "run".
  const float step = v * moveSpeed * dt;
  t->set_position(t->position() + t->forward() * step);
  t->set_rotation(t->rotation() * engine::Quaternion::Euler({0, h * rotateSpeed * dt, 0}));
  AnimationController* ac = m_ac.get();
  if (step != 0) {
    if (ac) ac->Play("run", true);
    const Vector3 position = t->position();
    engine::RaycastHit hit;
    // The ray starts 2 units up so that ground slightly above the object's origin is still hit.
    if (engine::Physics::Raycast(position + Vector3(0, 2, 0), Vector3::down(), hit, 1000, m_layerMask)) {
      float slope = Vector3::Angle(Vector3::up(), hit.normal);
      // Angle is unsigned, so the hit height supplies the sign: a 20 degree slope hit at y 1.2
      // with the object at y 1.0 gives -20.
      if (hit.point.y > position.y) slope = -slope;
      const engine::Collider* c = hit.collider();
      Logman::Log("hit normal: " + engine::ToText(hit.normal) + ", point: " + engine::ToText(hit.point) +
                              ", angle: " + Number(slope) + ", name: " + (c ? c->gameObject()->name() : ""));
      // Replaces the pitch, keeps the yaw just turned and clears the roll.
      t->set_localEulerAngles({slope, t->localEulerAngles().y, 0});
    }
  } else if (ac) {
    ac->Play("stand", true);
  }
}

void PlayerController::MovementManagement(float horizontal, float vertical) {
  AnimationController* ac = m_ac.get();
  if (horizontal != 0 || vertical != 0) {
    if (engine::Rigidbody* body = m_rigidbody.get()) {
      const engine::Quaternion target = engine::Quaternion::LookRotation({horizontal, 0, vertical});
      // At smoothing 15 and a 0.02 s frame, each call covers 0.3 of the remaining turn.
      body->MoveRotation(engine::Quaternion::Slerp(body->rotation(), target, turnSmoothing * engine::Time::deltaTime()));
    }
    transform()->set_localPosition(transform()->localPosition() + Vector3(moveSpeed * vertical, 0, moveSpeed * horizontal));
    if (ac) ac->Play("run", true);
  } else if (ac) {
    ac->Play("stand", true);
  }
}
