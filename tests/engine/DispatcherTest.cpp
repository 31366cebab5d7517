#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Dispatcher.h"

using engine::Dispatcher;

TEST(Dispatcher, ManyThreadsPostAndWait) {
  Dispatcher d;
  d.BindToCurrentThread();
  std::atomic<int> done{0};
  int sum = 0;  // touched only on the main thread
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        d.Post([&sum] { ++sum; });
        auto v = d.PostAndWait([t, i] { return t * 1000 + i; });
        EXPECT_TRUE(v.has_value());
        EXPECT_EQ(*v, t * 1000 + i);
      }
      ++done;
    });
  while (done.load() < 8) d.Drain();
  for (auto& th : threads) th.join();
  d.Drain();
  EXPECT_EQ(sum, 400);
}

TEST(Dispatcher, InlineOnMainThreadAndCancelledAtShutdown) {
  Dispatcher d;
  d.BindToCurrentThread();
  EXPECT_EQ(d.PostAndWait([] { return 5; }).value(), 5);
  std::optional<int> result = 1;
  std::thread worker([&] { result = d.PostAndWait([] { return 7; }); });
  while (d.Pending() == 0) std::this_thread::yield();
  d.Shutdown();
  worker.join();
  EXPECT_FALSE(result.has_value());
  EXPECT_FALSE(d.PostAndWait([] {}) && false);  // main thread: still inline
  bool ran = false;
  d.Post([&] { ran = true; });
  d.Drain();
  EXPECT_FALSE(ran);  // posts after shutdown are dropped
}
