// CachePool get and return against plain new and delete of the same object, in the same run, so the
// figure reads as a ratio.
#include <benchmark/benchmark.h>

#include <string>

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

void BM_CachePoolGetSet(benchmark::State& state) {
  auto& pool = Vorkelgame::CachePool::Instance();
  pool.SetCache<Request>(pool.GetCache<Request>());
  for (auto _ : state) {
    Request* r = pool.GetCache<Request>();
    r->status = 1;
    benchmark::DoNotOptimize(r);
    pool.SetCache<Request>(r);
  }
  pool.Clear();
}
BENCHMARK(BM_CachePoolGetSet);

void BM_NewDelete(benchmark::State& state) {
  for (auto _ : state) {
    Request* r = new Request();
    r->status = 1;
    benchmark::DoNotOptimize(r);
    delete r;
  }
}
BENCHMARK(BM_NewDelete);

}  // namespace

BENCHMARK_MAIN();
