/*
 * Checks that JoinAll waits up to its limit and returns the number of threads still running, and
 * that on the main thread it also runs work posted there by a waiting thread; each test first
 * requires a count of zero.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/BackgroundThreads.h"
#include "engine/core/Dispatcher.h"
#include "support/Latch.h"

using engine::BackgroundThreads;
using namespace std::chrono_literals;

namespace {

class BackgroundThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Dispatcher::Main().BindToCurrentThread();
    ASSERT_EQ(BackgroundThreads::JoinAll(30s), 0u);  // none left over
  }
};

TEST_F(BackgroundThreadsTest, JoinAllWaitsForEveryThreadUpToItsLimit) {
  auto gate = std::make_shared<testsupport::Latch>();
  struct Probe {
    explicit Probe(std::thread::id* where) : destroyedOn(where) {}
    ~Probe() { *destroyedOn = std::this_thread::get_id(); }
    std::thread::id* destroyedOn;
  };
  std::thread::id ranOn, destroyedOn;
  auto probe = std::make_shared<Probe>(&destroyedOn);
  BackgroundThreads::Start([gate, probe, &ranOn] {
    ranOn = std::this_thread::get_id();
    gate->Wait();
  });
  // Drops the test's own reference, so the copy held by the thread's function is the last one and
  // its release decides where the destructor runs.
  probe.reset();
  BackgroundThreads::Start([gate] { gate->Wait(); });
  EXPECT_EQ(BackgroundThreads::Running(), 2u);
  EXPECT_EQ(BackgroundThreads::JoinAll(0ms), 2u);  // still held: the limit decides
  gate->Open();
  EXPECT_EQ(BackgroundThreads::JoinAll(30s), 0u);
  EXPECT_EQ(BackgroundThreads::Running(), 0u);
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(destroyedOn, ranOn);  // what the thread's function held went with it, on that thread
}

TEST_F(BackgroundThreadsTest, OnTheMainThreadJoinAllServesAThreadWaitingForIt) {
  int answer = 0;
  // The thread blocks until the main thread runs the posted function, so JoinAll has to run it
  // while waiting; -1 would mean that no result came back.
  BackgroundThreads::Start([&answer] { answer = engine::Dispatcher::Main().PostAndWait([] { return 7; }).value_or(-1); });
  EXPECT_EQ(BackgroundThreads::JoinAll(30s), 0u);
  EXPECT_EQ(answer, 7);
}

}  // namespace
