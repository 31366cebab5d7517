#pragma once
// A float curve of keyframes with tangents, evaluated by cubic Hermite interpolation between
// neighbouring keys; outside them the wrap modes hold the end values (the default), loop or ping-pong.
// An infinite tangent holds the left key's value up to the next key (a stepped segment).
//
// In prefabs and scenes a curve is {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}
// or the bare key array; a key without tangents gets the slopes to its neighbours, so a curve
// written as bare points is piecewise linear.
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

// What a curve gives outside its keys: the end value held, the keys repeated, or repeated back and
// forth.
enum class CurveWrapMode { Clamp = 0, Loop = 1, PingPong = 2 };

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  Keyframe() = default;
  Keyframe(float time, float value) : time(time), value(value) {}
  Keyframe(float time, float value, float inTangent, float outTangent)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); one key when the times are
  // equal.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Keys with tangents of the slopes to their neighbours (piecewise linear).
  static AnimationCurve FromPoints(std::vector<Keyframe> points);

  // 0 for a curve without keys.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  void set_keys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  int keyCount() const { return length(); }
  // Time of the last key; 0 without keys.
  float lastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  // Wrap before the first key and after the last (clamped by default).
  CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
  CurveWrapMode postWrapMode = CurveWrapMode::Clamp;
  // Inserts a key in time order; returns its index, -1 when a key has that time already.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  void RemoveKey(int index);

  bool operator==(const AnimationCurve&) const = default;

  // The serialized form (see above). FromJson returns false and leaves the curve unchanged when
  // the value is neither form; keys with a non-number time or value are skipped.
  static bool FromJson(const nlohmann::json& j, AnimationCurve& out);
  nlohmann::json ToJson() const;

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

}  // namespace engine
