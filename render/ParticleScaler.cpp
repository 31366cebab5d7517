/*
 * Turns the wanted absolute scale into a factor relative to the one applied last and multiplies it
 * into the components' own values, which keep no unscaled copy.
 */
#include "render/ParticleScaler.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/LegacyParticles.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vorkelgame {

void ParticleScaler::Once() {
  // Written as a negated comparison so that NaN is refused too; infinity is caught by isfinite.
  if (!(particleScale > 0.0f) || !std::isfinite(particleScale)) {
    engine::Debug::LogWarning("ParticleScaler: particleScale must be above 0, got " + std::to_string(particleScale));
    return;
  }
  // With prevScale 2 and particleScale 3 the factor is 1.5, so a size already doubled from 2 to 4
  // becomes 6. Storing the new scale makes a repeated call use factor 1.
  const float factor = particleScale / prevScale;
  prevScale = particleScale;
  engine::GameObject* go = gameObject();
  // Set to the absolute scale, not multiplied, so it replaces whatever local scale the object had.
  if (alsoScaleGameobject) go->transform()->set_localScale(engine::Vector3(particleScale, particleScale, particleScale));
  for (engine::ParticleEmitter* e : go->GetComponentsInChildren<engine::ParticleEmitter>(true)) {
    e->minSize *= factor;
    e->maxSize *= factor;
    e->worldVelocity *= factor;
    e->localVelocity *= factor;
    e->rndVelocity *= factor;
  }
  for (engine::ParticleAnimator* a : go->GetComponentsInChildren<engine::ParticleAnimator>(true)) {
    a->force *= factor;
    a->rndForce *= factor;
  }
  for (engine::ParticleSystem* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->main().startSpeed *= factor;
    ps->main().startSize *= factor;
    ps->main().gravityModifier *= factor;
  }
  for (engine::TrailRenderer* t : go->GetComponentsInChildren<engine::TrailRenderer>(true)) {
    t->set_startWidth(t->startWidth() * factor);
    t->set_endWidth(t->endWidth() * factor);
  }
}

void ParticleScaler::Fields(engine::FieldArchive& a) {
  a("particleScale", particleScale);
  a("alsoScaleGameobject", alsoScaleGameobject);
  a("prevScale", prevScale);
}

}  // namespace Vorkelgame
