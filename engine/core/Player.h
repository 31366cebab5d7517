#pragma once
// The frame loop. Tick(dt) runs one frame:
//   dispatcher drain, early hooks, fixed steps, Start, Update, routines, LateUpdate,
//   UI and render hooks, end-of-frame routines and hooks, deferred destruction.
#include <functional>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

enum class FramePhase { Early = 0, PreLate = 1, UI = 2, Render = 3, EndOfFrame = 4 };

// What the frame loop knows of a behaviour type: the per-frame hooks it leaves empty (learnt when
// the base version of a hook runs for the first object of that type).
struct FrameWork {
  bool noUpdate = false;
  bool noLateUpdate = false;
  bool noFixedUpdate = false;
};

enum class FrameHookKind { Update, LateUpdate, FixedUpdate };

class Player {
 public:
  static void Tick(float dt);

  static RoutineRunner& Routines();
  // A behaviour that woke up: it takes part in the frame from now on, in the order of registration.
  static void Register(Behaviour* b);
  // An awake behaviour that has not started may have become active and enabled: its Start is
  // checked at the next start pass (at this one when it comes later in registration order).
  static void QueueStart(Behaviour* b);
  // The base (empty) version of a per-frame hook ran: the behaviour's type leaves it empty.
  static void EmptyHook(Behaviour* b, FrameHookKind kind);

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

 private:
  static void RunStartPass();
  static void RunHookPass(FrameHookKind kind);
  static bool LeavesEmpty(const Behaviour* b, FrameHookKind kind);
};

}  // namespace engine
