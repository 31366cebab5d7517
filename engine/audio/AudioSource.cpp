#include "engine/audio/AudioSource.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
const bool kRegistered = (TypeRegistry::Register<AudioSource>(), true);
}

void AudioSource::PlayFor(double seconds) {
  playing_ = true;
  paused_ = false;
  time_ = 0.0;
  length_ = seconds;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Update() {
  if (!isPlaying()) return;
  time_ += Time::deltaTime();
  if (length_ >= 0 && time_ >= length_) Stop();
}

}  // namespace engine
