#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Dispatcher.h"
#include "net/ThreadPool.h"

int main(int argc, char** argv) {
  engine::Dispatcher::Main().BindToCurrentThread();
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  // A test may end with work still in flight: its threads stop before the statics go.
  if (const size_t running = Vorkelgame::ThreadPool::ShutdownAll()) {
    std::fprintf(stderr, "%zu background threads did not stop at the end of the tests\n", running);
    result = 1;
  }
  return result;
}
