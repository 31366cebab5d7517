// The particle vortex and the effect rescaler.
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/render/LegacyParticles.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "render/ParticleScaler.h"
#include "render/effects/Vortex.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class VortexScalerTest : public testsupport::EngineTest {};

// Both lifetimes are set because the age fed to the curve comes from them: 1 - 3 / 4 = 0.25.
ParticleSystem::Particle At(Vector3 p, Vector3 v) {
  ParticleSystem::Particle q;
  q.position = p;
  q.velocity = v;
  q.startLifetime = 4.0f;
  q.remainingLifetime = 3.0f;  // a quarter of its life gone
  return q;
}

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(VortexScalerTest, VortexSwirlsAboutItsAxisKeepingTheAxialPart) {
  GameObject* go = GameObject::Create("vortex");
  // Inactive while it is built, so that playOnAwake is already off when the system wakes;
  // otherwise the check of a system that is not playing could meet a playing one.
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main().playOnAwake = false;
  auto* vortex = go->AddComponent<Vortex>();
  go->SetActive(true);
  const std::vector<ParticleSystem::Particle> start = {At(Vector3::zero(), Vector3(5, 7, 3)),
                                                        At(Vector3(1, 0, 0), Vector3(5, 7, 3)),
                                                        At(Vector3(0, 2, 0), Vector3(0, 0, 0))};
  ps->SetParticles(start, 3);
  vortex->Swirl();  // not playing: untouched
  ExpectNear(ps->particles()[1].velocity, Vector3(5, 7, 3));
  ps->Play();
  // Zero strength must leave the velocity as it is, not replace its perpendicular part with zero.
  vortex->strength = 0.0f;
  vortex->Swirl();
  ExpectNear(ps->particles()[1].velocity, Vector3(5, 7, 3));

  vortex->strength = 1.0f;
  vortex->Swirl();
  // A particle on the axis has no radius and so no swirl direction.
  ExpectNear(ps->particles()[0].velocity, Vector3(5, 7, 3));  // at the origin: untouched
  // The new perpendicular velocity is position cross axis times strength: (1, 0, 0) x (0, 0, 1) =
  // (0, -1, 0). It replaces the old 5 and 7 instead of adding to them, while the 3 along the axis
  // stays.
  ExpectNear(ps->particles()[1].velocity, Vector3(0, -1, 3));  // speed 1 perpendicular, axial 3 kept
  ExpectNear(ps->particles()[2].velocity, Vector3(2, 0, 0));   // speed r * strength
  EXPECT_EQ(vortex->m_Particles.size(), 3u);

  // Over the lifetime curve (evaluated at age 0.25) and an axis that is normalised first.
  ps->SetParticles(start, 3);
  vortex->useCurve = true;
  // The line from (0, 0) to (1, 2) gives 0.5 at age 0.25, and 0.5 * strength 2 * radius 1 = speed
  // 1. An axis of length 4 used as it is would give 4.
  vortex->vortexOverLifetime = AnimationCurve::Linear(0, 0, 1, 2);
  vortex->direction = Vector3(0, 0, 4);
  vortex->strength = 2.0f;
  vortex->Swirl();
  ExpectNear(ps->particles()[1].velocity, Vector3(0, -1, 3));

  // Run by the player after the frame's updates.
  vortex->useCurve = false;
  vortex->strength = 1.0f;
  ps->SetParticles(start, 3);
  // A frame of zero length neither moves nor ages the particles, so the change of velocity comes
  // from the swirl alone.
  Tick(1, 0.0f);
  ExpectNear(ps->particles()[1].velocity, Vector3(0, -1, 3));
}

TEST_F(VortexScalerTest, ParticleScalerOnceRescalesRelativeToTheLastScale) {
  testsupport::LogCapture log;
  GameObject* fx = GameObject::Create("fx");
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->main().startSize = 1.0f;
  ps->main().startSpeed = 5.0f;
  ps->main().gravityModifier = 0.5f;
  GameObject* kid = GameObject::Create("kid");
  // The trail, emitter and animator sit on a child, so the rescaling has to reach below the
  // scaler's own object.
  kid->transform()->SetParent(fx->transform());
  auto* trail = kid->AddComponent<TrailRenderer>();
  trail->set_startWidth(1.0f);
  trail->set_endWidth(0.5f);
  auto* emitter = kid->AddComponent<ParticleEmitter>();
  emitter->minSize = 0.1f;
  emitter->maxSize = 0.2f;
  emitter->worldVelocity = Vector3(1, 0, 0);
  emitter->localVelocity = Vector3(0, 1, 0);
  emitter->rndVelocity = Vector3(0, 0, 1);
  auto* animator = kid->AddComponent<ParticleAnimator>();
  animator->force = Vector3(0, -1, 0);
  animator->rndForce = Vector3(1, 1, 1);
  auto* scaler = fx->AddComponent<Vorkelgame::ParticleScaler>();

  auto expectAll = [&](float k) {
    EXPECT_FLOAT_EQ(ps->main().startSize, 1.0f * k);
    EXPECT_FLOAT_EQ(ps->main().startSpeed, 5.0f * k);
    EXPECT_FLOAT_EQ(ps->main().gravityModifier, 0.5f * k);
    EXPECT_FLOAT_EQ(trail->startWidth(), 1.0f * k);
    EXPECT_FLOAT_EQ(trail->endWidth(), 0.5f * k);
    EXPECT_FLOAT_EQ(emitter->minSize, 0.1f * k);
    EXPECT_FLOAT_EQ(emitter->maxSize, 0.2f * k);
    EXPECT_FLOAT_EQ(emitter->worldVelocity.x, k);
    EXPECT_FLOAT_EQ(emitter->localVelocity.y, k);
    EXPECT_FLOAT_EQ(emitter->rndVelocity.z, k);
    EXPECT_FLOAT_EQ(animator->force.y, -k);
    EXPECT_FLOAT_EQ(animator->rndForce.x, k);
  };
  scaler->particleScale = 2.0f;
  // The factor is the new scale over the last one: 2 / 1 here, then 2 / 2 = 1 for the repeated
  // call.
  scaler->Once();
  expectAll(2.0f);
  EXPECT_EQ(fx->transform()->localScale(), Vector3(2, 2, 2));
  scaler->Once();  // unchanged scale: nothing changes
  expectAll(2.0f);

  // 0 or less is refused: prevScale stays, the next factor stays finite.
  for (float bad : {0.0f, -1.0f}) {
    scaler->particleScale = bad;
    scaler->Once();
  }
  EXPECT_EQ(log.Count("particleScale must be above 0"), 2);
  EXPECT_EQ(scaler->prevScale, 2.0f);
  expectAll(2.0f);
  EXPECT_EQ(fx->transform()->localScale(), Vector3(2, 2, 2));

  // Going from 2 to 1 gives a factor of 0.5, which brings the effect values back to their start.
  // With alsoScaleGameobject off the transform keeps its 2.
  scaler->particleScale = 1.0f;
  scaler->alsoScaleGameobject = false;
  scaler->Once();
  expectAll(1.0f);
  EXPECT_EQ(fx->transform()->localScale(), Vector3(2, 2, 2));
}

}  // namespace
