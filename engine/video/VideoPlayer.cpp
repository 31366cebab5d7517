/*
 * Runs a video clip as a clock with events, optionally alongside an AudioSource. Play on an
 * unprepared clip only requests preparation; Update finishes it in a later frame, sizes the
 * texture, starts the waiting playback and calls the handlers. While playing, Update adds the
 * frame time until the clip's length is reached. Changing the clip stops playback and requires
 * preparing again.
 */
#include "engine/video/VideoPlayer.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Resources.h"

namespace engine {

VideoClip* VideoClip::Create(const std::string& name, double length, int width, int height) {
  // A negative length becomes 0 and dimensions below 1 become 1, so the texture size stays
  // positive.
  auto* c = ObjectStore::New<VideoClip>(length > 0 ? length : 0.0, width > 0 ? width : 1, height > 0 ? height : 1);
  c->set_name(name);
  return c;
}

VideoClip* VideoClip::LoadResource(const std::string& name) {
  TextAsset* t = Resources::LoadText(name);
  if (!t) return nullptr;
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends in null.
  const nlohmann::json j = nlohmann::json::parse(t->text(), nullptr, false);
  if (!j.is_object()) return nullptr;
  auto it = j.find("videoClip");
  if (it == j.end() || !it->is_object()) return nullptr;
  const double len = it->value("length", 0.0);
  return Create(name, len, it->value("width", 1), it->value("height", 1));
}

void VideoPlayer::set_clip(VideoClip* c) {
  if (c == clip_.get()) return;
  Stop();
  clip_ = Ref<VideoClip>(c);
  prepared_ = false;
}

Texture2D* VideoPlayer::texture() const { return texture_.get(); }

void VideoPlayer::Prepare() {
  if (!clip_ || prepared_ || preparing_) return;
  preparing_ = true;
  // Update waits for a higher frame count, so preparation never completes in the frame that asked
  // for it.
  prepareFrame_ = Time::frameCount();
}

void VideoPlayer::Play() {
  if (!clip_) return;
  if (!prepared_) {
    startWhenPrepared_ = true;
    Prepare();
    return;
  }
  if (playing_ && !paused_) return;
  // Resuming keeps the time; a fresh start or a replay after the end begins at 0.
  if (!paused_) time_ = 0.0;
  playing_ = true;
  paused_ = false;
  if (AudioSource* a = audio_.get(); a && audioOutputMode == AudioOutputMode::AudioSource) {
    if (a->isPlaying() || a->time() > 0) a->UnPause();
    // Covers a source that did not resume: for a 10 s clip paused at 4 s it asks for the remaining
    // 6 s.
    if (!a->isPlaying()) a->PlayFor(clip_->length() - time_);
  }
}

void VideoPlayer::Pause() {
  if (!playing_) return;
  paused_ = true;
  if (AudioSource* a = audio_.get()) a->Pause();
}

void VideoPlayer::Stop() {
  playing_ = false;
  paused_ = false;
  // Also cancels a Play still waiting for preparation.
  startWhenPrepared_ = false;
  time_ = 0.0;
  if (AudioSource* a = audio_.get()) a->Stop();
}

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
  if (track == 0) audio_ = Ref<AudioSource>(source);
}

AudioSource* VideoPlayer::GetTargetAudioSource(int track) const { return track == 0 ? audio_.get() : nullptr; }

void VideoPlayer::Update() {
  if (preparing_ && Time::frameCount() > prepareFrame_) {
    preparing_ = false;
    if (clip_) {
      prepared_ = true;
      if (!texture_) texture_ = Ref<Texture2D>(Texture2D::Create(clip_->width(), clip_->height(), TextureFormat::RGBA32, false));
      else texture_->Reinitialize(clip_->width(), clip_->height());
      // A waiting Play starts before the handlers run, so a handler that calls Play again changes
      // nothing.
      if (startWhenPrepared_) {
        startWhenPrepared_ = false;
        Play();
      }
      // The loop runs over a copy, so handlers can be added or removed during the calls without
      // invalidating it.
      const auto handlers = prepareCompleted_;
      for (const auto& h : handlers)
        if (h) h(this);
    }
  }
  if (!pendingError_.empty()) {
    const std::string msg = std::move(pendingError_);
    pendingError_.clear();
    const auto handlers = errorReceived_;
    for (const auto& h : handlers)
      if (h) h(this, msg);
  }
  if (pendingDrop_) {
    pendingDrop_ = false;
    const auto handlers = frameDropped_;
    for (const auto& h : handlers)
      if (h) h(this);
  }
  if (!playing_ || paused_ || !clip_) return;
  time_ += Time::deltaTime();
  if (time_ >= clip_->length()) {
    // Stopped before the handlers run, so one that calls Play restarts the clip from 0.
    playing_ = false;
    time_ = clip_->length();
    const auto handlers = loopPointReached_;
    for (const auto& h : handlers)
      if (h) h(this);
  }
}

}  // namespace engine
