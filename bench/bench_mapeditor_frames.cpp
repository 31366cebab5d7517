// The map editor as a designer runs it, on a copy of the demo editor project; each benchmark
// measures its baseline in the same run and reports "ratio":
//  - an idle frame of the editor with a 301 x 301 map open vs an idle frame of the editor with an
//    empty map (3 x 3 cells, no nodes);
//  - opening a 301 x 301 map whose 500 nodes stand at height 0 (each asks the terrain probe for its
//    height) vs the same map with the nodes raised (no probe);
//  - the memory of the grid and area layers of a 301 x 301 map per cell view (heap bytes in use per
//    view, two views per cell; the resident set growth is reported beside it) vs the memory per
//    bare object with a mesh collider.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "composition/Composition.h"
#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "engine/content/EditorAssets.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "foundation/Logman.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/JsonUtils.h"
#include "mapeditor/scene/EditorHost.h"
#include "mapeditor/scene/Launcher.h"
#include "mapeditor/scene/MapAreaManager.h"
#include "mapeditor/scene/MapGridManager.h"
#include "mapeditor/scene/MapNodeManager.h"
#include "mapeditor/ui/EditorFont.h"

namespace {

namespace fs = std::filesystem;
using namespace com::vorkelgame::tools;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 30;

// Bytes the heap has handed out and not taken back (freed memory the process keeps does not count).
long long HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long long>(m.uordblks + m.hblkhd);
}

// Resident set size in bytes.
long long Rss() {
  std::ifstream in("/proc/self/statm");
  long long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<long long>(::sysconf(_SC_PAGESIZE));
}

// A copy of the demo editor project with the editor started on it (no map open).
struct Editor {
  fs::path dir = fs::temp_directory_path() / ("bench_mapeditor_frames_" + std::to_string(::getpid()));
  Editor() {
    engine::Debug::SetConsoleEcho(false);
    Logman::InitNone();
    Logman::LogEnable = false;
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(VALCOR_SOURCE_DIR) / "demo" / "mapeditor", dir / "project", fs::copy_options::recursive);
    // The map scene's walk plane lies under the whole of the big maps, as a map scene's ground does.
    {
      const fs::path scene = dir / "project" / "Assets/Scenes/adv_demo.scene";
      nlohmann::json doc = nlohmann::json::parse(std::ifstream(scene));
      for (auto& root : doc["roots"])
        if (root["name"] == "Adventure_Walkplane") root["components"][0]["fields"]["size"] = {{"x", 400}, {"y", 0.1}, {"z", 400}};
      std::ofstream(scene) << doc.dump(2);
    }
    engine::Dispatcher::Main().BindToCurrentThread();
    engine::Application::Settings s = engine::Application::Current();
    s.persistentDataPath = (dir / "persistent").string();
    s.temporaryCachePath = (dir / "cache").string();
    s.streamingAssetsPath = (dir / "streaming").string();
    s.isEditor = true;
    engine::Application::Configure(s);
    engine::Application::ConfigureEditorProject((dir / "project").string());
    EditorFont::Install();
    auto start = engine::EditorSceneManager::LoadSceneAsyncInPlayMode(kEditorStartScene, engine::LoadSceneMode::Single);
    for (int i = 0; i < 3 && start && !start->isDone(); ++i) engine::Player::Tick(kDt);
    Frames(5);
  }
  ~Editor() {
    MapNodeManager::Release();
    MapAreaManager::Release();
    MapGridManager::Release();
    DataManager::Release();
    engine::Player::Shutdown();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Player::Tick(kDt);
  }
  // A map of the demo's scene with a 301 x 301 grid and `nodes` nodes at `offsetY`, written as a
  // whole-map file.
  std::string WriteMap(const std::string& name, int nodes, float offsetY, bool tiny = false) const {
    nlohmann::json j = nlohmann::json::parse(std::ifstream(dir / "project" / "Assets/Maps/demo.map.json"));
    j["width"] = tiny ? 1 : 189;
    j["height"] = tiny ? 1 : 218;
    j["rows"] = tiny ? 3 : 301;
    j["cols"] = tiny ? 3 : 301;
    j["paths"] = nullptr;
    j["areaShapes"] = nullptr;
    nlohmann::json list = nlohmann::json::array();
    nlohmann::json node = j["nodes"][1];
    for (int i = 0; i < nodes; ++i) {
      node["tmplId"] = i + 1;
      node["name"] = "n" + std::to_string(i + 1);
      node["x"] = 10 + (i % 25) * 11;
      node["y"] = 10 + (i / 25) * 14;
      node["offsetY"] = offsetY;
      node["triggerArea"] = nullptr;
      list.push_back(node);
    }
    j["nodes"] = list;
    const fs::path p = dir / (name + ".map.json");
    std::ofstream(p) << j.dump();
    return p.string();
  }
  // Opens the map and runs frames until its layers stand; false when it never opened.
  static bool Open(const std::string& path, int rows = 301) {
    int loaded = 0;
    const int listener = EventManager::I().AddListener(Events::EDITOR_SCENE_LOADED, [&](IEvent*) { ++loaded; });
    bool ok = DataManager::I().OpenMapFile(path);
    for (int i = 0; ok && i < 20 && loaded == 0; ++i) engine::Player::Tick(kDt);
    EventManager::I().DelListener(Events::EDITOR_SCENE_LOADED, listener);
    Frames(2);
    if (!(ok && loaded > 0)) std::fprintf(stderr, "%s\n", EditorLog::Dump().c_str());
    return ok && loaded > 0 && MapGridManager::I().rows == rows && MapAreaManager::I().GetGrid(rows - 1, rows - 1);
  }
};

