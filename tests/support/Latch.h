#pragma once
// A gate one thread waits at until another opens it (holds a worker or UI-thread task in place).
#include <condition_variable>
#include <mutex>

namespace testsupport {

class Latch {
 public:
  void Wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return open_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

}  // namespace testsupport
