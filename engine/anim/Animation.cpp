/*
 * Keeps a list of named clip states and steps the enabled ones by game time each frame. Play marks
 * one state as enabled and rewinds it; the work is done in Update, which moves the state's time
 * on, poses the object through the clip and then sends the events passed. Names stay unique
 * because AddClip replaces a match, so lookups can return the first hit.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

float AnimationState::length() const {
  const AnimationClip* c = clip.get();
  return c ? c->length() : 0.0f;
}

void Animation::AddClip(AnimationClip* clip, const std::string& name) {
  if (!clip || clip->IsDestroyed()) return;
  for (AnimationState& s : states_)
    if (s.name == name) {
      // Replacing resets the whole state (time 0, speed 1, not playing), so a state replaced in
      // mid-play stops.
      s = AnimationState{name, Ref<AnimationClip>(clip)};
      return;
    }
  states_.push_back(AnimationState{name, Ref<AnimationClip>(clip)});
}

void Animation::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
}

AnimationClip* Animation::GetClip(const std::string& name) const {
  const AnimationState* s = GetState(name);
  return s ? s->clip.get() : nullptr;
}

AnimationState* Animation::operator[](const std::string& name) {
  for (AnimationState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimationState* Animation::GetState(const std::string& name) const {
  for (const AnimationState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animation::Play() {
  AnimationClip* c = clip_.get();
  if (!c) return false;
  // A state already listed under the clip's name keeps its own clip and speed.
  if (!GetState(c->name())) AddClip(c, c->name());
  return Play(c->name());
}

bool Animation::Play(const std::string& name) {
  if (!GetState(name)) return false;
  for (AnimationState& s : states_) {
    const bool me = s.name == name;
    s.enabled = me;
    if (me) s.time = 0.0f;
  }
  return true;
}

void Animation::Stop() {
  for (AnimationState& s : states_) {
    s.enabled = false;
    s.time = 0.0f;
  }
}

bool Animation::isPlaying() const {
  for (const AnimationState& s : states_)
    if (s.enabled) return true;
  return false;
}

bool Animation::IsPlaying(const std::string& name) const {
  const AnimationState* s = GetState(name);
  return s && s->enabled;
}

void Animation::Start() {
  if (playAutomatically_) Play();
}

void Animation::Update() {
  const float dt = Time::deltaTime();
  // Tells, after the events are sent, whether a handler destroyed this component; states_ must not
  // be touched again if so.
  Ref<Animation> self(this);
  // Goes by index and reads the size anew, since a handler may add or remove clips and move the
  // elements.
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = states_[i];
    if (!s.enabled) continue;
    const float start = s.time;
    s.time += dt * s.speed;
    const float now = s.time;
    AnimationClip* c = s.clip.get();
    if (!c) {
      s.enabled = false;
      s.time = 0.0f;
      continue;
    }
    const float len = c->length();
    const bool ended = !c->isLooping() && now >= len;
    // With length 2 and time 5, a looping clip is posed at 1 and any other at 2. The state's own
    // time is not wrapped, because FireEvents needs the running total.
    float local = c->isLooping() && len > 0.0f ? std::fmod(now, len) : std::min(now, len);
    if (local < 0.0f) local = 0.0f;
    c->SampleAnimation(gameObject(), local);
    // Stopped before the events go out, so a handler that plays this state again is not undone.
    if (ended) {
      s.enabled = false;
      s.time = 0.0f;
    }
    // Events may start another state or destroy the object: nothing of this state is used after.
    c->FireEvents(gameObject(), start <= 0.0f ? -1.0f : start, now);
    if (!self) return;
  }
}

}  // namespace engine
