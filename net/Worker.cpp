#include "net/Worker.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>

#include "engine/core/BackgroundThreads.h"
#include "engine/core/Dispatcher.h"
#include "foundation/Logman.h"
#include "net/ThreadPool.h"

namespace Vorkelgame {
namespace {

thread_local const std::atomic<bool>* tStopToken = nullptr;

// The log channels may be script functions, which only the main thread may enter.
void PostErrorLine(std::string line) {
  engine::Dispatcher::Main().Post([line = std::move(line)] { Logman::LogError(line); });
}

}  // namespace

// Shared between the worker object and its thread, so the thread may outlive the object.
struct Worker::State {
  std::mutex m;
  std::condition_variable cv;
  bool signalled = false;  // the manual-reset event
  std::shared_ptr<Task> task;
  std::atomic<bool> stop{false};
  std::weak_ptr<Worker> self;
  std::weak_ptr<ThreadPool> pool;
};

Worker::Worker(std::weak_ptr<ThreadPool> pool) : state_(std::make_shared<State>()) {
  state_->pool = std::move(pool);
  engine::BackgroundThreads::Start([state = state_] { ThreadFunc(state); });
}

Worker::~Worker() { Dispose(false); }

void Worker::ExecTask(std::shared_ptr<Task> task) {
  std::lock_guard lock(state_->m);
  state_->self = weak_from_this();
  state_->task = std::move(task);
  state_->signalled = true;
  state_->cv.notify_one();
}

void Worker::Dispose() { Dispose(true); }

void Worker::Dispose(bool) {
  if (disposed_.exchange(true)) return;
  // Not joined here: the thread may be waiting for the main thread, which may be the caller.
  std::lock_guard lock(state_->m);
  state_->stop.store(true);
  state_->cv.notify_one();
}

bool Worker::StopRequested() { return tStopToken && tStopToken->load(); }

const std::atomic<bool>* Worker::StopToken() { return tStopToken; }

void Worker::RunSteps(Task& task, const std::atomic<bool>& stop) {
  try {
    task.WorkStart();
    if (stop.load()) return;
    task.WorkRun();
    if (stop.load()) return;
    task.WorkFinished();
  } catch (const std::exception& e) {
    PostErrorLine(std::string("Task::::ThreadFunc:::") + e.what());
  } catch (...) {
    PostErrorLine("Task::::ThreadFunc:::");
  }
}

void Worker::ThreadFunc(std::shared_ptr<State> s) {
  tStopToken = &s->stop;
  for (;;) {
    std::shared_ptr<Task> task;
    {
      std::unique_lock lock(s->m);
      s->cv.wait(lock, [&] { return s->signalled || s->stop.load(); });
      if (s->stop.load()) break;
      s->signalled = false;
      task = s->task;
    }
    if (task) RunSteps(*task, s->stop);
    {
      std::lock_guard lock(s->m);
      s->task.reset();
    }
    task.reset();
    if (s->stop.load()) break;
    auto self = s->self.lock();
    auto pool = s->pool.lock();
    if (self && pool) pool->OnWorkFinished(*self);
  }
  tStopToken = nullptr;
}

}  // namespace Vorkelgame
