#pragma once
// A keyboard-driven walker: the vertical axis walks along its facing, the horizontal axis turns it;
// while walking it plays "run" and tilts to the slope of the "Terrain" ground under it, else it
// plays "stand".
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class AnimationController;
namespace engine {
class Rigidbody;
}

class PlayerController : public engine::Behaviour {
  ENGINE_TYPE("PlayerController")
 public:
  float moveSpeed = 1.0f;
  float rotateSpeed = 0.5f;  // degrees per second per unit of the horizontal axis
  float turnSmoothing = 15.0f;

  // Two-axis mover: turns the body towards (h, 0, v) and shifts the object; kept for scenes,
  // nothing calls it.
  void MovementManagement(float horizontal, float vertical);

  AnimationController* animationController() const { return m_ac.get(); }
  int layerMask() const { return m_layerMask; }

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<AnimationController> m_ac;
  engine::Ref<engine::Rigidbody> m_rigidbody;
  int m_layerMask = 0;
};
