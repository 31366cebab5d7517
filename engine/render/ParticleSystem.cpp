#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Registry {
  std::vector<Ref<ParticleSystem>> playing;
  int epoch = -1;
};

Registry& R() {
  static Registry r;
  static PersistentHook hook(FramePhase::Render,
                             [] { ParticleSystem::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime()); });
  hook.Ensure();
  int now = PlayerEpoch();
  if (r.epoch != now) {
    r = Registry{};
    r.epoch = now;
  }
  return r;
}

}  // namespace

template <class F>
void ParticleSystem::Each(bool withChildren, F&& fn) {
  if (!withChildren || !gameObject()) {
    fn(this);
    return;
  }
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(ps);
}

ParticleSystemRenderer* ParticleSystem::renderer() const { return GetComponent<ParticleSystemRenderer>(); }

void ParticleSystem::OnAttached() {
  if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
  if (main_.playOnAwake && gameObject()->activeInHierarchy()) Play(false);
}

void ParticleSystem::OnActiveChanged(bool active) {
  if (active && main_.playOnAwake) {
    Play(false);
  } else if (!active) {
    // Deactivation stops and clears, as on a device.
    state_ = State::Stopped;
    emitting_ = false;
    time_ = elapsed_ = 0.0f;
  }
}

void ParticleSystem::Play(bool withChildren) {
  Each(withChildren, [](ParticleSystem* ps) {
    if (ps->state_ == State::Playing) return;
    if (ps->state_ == State::Stopped) ps->time_ = ps->elapsed_ = 0.0f;
    ps->state_ = State::Playing;
    ps->emitting_ = true;
    ++ps->playCount_;
    auto& reg = R().playing;
    if (std::find(reg.begin(), reg.end(), Ref<ParticleSystem>(ps)) == reg.end()) reg.emplace_back(ps);
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior) {
  Each(withChildren, [](ParticleSystem* ps) {
    ps->state_ = State::Stopped;
    ps->emitting_ = false;
    ps->time_ = ps->elapsed_ = 0.0f;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  Each(withChildren, [](ParticleSystem* ps) {
    if (ps->state_ == State::Playing) ps->state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  Each(withChildren, [](ParticleSystem* ps) { ps->emitted_ = 0; });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  Each(withChildren, [t, restart](ParticleSystem* ps) {
    if (restart) ps->time_ = ps->elapsed_ = 0.0f;
    if (ps->state_ == State::Stopped) ps->state_ = State::Paused;
    ps->Advance(t);
  });
}

void ParticleSystem::Advance(float dt) {
  dt *= main_.simulationSpeed;
  elapsed_ += dt;
  const float active = elapsed_ - main_.startDelay;
  if (active < 0.0f) {
    time_ = 0.0f;
    return;
  }
  if (main_.loop) {
    time_ = main_.duration > 0 ? std::fmod(active, main_.duration) : 0.0f;
    return;
  }
  time_ = std::min(active, main_.duration);
  if (active >= main_.duration) emitting_ = false;
  // The last particles live on for their lifetime after emission ends.
  if (active >= main_.duration + main_.startLifetime && state_ == State::Playing) {
    state_ = State::Stopped;
    time_ = 0.0f;
  }
}

void ParticleSystem::UpdateAll(float dt, float unscaledDt) {
  auto& reg = R().playing;
  std::vector<Ref<ParticleSystem>> snapshot = reg;
  for (auto& r : snapshot) {
    ParticleSystem* ps = r.get();
    if (!ps || ps->state_ != State::Playing) continue;
    if (!ps->gameObject() || !ps->gameObject()->activeInHierarchy()) continue;
    ps->Advance(ps->main_.useUnscaledTime ? unscaledDt : dt);
  }
  std::erase_if(reg, [](const Ref<ParticleSystem>& r) { return !r || r->isStopped(); });
}

void ParticleSystem::Fields(FieldArchive& a) {
  a("duration", main_.duration);
  a("loop", main_.loop);
  a("startDelay", main_.startDelay);
  a("startLifetime", main_.startLifetime);
  a("startSpeed", main_.startSpeed);
  a("startSize", main_.startSize);
  a("startColor", main_.startColor);
  a("simulationSpeed", main_.simulationSpeed);
  a("playOnAwake", main_.playOnAwake);
  a("maxParticles", main_.maxParticles);
  a("scalingMode", main_.scalingMode);
}

}  // namespace engine
