#pragma once
// An animation clip as recorded state: its name, length in seconds, frame rate and whether it loops;
// pose keys (position, rotation, scale) per bone path below the animated object, and events.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

// Calls `functionName` with `stringParameter` on the animated object (SendMessage) when its time
// is crossed.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
};

template <class V>
struct PoseKey {
  float time = 0.0f;
  V value;
};

// Keys of one bone, by its path below the animated object ("" for the object itself).
struct BoneCurves {
  std::string path;
  std::vector<PoseKey<Vector3>> positions;
  std::vector<PoseKey<Quaternion>> rotations;
  std::vector<PoseKey<Vector3>> scales;
};

class AnimationClip : public Object {
 public:
  const char* TypeName() const override { return "engine.AnimationClip"; }
  static const char* StaticTypeName() { return "engine.AnimationClip"; }

  // A clip in the object store.
  static AnimationClip* Create(const std::string& name, float length, bool loop = false);

  float length() const { return length_; }
  // Negative or non-finite lengths become 0.
  void set_length(float seconds);
  float frameRate() const { return frameRate_; }
  void set_frameRate(float fps) { frameRate_ = fps; }
  bool isLooping() const { return loop_; }
  void set_isLooping(bool on) { loop_ = on; }
  // A clip of the legacy Animation component.
  bool legacy() const { return legacy_; }
  void set_legacy(bool on) { legacy_ = on; }

  // Keys in time order (sorted when set); positions and scales interpolate linearly, rotations
  // by slerp; before the first and after the last key the end keys hold.
  void SetPositionKeys(const std::string& path, std::vector<PoseKey<Vector3>> keys);
  void SetRotationKeys(const std::string& path, std::vector<PoseKey<Quaternion>> keys);
  void SetScaleKeys(const std::string& path, std::vector<PoseKey<Vector3>> keys);
  const std::vector<BoneCurves>& curves() const { return curves_; }
  // Poses the bones below `root` at `time` seconds (bones that are not found are skipped).
  void SampleAnimation(GameObject* root, float time) const;

  void AddEvent(const AnimationEvent& e);
  const std::vector<AnimationEvent>& events() const { return events_; }
  // Sends every event whose time lies in (from, to] to `target` (from < 0 includes time 0). A
  // looping clip passes its end: `to` may exceed the length, and events of each turn are sent.
  void FireEvents(GameObject* target, float from, float to) const;

 private:
  BoneCurves& Curves(const std::string& path);
  std::vector<BoneCurves> curves_;
  std::vector<AnimationEvent> events_;
  float length_ = 0.0f;
  float frameRate_ = 30.0f;
  bool loop_ = false;
  bool legacy_ = false;
};

}  // namespace engine
