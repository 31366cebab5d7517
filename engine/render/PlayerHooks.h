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
  size_t prunedSize = 0;  // the list's size after the last pruning

  static LiveList& Get() {
    LiveList& r = Current();
    std::erase_if(r.list, [](const Ref<T>& x) { return !x; });
    r.prunedSize = r.list.size();
    return r;
  }
  // Appends without a full pruning each time (many objects attach in a row): destroyed entries
  // are pruned once the list has doubled since the last pruning.
  static void Add(T* object) {
    LiveList& r = Current();
    if (r.list.size() >= 2 * r.prunedSize + 16) {
      std::erase_if(r.list, [](const Ref<T>& x) { return !x; });
      r.prunedSize = r.list.size();
    }
    r.list.emplace_back(object);
  }

 private:
  static LiveList& Current() {
    static LiveList r;
    const int now = PlayerEpoch();
    if (r.epoch != now) {
      r = LiveList{};
      r.epoch = now;
    }
    return r;
  }
};

}  // namespace engine
