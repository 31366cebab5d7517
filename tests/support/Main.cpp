#include <gtest/gtest.h>

#include <cstdio>

#include "composition/Composition.h"
#include "engine/core/Dispatcher.h"
#include "net/ThreadPool.h"

#if defined(__SANITIZE_THREAD__)
#define VALCOR_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VALCOR_TSAN 1
#endif
#endif

#ifdef VALCOR_TSAN
// Every test program (also when started by a test) reads the suppressions of the uninstrumented
// test libraries; TSAN_OPTIONS given in the environment still apply after these.
extern "C" const char* __tsan_default_options() { return "suppressions=" VALCOR_SOURCE_DIR "/tests/tsan.supp"; }
#endif

int main(int argc, char** argv) {
  valcor::Compose();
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
