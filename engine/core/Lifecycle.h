#pragma once
// Frame bookkeeping of object destruction: Destroy requests run at the end of the frame, and
// the storage of objects destroyed inside a frame is freed only when the frame is over, so a
// callback that destroys its own object never runs on freed memory.
#include <memory>

namespace engine {

class Object;

class Lifecycle {
 public:
  static void Bury(std::unique_ptr<Object> o);
  static void FreeGraveyard();
  static void ProcessPendingDestroys();
  static void EnterFrame();
  static void LeaveFrame();
  static bool InFrame();

  // RAII marker for code that runs callbacks outside Player::Tick.
  struct FrameScope {
    FrameScope() { EnterFrame(); }
    ~FrameScope() { LeaveFrame(); }
  };
};

}  // namespace engine
