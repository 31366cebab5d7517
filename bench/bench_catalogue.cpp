// Catalogue reading against the raw JSON parse of the same text (the ratio is the figure), and the
// hot update's read + index + compare of a large catalogue.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "content/VersionInfos.h"

using namespace Vorkelgame;

namespace {

std::string MakeCatalogue(int records, int hashSalt) {
  VersionInfos v("1.2.3", "android");
  for (int i = 0; i < records; ++i) {
    std::string path = "prefabs/ui/panel" + std::to_string(i % 97) + "/part" + std::to_string(i) + ".gamepak.bytes";
    std::string hash = std::to_string((i * 2654435761u + static_cast<unsigned>(hashSalt * (i % 10 == 3))) % 1000003);
    hash.insert(0, 32 - hash.size(), '0');
    std::vector<std::string> kinds{i % 5 == 0 ? "Static" : "Default"};
    if (i % 7 == 0) kinds.push_back("fr");
    v.AddABRecord(std::make_shared<ABRecord>(path, hash, hash, kinds, 1000 + i, ABInPackageState::InPackage), false,
                  false);
  }
  v.AddABRecord(std::make_shared<ABRecord>("AssetBundles", "m", "m", std::vector<std::string>{}, 10), false, true);
  return v.ToJson();
}

void BM_RawJsonParse(benchmark::State& state) {
  std::string text = MakeCatalogue(static_cast<int>(state.range(0)), 0);
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_CatalogueRead(benchmark::State& state) {
  std::string text = MakeCatalogue(static_cast<int>(state.range(0)), 0);
  for (auto _ : state) benchmark::DoNotOptimize(VersionInfos::AnalysisVersionInfos(text, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_CatalogueReadIndexCompare(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  auto local = VersionInfos::AnalysisVersionInfos(MakeCatalogue(n, 0), true);
  std::string server = MakeCatalogue(n, 1);  // one record in ten changed
  size_t fetched = 0;
  for (auto _ : state) {
    auto s = VersionInfos::AnalysisVersionInfos(server, true);
    auto list = local->HotCompare(s.get());
    fetched = list ? list->size() : 0;
    benchmark::DoNotOptimize(list);
  }
  state.counters["fetched"] = static_cast<double>(fetched);
}

}  // namespace

BENCHMARK(BM_RawJsonParse)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueRead)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueReadIndexCompare)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
