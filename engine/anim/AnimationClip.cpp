/*
 * Holds a clip's pose keys per bone path and its timed events, and applies both to an object on
 * request. The setters sort keys by time and AddEvent inserts in time order; sampling searches the
 * keys on that basis. The clip keeps no playback position: callers pass the time to
 * SampleAnimation and the interval just crossed to FireEvents, so several objects can share one
 * clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

AnimationClip* AnimationClip::Create(const std::string& name, float length, bool loop) {
  auto* c = ObjectStore::New<AnimationClip>();
  c->set_name(name);
  c->set_length(length);
  c->set_isLooping(loop);
  return c;
}

void AnimationClip::set_length(float seconds) { length_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

}  // namespace engine

namespace engine {
namespace {

// Needs at least one key, in time order. The two end checks leave t strictly inside the range, so
// the search finds neither the first key nor the end and it - 1 is valid. With keys at 0, 1 and 3
// and t = 2, a is the key at 1, b the key at 3, and the mix factor is 0.5.
template <class V, class Mix>
V SampleKeys(const std::vector<PoseKey<V>>& keys, float t, Mix mix) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const PoseKey<V>& k) { return x < k.time; });
  const PoseKey<V>& b = *it;
  const PoseKey<V>& a = *(it - 1);
  const float span = b.time - a.time;
  return mix(a.value, b.value, span > 0.0f ? (t - a.time) / span : 0.0f);
}

// The sort is stable, so keys with equal times keep the order given; between the end keys, two
// such keys make a jump from the first value to the second.
template <class V>
void SortKeys(std::vector<PoseKey<V>>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const PoseKey<V>& a, const PoseKey<V>& b) { return a.time < b.time; });
}

}  // namespace

// Finds the bone's entry or appends an empty one. The reference holds until the next append, so
// the setters use it at once.
BoneCurves& AnimationClip::Curves(const std::string& path) {
  for (BoneCurves& c : curves_)
    if (c.path == path) return c;
  curves_.push_back(BoneCurves{path, {}, {}, {}});
  return curves_.back();
}

void AnimationClip::SetPositionKeys(const std::string& path, std::vector<PoseKey<Vector3>> keys) {
  SortKeys(keys);
  Curves(path).positions = std::move(keys);
}
void AnimationClip::SetRotationKeys(const std::string& path, std::vector<PoseKey<Quaternion>> keys) {
  SortKeys(keys);
  Curves(path).rotations = std::move(keys);
}
void AnimationClip::SetScaleKeys(const std::string& path, std::vector<PoseKey<Vector3>> keys) {
  SortKeys(keys);
  Curves(path).scales = std::move(keys);
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
  if (!root) return;
  Transform* rt = root->transform();
  for (const BoneCurves& c : curves_) {
    Transform* bone = c.path.empty() ? rt : rt->Find(c.path);
    if (!bone) continue;
    // A channel without keys leaves that part of the bone's pose as it is, and keeps SampleKeys
    // from being called with an empty list.
    if (!c.positions.empty())
      bone->set_localPosition(SampleKeys(c.positions, time, [](Vector3 a, Vector3 b, float u) { return Vector3::LerpUnclamped(a, b, u); }));
    if (!c.rotations.empty())
      bone->set_localRotation(SampleKeys(c.rotations, time, [](Quaternion a, Quaternion b, float u) { return Quaternion::Slerp(a, b, u); }));
    if (!c.scales.empty())
      bone->set_localScale(SampleKeys(c.scales, time, [](Vector3 a, Vector3 b, float u) { return Vector3::LerpUnclamped(a, b, u); }));
  }
}

void AnimationClip::AddEvent(const AnimationEvent& e) {
  // Inserts after events of the same time, so these are sent in the order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(it, e);
}

void AnimationClip::FireEvents(GameObject* target, float from, float to) const {
  if (!target || events_.empty() || !(to > from)) return;
  const float len = length_;
  // One pass only: an event placed beyond the length is not sent, even if the time runs past it.
  if (!loop_ || len <= 0.0f) {
    for (const AnimationEvent& e : events_)
      if (e.time > from && e.time <= to && e.time <= std::max(len, 0.0f)) target->SendMessage(e.functionName, e.stringParameter);
    return;
  }
  // Turn by turn: events of turn k lie at e.time + k * len.
  const Ref<GameObject> alive(target);
  // With length 2, from 1.9 and to 2.1, turns 0 and 1 are searched; an event at time 0 falls at
  // 2.0 in turn 1 and is sent.
  const int firstTurn = static_cast<int>(std::floor(std::max(from, 0.0f) / len));
  const int lastTurn = static_cast<int>(std::floor(to / len));
  for (int k = firstTurn; k <= lastTurn && alive; ++k)
    for (const AnimationEvent& e : events_) {
      const float at = e.time + static_cast<float>(k) * len;
      if (at > from && at <= to && alive) target->SendMessage(e.functionName, e.stringParameter);
    }
}

}  // namespace engine
