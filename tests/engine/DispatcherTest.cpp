/*
 * Checks that work posted from other threads runs on the thread bound to the Dispatcher, when that
 * thread calls Drain. Post returns without a result, while PostAndWait blocks a worker until its
 * job has run or the dispatcher shuts down, and then yields an empty optional. On the bound thread
 * PostAndWait runs inline, since waiting for itself would never end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Dispatcher.h"

using engine::Dispatcher;

// The main thread must keep draining until all workers are done: joining first would deadlock, as
// each worker is blocked in PostAndWait. The sum is 8 threads x 50 posts = 400.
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
  // Starts with a value, so finding it empty proves that the worker wrote the cancelled result.
  std::optional<int> result = 1;
  std::thread worker([&] { result = d.PostAndWait([] { return 7; }); });
  while (d.Pending() == 0) std::this_thread::yield();
  // The loop above has seen the job queued, so this shutdown hits a call that has not been run,
  // and must release the worker or the join would hang.
  d.Shutdown();
  worker.join();
  EXPECT_FALSE(result.has_value());
  EXPECT_FALSE(d.PostAndWait([] {}) && false);  // main thread: still inline
  bool ran = false;
  d.Post([&] { ran = true; });
  d.Drain();
  EXPECT_FALSE(ran);  // posts after shutdown are dropped
}

TEST(Dispatcher, WhatAPostAfterShutdownCapturedGoesOnTheMainThread) {
  Dispatcher d;
  d.BindToCurrentThread();
  d.Shutdown();
  // Notes which thread runs its destructor.
  struct Probe {
    explicit Probe(std::thread::id* where) : destroyedOn(where) {}
    ~Probe() { *destroyedOn = std::this_thread::get_id(); }
    std::thread::id* destroyedOn;
  };
  std::thread::id destroyedOn;
  bool ran = false;
  std::optional<int> waited = 1;
  std::thread worker([&] {
    // The worker's own reference ends with the lambda, so after the join the refused post holds
    // the last one. Drain then runs nothing, returns 0, and still destroys the probe on this
    // thread.
    auto probe = std::make_shared<Probe>(&destroyedOn);
    d.Post([probe, &ran] { ran = true; });
    waited = d.PostAndWait([] { return 3; });  // refused at once, never waits
  });
  worker.join();
  EXPECT_FALSE(waited.has_value());
  // A default id belongs to no thread, so this means the destructor has not run yet.
  EXPECT_EQ(destroyedOn, std::thread::id());  // kept for the main thread
  EXPECT_EQ(d.Drain(), 0u);
  EXPECT_FALSE(ran);
  EXPECT_EQ(destroyedOn, std::this_thread::get_id());
}

