#pragma once
// The legacy particle emitter and animator as data: the sizes, velocities and forces effect
// templates carry and effect scripts rescale. Nothing emits from them.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleEmitter : public Component {
  ENGINE_TYPE("engine.ParticleEmitter")
 public:
  bool emit = true;
  float minSize = 0.1f;
  float maxSize = 0.1f;
  float minEnergy = 3.0f;
  float maxEnergy = 3.0f;
  float minEmission = 50.0f;
  float maxEmission = 50.0f;
  Vector3 worldVelocity;
  Vector3 localVelocity;
  Vector3 rndVelocity;
  bool useWorldSpace = true;

  void Fields(FieldArchive& a) override;
};

class ParticleAnimator : public Component {
  ENGINE_TYPE("engine.ParticleAnimator")
 public:
  Vector3 force;
  Vector3 rndForce;
  float damping = 1.0f;
  bool autodestruct = false;

  void Fields(FieldArchive& a) override;
};

}  // namespace engine
