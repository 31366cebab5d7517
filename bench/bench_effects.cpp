// Effect components. Script_FadeInOut_new on 1,000 renderers for one frame against a loop writing
// the same alpha into the 1,000 materials; Vortex over 5,000 live particles against the same swirl
// over plain arrays of positions and velocities. Each ratio is measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Player.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/effects/FadeInOut.h"
#include "render/effects/Vortex.h"
#include "engine/render/ParticleSystem.h"

using Clock = std::chrono::steady_clock;

namespace {

// Times one engine tick against a hand-written loop over a second set of materials, adding up each
// side separately, so the ratio is total over total. The benchmark's own reported time covers both
// halves; only the counter compares them. The argument must be at least 1, because the first plain
// material is read at the end.
void BM_FadeInOutOverRenderers(benchmark::State& state) {
  engine::Shader::Description d;
  d.name = "Bench/Fade";
  d.properties = {{"_Color", engine::ShaderPropertyType::Color, engine::Vector4(1, 1, 1, 1)},
                  {"_TintColor", engine::ShaderPropertyType::Color, engine::Vector4(1, 1, 1, 1)}};
  engine::Shader* shader = engine::Shader::Create(d);
  const int n = static_cast<int>(state.range(0));
  std::vector<engine::Material*> plain;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Fade");
    // Kept inactive until the renderer, material and settings are in place, so the effect becomes
    // active with its set-up complete.
    go->SetActive(false);
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(engine::Material::Create(shader));
    auto* f = go->AddComponent<Script_FadeInOut_new>();
    f->settings.FadeInStartAt = 0.5f;
    f->settings.FadeLoopCount = 0;  // endless: every frame writes
    go->SetActive(true);
    // The loop gets materials of its own, so neither side writes into the other's.
    plain.push_back(engine::Material::Create(shader));
  }
  engine::Player::Tick(0.02f);  // starts: collects the renderers
  Clock::duration fadeTime{}, loopTime{};
  float alpha = 0.0f;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine::Player::Tick(0.02f);
    auto t1 = Clock::now();
    // A new alpha each iteration, so the loop writes a changed value each time, as a running fade
    // would.
    alpha += 0.001f;
    for (engine::Material* m : plain) {
      for (const char* name : {"_Color", "_TintColor"}) {
        if (!m->HasProperty(name)) continue;
        engine::Color c = m->GetColor(name);
        // Only alpha is replaced; the colour is read first so that red, green and blue survive the
        // write.
        c.a = alpha;
        m->SetColor(name, c);
      }
    }
    auto t2 = Clock::now();
    fadeTime += t1 - t0;
    loopTime += t2 - t1;
  }
  benchmark::DoNotOptimize(plain.front()->GetColor("_Color"));
  state.counters["ratio"] = static_cast<double>(fadeTime.count()) / static_cast<double>(loopTime.count());
  engine::Player::Reset();
}
BENCHMARK(BM_FadeInOutOverRenderers)->Arg(1000);

// Calls Swirl directly with no tick in the loop, so the cost of a whole engine frame stays out of
// the ratio.
void BM_VortexOverLiveParticles(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::GameObject* go = engine::GameObject::Create("Vortex");
  go->SetActive(false);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main().playOnAwake = false;
  ps->main().maxParticles = n;
  auto* vortex = go->AddComponent<Vortex>();
  go->SetActive(true);
  ps->Play();
  std::vector<engine::ParticleSystem::Particle> start(static_cast<size_t>(n));
  std::vector<engine::Vector3> pos(start.size()), vel(start.size());
  for (int i = 0; i < n; ++i) {
    // Spreads the particles without randomness: i = 40 gives (4, 3.5, 0). x is at least 1, so no
    // particle starts at the origin.
    start[i].position = engine::Vector3(1.0f + i % 37, 0.5f * (i % 11), 0.25f * (i % 5));
    start[i].velocity = engine::Vector3(0.1f, 0.2f, 0.3f);
    start[i].startLifetime = start[i].remainingLifetime = 5.0f;
    // Both sides begin from identical positions and velocities.
    pos[i] = start[i].position;
    vel[i] = start[i].velocity;
  }
  ps->SetParticles(start, n);
  Clock::duration vortexTime{}, plainTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    vortex->Swirl();
    auto t1 = Clock::now();
    const engine::Vector3 axis = vortex->direction.normalized();
    for (size_t i = 0; i < pos.size(); ++i) {
      const float r = pos[i].magnitude();
      if (r == 0.0f) continue;
      const engine::Vector3 along = axis * engine::Vector3::Dot(vel[i], axis);
      // Keeps the velocity along the axis and replaces the rest with a tangential speed of radius
      // times strength. For position (1, 0, 0), velocity (0.1, 0.2, 0.3) and axis (0, 1, 0) the
      // result is (0, 0.2, strength).
      vel[i] = engine::Vector3::Cross(pos[i] / r, axis).normalized() * (r * vortex->strength) + along;
    }
    auto t2 = Clock::now();
    vortexTime += t1 - t0;
    plainTime += t2 - t1;
    // Keeps the compiler from dropping the loop's writes as unused.
    benchmark::DoNotOptimize(vel.data());
  }
  benchmark::DoNotOptimize(ps->particles().front().velocity);
  state.counters["ratio"] = static_cast<double>(vortexTime.count()) / static_cast<double>(plainTime.count());
  engine::Player::Reset();
}
BENCHMARK(BM_VortexOverLiveParticles)->Arg(5000);

}  // namespace