// One editor for the whole run (the editor's singletons live as long as the process); shut down
// by main before the process's statics go.
std::unique_ptr<Editor> gEditor;
Editor& Shared() {
  if (!gEditor) gEditor = std::make_unique<Editor>();
  return *gEditor;
}

double Seconds(const std::function<void()>& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_EditorIdleFrame301(benchmark::State& state) {
  Editor& editor = Shared();
  constexpr int kFrames = 30;
  const std::string tiny = editor.WriteMap("tiny", 0, 0, true), big = editor.WriteMap("big", 0, 0);
  double empty = 0, full = 0;
  // The baseline: the editor with a map of 3 x 3 cells and no nodes.
  if (!Editor::Open(tiny, 3)) {
    state.SkipWithError("the empty map did not open");
    return;
  }
  for (auto _ : state) empty += Seconds([] { Editor::Frames(kFrames); });
  if (!Editor::Open(big)) {
    state.SkipWithError("the map did not open");
    return;
  }
  for (int i = 0; i < state.iterations(); ++i) full += Seconds([] { Editor::Frames(kFrames); });
  const double n = static_cast<double>(state.iterations()) * kFrames;
  state.counters["map_frame_ms"] = full * 1000 / n;
  state.counters["empty_frame_ms"] = empty * 1000 / n;
  state.counters["ratio"] = empty > 0 ? full / empty : 0;
}
BENCHMARK(BM_EditorIdleFrame301)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenMapNodesAtHeightZero(benchmark::State& state) {
  Editor& editor = Shared();
  const std::string ground = editor.WriteMap("ground", 500, 0), raised = editor.WriteMap("raised", 500, 1);
  double atZero = 0, atOne = 0;
  bool zeroFirst = true;
  for (auto _ : state) {
    // Alternate which goes first; each starts from the other map's layers.
    zeroFirst = !zeroFirst;
    for (int k = 0; k < 2; ++k) {
      const bool zero = (k == 0) == zeroFirst;
      bool ok = false;
      const double t = Seconds([&] { ok = Editor::Open(zero ? ground : raised); });
      if (!ok || MapNodeManager::I().nodes.size() != 500) {
        state.SkipWithError("the map did not open with its nodes");
        return;
      }
      (zero ? atZero : atOne) += t;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["height0_open_ms"] = atZero * 1000 / n;
  state.counters["raised_open_ms"] = atOne * 1000 / n;
  state.counters["ratio"] = atOne > 0 ? atZero / atOne : 0;
}
BENCHMARK(BM_OpenMapNodesAtHeightZero)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CellViewMemory(benchmark::State& state) {
  Editor& editor = Shared();
  const std::string path = editor.WriteMap("memory", 0, 0), tiny = editor.WriteMap("tiny", 0, 0, true);
  double perView = 0, perBare = 0, rssPerView = 0;
  for (auto _ : state) {
    // From a map of 3 x 3 cells, whose layers give way to the big map's.
    if (!Editor::Open(tiny, 3)) {
      state.SkipWithError("the empty map did not open");
      return;
    }
    const long long before = HeapInUse(), rssBefore = Rss();
    if (!Editor::Open(path)) {
      state.SkipWithError("the map did not open");
      return;
    }
    const long long views = 2LL * MapGridManager::I().rows * MapGridManager::I().cols;
    perView = static_cast<double>(HeapInUse() - before) / static_cast<double>(views);
    rssPerView = static_cast<double>(Rss() - rssBefore) / static_cast<double>(views);

    const long long bareBefore = HeapInUse();
    engine::GameObject* root = engine::GameObject::Create("Bare");
    for (long long i = 0; i < views; ++i) {
      engine::GameObject* go = engine::GameObject::Create("c");
      go->transform()->SetParent(root->transform(), false);
      go->AddComponent<engine::MeshCollider>();
    }
    perBare = static_cast<double>(HeapInUse() - bareBefore) / static_cast<double>(views);
    engine::Object::DestroyImmediate(root);
  }
  state.counters["bytes_per_cell_view"] = perView;
  state.counters["rss_bytes_per_cell_view"] = rssPerView;
  state.counters["bytes_per_bare_object"] = perBare;
  state.counters["ratio"] = perBare > 0 ? perView / perBare : 0;
}
BENCHMARK(BM_CellViewMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  valcor::Compose();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gEditor.reset();
  return 0;
}
