/*
 * Plays one controller state at a time and poses the object from that state's clip. The controller
 * is a shared list of states, while each animator keeps its own state name, time and sampled_
 * flag. Play and set_runtimeAnimatorController change those three together, and Update looks the
 * state up by name each frame, then advances, poses and sends events in that order.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/AssetRef.h"
#include "engine/scene/FieldArchive.h"

namespace engine {

RuntimeAnimatorController* RuntimeAnimatorController::Create(const std::string& name) {
  auto* c = ObjectStore::New<RuntimeAnimatorController>();
  c->set_name(name);
  return c;
}

void RuntimeAnimatorController::AddState(const std::string& name, AnimationClip* clip, float speed) {
  for (State& s : states_)
    if (s.name == name) {
      // Replaced in place, so the order holds and the default state stays first.
      s = State{name, Ref<AnimationClip>(clip), speed};
      return;
    }
  states_.push_back(State{name, Ref<AnimationClip>(clip), speed});
}

const RuntimeAnimatorController::State* RuntimeAnimatorController::FindState(const std::string& name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<AnimationClip*> RuntimeAnimatorController::animationClips() const {
  std::vector<AnimationClip*> out;
  for (const State& s : states_)
    if (AnimationClip* c = s.clip.get()) out.push_back(c);
  return out;
}

void Animator::set_runtimeAnimatorController(RuntimeAnimatorController* c) {
  controller_ = Ref<RuntimeAnimatorController>(c);
  // A name from the former controller might not exist in the new one, and Current would then
  // return null; an empty name selects the first state.
  state_.clear();
  time_ = 0.0f;
  sampled_ = false;
}

// The pointer leads into the controller's own list, so it is good only until a state is added
// there.
const RuntimeAnimatorController::State* Animator::Current() const {
  const RuntimeAnimatorController* c = controller_.get();
  if (!c || c->states().empty()) return nullptr;
  if (state_.empty()) return &c->states().front();
  return c->FindState(state_);
}

bool Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (layer != -1 && layer != 0) return false;
  const RuntimeAnimatorController* c = controller_.get();
  const RuntimeAnimatorController::State* s = c ? c->FindState(stateName) : nullptr;
  if (!s) return false;
  state_ = stateName;
  const AnimationClip* clip = s->clip.get();
  // A normalized time of 0.25 on a 4-second clip starts at 1 second.
  time_ = clip ? normalizedTime * clip->length() : 0.0f;
  sampled_ = false;
  return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  // Unlike Play, the two info queries do not accept -1 as a layer.
  const RuntimeAnimatorController::State* s = layer == 0 ? Current() : nullptr;
  if (!s) return info;
  info.name = s->name;
  info.speed = s->speed;
  if (const AnimationClip* clip = s->clip.get()) {
    info.length = clip->length();
    info.loop = clip->isLooping();
    // Not wrapped: 5 seconds into a 2-second looping clip gives 2.5, and a clip that does not loop
    // goes above 1 after its end.
    info.normalizedTime = info.length > 0.0f ? time_ / info.length : 0.0f;
  }
  return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  const RuntimeAnimatorController::State* s = layer == 0 ? Current() : nullptr;
  if (!s || !s->clip) return {};
  return {AnimatorClipInfo{s->clip, 1.0f}};
}

void Animator::SetBool(const std::string& name, bool value) {
  for (auto& [n, v] : bools_)
    if (n == name) {
      v = value;
      return;
    }
  bools_.emplace_back(name, value);
}

bool Animator::GetBool(const std::string& name) const {
  for (const auto& [n, v] : bools_)
    if (n == name) return v;
  return false;
}

void Animator::Update() {
  const RuntimeAnimatorController::State* s = Current();
  if (!s) return;
  const float start = time_;
  // A state just started also sends the events at its start time.
  const float from = !sampled_ && start <= 0.0f ? -1.0f : start;
  time_ += Time::deltaTime() * speed_ * s->speed;
  AnimationClip* clip = s->clip.get();
  if (!clip) return;
  const float len = clip->length();
  float local = time_;
  // Only the local pose time is wrapped or clamped; time_ keeps growing, so FireEvents can tell
  // the turns apart and does not repeat the end events of a clip that has finished.
  if (clip->isLooping() && len > 0.0f) local = std::fmod(time_, len);
  else if (local > len) local = len;
  if (local < 0.0f) local = 0.0f;
  clip->SampleAnimation(gameObject(), local);
  // Set before the events go out: a handler may call Play, which clears the flag for the new
  // state, and setting it later would lose that.
  sampled_ = true;
  clip->FireEvents(gameObject(), from, time_);
}

// The current state, its time and the boolean parameters are not passed to the archive.
void Animator::Fields(FieldArchive& a) {
  AssetField(a, "runtimeAnimatorController", controller_);
  a("speed", speed_);
}

}  // namespace engine
