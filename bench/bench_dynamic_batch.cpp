// One frame of DynamicBatch with 10,000 objects over 10 kinds (every object's position, rotation, size
// and colour written into its system's live particles) against writing the same values into one
// plain particle array. Both are timed in the same run; the counter "ratio" is batch time over plain time.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "engine/core/Player.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "render/DynamicBatch.h"

namespace {

constexpr int kKinds = 10;
constexpr int kPerKind = 1000;

void BM_DynamicBatchFrameAgainstPlainArray(benchmark::State& st) {
  engine::Player::Reset();
  engine::GameObject* tpl = engine::GameObject::Create("Marker");
  tpl->AddComponent<engine::ParticleSystem>()->main().maxParticles = kPerKind;
  Vorkelgame::DynamicBatch* b = Vorkelgame::DynamicBatch::Instance();
  std::vector<int> ids(kPerKind);
  for (int k = 0; k < kKinds; ++k) {
    b->InitParticleSystem(tpl, k);
    for (int i = 0; i < kPerKind; ++i) ids[static_cast<size_t>(i)] = i;
    b->AddParticleObjs(k, ids);
    for (int i = 0; i < kPerKind; ++i)
      b->SetPositionRotationScale(k, i, engine::Vector3(static_cast<float>(i), 0, static_cast<float>(k)),
                                  engine::Vector3(0, 0, 15), 1.0f);
  }
  b->Refresh();  // grows the shared buffer once
  if (!b->Find(0) || b->Find(0)->m_ps->particleCount() != kPerKind) {
    st.SkipWithError("the kinds hold no particles");
    return;
  }
  struct Obj {
    engine::Vector3 pos, rot;
    float size;
    engine::Color color;
  };
  std::vector<Obj> objs(static_cast<size_t>(kKinds) * kPerKind);
  for (size_t i = 0; i < objs.size(); ++i)
    objs[i] = {engine::Vector3(static_cast<float>(i), 0, 0), engine::Vector3(0, 0, 15), 1.0f, engine::Color::white()};
  std::vector<engine::ParticleSystem::Particle> plain(objs.size());
  benchsupport::Alternate(
      st,
      [&] {
        b->Refresh();
        return true;
      },
      [&] {
        for (size_t i = 0; i < objs.size(); ++i) {
          auto& p = plain[i];
          p.position = objs[i].pos;
          p.rotation3D = objs[i].rot;
          p.startSize = objs[i].size;
          p.startColor = engine::Color32(objs[i].color);
        }
        benchmark::DoNotOptimize(plain.data());
        return true;
      },
      "us", 10);
  engine::Player::Reset();
}
BENCHMARK(BM_DynamicBatchFrameAgainstPlainArray)->UseManualTime()->Iterations(20);

}  // namespace

