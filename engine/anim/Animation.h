#pragma once
// The legacy animation component: clips by name, one playing state at a time, advanced by game time.
// A state that does not loop stops at its clip's end.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimationState {
  std::string name;
  Ref<AnimationClip> clip;
  float time = 0.0f;
  float speed = 1.0f;
  bool enabled = false;  // playing
  float length() const;
};

class Animation : public Behaviour {
  ENGINE_TYPE("engine.Animation")
 public:
  // Adds (or replaces) the state `name` playing the clip; a null clip is refused.
  void AddClip(AnimationClip* clip, const std::string& name);
  void RemoveClip(const std::string& name);
  // The clip of the state, or null.
  AnimationClip* GetClip(const std::string& name) const;
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // The state of that name, or null.
  AnimationState* operator[](const std::string& name);
  const AnimationState* GetState(const std::string& name) const;

  // The default clip, played by Play() and on start when playAutomatically.
  AnimationClip* clip() const { return clip_.get(); }
  void set_clip(AnimationClip* c) { clip_ = Ref<AnimationClip>(c); }
  bool playAutomatically() const { return playAutomatically_; }
  void set_playAutomatically(bool on) { playAutomatically_ = on; }

  // Plays the default clip's state (added under the clip's name when missing); false without one.
  bool Play();
  // Rewinds and plays the named state, stopping the others; false when there is none.
  bool Play(const std::string& name);
  void Stop();
  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<AnimationState> states_;
  Ref<AnimationClip> clip_;
  bool playAutomatically_ = true;
};

}  // namespace engine
