#pragma once
// Swirls the live particles of its object's particle system about an axis through the system's
// origin, after the frame's other updates.
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

class Vortex : public engine::Behaviour {
  ENGINE_TYPE("Vortex")
 public:
  engine::Vector3 direction{0.0f, 0.0f, 1.0f};
  float strength = 1.0f;
  bool useCurve = false;
  engine::AnimationCurve vortexOverLifetime;  // over the particle's age, 0..1
  engine::Ref<engine::ParticleSystem> m_ParticleSystem;
  std::vector<engine::ParticleSystem::Particle> m_Particles;

  // Each particle not at the origin gets the velocity |p| * strength perpendicular to p about the
  // axis, keeping only its part along the axis.
  void Swirl();
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
};
