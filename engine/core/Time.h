#pragma once
// Frame time. Advanced by the player once per Tick; real time is the sum of the unscaled
// frame times, so a fixed-step clock gives deterministic values.
namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static int frameCount();
  static float timeScale();
  static void set_timeScale(float s);
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float dt);
  static double fixedTime();
  static bool inFixedTimeStep();

  // Player side.
  static void Advance(float unscaledDt);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void Reset();
};

}  // namespace engine
