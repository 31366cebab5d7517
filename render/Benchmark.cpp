#include "render/Benchmark.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

namespace Vorkelgame::Quality::Runtime {

bool Benchmark::Init() {
  if (!gameObject() || TestCount <= 0) return false;
  gameObject()->SetActive(true);
  mReady = true;
  return true;
}

void Benchmark::Release() { mReady = false; }

void Benchmark::Fields(engine::FieldArchive& a) {
  a("TestCount", TestCount);
  a("AndroidBenchmarkPassLine", AndroidBenchmarkPassLine);
}

}  // namespace Vorkelgame::Quality::Runtime
