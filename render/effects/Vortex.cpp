/*
 * Rewrites particle velocities once per LateUpdate: copies the live particles out, replaces each
 * one's motion around the axis and writes them back.
 */
#include "render/effects/Vortex.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

void Vortex::Awake() { m_ParticleSystem = GetComponent<engine::ParticleSystem>(); }

void Vortex::LateUpdate() { Swirl(); }

void Vortex::Swirl() {
  if (!m_ParticleSystem) m_ParticleSystem = GetComponent<engine::ParticleSystem>();
  engine::ParticleSystem* ps = m_ParticleSystem.get();
  if (!ps || !ps->isPlaying() || strength == 0.0f) return;
  const int live = ps->particleCount();
  if (static_cast<int>(m_Particles.size()) < live) m_Particles.resize(static_cast<size_t>(live));
  const int n = ps->GetParticles(m_Particles);
  const engine::Vector3 axis = direction.normalized();
  for (int i = 0; i < n; ++i) {
    engine::ParticleSystem::Particle& p = m_Particles[static_cast<size_t>(i)];
    const float r = p.position.magnitude();
    if (r == 0.0f) continue;
    const engine::Vector3 along = axis * engine::Vector3::Dot(p.velocity, axis);
    // Speed grows with distance from the origin, not from the axis: (2,0,0) with axis z and
    // strength 1 gets (0,-2,0) plus its old z velocity.
    float s = r * strength;
    // Age runs from 0 to 1: a startLifetime of 4 with 1 left evaluates at 0.75. A zero
    // startLifetime skips the curve and so the division.
    if (useCurve && p.startLifetime != 0.0f) s *= vortexOverLifetime.Evaluate(1.0f - p.remainingLifetime / p.startLifetime);
    p.velocity = engine::Vector3::Cross(p.position / r, axis).normalized() * s + along;
  }
  ps->SetParticles(m_Particles.data(), n);
}

void Vortex::Fields(engine::FieldArchive& a) {
  a("direction", direction);
  a("strength", strength);
  a("useCurve", useCurve);
  a("vortexOverLifetime", vortexOverLifetime);
}
