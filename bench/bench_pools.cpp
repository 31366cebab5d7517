// CachePool get and return alternated with plain new and delete of the same object inside one run;
// "ratio" is the figure.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "foundation/CachePool.h"

namespace {

struct Request : Vorkelgame::ICache {
  int status = 0;
  std::string path;
  void* owner = nullptr;
  void Reset() override {
    status = 0;
    path.clear();
    owner = nullptr;
  }
};

void BM_CachePoolGetSet_vs_NewDelete(benchmark::State& state) {
  auto& pool = Vorkelgame::CachePool::Instance();
  pool.SetCache<Request>(pool.GetCache<Request>());
  benchsupport::Alternate(
      state,
      [&] {
        Request* r = pool.GetCache<Request>();
        r->status = 1;
        benchmark::DoNotOptimize(r);
        pool.SetCache<Request>(r);
        return true;
      },
      [] {
        Request* r = new Request();
        r->status = 1;
        benchmark::DoNotOptimize(r);
        delete r;
        return true;
      },
      "ns", 1000);
  pool.Clear();
}
BENCHMARK(BM_CachePoolGetSet_vs_NewDelete)->UseManualTime();

}  // namespace

