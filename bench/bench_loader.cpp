// 500 text assets in 50 bundles through the content loader (synchronous, and through the asynchronous
// queue). The synchronous loads alternate, inside one run, with reading the same entries of the same
// bundle files with libzip directly; "ratio" is the figure.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "composition/Composition.h"
#include "content/AssetBundleManager.h"
#include "content/MobileLoader.h"
#include "content/VersionInfos.h"
#include "engine/content/Assets.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "foundation/Logman.h"
#include "foundation/PathHelper.h"
#include "foundation/SingletonRegistry.h"
#include "tools/pack/Packer.h"

#include "BenchSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/LocalTime.h"

using namespace Vorkelgame;

namespace {

constexpr int kFolders = 50;  // one bundle each
constexpr int kPerFolder = 10;

std::string AssetPath(int folder, int i) {
  return "Texts/F" + std::to_string(folder) + "/t" + std::to_string(i) + ".txt";
}

// Packs the content once into a temporary package and starts a loader over it.
struct Content {
  std::filesystem::path root;
  std::vector<std::string> assets;       // loader paths
  std::vector<std::string> bundleFiles;  // per folder
  VersionInfos::Ptr catalogue;
  MobileLoader* loader = nullptr;

  Content() {
    root = std::filesystem::temp_directory_path() / ("valcor-bench-loader-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const auto content = root / "content", package = root / "package", persistent = root / "persistent";
    for (int f = 0; f < kFolders; ++f) {
      for (int i = 0; i < kPerFolder; ++i) {
        const auto file = content / AssetPath(f, i);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << std::string(200 + (i * 37) % 800, static_cast<char>('a' + i % 26));
        assets.push_back(AssetPath(f, i));
      }
    }
    std::filesystem::create_directories(persistent);
    valcorpack::PackOptions options;
    options.contentDir = content;
    options.outputDir = package;
    valcorpack::PackResult packed = valcorpack::Pack(options);
    if (!packed.ok) throw std::runtime_error("pack failed: " + packed.error);
    for (const auto& b : packed.bundles) {
      bundleFiles.push_back((package / "AssetBundles" / b.name).string());
    }

    engine::Dispatcher::Main().BindToCurrentThread();
    engine::Application::Settings s;
    s.persistentDataPath = persistent.string();
    s.streamingAssetsPath = package.string();
    s.dataPath = (root / "install").string();
    s.temporaryCachePath = (root / "cache").string();
    engine::Application::Configure(s);
    Logman::InitNone();
    catalogue = VersionInfos::GetVersionInfos((package / "VersionInfos.vis").string(), true);
    PathHelper::SetCurrentVersionInfosSource([this] { return catalogue.get(); });
    loader = engine::GameObject::Create("Launcher")->AddComponent<MobileLoader>();
    loader->Initialize();
    if (!AssetBundleManager::Instance().Manifest()) throw std::runtime_error("no manifest");
  }
  ~Content() {
    engine::Player::Reset();
    SingletonRegistry::ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

// Made on first use, destroyed by main() before static destruction (the engine's statics go first).
std::unique_ptr<Content> gContent;

Content& Shared() {
  if (!gContent) gContent = std::make_unique<Content>();
  return *gContent;
}

// The entry bytes of every asset, read with libzip from the same bundle files; the bytes read.
bool LibzipRead(benchmark::State& state, const Content& c, size_t& bytes) {
  bytes = 0;
  for (size_t b = 0; b < c.bundleFiles.size(); ++b) {
    int err = 0;
    zip_t* z = zip_open(c.bundleFiles[b].c_str(), ZIP_RDONLY, &err);
    if (!z) {
      state.SkipWithError("zip_open failed");
      return false;
    }
    // Every entry: the index, as the bundle reader needs it, and the assets.
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
      zip_stat_t st;
      if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
      zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
      if (!f) continue;
      std::string data(static_cast<size_t>(st.size), '\0');
      zip_fread(f, data.data(), st.size);
      zip_fclose(f);
      bytes += data.size();
      benchmark::DoNotOptimize(data);
    }
    zip_discard(z);
  }
  return true;
}

void BM_LibzipDirect500(benchmark::State& state) {
  Content& c = Shared();
  size_t bytes = 0;
  for (auto _ : state)
    if (!LibzipRead(state, c, bytes)) return;
  state.counters["assets"] = kFolders * kPerFolder;
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Synchronous loads, then every object given back (the bundles unload with the last one).
bool LoaderRead(benchmark::State& state, Content& c, std::vector<engine::Object*>& objects) {
  objects.clear();
  for (const std::string& path : c.assets) {
    engine::Object* o = c.loader->LoadAssetSync(path);
    if (!o) {
      state.SkipWithError("load failed");
      return false;
    }
    objects.push_back(o);
  }
  benchmark::DoNotOptimize(objects.data());
  for (engine::Object* o : objects) c.loader->UnLoadGameObject(o);
  return true;
}

void BM_LoaderSync500_vs_Libzip(benchmark::State& state) {
  Content& c = Shared();
  std::vector<engine::Object*> objects;
  objects.reserve(c.assets.size());
  size_t bytes = 0;
  benchsupport::Alternate(
      state, [&] { return LoaderRead(state, c, objects); }, [&] { return LibzipRead(state, c, bytes); });
  state.counters["assets"] = static_cast<double>(c.assets.size());
  state.counters["bundles"] = static_cast<double>(c.bundleFiles.size());
}

// The same with every bundle kept open (one object per folder held throughout): the loader's own
// bookkeeping over the bundles' cached objects.
void BM_LoaderSync500BundlesOpen(benchmark::State& state) {
  Content& c = Shared();
  std::vector<engine::Object*> held;
  for (int f = 0; f < kFolders; ++f) held.push_back(c.loader->LoadAssetSync(AssetPath(f, 0)));
  std::vector<engine::Object*> objects;
  objects.reserve(c.assets.size());
  for (auto _ : state) {
    objects.clear();
    for (const std::string& path : c.assets) objects.push_back(c.loader->LoadAssetSync(path));
    benchmark::DoNotOptimize(objects.data());
    for (engine::Object* o : objects)
      if (o) c.loader->UnLoadGameObject(o);
  }
  for (engine::Object* o : held)
    if (o) c.loader->UnLoadGameObject(o);
}

// Asynchronous requests answered through the queue (one load per frame), frames driven by the player.
void BM_LoaderAsync500(benchmark::State& state) {
  Content& c = Shared();
  std::vector<engine::Object*> objects;
  objects.reserve(c.assets.size());
  int frames = 0;
  for (auto _ : state) {
    objects.clear();
    for (const std::string& path : c.assets)
      c.loader->LoadAssetASync(path, AssetType::Any(),
                               [&objects](engine::Object* o, const std::any&) { objects.push_back(o); }, false, 0);
    frames = 0;
    while (objects.size() < c.assets.size() && frames < 10000) {
      engine::Player::Tick(1.0f / 30.0f);
      ++frames;
    }
    for (engine::Object* o : objects)
      if (o) c.loader->UnLoadGameObject(o);
  }
  state.counters["frames"] = frames;
}

}  // namespace

BENCHMARK(BM_LibzipDirect500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoaderSync500_vs_Libzip)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_LoaderSync500BundlesOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoaderAsync500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  valcor::Compose();
  engine::PinLocalTimeZone();  // as the client does at start-up
  engine::Debug::SetConsoleEcho(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gContent.reset();
  return 0;
}
