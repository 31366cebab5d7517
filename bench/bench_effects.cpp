// Effect components. Script_FadeInOut_new on 1,000 renderers for one frame against a loop writing
// the same alpha into the 1,000 materials; the ratio is measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Player.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/effects/FadeInOut.h"

using Clock = std::chrono::steady_clock;

namespace {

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
    go->SetActive(false);
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(engine::Material::Create(shader));
    auto* f = go->AddComponent<Script_FadeInOut_new>();
    f->settings.FadeInStartAt = 0.5f;
    f->settings.FadeLoopCount = 0;  // endless: every frame writes
    go->SetActive(true);
    plain.push_back(engine::Material::Create(shader));
  }
  engine::Player::Tick(0.02f);  // starts: collects the renderers
  Clock::duration fadeTime{}, loopTime{};
  float alpha = 0.0f;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine::Player::Tick(0.02f);
    auto t1 = Clock::now();
    alpha += 0.001f;
    for (engine::Material* m : plain) {
      for (const char* name : {"_Color", "_TintColor"}) {
        if (!m->HasProperty(name)) continue;
        engine::Color c = m->GetColor(name);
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

}  // namespace

BENCHMARK_MAIN();
