// The map editor's layers against bare engine objects; each iteration runs both and the counter
// "ratio" is the editor's time over the baseline's:
//  - building the grid and area layers of a 200 x 200 map (about 87,700 cells each) from the cell
//    template vs creating as many bare objects, each with a mesh collider, under one root.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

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

}  // namespace

BENCHMARK_MAIN();
