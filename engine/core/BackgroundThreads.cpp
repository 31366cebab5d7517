#include "engine/core/BackgroundThreads.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "engine/core/Dispatcher.h"

namespace engine {
namespace {

struct Entry {
  std::thread thread;
  bool ended = false;
};

struct Registry {
  std::mutex mutex;
  std::condition_variable ended;
  std::list<Entry> entries;
};

// Never destroyed: a thread that outlives a shutdown still finds it when it ends.
Registry& R() {
  static auto* r = new Registry();
  return *r;
}

// Joins the threads that have ended (they only have to return once marked). Lock held.
size_t Reap(Registry& r) {
  for (auto it = r.entries.begin(); it != r.entries.end();) {
    if (!it->ended) {
      ++it;
      continue;
    }
    if (it->thread.joinable()) it->thread.join();
    it = r.entries.erase(it);
  }
  return r.entries.size();
}

}  // namespace

void BackgroundThreads::Start(std::function<void()> fn) {
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  Reap(r);
  auto it = r.entries.emplace(r.entries.end());
  try {
    // The new thread marks its entry under the lock, so it cannot end before the entry is filled.
    it->thread = std::thread([&r, it, fn = std::move(fn)]() mutable {
      fn();
      fn = nullptr;
      std::lock_guard done(r.mutex);
      it->ended = true;
      r.ended.notify_all();
    });
  } catch (...) {
    r.entries.erase(it);
    throw;
  }
}

size_t BackgroundThreads::Running() {
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  size_t n = 0;
  for (const Entry& e : r.entries)
    if (!e.ended) ++n;
  return n;
}

size_t BackgroundThreads::JoinAll(std::chrono::milliseconds limit) {
  Registry& r = R();
  Dispatcher& main = Dispatcher::Main();
  const bool onMain = main.IsMainThread();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::unique_lock lock(r.mutex);
  for (;;) {
    const size_t left = Reap(r);
    if (left == 0 || std::chrono::steady_clock::now() >= deadline) return left;
    if (onMain) {
      // A thread may be waiting for the main thread: serve it between short waits.
      lock.unlock();
      main.Drain();
      lock.lock();
      r.ended.wait_for(lock, std::chrono::milliseconds(10));
    } else {
      r.ended.wait_until(lock, deadline);
    }
  }
}

}  // namespace engine
