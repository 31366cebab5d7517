#pragma once
// A time-based audio output: it plays for a given length of game time (no samples are mixed).
// A video player routes its sound here while it plays.
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Behaviour {
  ENGINE_TYPE("engine.AudioSource")
 public:
  // Plays from the start for `seconds` of game time (negative: until stopped).
  void PlayFor(double seconds);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_ && !paused_; }
  double time() const { return time_; }

 protected:
  void Update() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0.0;
  double length_ = -1.0;
};

}  // namespace engine
