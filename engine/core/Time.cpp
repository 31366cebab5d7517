/*
 * Holds the frame clock in one static struct. Advance moves it once per frame, and between
 * BeginFixedStep and EndFixedStep deltaTime and time report the fixed clock instead.
 */
#include "engine/core/Time.h"

namespace engine {
namespace {
struct T {
  float delta = 0, unscaledDelta = 0, scale = 1, fixedDelta = 0.02f;
  double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
  int frame = 0;
  bool inFixed = false;
};
T& S() {
  static T t;
  return t;
}
}  // namespace

float Time::deltaTime() { return S().inFixed ? S().fixedDelta : S().delta; }
float Time::unscaledDeltaTime() { return S().unscaledDelta; }
double Time::time() { return S().inFixed ? S().fixedTime : S().time; }
double Time::unscaledTime() { return S().unscaledTime; }
double Time::realtimeSinceStartup() { return S().realtime; }
int Time::frameCount() { return S().frame; }
float Time::timeScale() { return S().scale; }
void Time::set_timeScale(float s) { S().scale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return S().fixedDelta; }
void Time::set_fixedDeltaTime(float dt) {
  // Zero or negative steps are ignored: the player subtracts this value per fixed step, and zero
  // would not drain its accumulator.
  if (dt > 0) S().fixedDelta = dt;
}
double Time::fixedTime() { return S().fixedTime; }
bool Time::inFixedTimeStep() { return S().inFixed; }

void Time::Advance(float dt) {
  auto& s = S();
  if (dt < 0) dt = 0;
  s.frame++;
  s.unscaledDelta = dt;
  // Only this delta is scaled: at scale 0.5, a dt of 0.02 adds 0.01 to time but 0.02 to realtime.
  s.delta = dt * s.scale;
  s.unscaledTime += dt;
  s.realtime += dt;
  s.time += s.delta;
}

void Time::BeginFixedStep() {
  S().inFixed = true;
  S().fixedTime += S().fixedDelta;
}
void Time::EndFixedStep() { S().inFixed = false; }

void Time::Reset() { S() = T(); }

}  // namespace engine
