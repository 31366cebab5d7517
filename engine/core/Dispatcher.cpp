/*
 * Moves work from any thread onto the main one through a locked queue. Enqueue fills it, Drain
 * runs what has gathered, and Shutdown cancels what is left. The last two swap the queue out under
 * the mutex and run or destroy the items after releasing it, since a call or a captured destructor
 * may use the dispatcher again and the mutex is not recursive.
 */
#include "engine/core/Dispatcher.h"

#include "engine/core/Debug.h"

namespace engine {

Dispatcher& Dispatcher::Main() {
  static auto* d = new Dispatcher();
  return *d;
}

void Dispatcher::BindToCurrentThread() {
  std::deque<Item> discarded;
  {
    std::lock_guard lock(mutex_);
    mainId_ = std::this_thread::get_id();
    shutDown_ = false;
    discarded.swap(discarded_);
  }
}

bool Dispatcher::IsMainThread() const {
  std::lock_guard lock(mutex_);
  return mainId_ == std::this_thread::get_id();
}

bool Dispatcher::Enqueue(Item item) {
  std::lock_guard lock(mutex_);
  if (shutDown_) {
    // A waiter is refused at once; a plain post waits to be destroyed on the main thread.
    if (!item.cancel) discarded_.push_back(std::move(item));
    return false;
  }
  queue_.push_back(std::move(item));
  return true;
}

void Dispatcher::Post(std::function<void()> fn) {
  Item item;
  item.run = std::move(fn);
  Enqueue(std::move(item));
}

size_t Dispatcher::Drain() {
  std::deque<Item> batch, discarded;  // destroyed after the lock is released
  {
    std::lock_guard lock(mutex_);
    if (shutDown_) {
      discarded.swap(discarded_);
      return 0;
    }
    batch.swap(queue_);
  }
  for (auto& item : batch) {
    try {
      // PostAndWait wraps its call in its own catch, so the handlers below serve plain posts.
      if (item.run) item.run();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogError("dispatcher: a posted call threw");
    }
  }
  return batch.size();
}

size_t Dispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void Dispatcher::Shutdown() {
  std::deque<Item> batch, discarded;
  {
    std::lock_guard lock(mutex_);
    // Set in the same locked step as the swap: an item is either in this batch or refused by
    // Enqueue, so no waiter is left behind.
    shutDown_ = true;
    batch.swap(queue_);
    discarded.swap(discarded_);
  }
  for (auto& item : batch)
    if (item.cancel) item.cancel();
}

bool Dispatcher::IsShutDown() const {
  std::lock_guard lock(mutex_);
  return shutDown_;
}

}  // namespace engine
