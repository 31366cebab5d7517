// Cost of an engine frame against a frame of an empty scene, turn by turn in one run ("ratio" =
// the scene's frame over the empty frame; the scene is built before its turn and torn down after
// it, outside the timing, and has had its first frame):
//  - 100,000 behaviours without per-frame work, on objects ten deep (10,000 chains of ten);
//  - an overlay canvas of 1,000 UI elements (rows of an image and a label, in vertical layout
//    groups, with a content size fitter) in which nothing changes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "foundation/Logman.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 30.0f;

// A behaviour with a start-up hook only, like most scene components.
class Idle : public engine::Behaviour {
 public:
  int started = 0;
  void Start() override { ++started; }
};

void Fresh() {
  engine::Debug::SetConsoleEcho(false);
  Logman::InitNone();
  engine::Dispatcher::Main().BindToCurrentThread();
  engine::Player::Reset();
}

double Ticks(int n) {
  const auto t0 = Clock::now();
  for (int i = 0; i < n; ++i) engine::Player::Tick(kDt);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Alternates the scene's turn and the empty turn (which goes first swaps each iteration); each
// turn times `ticks` frames.
void SceneVsEmpty(benchmark::State& state, const std::function<std::vector<engine::GameObject*>()>& build,
                  int ticks) {
  Fresh();
  double project = 0, baseline = 0;
  bool sceneFirst = true;
  auto sceneTurn = [&] {
    std::vector<engine::GameObject*> roots = build();
    engine::Player::Tick(kDt);  // first frame: Start of everything, first layout
    engine::Player::Tick(kDt);
    const double t = Ticks(ticks);
    project += t;
    for (engine::GameObject* r : roots) engine::Object::DestroyImmediate(r);
    engine::Player::Tick(kDt);
    return t;
  };
  auto emptyTurn = [&] { baseline += Ticks(ticks); };
  for (auto _ : state) {
    double t;
    if (sceneFirst) {
      t = sceneTurn();
      emptyTurn();
    } else {
      emptyTurn();
      t = sceneTurn();
    }
    sceneFirst = !sceneFirst;
    state.SetIterationTime(t);
  }
  const double frames = static_cast<double>(state.iterations()) * ticks;
  state.counters["ratio"] = baseline > 0 ? project / baseline : 0;
  state.counters["project_us"] = project * 1e6 / frames;
  state.counters["baseline_us"] = baseline * 1e6 / frames;
  engine::Player::Shutdown();
}

std::vector<engine::GameObject*> IdleBehaviours() {
  std::vector<engine::GameObject*> roots;
  for (int chain = 0; chain < 10000; ++chain) {
    engine::GameObject* parent = nullptr;
    for (int depth = 0; depth < 10; ++depth) {
      engine::GameObject* go = engine::GameObject::Create("o");
      if (parent) go->transform()->SetParent(parent->transform(), false);
      else roots.push_back(go);
      go->AddComponent<Idle>();
      parent = go;
    }
  }
  return roots;
}

void BM_FrameOf100kIdleBehaviours_vs_EmptyScene(benchmark::State& state) {
  SceneVsEmpty(state, IdleBehaviours, 200);
}
BENCHMARK(BM_FrameOf100kIdleBehaviours_vs_EmptyScene)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

// 1,000 elements: panels (an image with a vertical layout group and a content size fitter) of up
// to 24 rows (an image with a layout element and a label child).
std::vector<engine::GameObject*> IdleCanvas() {
  using namespace engine;
  GameObject* canvas = ui::CreateUIObject("Canvas");
  canvas->AddComponent<Canvas>();
  int elements = 0;
  while (elements < 1000) {
    GameObject* panel = ui::CreateUIObject("Panel", canvas->transform());
    panel->AddComponent<ui::Image>();
    panel->AddComponent<ui::VerticalLayoutGroup>();
    auto* fitter = panel->AddComponent<ui::ContentSizeFitter>();
    fitter->set_verticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
    ++elements;
    for (int r = 0; r < 24 && elements < 1000; ++r) {
      GameObject* row = ui::CreateUIObject("Row", panel->transform());
      dynamic_cast<RectTransform*>(row->transform())->set_sizeDelta({300, 40});
      row->AddComponent<ui::Image>();
      auto* le = row->AddComponent<ui::LayoutElement>();
      le->set_preferredHeight(40);
      GameObject* label = ui::CreateUIObject("Label", row->transform());
      label->AddComponent<ui::Text>()->set_text("row " + std::to_string(r));
      elements += 2;
    }
  }
  return {canvas};
}

void BM_FrameOfIdleCanvas1000_vs_EmptyFrame(benchmark::State& state) { SceneVsEmpty(state, IdleCanvas, 200); }
BENCHMARK(BM_FrameOfIdleCanvas1000_vs_EmptyFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

}  // namespace

