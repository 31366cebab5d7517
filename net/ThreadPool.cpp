/*
 * Queues tasks and hands them to workers that move between a busy list and an idle list. AddTask
 * and OnWorkFinished both go through HandOut, so a task starts either on arrival or when a worker
 * becomes free. One lock guards the queue and both lists. It is taken before a worker's own lock,
 * and dropped tasks are told so only after it is released.
 */
#include "net/ThreadPool.h"

#include <algorithm>

#include "engine/core/BackgroundThreads.h"
#include "engine/core/Dispatcher.h"

namespace Vorkelgame {

ThreadPool& ThreadPool::Instance() {
  // Never destroyed: worker threads may still run while the process exits.
  static auto* holder = new std::shared_ptr<ThreadPool>(std::make_shared<ThreadPool>());
  return **holder;
}

size_t ThreadPool::ShutdownAll(std::chrono::milliseconds limit) {
  engine::Dispatcher& main = engine::Dispatcher::Main();
  // The dispatcher goes first, so that later AddTask calls drop their work instead of starting new
  // workers during the wait below.
  main.Shutdown();
  Instance().Shutdown();
  const size_t left = engine::BackgroundThreads::JoinAll(limit);
  main.Drain();  // what the threads posted on their way out is destroyed here
  return left;
}

ThreadPool::ThreadPool() = default;

ThreadPool::~ThreadPool() { Dispose(false); }

void ThreadPool::SetMaxThreadCount(int value) { maxThreadCount.store(value <= 0 ? 1 : value); }

void ThreadPool::AddTask(std::shared_ptr<Task> work) {
  if (!work) return;
  if (engine::Dispatcher::Main().IsShutDown()) {
    work->WorkDropped();
    return;
  }
  std::lock_guard lock(locker);
  tasks.push_back(std::move(work));
  HandOut();
  UpdateCounts();
}

void ThreadPool::AddTask(const std::vector<std::shared_ptr<Task>>& ls) {
  if (engine::Dispatcher::Main().IsShutDown()) {
    for (const auto& t : ls)
      if (t) t->WorkDropped();
    return;
  }
  std::lock_guard lock(locker);
  for (const auto& t : ls)
    if (t) tasks.push_back(t);
  // With a limit of 3, one busy worker and five tasks added to an empty queue, free is 2: two
  // tasks start and three wait. Passes beyond the queue's end do nothing.
  const int free = maxThreadCount.load() - static_cast<int>(ActiveWorkers.size());
  for (int i = 0; i < free; ++i) HandOut();
  UpdateCounts();
}

void ThreadPool::ClearWork() {
  std::vector<std::shared_ptr<Task>> dropped;
  {
    std::lock_guard lock(locker);
    dropped = TakeQueue();
    UpdateCounts();
  }
  ReportDropped(dropped);
}

void ThreadPool::Dispose() { Dispose(true); }

void ThreadPool::Dispose(bool disposing) {
  std::vector<std::shared_ptr<Task>> dropped;
  {
    std::lock_guard lock(locker);
    if (disposed) return;
    // The destructor passes null here, so tasks still queued are released with the pool and get no
    // WorkDropped call.
    StopWorkers(disposing ? &dropped : nullptr);
    disposed = true;
  }
  ReportDropped(dropped);
}

void ThreadPool::Shutdown() {
  std::vector<std::shared_ptr<Task>> dropped;
  {
    std::lock_guard lock(locker);
    StopWorkers(&dropped);
  }
  ReportDropped(dropped);
}

void ThreadPool::StopWorkers(std::vector<std::shared_ptr<Task>>* dropped) {
  if (dropped) *dropped = TakeQueue();
  for (auto& w : WorkersPool) w->Dispose();
  WorkersPool.clear();
  for (auto& w : ActiveWorkers) w->Dispose();
  ActiveWorkers.clear();
  UpdateCounts();
}

// The weak reference keeps workers from holding the pool alive. Without a shared_ptr owner it
// would be empty, and a worker could never report back and would stay on the busy list.
std::shared_ptr<Worker> ThreadPool::AddWorker() { return std::make_shared<Worker>(weak_from_this()); }

void ThreadPool::OnWorkFinished(Worker& worker) {
  std::lock_guard lock(locker);
  // StopWorkers has already taken a disposed worker off the lists; its thread is ending, so it
  // must not become idle again.
  if (worker.disposed()) return;
  auto it = std::find_if(ActiveWorkers.begin(), ActiveWorkers.end(),
                         [&](const std::shared_ptr<Worker>& w) { return w.get() == &worker; });
  if (it == ActiveWorkers.end()) return;
  std::shared_ptr<Worker> w = std::move(*it);
  ActiveWorkers.erase(it);
  WorkersPool.push_back(std::move(w));
  HandOut();
  UpdateCounts();
}

void ThreadPool::HandOut() {
  std::shared_ptr<Worker> worker;
  std::shared_ptr<Task> task;
  if (!WorkersPool.empty() && !tasks.empty()) {
    task = std::move(tasks.front());
    tasks.pop_front();
    worker = std::move(WorkersPool.front());
    WorkersPool.erase(WorkersPool.begin());
  } else if (!WorkersPool.empty()) {
    return;
  } else {
    // A thread is started only when no worker is idle and the limit leaves room. With 3 of 3 busy,
    // the task stays queued until OnWorkFinished calls here again.
    if (static_cast<int>(ActiveWorkers.size()) >= maxThreadCount.load() || tasks.empty()) return;
    task = std::move(tasks.front());
    tasks.pop_front();
    worker = AddWorker();
    if (!worker) {
      tasks.push_front(std::move(task));
      return;
    }
  }
  ActiveWorkers.push_back(worker);
  worker->ExecTask(std::move(task));
}

std::vector<std::shared_ptr<Task>> ThreadPool::TakeQueue() {
  std::vector<std::shared_ptr<Task>> out(std::make_move_iterator(tasks.begin()),
                                         std::make_move_iterator(tasks.end()));
  tasks.clear();
  return out;
}

void ThreadPool::UpdateCounts() {
  activeCount_.store(static_cast<int>(ActiveWorkers.size()));
  allCount_.store(static_cast<int>(ActiveWorkers.size() + WorkersPool.size()));
  queuedCount_.store(static_cast<int>(tasks.size()));
}

void ThreadPool::ReportDropped(std::vector<std::shared_ptr<Task>>& dropped) {
  // Runs without the lock, since a task may add work again from WorkDropped and locker is not
  // recursive.
  for (auto& t : dropped) t->WorkDropped();
  dropped.clear();
}

}  // namespace Vorkelgame
