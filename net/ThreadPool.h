#pragma once
// The process-wide pool of dedicated worker threads for blocking work (HTTP requests and
// downloads). Workers are created on demand up to MaxThreadCount busy ones and never retired.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "net/Task.h"
#include "net/Worker.h"

namespace Vorkelgame {

class ThreadPool : public std::enable_shared_from_this<ThreadPool> {
 public:
  // The single pool, created on first use (safe against concurrent first calls); it lives for
  // the whole process.
  static ThreadPool& Instance();

  // Ordered shutdown of the process's threads, on the main thread, before the process (or a run
  // of the client) tears down what those threads could reach: the main-thread dispatcher is shut
  // down (nothing posted from then on runs), the single pool is shut down, and every background
  // thread (pool workers, batch file moves) is waited for, up to `limit`. Returns how many are
  // still running after that.
  static size_t ShutdownAll(std::chrono::milliseconds limit = std::chrono::seconds(10));

  // Further pools (for tests or subclasses) must be owned through std::shared_ptr, since their
  // workers report back through a weak reference.
  ThreadPool();
  virtual ~ThreadPool();  // Dispose(false)
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  int MaxThreadCount() const { return maxThreadCount.load(); }
  void SetMaxThreadCount(int value);  // 0 or less is stored as 1; stops no worker

  // Informational counters, read without the lock.
  int CurAictiveThreadCount() const { return activeCount_.load(); }
  int AllThreadCount() const { return allCount_.load(); }
  int CurQueuingWorkCount() const { return queuedCount_.load(); }
  bool IsDisposed() const {
    std::lock_guard lock(locker);
    return disposed;
  }

  // Null is ignored. While the main-thread dispatcher is shut down nobody can hear a result, so
  // tasks are dropped at once (WorkDropped).
  void AddTask(std::shared_ptr<Task> work);
  void AddTask(const std::vector<std::shared_ptr<Task>>& ls);  // null items are skipped
  void ClearWork();  // drops the queued tasks; running tasks go on

  // Only the first disposal has an effect: drops the queue and stops every worker without
  // waiting for any of them. The pool stays usable; later tasks start new workers.
  virtual void Dispose();
  // What the first disposal does, whenever it is called (at shutdown): drops the queue and stops
  // every worker, without waiting. Later tasks start new workers.
  void Shutdown();
  // Creates a worker (which starts its own thread). Called under the pool's lock.
  virtual std::shared_ptr<Worker> AddWorker();

  // Called by a worker thread when its task is over.
  void OnWorkFinished(Worker& worker);

 private:
  void Dispose(bool disposing);
  void StopWorkers(std::vector<std::shared_ptr<Task>>* dropped);  // lock held
  void HandOut();  // lock held
  std::vector<std::shared_ptr<Task>> TakeQueue();  // lock held
  void UpdateCounts();  // lock held
  static void ReportDropped(std::vector<std::shared_ptr<Task>>& dropped);

  mutable std::mutex locker;
  std::deque<std::shared_ptr<Task>> tasks;
  std::vector<std::shared_ptr<Worker>> ActiveWorkers;
  std::vector<std::shared_ptr<Worker>> WorkersPool;
  std::atomic<int> maxThreadCount{3};
  bool disposed = false;

  std::atomic<int> activeCount_{0};
  std::atomic<int> allCount_{0};
  std::atomic<int> queuedCount_{0};
};

}  // namespace Vorkelgame
