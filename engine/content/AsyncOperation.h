#pragma once
// Asynchronous engine operations. An operation started during a frame completes in the first
// AsyncOperation::PumpAll() of a later frame: the player calls PumpAll once per frame. Each operation
// completes exactly once; its completion callbacks then run on the main thread.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AssetBundle;

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  using Callback = std::function<void(AsyncOperation&)>;

  virtual ~AsyncOperation() = default;
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // Runs `fn` once at completion (at once when already done).
  void AddCompletedCallback(Callback fn);

  // Completes every pending operation started in an earlier frame. Call once per frame.
  static void PumpAll();
  static size_t PendingCount();

 protected:
  AsyncOperation() = default;
  // Queues the operation for a later frame.
  static void Schedule(std::shared_ptr<AsyncOperation> op);
  // Does the work; called once, by PumpAll.
  virtual void Execute() = 0;

 private:
  friend class AssetBundle;
  void Complete();
  bool done_ = false;
  int startFrame_ = 0;
  std::vector<Callback> callbacks_;
};

// Load of one asset from a bundle. `asset()` is null until done, and null when the load failed.
class AssetBundleRequest : public AsyncOperation {
 public:
  Object* asset() const { return asset_.get(); }

 private:
  friend class AssetBundle;
  void Execute() override;
  std::function<Object*()> load_;
  Ref<Object> asset_;
};

}  // namespace engine
