/*
 * Keeps keyframes ordered by time and blends between neighbouring ones. The constructor, set_keys,
 * AddKey and FromJson each establish that order, and Evaluate and AddKey depend on it for their
 * binary searches. Evaluate folds a time outside the keys back into their range when the wrap mode
 * asks for it, then hands the surrounding pair to Hermite. FromJson borrows FromPoints to fill in
 * tangents that the data lacks.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Two keys at the same time give slope 0 instead of a division by zero.
float Slope(const Keyframe& a, const Keyframe& b) {
  const float dt = b.time - a.time;
  return dt != 0.0f ? (b.value - a.value) / dt : 0.0f;
}

float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  const float t = (time - k0.time) / dt;
  const float t2 = t * t, t3 = t2 * t;
  // Tangents are slopes per unit of time, while the blend runs over t from 0 to 1, hence the
  // scaling by dt. Keys (0, 0) and (2, 4) with tangents 2 give m0 = m1 = 4, and time 1 (t = 0.5)
  // gives 0.5 + 2 - 0.5 = 2, on the straight line.
  const float m0 = k0.outTangent * dt, m1 = k1.inTangent * dt;
  return (2 * t3 - 3 * t2 + 1) * k0.value + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * k1.value + (t3 - t2) * m1;
}

bool Number(const nlohmann::json& o, const char* key, float& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return false;
  // out is written before the finite check, so a false result may have changed it; FromJson then
  // drops the key or replaces its tangents.
  out = it->get<float>();
  return std::isfinite(out);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  const float s = (valueEnd - valueStart) / (timeEnd - timeStart);
  // Only the tangents facing each other shape the segment; the outer two stay 0 because Evaluate
  // doesn't read them.
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, s), Keyframe(timeEnd, valueEnd, s, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::FromPoints(std::vector<Keyframe> points) {
  AnimationCurve c(std::move(points));
  auto& k = c.keys_;
  for (size_t i = 0; i < k.size(); ++i) {
    // The constructor has sorted the keys, so index neighbours are time neighbours. Points (0, 0),
    // (1, 2), (3, 2) give the middle key an in tangent of 2 and an out tangent of 0.
    k[i].inTangent = i > 0 ? Slope(k[i - 1], k[i]) : 0.0f;
    k[i].outTangent = i + 1 < k.size() ? Slope(k[i], k[i + 1]) : 0.0f;
  }
  return c;
}

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  Sort();
}

void AnimationCurve::Sort() {
  // Stable, so keys that share a time keep their given order; the last of them starts the segment
  // that follows.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(Keyframe key) {
  // Finds the first key not earlier than the new one, so a key with the same time can only be at
  // this position.
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  const auto at = keys_.insert(it, key);
  return static_cast<int>(at - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN fails every comparison: it would pass both end checks below and make upper_bound return
  // end().
  if (std::isnan(time)) return keys_.front().value;
  const float t0 = keys_.front().time, span = keys_.back().time - t0;
  const CurveWrapMode wrap = time < t0 ? preWrapMode : postWrapMode;
  // An infinite time skips the folding, since fmod would turn it into NaN, and gets an end value
  // below.
  if (wrap != CurveWrapMode::Clamp && span > 0.0f && std::isfinite(time) &&
      (time < t0 || time > keys_.back().time)) {
    // Ping-pong repeats after a trip there and back. With keys from 0 to 2 the period is 4: time 3
    // gives u = 3, mirrored to 1, and time -0.5 gives -0.5, raised to 3.5 and mirrored to 0.5.
    const float period = wrap == CurveWrapMode::Loop ? span : 2.0f * span;
    float u = std::fmod(time - t0, period);
    if (u < 0.0f) u += period;
    if (wrap == CurveWrapMode::PingPong && u > span) u = period - u;
    time = t0 + u;
  }
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The end checks leave time strictly between the first and last key, so hi is neither begin()
  // nor end() and hi - 1 exists.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  return Hermite(*(hi - 1), *hi, time);
}

bool AnimationCurve::FromJson(const nlohmann::json& j, AnimationCurve& out) {
  const nlohmann::json* arr = nullptr;
  CurveWrapMode pre = CurveWrapMode::Clamp, post = CurveWrapMode::Clamp;
  if (j.is_array()) {
    arr = &j;
  } else if (j.is_object()) {
    auto it = j.find("keys");
    if (it == j.end() || !it->is_array()) return false;
    arr = &*it;
    // Wrap modes by name; anything else clamps.
    auto wrap = [&j](const char* key) {
      auto w = j.find(key);
      if (w == j.end() || !w->is_string()) return CurveWrapMode::Clamp;
      if (*w == "Loop") return CurveWrapMode::Loop;
      if (*w == "PingPong") return CurveWrapMode::PingPong;
      return CurveWrapMode::Clamp;
    };
    pre = wrap("preWrapMode");
    post = wrap("postWrapMode");
  } else {
    return false;
  }
  std::vector<Keyframe> keys;
  std::vector<bool> given;
  for (const auto& e : *arr) {
    if (!e.is_object()) continue;
    Keyframe k;
    if (!Number(e, "time", k.time) || !Number(e, "value", k.value)) continue;
    const bool in = Number(e, "inTangent", k.inTangent);
    const bool outT = Number(e, "outTangent", k.outTangent);
    keys.push_back(k);
    // One flag per kept key, in input order. A key with just one usable tangent counts as having
    // none, and both get replaced.
    given.push_back(in && outT);
  }
  // Missing tangents: slopes to the neighbours, taken in time order.
  std::vector<size_t> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices rather than keys so that given can still be looked up by input position. The
  // order is the one FromPoints arrives at, which makes linear.keys_[n] and sorted[n] the same
  // key.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a].time < keys[b].time; });
  std::vector<Keyframe> sorted;
  for (size_t i : order) sorted.push_back(keys[i]);
  const AnimationCurve linear = FromPoints(sorted);
  for (size_t n = 0; n < order.size(); ++n)
    if (!given[order[n]]) sorted[n] = linear.keys_[n];
  // out is first touched here, after the last failing return.
  out.keys_ = std::move(sorted);
  out.preWrapMode = pre;
  out.postWrapMode = post;
  return true;
}

nlohmann::json AnimationCurve::ToJson() const {
  nlohmann::json keys = nlohmann::json::array();
  for (const Keyframe& k : keys_)
    keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
  nlohmann::json out = {{"keys", keys}};
  auto name = [](CurveWrapMode m) { return m == CurveWrapMode::Loop ? "Loop" : "PingPong"; };
  // Clamp is left out, and FromJson reads a missing mode as Clamp, so name only has to tell the
  // other two apart.
  if (preWrapMode != CurveWrapMode::Clamp) out["preWrapMode"] = name(preWrapMode);
  if (postWrapMode != CurveWrapMode::Clamp) out["postWrapMode"] = name(postWrapMode);
  return out;
}

}  // namespace engine
