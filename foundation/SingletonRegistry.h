#pragma once
// Keeps the reset actions of every singleton created so far, so a test (or shutdown) can bring
// the process back to its first-use state. The running client never calls it.
#include <functional>

namespace Vorkelgame {

class SingletonRegistry {
 public:
  static void Add(std::function<void()> reset);
  // Runs the reset actions, newest first, and forgets them.
  static void ResetAll();
};

}  // namespace Vorkelgame
