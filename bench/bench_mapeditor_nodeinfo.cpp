// The node info list against formatting its labels alone; the counter "ratio" is the list's time
// over the baseline's:
//  - a frame of the engine with 1,000 NodeInfoCell rows on an overlay canvas (each row rewrites its
//    label from its node record, the canvas rebuilds what changed) vs formatting the same 1,000
//    labels ("{0},{1}: {2}") into strings.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "foundation/Logman.h"
#include "mapeditor/data/MapFile.h"
#include "mapeditor/ui/EditorFont.h"
#include "mapeditor/ui/NodeLists.h"

namespace {

using namespace com::vorkelgame::tools;

constexpr int kRows = 1000;

void BM_NodeInfoFrame(benchmark::State& state) {
  engine::Debug::SetConsoleEcho(false);
  Logman::InitNone();
  engine::Dispatcher::Main().BindToCurrentThread();
  engine::Player::Reset();
  engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* content = engine::ui::CreateUIObject("Content", canvas->transform());
  std::vector<std::shared_ptr<MapNodeData>> records;
  for (int i = 0; i < kRows; ++i) {
    auto d = std::make_shared<MapNodeData>(i + 1, "Node-" + std::to_string(i + 1), 1, 0, 0, 0, i % 97, i % 89);
    records.push_back(d);
    engine::GameObject* row = engine::ui::CreateUIObject("Row", content->transform());
    dynamic_cast<engine::RectTransform*>(row->transform())->set_sizeDelta({300, 40});
    row->AddComponent<engine::ui::Image>();
    row->AddComponent<engine::ui::Button>();
    engine::GameObject* label = engine::ui::CreateUIObject("Text", row->transform());
    auto* t = label->AddComponent<engine::ui::Text>();
    t->set_font(EditorFont::Get());
    row->AddComponent<NodeInfoCell>()->Init(d);
  }
  int frame = 0;
  std::vector<std::string> labels(kRows);
  benchsupport::Alternate(
      state,
      [&] {
        // Rename one node per frame, as a designer typing would.
        records[static_cast<size_t>(frame++ % kRows)]->name += "x";
        engine::Player::Tick(1.0f / 30.0f);
        return true;
      },
      [&] {
        for (int i = 0; i < kRows; ++i) labels[static_cast<size_t>(i)] = NodeInfoCell::Format(*records[static_cast<size_t>(i)]);
        benchmark::DoNotOptimize(labels.data());
        return true;
      },
      "us");
  engine::Object::DestroyImmediate(canvas);
  engine::Player::Shutdown();
}
BENCHMARK(BM_NodeInfoFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace

