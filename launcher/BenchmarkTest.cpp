/*
 * Turns the frame rate measured on a loaded test object into a quality level. Init ends the step
 * at once when a recommended level is known or the benchmark cannot be set up; otherwise Update
 * takes one sample per call, then averages them, stores and applies the level, and waits a few
 * frames. FinishStep releases the benchmark before unloading its object and puts the counters back
 * to their starting values.
 */
#include "launcher/BenchmarkTest.h"

#include <cmath>

#include "content/GameLoader.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "launcher/LauncherMultiLanguage.h"
#include "render/quality/Benchmark.h"
#include "render/quality/QualityManager.h"

namespace Vorkelgame::Core::Launch::Runtime {

using Quality::Runtime::EQualityPresetLevel;
using Quality::Runtime::QualityManager;

std::string BenchmarkTest::Tips() const {
  if (mTip.empty()) mTip = LauncherMultiLanguage::Instance().GetText("BENCHMARK_TEST");
  return mTip;
}

int64_t BenchmarkTest::Total() const {
  auto* b = mBenchmark.get();
  return b ? b->TestCount : -1;
}

LauncherOperation BenchmarkTest::Init(bool) {
  auto& quality = QualityManager::Instance();
  if (quality.HasRecommendLevel()) return LauncherOperation::NextStep;
  engine::Debug::Log("BenchmarkTest");
  GameLoader* loader = GameLoader::Instance();
  engine::Object* o = loader ? loader->LoadAssetSync(TemplatePath, AssetType::Any(), true) : nullptr;
  auto* go = dynamic_cast<engine::GameObject*>(o);
  if (!go) {
    engine::Debug::LogError("加载基准测试对象失败!");
    return LauncherOperation::NextStep;
  }
  mBenchmarkGo = go;
  auto* benchmark = go->GetComponent<Quality::Runtime::Benchmark>();
  if (!benchmark) {
    engine::Debug::LogError("获取基准测试脚本失败!");
    return LauncherOperation::NextStep;
  }
  mBenchmark = benchmark;
  if (benchmark->Init()) {
    // A low frame-rate target would cap the samples and hide how fast the GPU can draw.
    engine::Application::setTargetFrameRate(999);
    return LauncherOperation::UpdateProgressUI;
  }
  quality.SwitchPresetLevel(EQualityPresetLevel::Recommend);
  return LauncherOperation::NextStep;
}

LauncherOperation BenchmarkTest::Update(int frameCount, float unscaledDeltaTime) {
  auto* b = mBenchmark.get();
  if (!b) return LauncherOperation::NextStep;
  // Each sample is a whole frame rate: a frame of 0.016 s adds 62. A frame of zero time still
  // advances mIndex, so it lowers the average, which divides by the full TestCount.
  if (mIndex < b->TestCount) {
    // A zero frame time counts as no frame rate rather than an infinite one.
    if (unscaledDeltaTime > 0) mTotal += static_cast<int64_t>(std::floor(1.0 / unscaledDeltaTime));
    ++mIndex;
    return LauncherOperation::UpdateProgressUI;
  }
  if (mFinishFrameCount < 0) {
    const int64_t average = mTotal / b->TestCount;
    engine::Debug::Log("Benchmark Average : " + std::to_string(average));
    // Both limits are strict: with a pass line of x = 30 and y = 60, an average of 30 gives level
    // 0, 60 gives 1 and 61 gives 2.
    int level = 0;
    if (average > b->AndroidBenchmarkPassLine.y) level = 2;
    else if (average > b->AndroidBenchmarkPassLine.x) level = 1;
    engine::Debug::Log("Benchmark Level : " + std::to_string(level));
    auto& quality = QualityManager::Instance();
    quality.set_RecommendLevel(static_cast<EQualityPresetLevel>(level));
    quality.SwitchPresetLevel(EQualityPresetLevel::Recommend);
    // Once this is no longer negative the averaging is not repeated; later calls just wait until
    // five frames have passed since this one.
    mFinishFrameCount = frameCount;
    return LauncherOperation::UpdateProgressUI;
  }
  if (frameCount - mFinishFrameCount >= 5) return LauncherOperation::NextStep;
  return LauncherOperation::UpdateProgressUI;
}

void BenchmarkTest::FinishStep() {
  if (auto* b = mBenchmark.get()) b->Release();
  if (auto* go = mBenchmarkGo.get()) {
    if (GameLoader* loader = GameLoader::Instance()) loader->UnLoadGameObject(go);
    else engine::Object::Destroy(go);
  }
  mBenchmark.reset();
  mBenchmarkGo.reset();
  mTotal = 0;
  mIndex = 0;
  mFinishFrameCount = -1;
}

}  // namespace Vorkelgame::Core::Launch::Runtime
