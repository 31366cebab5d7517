#pragma once
// The GPU benchmark component of the benchmark template: how many frames to measure, and the
// average frame rates above which the level is 1 (x) and 2 (y).
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Vorkelgame::Quality::Runtime {

class Benchmark : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Quality.Runtime.Benchmark")
 public:
  int TestCount = 60;
  engine::Vector2 AndroidBenchmarkPassLine{30.0f, 50.0f};
  // The benchmark scene is ready: its object is active.
  bool Init();
  // Frees what Init made ready.
  void Release();
  bool IsReady() const { return mReady; }
  void Fields(engine::FieldArchive& a) override;

 private:
  bool mReady = false;
};

}  // namespace Vorkelgame::Quality::Runtime
