#pragma once
// A unit of blocking work for the worker pool. Its steps run in order on one worker thread;
// results go back to the main thread through the main-thread dispatcher, never through the pool.
#include <memory>

namespace Vorkelgame {

class Task : public std::enable_shared_from_this<Task> {
 public:
  virtual ~Task() = default;

  virtual void WorkStart() {}
  virtual void WorkRun() {}
  virtual void WorkFinished() {}

  // Called on the clearing or disposing thread (after the pool's lock is released) for a queued
  // task the pool dropped without running it, so its owner can still hear of its end.
  virtual void WorkDropped() {}
};

}  // namespace Vorkelgame
