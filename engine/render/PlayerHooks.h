#pragma once
// Frame hooks of engine services that must outlive Player::Reset: Player::Reset drops every hook,
// so a service re-registers its hook on its next use, and learns that the engine was reset.
#include <functional>
#include <memory>

#include "engine/core/Player.h"

namespace engine {

class PersistentHook {
 public:
  PersistentHook(FramePhase phase, std::function<void()> fn);
  // Registers the hook unless it is in place. True when it had to (first use or after a reset).
  bool Ensure();

 private:
  FramePhase phase_;
  std::function<void()> fn_;
  std::weak_ptr<int> alive_;
};

// Counts engine resets: changes after every Player::Reset (noticed on the next call). Services keep
// the value they last saw and drop their state when it changed.
int PlayerEpoch();

}  // namespace engine
