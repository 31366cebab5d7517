/*
 * Queues operations with the frame they started in and completes them from PumpAll once the frame
 * number has changed. Completion runs the work, marks the operation done and then calls its
 * callbacks.
 */
#include "engine/content/AsyncOperation.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<AsyncOperation>>& Pending() {
  static std::vector<std::shared_ptr<AsyncOperation>> pending;
  return pending;
}

}  // namespace

void AsyncOperation::AddCompletedCallback(Callback fn) {
  if (!fn) return;
  if (done_) {
    fn(*this);
    return;
  }
  callbacks_.push_back(std::move(fn));
}

void AsyncOperation::Schedule(std::shared_ptr<AsyncOperation> op) {
  op->startFrame_ = Time::frameCount();
  Pending().push_back(std::move(op));
}

size_t AsyncOperation::PendingCount() { return Pending().size(); }

void AsyncOperation::PumpAll() {
  // Operations started in this frame (including those started by callbacks below) wait for a later one.
  const int frame = Time::frameCount();
  std::vector<std::shared_ptr<AsyncOperation>> due, waiting;
  for (auto& op : Pending()) (op->startFrame_ != frame ? due : waiting).push_back(std::move(op));
  // The queue is restored before anything completes, so operations scheduled by the work or by
  // callbacks join it without disturbing the loop over due.
  Pending() = std::move(waiting);
  for (auto& op : due) op->Complete();
}

void AsyncOperation::Complete() {
  if (done_) return;
  try {
    Execute();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
  // Set even when Execute threw, so callbacks still run and a failed operation is not retried.
  done_ = true;
  // Callbacks added from here on find done_ set and run at once instead of entering this list.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& fn : callbacks) {
    try {
      fn(*this);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
}

void AssetBundleRequest::Execute() {
  if (load_) asset_ = Ref<Object>(load_());
  // Releases whatever the load function captured, even if the request itself is kept.
  load_ = nullptr;
}

}  // namespace engine
