/*
 * Collects reset callbacks in one mutex-guarded list that ResetAll empties and then runs.
 */
#include "foundation/SingletonRegistry.h"

#include <mutex>
#include <vector>

namespace Vorkelgame {
namespace {
std::mutex& M() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& V() {
  static std::vector<std::function<void()>> v;
  return v;
}
}  // namespace

void SingletonRegistry::Add(std::function<void()> reset) {
  std::lock_guard lock(M());
  V().push_back(std::move(reset));
}

void SingletonRegistry::ResetAll() {
  std::vector<std::function<void()>> v;
  {
    std::lock_guard lock(M());
    // Taken out under the lock but run outside it: an action may call Add without deadlocking, and
    // its entry waits for the next ResetAll.
    v.swap(V());
  }
  for (auto it = v.rbegin(); it != v.rend(); ++it) (*it)();
}

}  // namespace Vorkelgame
