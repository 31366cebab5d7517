// The map editor's layers against bare engine objects; each iteration runs both and the counter
// "ratio" is the editor's time over the baseline's:
//  - building the grid and area layers of a 200 x 200 map (about 87,700 cells each) from the cell
//    template vs creating as many bare objects, each with a mesh collider, under one root;
//  - one brush frame (capsule radius 2) among the cells of those layers (the area layer hidden, as
//    in road painting) vs a linear distance test of the same cell centres (the stroke's first two
//    frames, before the physics index stands, are reported apart).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>
#include <filesystem>
#include <unistd.h>

#include "BenchSupport.h"
#include "engine/content/EditorAssets.h"
#include "engine/core/Debug.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/ui/Text.h"
#include "foundation/Logman.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/scene/CameraControllers.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/MapAreaManager.h"
#include "mapeditor/scene/MapGridManager.h"
#include "mapeditor/scene/ResourceManager.h"

namespace {

namespace fs = std::filesystem;
using namespace com::vorkelgame::tools;
using Clock = std::chrono::steady_clock;

struct Project {
  fs::path dir = fs::temp_directory_path() / ("bench_mapeditor_layers_" + std::to_string(::getpid()));
  Project() {
    engine::Debug::SetConsoleEcho(false);
    Logman::InitNone();
    Logman::LogEnable = false;
    fs::create_directories(dir / "Assets");
    fs::create_directories(dir / "LuaProj" / "LuaScripts");
    engine::Application::ConfigureEditorProject(dir.string());
    engine::GameObject* cell = engine::GameObject::Create("Adventure_plane666");
    cell->AddComponent<engine::MeshFilter>();
    cell->AddComponent<engine::MeshRenderer>();
    for (const char* n : {"Site", "Value"}) {
      engine::GameObject* c = engine::GameObject::Create(n);
      c->transform()->SetParent(cell->transform(), false);
      c->AddComponent<engine::ui::Text>();
    }
    const fs::path tpl = dir / ResourceManager::kGridTemplatePath;
    fs::create_directories(tpl.parent_path());
    engine::PrefabFormat::Save(engine::PrefabFormat::WritePrefab(cell), tpl.string());
    engine::Object::DestroyImmediate(cell);
    auto map = std::make_shared<tpl_adventure_point>();
    map->width = map->height = 200;
    map->fileName = "1-big";
    DataManager::I().set_curSceneNodeFile(map);
    EditorLog::Clear();
  }
  ~Project() {
    MapAreaManager::Release();
    MapGridManager::Release();
    ResourceManager::Release();
    DataManager::Release();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_BuildGridAndAreaLayers(benchmark::State& state) {
  Project p;
  double editor = 0, baseline = 0;
  long cells = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    MapGridManager::I().InitGrids();
    MapAreaManager::I().OnSceneLoaded(nullptr);
    editor += std::chrono::duration<double>(Clock::now() - t0).count();
    const int n = MapGridManager::I().rows * MapGridManager::I().cols;
    if (!MapAreaManager::I().GetGrid(MapAreaManager::I().rows - 1, MapAreaManager::I().cols - 1)) state.SkipWithError("cells missing");
    cells += n;
    MapGridManager::I().Clear();
    MapAreaManager::I().Clear();
    EditorLog::Clear();

    t0 = Clock::now();
    engine::GameObject* root = engine::GameObject::Create("Bare");
    for (int i = 0; i < 2 * n; ++i) {
      engine::GameObject* go = engine::GameObject::Create("c");
      go->transform()->SetParent(root->transform(), false);
      go->AddComponent<engine::MeshCollider>();
    }
    baseline += std::chrono::duration<double>(Clock::now() - t0).count();
    engine::Object::DestroyImmediate(root);
  }
  state.counters["cells"] = benchmark::Counter(static_cast<double>(cells) / static_cast<double>(state.iterations()));
  state.counters["layers_ms"] = benchmark::Counter(editor * 1000 / static_cast<double>(state.iterations()));
  state.counters["bare_ms"] = benchmark::Counter(baseline * 1000 / static_cast<double>(state.iterations()));
  state.counters["ratio"] = benchmark::Counter(baseline > 0 ? editor / baseline : 0);
}
BENCHMARK(BM_BuildGridAndAreaLayers)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BrushFrame(benchmark::State& state) {
  Project p;
  MapGridManager::I().InitGrids();
  MapAreaManager::I().OnSceneLoaded(nullptr);  // built and hidden
  CameraManager::I().brushRadius = 2;
  auto* brush = engine::GameObject::Create("OrthCameraController")->AddComponent<OrthCameraController>();
  const engine::Vector3 at = MapGridManager::I().GetGrid(MapGridManager::I().rows / 2, MapGridManager::I().cols / 2)->transform()->position();
  std::vector<engine::Vector3> centres;
  for (auto& row : MapGridManager::I().grids)
    for (auto& g : row) centres.push_back(g->transform()->position());
  std::vector<char> painted(centres.size());
  int roads = 0, hits = 0;
  auto frame = [&] {
    brush->curGround = at;
    brush->origin = engine::Vector3();
    brush->target = engine::Vector3(100, 0, 0);  // the stroke goes on
    brush->EditWalkableGrid(1.0f / 30);
  };
  // A stroke's first frame after the layers were built searches every collider, its second builds
  // the physics index; the timed frames are the ones after.
  for (const char* counter : {"first_frame_ms", "second_frame_ms"}) {
    const auto t0 = Clock::now();
    frame();
    state.counters[counter] = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  benchsupport::Alternate(
      state,
      [&] {
        frame();
        roads = 0;
        for (int dr = -4; dr <= 4; ++dr)
          for (int dc = -4; dc <= 4; ++dc)
            if (MapGrid* g = MapGridManager::I().GetGrid(MapGridManager::I().rows / 2 + dr, MapGridManager::I().cols / 2 + dc))
              roads += g->state == MapGridState::Road;
        if (roads == 0) state.SkipWithError("the brush painted nothing");
        return roads > 0;
      },
      [&] {
        hits = 0;
        for (size_t i = 0; i < centres.size(); ++i) {
          const float dx = centres[i].x - at.x, dz = centres[i].z - at.z;
          if (dx * dx + dz * dz <= 4.0f) {
            painted[i] = 1;
            ++hits;
          }
        }
        benchmark::DoNotOptimize(painted.data());
        return hits > 0;
      },
      "us");
  state.counters["cells"] = static_cast<double>(centres.size());
  state.counters["painted"] = roads;
  state.counters["centres_within"] = hits;
  engine::Object::DestroyImmediate(brush->gameObject());
  MapGridManager::I().Clear();
  MapAreaManager::I().Clear();
}
BENCHMARK(BM_BrushFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

