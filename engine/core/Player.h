#pragma once
// The frame loop. Tick(dt) runs one frame:
//   dispatcher drain, early hooks, fixed steps, Start, Update, routines, LateUpdate,
//   UI and render hooks, end-of-frame routines and hooks, deferred destruction.
#include <functional>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

enum class FramePhase { Early = 0, PreLate = 1, UI = 2, Render = 3, EndOfFrame = 4 };

class Player {
 public:
  static void Tick(float dt);

  static RoutineRunner& Routines();
  static void Register(Behaviour* b);

  static void SendApplicationPause(bool paused);
  static void SendApplicationFocus(bool focus);
  static void SendLowMemory();
  // OnApplicationQuit to every behaviour, then every scene and object is destroyed.
  static void Shutdown();
  // Fresh engine state (between tests): scenes, objects, routines, hooks, time.
  static void Reset();

  static int AddHook(FramePhase phase, std::function<void()> fn);
  static void RemoveHook(int id);

  static int maxFixedStepsPerFrame;
};

}  // namespace engine
