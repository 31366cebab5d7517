/*
 * Checks how ThreadPool hands tasks to workers, limits their number, survives failing tasks and
 * shuts down. Most tests use ProbeTask, which counts the calls the pool makes and holds its worker
 * at a gate until the test opens it, so "busy" and "queued" are states the test controls and not
 * matters of timing. The test thread acts as the dispatcher's main thread, and draining there runs
 * what the workers post. The last test uses the shared pool instance together with a real HTTP
 * transfer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "foundation/Logman.h"
#include "engine/core/BackgroundThreads.h"
#include "net/HttpTask.h"
#include "net/ThreadPool.h"
#include "support/HttpServer.h"

using namespace Vorkelgame;
using namespace std::chrono_literals;

namespace {

// Records what the pool did with a task; its run step can wait on a gate the test opens.
class ProbeTask : public Task {
 public:
  // One instance serves all tasks of a test, so started counts run steps across them and a single
  // condition variable wakes every waiter.
  struct Shared {
    std::mutex m;
    std::condition_variable cv;
    int started = 0;  // tasks whose run step began
  };

  explicit ProbeTask(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

  // Optional hooks that run on the worker inside the matching step. An exception from one counts
  // as a failure of that step.
  std::function<void()> onStart;
  std::function<void()> onRun;

  void WorkStart() override {
    starts++;
    if (onStart) onStart();
  }
  void WorkRun() override {
    {
      std::lock_guard lock(shared_->m);
      // Written under the same lock as the counter and before it goes up, so a test that has seen
      // the count can read the thread id.
      thread = std::this_thread::get_id();
      shared_->started++;
      shared_->cv.notify_all();
    }
    runs++;
    if (onRun) onRun();
    std::unique_lock lock(m_);
    // The gate gives up after ten seconds, so a test that fails early cannot hang its worker.
    // Tests check timedOut to be sure that the gate was really opened.
    if (!cv_.wait_for(lock, 10s, [&] { return open_; })) timedOut = true;
    // Read after the gate, so a test can hold the task, dispose the pool, open the gate and then
    // learn whether the worker was told to stop.
    sawStop = Worker::StopRequested();
  }
  void WorkFinished() override {
    // Counted before done is set, so whoever returns from WaitDone sees the finished count already
    // raised.
    finishes++;
    std::lock_guard lock(shared_->m);
    done = true;
    shared_->cv.notify_all();
  }
  void WorkDropped() override { drops++; }

  void Open() {
    std::lock_guard lock(m_);
    open_ = true;
    cv_.notify_all();
  }
  // Waits until the task's run step is over (finished, or stopped before WorkFinished).
  bool WaitDone() {
    std::unique_lock lock(shared_->m);
    return shared_->cv.wait_for(lock, 10s, [&] { return done.load(); });
  }

  std::atomic<int> starts{0}, runs{0}, finishes{0}, drops{0};
  std::atomic<bool> done{false}, sawStop{false}, timedOut{false};
  std::thread::id thread;

 private:
  std::shared_ptr<Shared> shared_;
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = false;
};

class ThreadPoolTest : public ::testing::Test {
 protected:
  // Also makes the dispatcher usable again if an earlier test left it shut down.
  void SetUp() override { engine::Dispatcher::Main().BindToCurrentThread(); }
  void TearDown() override {
    // Releases workers that a failed test left at their gates.
    for (auto& t : tasks) t->Open();
    // Log handlers set by a test may refer to its local variables, which are gone by now. They are
    // removed before the drain, which could otherwise call them.
    Logman::InitNone();
    engine::Dispatcher::Main().Drain();
  }
  std::shared_ptr<ProbeTask> Make() {
    auto t = std::make_shared<ProbeTask>(shared);
    // Kept so that TearDown can open every gate; one test also reaches its latest task through
    // this list.
    tasks.push_back(t);
    return t;
  }
  // The number is a total since the start of the test, not the number of tasks running now.
  bool WaitStarted(int n) {
    std::unique_lock lock(shared->m);
    return shared->cv.wait_for(lock, 10s, [&] { return shared->started >= n; });
  }
  int Started() {
    std::lock_guard lock(shared->m);
    return shared->started;
  }
  // Waits until the pool has `busy` busy and `idle` idle workers (they go idle just after
  // WorkFinished).
  bool WaitCounts(int busy, int all) {
    // The second number is compared with all workers, busy ones included, so WaitCounts(0, 3)
    // means three workers that are all idle.
    return testsupport::DrainUntil([&] { return pool->CurAictiveThreadCount() == busy && pool->AllThreadCount() == all; });
  }

  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>();
  std::shared_ptr<ProbeTask::Shared> shared = std::make_shared<ProbeTask::Shared>();
  std::vector<std::shared_ptr<ProbeTask>> tasks;
};

TEST_F(ThreadPoolTest, MaxThreadCountKeepsAtLeastOne) {
  EXPECT_EQ(pool->MaxThreadCount(), 3);
  // Values below one are stored as one: both 0 and -5 become 1, while 2 and 7 stay as given.
  for (auto [given, stored] : {std::pair{0, 1}, {-5, 1}, {2, 2}, {7, 7}}) {
    pool->SetMaxThreadCount(given);
    EXPECT_EQ(pool->MaxThreadCount(), stored) << given;
  }
}

TEST_F(ThreadPoolTest, FourthTaskWaitsForTheFirstWorkerThatFinishes) {
  auto a = Make(), b = Make(), c = Make(), d = Make();
  for (auto& t : {a, b, c, d}) pool->AddTask(t);
  // With the default limit of three, a, b and c hold all the workers at their gates, so d must
  // stay in the queue.
  ASSERT_TRUE(WaitStarted(3));
  EXPECT_EQ(d->runs, 0);
  EXPECT_EQ(pool->CurAictiveThreadCount(), 3);
  EXPECT_EQ(pool->AllThreadCount(), 3);
  EXPECT_EQ(pool->CurQueuingWorkCount(), 1);

  b->Open();
  ASSERT_TRUE(WaitStarted(4));
  EXPECT_EQ(d->thread, b->thread);  // the worker that finished took it
  EXPECT_EQ(pool->AllThreadCount(), 3);
  EXPECT_EQ(pool->CurQueuingWorkCount(), 0);
  for (auto& t : {a, c, d}) t->Open();
  ASSERT_TRUE(WaitCounts(0, 3));
  for (auto& t : {a, b, c, d}) {
    EXPECT_EQ(t->starts, 1);
    EXPECT_EQ(t->finishes, 1);
    EXPECT_FALSE(t->timedOut);
  }
}

TEST_F(ThreadPoolTest, LoweringTheLimitStopsNoWorkerAndOnlyPreventsNewOnes) {
  auto a = Make(), b = Make(), c = Make();
  for (auto& t : {a, b, c}) pool->AddTask(t);
  ASSERT_TRUE(WaitStarted(3));
  // Lowered while three workers are busy. All three finish their tasks and stay in the pool as
  // idle workers, above the new limit.
  pool->SetMaxThreadCount(1);
  for (auto& t : {a, b, c}) t->Open();
  ASSERT_TRUE(WaitCounts(0, 3));
  for (auto& t : {a, b, c}) EXPECT_EQ(t->finishes, 1);

  // Idle workers are still handed tasks; a fourth busy worker is not created.
  auto d = Make(), e = Make(), f = Make(), g = Make();
  for (auto& t : {d, e, f, g}) pool->AddTask(t);
  // Three earlier starts plus d, e and f on the idle workers make six. The pool already has more
  // workers than the limit of one, so g has to queue.
  ASSERT_TRUE(WaitStarted(6));
  EXPECT_EQ(pool->AllThreadCount(), 3);
  EXPECT_EQ(pool->CurQueuingWorkCount(), 1);
  EXPECT_EQ(g->runs, 0);
  for (auto& t : {d, e, f, g}) t->Open();
  ASSERT_TRUE(WaitCounts(0, 3));
  EXPECT_EQ(g->finishes, 1);
}

TEST_F(ThreadPoolTest, FailingStepSkipsTheRestLogsOnTheMainThreadAndTheWorkerGoesOn) {
  std::vector<std::string> lines;
  bool offMain = false;
  Logman::LogError.Set([&](const std::string& m) {
    if (!engine::Dispatcher::Main().IsMainThread()) offMain = true;
    lines.push_back(m);
  });
  // With a single worker, next can run only if that worker outlives the exception thrown by
  // failing.
  pool->SetMaxThreadCount(1);
  auto failing = Make();
  // Thrown in the first step, so neither the run step nor the finish step may follow.
  failing->onStart = [] { throw std::runtime_error("boom"); };
  auto next = Make();
  next->Open();
  pool->AddTask(failing);
  pool->AddTask(next);
  ASSERT_TRUE(next->WaitDone());
  EXPECT_EQ(failing->starts, 1);
  EXPECT_EQ(failing->runs, 0);
  EXPECT_EQ(failing->finishes, 0);
  // The line is posted to the main thread and appears only once the test drains; until then the
  // handler has not been called.
  ASSERT_TRUE(testsupport::DrainUntil([&] { return !lines.empty(); }));
  EXPECT_EQ(lines, std::vector<std::string>{"Task::::ThreadFunc:::boom"});
  EXPECT_FALSE(offMain);
  EXPECT_EQ(pool->AllThreadCount(), 1);
}

TEST_F(ThreadPoolTest, AbsentTasksAreIgnored) {
  pool->AddTask(std::shared_ptr<Task>());
  EXPECT_EQ(pool->CurQueuingWorkCount(), 0);
  // A null task must not even create a worker.
  EXPECT_EQ(pool->AllThreadCount(), 0);
  auto a = Make(), b = Make();
  a->Open();
  b->Open();
  pool->AddTask(std::vector<std::shared_ptr<Task>>{nullptr, a, nullptr, b});
  ASSERT_TRUE(a->WaitDone());
  ASSERT_TRUE(b->WaitDone());
  // The two real tasks got a worker each and the null entries got none.
  ASSERT_TRUE(WaitCounts(0, 2));
}

TEST_F(ThreadPoolTest, DisposeDropsTheQueueStopsWorkersAndThePoolStaysUsable) {
  pool->SetMaxThreadCount(1);
  auto running = Make(), queued = Make();
  pool->AddTask(running);
  pool->AddTask(queued);
  ASSERT_TRUE(WaitStarted(1));

  pool->Dispose();
  EXPECT_EQ(queued->drops, 1);  // told at once, on this thread
  EXPECT_EQ(queued->starts, 0);
  // The count drops to zero although the old worker is still held at its gate: the pool forgets
  // the worker at once and does not wait for it.
  EXPECT_EQ(pool->AllThreadCount(), 0);
  EXPECT_EQ(pool->CurQueuingWorkCount(), 0);
  running->Open();

  auto later = Make();
  later->Open();
  pool->AddTask(later);
  ASSERT_TRUE(later->WaitDone());
  EXPECT_EQ(pool->AllThreadCount(), 1);  // on a new worker
  EXPECT_FALSE(later->sawStop);

  // Only the first disposal has an effect.
  auto again = Make();
  pool->AddTask(again);
  // The three starts are running, later and again; queued was dropped and never began.
  ASSERT_TRUE(WaitStarted(3));
  pool->Dispose();
  // The second disposal leaves the worker in place, and its task runs through to WorkFinished as
  // the checks below show.
  EXPECT_EQ(pool->AllThreadCount(), 1);
  again->Open();
  ASSERT_TRUE(again->WaitDone());
  EXPECT_FALSE(again->sawStop);
  EXPECT_EQ(again->finishes, 1);

  // The disposed worker was told to stop and its task did not reach WorkFinished.
  ASSERT_TRUE(testsupport::DrainUntil([&] { return running->sawStop.load(); }));
  EXPECT_EQ(running->finishes, 0);
}

TEST_F(ThreadPoolTest, DisposeNeverWaitsForAWorkerWaitingOnTheMainThread) {
  auto task = Make();
  std::atomic<bool> answered{false};
  task->onRun = [&] {
    auto v = engine::Dispatcher::Main().PostAndWait([] { return 42; });
    answered = v.has_value() && *v == 42;
  };
  // Opened in advance, so the answer from the main thread is the only thing that holds the task.
  task->Open();
  pool->AddTask(task);
  ASSERT_TRUE(WaitStarted(1));
  // The worker is (or is about to be) blocked on the main thread, which now disposes.
  const auto limit = std::chrono::steady_clock::now() + 10s;
  // WaitStarted is not enough, because the start is counted before onRun posts its question. The
  // loop waits until the post is really in the queue.
  while (engine::Dispatcher::Main().Pending() == 0 && std::chrono::steady_clock::now() < limit)
    std::this_thread::yield();
  ASSERT_GT(engine::Dispatcher::Main().Pending(), 0u);
  // If Dispose joined its workers this would deadlock: the main thread would wait for the worker
  // while the worker waits for the main thread.
  pool->Dispose();
  EXPECT_EQ(pool->AllThreadCount(), 0);
  // Draining answers the question with 42, and the worker then reads its stop flag. The answer is
  // stored before that flag, so it can be checked right after.
  ASSERT_TRUE(testsupport::DrainUntil([&] { return task->sawStop.load(); }));
  EXPECT_TRUE(answered);
  EXPECT_EQ(task->finishes, 0);
}

TEST_F(ThreadPoolTest, ShutdownStopsEveryWorkerEachTimeAndAShutDownDispatcherDropsNewTasks) {
  pool->SetMaxThreadCount(1);
  for (int round = 1; round <= 2; ++round) {  // unlike Dispose, every call has its effect
    SCOPED_TRACE(round);
    auto running = Make(), queued = Make();
    pool->AddTask(running);
    pool->AddTask(queued);
    // One start per round, since the queued task is dropped both times.
    ASSERT_TRUE(WaitStarted(round));
    pool->Shutdown();
    EXPECT_EQ(queued->drops, 1);
    EXPECT_EQ(pool->AllThreadCount(), 0);
    running->Open();
    ASSERT_TRUE(testsupport::DrainUntil([&] { return running->sawStop.load(); }));
    EXPECT_EQ(running->finishes, 0);
    queued->Open();
  }
  // Nobody can hear a result while the dispatcher is shut down: a task is dropped at once.
  engine::Dispatcher::Main().Shutdown();
  auto late = Make();
  pool->AddTask(late);
  pool->AddTask(std::vector<std::shared_ptr<Task>>{Make()});
  EXPECT_EQ(late->drops, 1);
  EXPECT_EQ(tasks.back()->drops, 1);
  EXPECT_EQ(pool->AllThreadCount(), 0);
  // Binding again revives the dispatcher, and the same pool then accepts work without being
  // rebuilt.
  engine::Dispatcher::Main().BindToCurrentThread();
  late = Make();
  late->Open();
  pool->AddTask(late);
  ASSERT_TRUE(late->WaitDone());  // a new worker once posts run again
}

TEST_F(ThreadPoolTest, ShutdownAllReleasesWaitersCancelsTransfersAndWaitsForEveryWorker) {
  testsupport::HttpServer server;
  testsupport::HttpServer::Reply held{200, "never"};
  // The server withholds even the headers, so the transfer cannot end by itself before the
  // shutdown.
  held.holdHeaders = true;
  server.Route("/held", held);
  // One worker waits on the main thread, one is in a transfer the server holds.
  auto waiting = Make();
  std::atomic<bool> cancelled{false};
  // An empty result from PostAndWait means that the question was cancelled and not answered.
  waiting->onRun = [&] { cancelled = !engine::Dispatcher::Main().PostAndWait([] { return 1; }).has_value(); };
  waiting->Open();
  ThreadPool::Instance().SetMaxThreadCount(3);
  ThreadPool::Instance().AddTask(waiting);
  auto transfer = std::make_shared<HttpTask>();
  transfer->UrlList = {server.Url("/held")};
  int errors = 0;
  transfer->ErrorHandler = [&](HttpTask&, int, const std::string&, int) { ++errors; };
  transfer->FinishedHandler = [](HttpTask&, int, const std::string&, int) { return true; };
  ThreadPool::Instance().AddTask(transfer);
  // Waiting for the hit makes sure that the request is under way. WaitStarted below counts probe
  // tasks only and would not notice the transfer.
  ASSERT_TRUE(server.WaitForHits("/held", 1));
  ASSERT_TRUE(WaitStarted(1));

  // Called on the main thread while one worker waits for that very thread, so the waiter has to be
  // released before the workers can be waited for.
  EXPECT_EQ(ThreadPool::ShutdownAll(30s), 0u);
  EXPECT_EQ(engine::BackgroundThreads::Running(), 0u);
  EXPECT_TRUE(cancelled);  // answered "cancelled", whether it was queued before the shutdown or after
  EXPECT_EQ(errors, 0);    // the cancelled transfer's report was posted after the shutdown: never run
  EXPECT_EQ(ThreadPool::Instance().AllThreadCount(), 0);
  engine::Dispatcher::Main().BindToCurrentThread();
  // Lets the server give up the reply it still holds before it is destroyed.
  server.ReleaseHeld();
}

}  // namespace
