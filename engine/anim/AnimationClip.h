#pragma once
// An animation clip as recorded state: its name, length in seconds, frame rate and whether it loops.
#include "engine/core/Object.h"

namespace engine {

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

 private:
  float length_ = 0.0f;
  float frameRate_ = 30.0f;
  bool loop_ = false;
  bool legacy_ = false;
};

}  // namespace engine
