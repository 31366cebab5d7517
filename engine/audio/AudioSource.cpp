#include "engine/audio/AudioSource.h"

#include "engine/core/Time.h"

namespace engine {

void AudioSource::Start(AudioClip* c) {
  playing_ = c;
  playingFlag_ = c != nullptr;
  startedAt_ = Time::time();
  if (c) ++playCount_;
}

void AudioSource::Play() { Start(clip_.get()); }
void AudioSource::PlayOneShot(AudioClip* c) { Start(c); }
void AudioSource::Stop() { playingFlag_ = false; }

bool AudioSource::isPlaying() const {
  AudioClip* c = playing_.get();
  if (!playingFlag_ || !c) return false;
  return Time::time() - startedAt_ < static_cast<double>(c->length());
}

}  // namespace engine
