#pragma once
// One dedicated worker thread of the pool and its wake-up signal (a manual-reset event).
#include <atomic>
#include <memory>

#include "net/Task.h"

namespace Vorkelgame {

class ThreadPool;

class Worker : public std::enable_shared_from_this<Worker> {
 public:
  // Starts the thread at once (an engine::BackgroundThreads thread, which shutdown waits for); it
  // waits for its first task. The worker reports each finished task to `pool` while that pool
  // lives. Workers are owned through std::shared_ptr.
  explicit Worker(std::weak_ptr<ThreadPool> pool);
  virtual ~Worker();  // Dispose(false)
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Sets the task to run next and signals the thread.
  void ExecTask(std::shared_ptr<Task> task);

  virtual void Dispose();  // Dispose(true)
  // Asks the thread to stop and lets it go without waiting for it: a running task is told to
  // stop (see StopRequested), does not reach WorkFinished and the worker reports nothing more.
  // The thread ends by itself; engine::BackgroundThreads::JoinAll waits for it at shutdown.
  virtual void Dispose(bool disposing);

  bool disposed() const { return disposed_.load(); }

  // Cooperative stop of the calling worker thread: true once its worker was disposed; false on
  // any thread that is not a worker thread. Long-running tasks test it.
  static bool StopRequested();
  // The calling worker thread's stop flag (set once its worker is disposed), or null.
  static const std::atomic<bool>* StopToken();

 private:
  struct State;
  static void ThreadFunc(std::shared_ptr<State> state);
  static void RunSteps(Task& task, const std::atomic<bool>& stop);

  std::shared_ptr<State> state_;
  std::atomic<bool> disposed_{false};
};

}  // namespace Vorkelgame
