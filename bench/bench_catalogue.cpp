// Catalogue reading against simdjson's own parse of the same text (a DOM parse with a parser kept
// across runs: the fastest simdjson parses it), alternated inside one run; "ratio" is the figure.
// The catalogue a turn built is freed outside the timing. The reader itself makes a parser per read
// (it does not keep the parser's buffers, several times the text, between the few reads a session).
// The second benchmark is the hot update's read + index + compare of a 20,000-record server catalogue
// with the packaged one (project_ms is the figure to keep under a frame).
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <memory>
#include <optional>

#include "composition/Composition.h"
#include "BenchSupport.h"
#include "content/VersionInfos.h"
#include "engine/core/Debug.h"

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

// The baseline, with its parser kept (a parser freed and made again between the turns also disturbs
// the allocator under the other side).
bool SimdjsonParse(benchmark::State& state, const std::string& text, std::unique_ptr<simdjson::dom::parser>& held) {
  if (!held) held = std::make_unique<simdjson::dom::parser>();
  simdjson::dom::element doc;
  if (held->parse(text).get(doc)) {
    state.SkipWithError("simdjson refused the text");
    return false;
  }
  benchmark::DoNotOptimize(doc);
  return true;
}

void BM_CatalogueRead_vs_SimdjsonParse(benchmark::State& state) {
  const std::string text = MakeCatalogue(static_cast<int>(state.range(0)), 0);
  VersionInfos::Ptr v;
  std::unique_ptr<simdjson::dom::parser> parser;
  benchsupport::Alternate(
      state,
      [&] {
        v = VersionInfos::AnalysisVersionInfos(text, true);
        if (!v || v->PathMapCount() != static_cast<size_t>(state.range(0))) {
          state.SkipWithError("read failed");
          return false;
        }
        return true;
      },
      [&] { return SimdjsonParse(state, text, parser); }, "ms", 1,
      [&] { v.reset(); });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["text_MiB"] = static_cast<double>(text.size()) / (1 << 20);
}

void BM_CatalogueReadIndexCompare_vs_SimdjsonParse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto local = VersionInfos::AnalysisVersionInfos(MakeCatalogue(n, 0), true);
  const std::string server = MakeCatalogue(n, 1);  // one record in ten changed
  size_t fetched = 0;
  VersionInfos::Ptr s;
  std::optional<VersionInfos::RecordList> list;
  std::unique_ptr<simdjson::dom::parser> parser;
  benchsupport::Alternate(
      state,
      [&] {
        s = VersionInfos::AnalysisVersionInfos(server, true);
        list = local->HotCompare(s.get());
        fetched = list ? list->size() : 0;
        return true;
      },
      [&] { return SimdjsonParse(state, server, parser); }, "ms", 1,
      [&] {
        list.reset();
        s.reset();
      });
  state.counters["fetched"] = static_cast<double>(fetched);
}

}  // namespace

BENCHMARK(BM_CatalogueRead_vs_SimdjsonParse)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CatalogueReadIndexCompare_vs_SimdjsonParse)->Arg(20000)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
  valcor::Compose();
  engine::Debug::SetConsoleEcho(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
