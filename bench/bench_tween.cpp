// One frame of 200 running four-channel tweens (move, scale, rotation, opacity along the
// controller's curves) against writing the same 200 positions, scales, rotations and opacities
// directly. Both are timed in the same run; the counter "ratio" is tween time over direct time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Player.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "ui/events/TweenController.h"

namespace {

using Clock = std::chrono::steady_clock;
using Vorkelgame::Tween::TweenController;
using Vorkelgame::Tween::TweenType;

constexpr int kObjects = 200;

// Runs a frame of the runner without the rest of the player's frame.
struct FrameRunner : TweenController {
  void Frame() { Update(); }
};

void BM_TweenFrameAgainstDirectWrites(benchmark::State& st) {
  engine::Player::Reset();
  engine::GameObject* root = engine::ui::CreateUIObject("Canvas");
  root->AddComponent<engine::Canvas>();
  auto* runner = engine::ui::CreateUIObject("Runner", root->transform())->AddComponent<FrameRunner>();
  runner->OpenTweenType(true, true, true, true);
  runner->toScale = engine::Vector3(2, 2, 2);
  runner->toRotate = engine::Vector3(0, 0, 90);
  runner->toAlpha = 1.0f;
  runner->scaleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  std::vector<engine::RectTransform*> rects;
  std::vector<engine::CanvasGroup*> groups;
  engine::Player::Tick(1.0f / 60.0f);
  for (int i = 0; i < kObjects; ++i) {
    engine::GameObject* go = engine::ui::CreateUIObject("Item", root->transform());
    groups.push_back(go->AddComponent<engine::CanvasGroup>());
    rects.push_back(dynamic_cast<engine::RectTransform*>(go->transform()));
    // Long enough never to finish during the run.
    runner->StartMove(go, engine::Vector3(0, 0, 0), engine::Vector3(100, 50, 0), 1e9f, 0.0f, false, false, false, {},
                      {});
  }
  engine::Player::Tick(1.0f / 60.0f);  // sets the frame time the runner reads
  double tween = 0, direct = 0;
  float t = 0;
  for (auto _ : st) {
    const auto t0 = Clock::now();
    runner->Frame();
    const auto t1 = Clock::now();
    t += 1e-4f;
    for (int i = 0; i < kObjects; ++i) {
      rects[i]->set_anchoredPosition({100 * t, 50 * t});
      rects[i]->set_localScale(engine::Vector3(1 + t, 1 + t, 1 + t));
      rects[i]->set_localRotation(engine::Quaternion::Euler(engine::Vector3(0, 0, 90 * t)));
      groups[i]->set_alpha(t);
    }
    const auto t2 = Clock::now();
    tween += std::chrono::duration<double>(t1 - t0).count();
    direct += std::chrono::duration<double>(t2 - t1).count();
  }
  st.counters["tween_us"] = benchmark::Counter(tween * 1e6 / static_cast<double>(st.iterations()));
  st.counters["direct_us"] = benchmark::Counter(direct * 1e6 / static_cast<double>(st.iterations()));
  st.counters["ratio"] = benchmark::Counter(direct > 0 ? tween / direct : 0);
  engine::Player::Reset();
}
BENCHMARK(BM_TweenFrameAgainstDirectWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

