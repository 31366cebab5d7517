/*
 * Passes the emitter's and animator's values to a FieldArchive, each under a fixed text key. The
 * keys are separate from the member names, so renaming a member needs no change of key.
 */
#include "engine/render/LegacyParticles.h"

#include "engine/scene/FieldArchive.h"

namespace engine {

void ParticleEmitter::Fields(FieldArchive& a) {
  a("emit", emit);
  a("minSize", minSize);
  a("maxSize", maxSize);
  a("minEnergy", minEnergy);
  a("maxEnergy", maxEnergy);
  a("minEmission", minEmission);
  a("maxEmission", maxEmission);
  a("worldVelocity", worldVelocity);
  a("localVelocity", localVelocity);
  a("rndVelocity", rndVelocity);
  a("useWorldSpace", useWorldSpace);
}

void ParticleAnimator::Fields(FieldArchive& a) {
  a("force", force);
  a("rndForce", rndForce);
  a("damping", damping);
  a("autodestruct", autodestruct);
}

}  // namespace engine
