#pragma once
// Plays audio clips on a scene object. Nothing is heard: a clip plays for its length in game time
// (the engine's scaled time) and then stops by itself.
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
  void Stop();
  // True from a play until the clip's length in game time has passed (or Stop, or the clip went).
  bool isPlaying() const;
  // The clip that plays (or played last), and how many plays were started.
  AudioClip* playingClip() const { return playing_.get(); }
  int playCount() const { return playCount_; }

 private:
  void Start(AudioClip* c);

  Ref<AudioClip> clip_, playing_;
  double startedAt_ = 0;
  bool playingFlag_ = false;
  int playCount_ = 0;
};

}  // namespace engine
