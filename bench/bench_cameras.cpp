// World cameras: 1,000 reads of the registry's main camera against 1,000 alive checks of a camera
// handle kept in a local, and a frame of 10 idle camera units (their expiry passes finding nothing)
// against a frame of 10 empty behaviours on the same (disabled) cameras, with the allocations of
// each frame and their difference as counters. Each
// figure reports `ratio` = measured time / baseline time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "engine/core/Player.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "world/camera/CameraManager.h"
#include "world/camera/CameraUnit.h"

#include "AllocationCounter.h"

using benchsupport::gAllocations;

namespace {

using Clock = std::chrono::steady_clock;
using Vorkelgame::CameraManager;

class EmptyBehaviour : public engine::Behaviour {
  ENGINE_TYPE("bench.EmptyBehaviour")
 protected:
  void Update() override {}
};

template <class Fn>
double NanosPer(int runs, Fn&& fn) {
  const auto t0 = Clock::now();
  for (int i = 0; i < runs; ++i) fn();
  return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / runs;
}

void BM_MainCameraReads(benchmark::State& state) {
  engine::Player::Reset();
  auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  CameraManager& cm = CameraManager::Instance();
  cm.RegistCamera(CameraManager::ECameraType::Main, cam);
  auto reads = [&] {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(cm.Main());
  };
  const auto t0 = Clock::now();
  for (auto _ : state) reads();
  const double measured =
      std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / static_cast<double>(state.iterations());
  const engine::Ref<engine::Camera> local(cam);
  const double baseline = NanosPer(2000, [&] {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(local.get());
  });
  state.counters["ratio"] = measured / baseline;
  CameraManager::Destroy();
  engine::Player::Reset();
}
BENCHMARK(BM_MainCameraReads);

// Frames of the player with ten objects; returns nanoseconds and allocations per frame.
template <class Setup>
void Frames(benchmark::State* state, Setup&& setup, double& ns, double& allocs, int runs = 0) {
  engine::Player::Reset();
  for (int i = 0; i < 10; ++i) setup(engine::GameObject::Create("obj"));
  for (int warm = 0; warm < 10; ++warm) engine::Player::Tick(1.0f / 30.0f);
  const long before = gAllocations.load();
  const auto t0 = Clock::now();
  long count = 0;
  if (state) {
    for (auto _ : *state) engine::Player::Tick(1.0f / 30.0f), ++count;
  } else {
    for (; count < runs; ++count) engine::Player::Tick(1.0f / 30.0f);
  }
  ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / static_cast<double>(count);
  allocs = static_cast<double>(gAllocations.load() - before) / static_cast<double>(count);
  engine::Player::Reset();
}

void BM_IdleCameraUnitFrame(benchmark::State& state) {
  double ns = 0, allocs = 0, baseNs = 0, baseAllocs = 0;
  Frames(&state, [](engine::GameObject* go) {
    go->AddComponent<engine::Camera>()->set_enabled(false);  // the unit is measured, not rendering
    go->AddComponent<Vorkelgame::CameraUnit>();
  }, ns, allocs);
  // Baseline: the same objects with an empty behaviour in place of the unit.
  Frames(nullptr, [](engine::GameObject* go) {
    go->AddComponent<engine::Camera>()->set_enabled(false);
    go->AddComponent<EmptyBehaviour>();
  }, baseNs, baseAllocs, 2000);
  state.counters["allocations_per_frame"] = allocs;
  state.counters["baseline_allocations_per_frame"] = baseAllocs;
  // What the units add to the frame: 0 while no buffer expires.
  state.counters["unit_allocations_per_frame"] = allocs - baseAllocs;
  state.counters["ratio"] = ns / baseNs;
  CameraManager::Destroy();
}
BENCHMARK(BM_IdleCameraUnitFrame);

}  // namespace

