#pragma once
// Frame hooks of engine services that must outlive Player::Reset: Player::Reset drops every hook,
// so a service re-registers its hook on its next use, and learns that the engine was reset.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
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

// A service's state of the current engine run: made fresh (value-initialised) on the first use after
// every Player::Reset. Main thread only.
template <class T>
T& RunState() {
  static T state{};
  static int epoch = -1;
  const int now = PlayerEpoch();
  if (epoch != now) {
    state = T{};
    epoch = now;
  }
  return state;
}

// Objects of one kind kept in a list: emptied when the engine is reset, pruned of destroyed
// objects on every read. Main thread only.
template <class T>
struct LiveList {
  std::vector<Ref<T>> list;
  int epoch = -1;

  static LiveList& Get() {
    static LiveList r;
    const int now = PlayerEpoch();
    if (r.epoch != now) {
      r = LiveList{};
      r.epoch = now;
    }
    std::erase_if(r.list, [](const Ref<T>& x) { return !x; });
    return r;
  }
};

}  // namespace engine
