// Quality switching and the screen capture. SwitchPresetLevel over 1,000 units against a loop that
// sets the same levels on them; a 1920x1080 camera frame with the capture against the same frame
// plus one plain Graphics::Blit of its size. Both report the ratio measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "render/quality/CaptureScreen.h"
#include "render/quality/QualityFeatureUnitBase.h"
#include "render/quality/QualityManager.h"

using namespace Vorkelgame::Quality::Runtime;
using Clock = std::chrono::steady_clock;

namespace {

// The setter runs the base class's work first and then adds the level to sum, so each assignment
// leaves a result that the benchmark can read after timing.
class BenchUnit : public QualityFeatureUnitBase {
  ENGINE_TYPE("Bench.QualityUnit")
 public:
  EQualityFeature Feature() const override { return EQualityFeature::EffectDetail; }
  void set_QualityLevel(int level) override {
    QualityFeatureUnitBase::set_QualityLevel(level);
    sum += level;
  }
  long sum = 0;
};

void BM_SwitchPresetOverUnits(benchmark::State& state) {
  auto& q = QualityManager::Instance();
  auto map = std::make_shared<QualityManager::ConfigMapType>();
  auto record = std::make_shared<QualityConfig>();
  record->Feature = EQualityFeature::EffectDetail;
  record->Levels = 3;
  // The entries 0, 1 and 2 are all below the three declared in Levels; the direct loop writes 2,
  // the highest of them.
  record->Preset = std::vector<int>{0, 1, 2};
  map->emplace_back(static_cast<int>(EQualityFeature::EffectDetail), record);
  q.set_ConfigMap(map);
  std::vector<BenchUnit*> units;
  for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
    units.push_back(engine::GameObject::Create("Unit")->AddComponent<BenchUnit>());
  // This untimed switch already brings the units to High, so the timed calls measure a repeated
  // request for High, not a change of level.
  q.SwitchPresetLevel(EQualityPresetLevel::High);
  Clock::duration switchTime{}, loopTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    q.SwitchPresetLevel(EQualityPresetLevel::High);
    auto t1 = Clock::now();
    for (BenchUnit* u : units) u->set_QualityLevel(2);
    auto t2 = Clock::now();
    switchTime += t1 - t0;
    loopTime += t2 - t1;
  }
  // front() needs at least one unit, so the registered argument must stay above zero.
  benchmark::DoNotOptimize(units.front()->sum);
  state.counters["ratio"] = static_cast<double>(switchTime.count()) / static_cast<double>(loopTime.count());
  for (BenchUnit* u : units) engine::Object::DestroyImmediate(u->gameObject());
}
BENCHMARK(BM_SwitchPresetOverUnits)->Arg(1000);

// Adds no behaviour of its own; an instance serves as the key under which a camera is registered
// with CaptureScreen and later removed.
class Holder : public QualityFeatureUnitBase {
  ENGINE_TYPE("Bench.CaptureHolder")
};

// Each camera gets its own 1920x1080 target, so the two timed renders never draw into the same
// texture.
engine::Camera* MakeCamera(const char* name) {
  auto* cam = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
  cam->set_clearFlags(engine::CameraClearFlags::SolidColor);
  cam->set_targetTexture(engine::RenderTexture::Create(1920, 1080, 0));
  return cam;
}

void BM_FrameWithCapture(benchmark::State& state) {
  engine::Camera* captured = MakeCamera("Captured");
  engine::Camera* plain = MakeCamera("Plain");
  auto* holder = engine::GameObject::Create("Holder")->AddComponent<Holder>();
  CaptureScreen::Instance().Register(holder, captured);
  engine::RenderTexture* copy = engine::RenderTexture::Create(1920, 1080, 0);
  // One untimed frame per camera keeps first-render work out of the totals.
  captured->Render();
  plain->Render();
  Clock::duration captureTime{}, blitTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    captured->Render();
    auto t1 = Clock::now();
    plain->Render();
    // The blit must follow the render because it reads that camera's target. Both sides contain a
    // full frame, which pulls the ratio towards 1: with a 4 ms frame, a 2 ms capture and a 1 ms
    // blit it is 6 / 5 = 1.2.
    engine::Graphics::Blit(plain->targetTexture(), copy);
    auto t2 = Clock::now();
    captureTime += t1 - t0;
    blitTime += t2 - t1;
  }
  state.counters["ratio"] = static_cast<double>(captureTime.count()) / static_cast<double>(blitTime.count());
  // The capture registry is reached through a shared instance, so the registration is removed here
  // rather than left for whatever runs next.
  CaptureScreen::Instance().UnRegister(holder);
}
BENCHMARK(BM_FrameWithCapture)->Unit(benchmark::kMillisecond);

}  // namespace

