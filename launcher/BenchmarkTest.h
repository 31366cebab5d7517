#pragma once
// A launcher step kept out of the step list: measures the GPU once, when no recommended quality
// level is known, and stores the level it finds. Main thread only.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "launcher/LauncherStep.h"

namespace engine {
class GameObject;
}
namespace Vorkelgame::Quality::Runtime {
class Benchmark;
}

namespace Vorkelgame::Core::Launch::Runtime {

class BenchmarkTest : public LauncherStep {
 public:
  static constexpr const char* TemplatePath = "DynLoad/Launcher/Benchmark.prefab";

  std::string StepName() override { return "基准测试"; }
  std::string Tips() const override;
  int64_t Total() const override;
  int64_t Current() const override { return mIndex; }
  LauncherOperation Init(bool first) override;
  LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;
  void FinishStep() override;

 protected:
  std::string FullTypeName() const override { return "Vorkelgame.Core.Launch.Runtime.BenchmarkTest"; }

 private:
  engine::Ref<Quality::Runtime::Benchmark> mBenchmark;
  engine::Ref<engine::GameObject> mBenchmarkGo;
  int mFinishFrameCount = -1;
  int64_t mTotal = 0;
  int64_t mIndex = 0;
  mutable std::string mTip;
};

}  // namespace Vorkelgame::Core::Launch::Runtime
