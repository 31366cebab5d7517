// The main of every benchmark program: composes the program (component types, script modules), then
// runs the benchmarks the command line selects.
#include <benchmark/benchmark.h>

#include "composition/Composition.h"
#include "net/ThreadPool.h"

int main(int argc, char** argv) {
  valcor::Compose();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Vorkelgame::ThreadPool::ShutdownAll();  // no worker outlives the statics it could reach
  return 0;
}
