#pragma once
// Main-thread dispatcher: worker threads post calls that the frame loop runs on the main thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

namespace engine {

class Dispatcher {
 public:
  // The process's dispatcher. Never destroyed: a thread that posts while the process exits still
  // finds it (shut down by then, so nothing it posts runs).
  static Dispatcher& Main();

  // Marks the calling thread as the main thread and accepts posts again after a Shutdown.
  void BindToCurrentThread();
  bool IsMainThread() const;

  // Queues fn for the main thread. After Shutdown fn never runs: it is kept until the next Drain
  // or Shutdown destroys it, so what it captured still goes on the main thread.
  void Post(std::function<void()> fn);

  // Runs fn on the main thread and waits for its value. Runs inline on the main thread.
  // Returns nullopt (void: false) when the dispatcher shut down before fn ran.
  template <class F>
  auto PostAndWait(F fn) -> std::conditional_t<std::is_void_v<std::invoke_result_t<F>>, bool,
                                               std::optional<std::invoke_result_t<F>>>;

  // Runs every queued call (calls posted while draining run on the next drain). Returns the count.
  // After Shutdown it only destroys what was posted since.
  size_t Drain();
  size_t Pending() const;

  // Releases every waiter with a cancelled result and drops every queued call; until rebound,
  // nothing posted runs and PostAndWait returns at once.
  void Shutdown();
  bool IsShutDown() const;

 private:
  struct Item {
    std::function<void()> run;
    std::function<void()> cancel;
  };
  bool Enqueue(Item item);

  mutable std::mutex mutex_;
  std::deque<Item> queue_;
  std::deque<Item> discarded_;  // posted after Shutdown: never run
  std::thread::id mainId_;
  bool shutDown_ = false;
};

template <class F>
auto Dispatcher::PostAndWait(F fn) -> std::conditional_t<std::is_void_v<std::invoke_result_t<F>>, bool,
                                                         std::optional<std::invoke_result_t<F>>> {
  using R = std::invoke_result_t<F>;
  constexpr bool kVoid = std::is_void_v<R>;
  using Value = std::conditional_t<kVoid, bool, R>;
  if (IsMainThread()) {
    if constexpr (kVoid) {
      fn();
      return true;
    } else {
      return std::optional<R>(fn());
    }
  }
  struct Shared {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::optional<Value> value;
  };
  auto shared = std::make_shared<Shared>();
  Item item;
  item.run = [shared, fn = std::move(fn)]() mutable {
    std::optional<Value> v;
    try {
      if constexpr (kVoid) {
        fn();
        v = true;
      } else {
        v = fn();
      }
    } catch (...) {
      v.reset();
    }
    std::lock_guard lock(shared->m);
    shared->value = std::move(v);
    shared->done = true;
    shared->cv.notify_all();
  };
  item.cancel = [shared]() {
    std::lock_guard lock(shared->m);
    shared->done = true;
    shared->cv.notify_all();
  };
  if (!Enqueue(std::move(item))) {
    if constexpr (kVoid) return false;
    else return std::nullopt;
  }
  std::unique_lock lock(shared->m);
  shared->cv.wait(lock, [&] { return shared->done; });
  if constexpr (kVoid) {
    return shared->value.has_value();
  } else {
    return shared->value;
  }
}

}  // namespace engine
