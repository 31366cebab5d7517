#pragma once
// Threads that run beside the frame loop and that no owner joins (pool workers, batch file moves).
// They are started here, so that shutdown can wait for every one of them before the process
// destroys its statics. Whoever owns a thread's work asks it to stop; this only starts, reaps and
// joins.
#include <chrono>
#include <cstddef>
#include <functional>

namespace engine {

class BackgroundThreads {
 public:
  // Runs fn on a new thread; what fn captured is destroyed on that thread when fn returns.
  // Throws std::system_error when no thread can be started.
  static void Start(std::function<void()> fn);

  // Threads started and not yet ended.
  static size_t Running();

  // Waits until every thread has ended or `limit` has passed, joining those that ended. On the
  // main thread the dispatcher is drained while waiting, so a thread waiting on the main thread
  // is never left hanging. Returns how many are still running (the process's exit ends them).
  static size_t JoinAll(std::chrono::milliseconds limit);
};

}  // namespace engine
