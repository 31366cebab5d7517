/*
 * Tracks playback as arithmetic on game time, with no per-frame update: a play records its start
 * and length, and queries work out from the clock whether it has ended.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Time.h"

namespace engine {

void AudioSource::Begin(double length) {
  active_ = true;
  paused_ = false;
  startedAt_ = Time::time();
  pausedFor_ = 0.0;
  length_ = length;
}

void AudioSource::Play() { PlayOneShot(clip_.get()); }

void AudioSource::PlayOneShot(AudioClip* c) {
  playing_ = c;
  withClip_ = true;
  if (!c) {
    active_ = false;
    return;
  }
  ++playCount_;
  Begin(static_cast<double>(c->length()));
}

void AudioSource::PlayFor(double seconds) {
  withClip_ = false;
  Begin(seconds);
}

void AudioSource::Stop() {
  active_ = false;
  paused_ = false;
}

void AudioSource::Pause() {
  if (!active_ || paused_ || Ended()) return;
  paused_ = true;
  pausedAt_ = Time::time();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  pausedFor_ += Time::time() - pausedAt_;
}

// While paused the clock is frozen at pausedAt_. Started at 10, paused at 12 and resumed at 15, a
// play reads 16 - 10 - 3 = 3 seconds at time 16.
double AudioSource::Elapsed() const { return (paused_ ? pausedAt_ : Time::time()) - startedAt_ - pausedFor_; }

bool AudioSource::Ended() const {
  if (!active_) return true;
  if (withClip_ && !playing_.get()) return true;  // the clip was destroyed
  // A negative length never ends by itself.
  return length_ >= 0.0 && Elapsed() >= length_;
}

bool AudioSource::isPlaying() const { return !paused_ && !Ended(); }

double AudioSource::time() const { return Ended() ? 0.0 : Elapsed(); }

}  // namespace engine
