#pragma once
// Timing of effect templates: delayed activation, the end of a hit flash, a watcher telling a
// script when its particles finished, trail and playback-speed resets, and objects that end after a
// fixed time. All timing is game time through the engine's delayed calls.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/Delayed.h"
#include "engine/ui/Image.h"
#include "lua/LuaRef.h"

// Hides its object at start and shows it after `delayTime` ("DelayFunc"); with `duration` > 0 the
// object is destroyed that long after it was shown.
class Delay : public engine::Behaviour, public engine::Invokable {
  ENGINE_TYPE("Delay")
 public:
  float delayTime = 1.0f;
  float duration = 0.0f;
  void DelayFunc();
  bool OnInvoke(const std::string& method) override;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
};

// Hides its object at start and shows it after `Delay` seconds ("SetObjectActive").
class ETDelayEffect : public engine::Behaviour, public engine::Invokable {
  ENGINE_TYPE("ETDelayEffect")
 public:
  float Delay = 0.0f;
  bool OnInvoke(const std::string& method) override;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
};

// A UI hit flash: PlayEnd (the end of the hit animation) restores the start scale and full alpha
// and hides the object.
class HitPlay : public engine::Behaviour {
  ENGINE_TYPE("HitPlay")
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Image> image;
  engine::Vector3 scale;
  void PlayEnd();

 protected:
  void Start() override;
};

// Destroys, `deadTime` after it wakes, its object or (with `destroyRoot`) the root of its hierarchy.
class DeadTime : public engine::Behaviour {
  ENGINE_TYPE("DeadTime")
 public:
  float deadTime = 1.5f;
  bool destroyRoot = false;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
};

// Destroys its object `lifetime` seconds after start ("DestroyMe").
class DestroyAfterTime : public engine::Behaviour, public engine::Invokable {
  ENGINE_TYPE("DestroyAfterTime")
 public:
  float lifetime = 0.0f;
  void DestroyMe();
  bool OnInvoke(const std::string& method) override;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
};

// Flies along its forward axis at `Speed` and destroys its object after `Lifetime` ("DestroySelf").
class TankProjectile : public engine::Behaviour, public engine::Invokable {
  ENGINE_TYPE("TankProjectile")
 public:
  float Speed = 0.0f;
  float Lifetime = 0.0f;
  void DestroySelf();
  bool OnInvoke(const std::string& method) override;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
  void Update() override;
};

namespace Vorkelgame {

// Calls a script function once every particle system of the object has stopped, then removes
// itself (the object stays).
class ParticleAutoDestruction : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.ParticleAutoDestruction")
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
  lua::LuaFunction callback;
  // A second function is refused with a log line; the first stays.
  void SetDestroyFunction(lua::LuaFunction f);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool mFired = false;
};

// Clears the object's trails on request, so a pooled effect shown again draws no streak.
class EffectStatusReset : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.EffectStatusReset")
 public:
  std::vector<engine::Ref<engine::TrailRenderer>> trails;
  void Reset();

 protected:
  void Awake() override;
};

// Playback speed of an effect: start delays divided by the scale (from the delays recorded when it
// woke, so scales never accumulate) and animators at that speed.
class FxSetVelocity : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.FxSetVelocity")
 public:
  engine::ComponentRefList<engine::ParticleSystem> particleList{this};
  engine::ComponentRefList<engine::Animator> animatorList{this};
  // One entry per particleList entry; an empty entry keeps its slot (0) so later ones stay aligned.
  std::vector<float> initData;
  void SetScale(float scale);
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
};

}  // namespace Vorkelgame
