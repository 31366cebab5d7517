#pragma once
// A particle system as a time-based model: it plays for its duration (again and again when looping),
// counts its time, and reports whether it is playing. No particles are simulated. A particle system
// brings its ParticleSystemRenderer with it.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystemRenderer;

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };

class ParticleSystem : public Component {
  ENGINE_TYPE("engine.ParticleSystem")
 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float simulationSpeed = 1.0f;
    bool playOnAwake = true;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  };

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }

  // withChildren also drives every particle system below this object.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Advances the time by t (restarting first when `restart`).
  void Simulate(float t, bool withChildren = true, bool restart = true);
  void Emit(int count) { emitted_ += count; }

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  // Seconds into the current cycle.
  float time() const { return time_; }
  void set_time(float t) { time_ = t; }
  int particleCount() const { return 0; }
  int emittedCount() const { return emitted_; }
  int playCount() const { return playCount_; }

  ParticleSystemRenderer* renderer() const;

  // Advances every playing system by the frame time (done by the player each frame).
  static void UpdateAll(float dt, float unscaledDt);

  void Fields(FieldArchive& a) override;

 protected:
  void OnAttached() override;
  void OnActiveChanged(bool active) override;

 private:
  enum class State { Stopped, Playing, Paused };
  void Advance(float dt);
  template <class F>
  void Each(bool withChildren, F&& fn);

  MainModule main_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0.0f;
  float elapsed_ = 0.0f;
  int emitted_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
