#pragma once
// The state-machine animator: a controller lists states by name, each playing one clip; the animator
// plays one state at a time (the controller's first state when nothing else was asked for), advanced
// by game time times its speed, posing the bones of its object from the state's clip each frame and
// sending the clip's events it passes. Layer 0 is the only layer.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

class RuntimeAnimatorController : public Object {
 public:
  const char* TypeName() const override { return "engine.RuntimeAnimatorController"; }
  static const char* StaticTypeName() { return "engine.RuntimeAnimatorController"; }

  struct State {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1.0f;
  };

  static RuntimeAnimatorController* Create(const std::string& name);
  // Adds a state (or replaces the one of that name); the first state is the default state.
  void AddState(const std::string& name, AnimationClip* clip, float speed = 1.0f);
  const std::vector<State>& states() const { return states_; }
  const State* FindState(const std::string& name) const;
  // The clips of every state, in state order (a clip used twice is listed twice); destroyed clips
  // are left out.
  std::vector<AnimationClip*> animationClips() const;

 private:
  std::vector<State> states_;
};

struct AnimatorStateInfo {
  std::string name;
  float length = 0.0f;
  float normalizedTime = 0.0f;  // whole turns played, plus the fraction of the current one
  float speed = 1.0f;
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
};

struct AnimatorClipInfo {
  Ref<AnimationClip> clip;
  float weight = 1.0f;
};

class Animator : public Behaviour {
  ENGINE_TYPE("engine.Animator")
 public:
  RuntimeAnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  // A new controller starts in its default state.
  void set_runtimeAnimatorController(RuntimeAnimatorController* c);
  float speed() const { return speed_; }
  void set_speed(float s) { speed_ = s; }
  int layerCount() const { return controller_ ? 1 : 0; }

  // Switches to the named state at the given normalized time (0 from the start); false when the
  // controller has no such state or the layer is not 0 (-1 means layer 0).
  bool Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
  // The current state of the layer (an empty info when there is none).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The clips playing on the layer: one entry for the current state's clip, none without one.
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

  // Boolean parameters by name (false until set).
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  void Fields(FieldArchive& a) override;

 protected:
  void Update() override;

 private:
  const RuntimeAnimatorController::State* Current() const;

  Ref<RuntimeAnimatorController> controller_;
  std::vector<std::pair<std::string, bool>> bools_;
  bool sampled_ = false;  // the current state has been posed since it started
  float speed_ = 1.0f;
  std::string state_;  // empty: the default state
  float time_ = 0.0f;  // seconds into the current state
};

}  // namespace engine
