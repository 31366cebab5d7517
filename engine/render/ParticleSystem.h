#pragma once
// A particle system as a time-based model: it plays for its duration (again and again when looping),
// counts its time, and reports whether it is playing. Its live particles are made by Emit (nothing is
// emitted by itself over time), move by their velocity and age while it plays, die when their remaining
// lifetime runs out, and can be read and written whole. A particle system brings its
// ParticleSystemRenderer with it, which draws the live particles as camera-facing squares.
#include <algorithm>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystemRenderer;

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };

class ParticleSystem : public Component {
  ENGINE_TYPE("engine.ParticleSystem")
 public:
  struct Particle {
    Vector3 position;  // in the system's simulation space
    Vector3 velocity;
    Vector3 rotation3D;  // Euler degrees; z turns a billboard in the view plane
    float startSize = 1.0f;
    Color32 startColor{255, 255, 255, 255};
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
  };
  // Values an emission takes instead of the main module's; each applies only when its flag is set.
  struct EmitParams {
    Vector3 position;
    bool applyPosition = false;
    Vector3 velocity;
    bool applyVelocity = false;
    float startLifetime = 0.0f;
    bool applyStartLifetime = false;
    float startSize = 0.0f;
    bool applyStartSize = false;
    Color32 startColor{255, 255, 255, 255};
    bool applyStartColor = false;
  };

  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    // Scales the world gravity (0, -9.81, 0) acting on the live particles.
    float gravityModifier = 0.0f;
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
  // Makes up to `count` live particles (never more than maxParticles live) at the system's origin,
  // moving along its forward axis at the start speed, with the start size, colour and lifetime. In
  // world simulation space that origin and axis are the object's world position and forward.
  void Emit(int count);
  void Emit(const EmitParams& params, int count);
  // Copies the first min(size, particleCount) live particles into `out`; returns how many.
  int GetParticles(Particle* out, int size) const;
  int GetParticles(std::vector<Particle>& out) const { return GetParticles(out.data(), static_cast<int>(out.size())); }
  // The live particles become the first min(size, maxParticles) entries of `in`.
  void SetParticles(const Particle* in, int size);
  void SetParticles(const std::vector<Particle>& in, int size) {
    SetParticles(in.data(), std::min(size, static_cast<int>(in.size())));
  }
  const std::vector<Particle>& particles() const { return particles_; }

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // A one-shot system stops once its emission ended, its last particle's lifetime has run out and no
  // particle is live any more.
  bool isStopped() const { return state_ == State::Stopped; }
  // False during the start delay and once a one-shot system's duration has passed.
  bool isEmitting() const { return state_ == State::Playing && emitting_ && elapsed_ >= main_.startDelay; }
  // Seconds into the current cycle.
  float time() const { return time_; }
  void set_time(float t) { time_ = t; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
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
  std::vector<Particle> particles_;
};

}  // namespace engine
