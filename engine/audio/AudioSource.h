#pragma once
// Plays audio on a scene object. Nothing is heard: a play lasts its clip's length (or a given time)
// in game time, the engine's scaled time, and then stops by itself. A video player routes its sound
// here while it plays.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Behaviour {
  ENGINE_TYPE("engine.AudioSource")
 public:
  AudioClip* clip() const { return clip_.get(); }
  void set_clip(AudioClip* c) { clip_ = c; }

  // Plays `clip` from its start.
  void Play();
  // Plays `clip` once from its start without making it the source's clip.
  void PlayOneShot(AudioClip* clip);
  // Plays from the start for `seconds` of game time (negative: until stopped), without a clip.
  void PlayFor(double seconds);
  void Stop();
  void Pause();
  void UnPause();
  // True from a play until its length in game time has passed (or Stop, Pause, or the clip went).
  bool isPlaying() const;
  // Game seconds into the current play; 0 when nothing plays.
  double time() const;
  // The clip that plays (or played last), and how many clip plays were started.
  AudioClip* playingClip() const { return playing_.get(); }
  int playCount() const { return playCount_; }

 private:
  void Begin(double length);
  double Elapsed() const;
  bool Ended() const;

  Ref<AudioClip> clip_, playing_;
  bool withClip_ = false;
  bool active_ = false;
  bool paused_ = false;
  double startedAt_ = 0.0;
  double pausedAt_ = 0.0;
  double pausedFor_ = 0.0;
  double length_ = -1.0;
  int playCount_ = 0;
};

}  // namespace engine
