#pragma once
// Video playback on game time (no decoding): a clip is a packaged-resource description of a length
// and a frame size. Play prepares the clip, which completes on the next frame; the player then plays
// for the clip's length, fills its output texture with a frame and reports the end. Its audio track 0
// goes to a time-based AudioSource. Errors and dropped frames can be injected.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource;
class Texture2D;

class VideoClip : public Object {
 public:
  const char* TypeName() const override { return "engine.VideoClip"; }
  static const char* StaticTypeName() { return "engine.VideoClip"; }
  VideoClip(double length, int width, int height) : length_(length), width_(width), height_(height) {}
  static VideoClip* Create(const std::string& name, double length, int width, int height);
  // The packaged resource `name`: a JSON text {"videoClip": {"length": s, "width": w, "height": h}}.
  // Null when there is none or it is not a clip description (not logged).
  static VideoClip* LoadResource(const std::string& name);
  double length() const { return length_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  double length_;
  int width_;
  int height_;
};

class VideoPlayer : public Behaviour {
  ENGINE_TYPE("engine.VideoPlayer")
 public:
  using EventHandler = std::function<void(VideoPlayer*)>;
  using ErrorHandler = std::function<void(VideoPlayer*, const std::string&)>;
  using FrameDroppedHandler = std::function<void(VideoPlayer*)>;
  enum class AudioOutputMode { None = 0, AudioSource = 1, Direct = 2 };

  VideoClip* clip() const { return clip_.get(); }
  // A new clip stops playback.
  void set_clip(VideoClip* c);
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool on) { playOnAwake_ = on; }
  bool isPlaying() const { return playing_; }
  bool isPrepared() const { return prepared_; }
  bool isPaused() const { return paused_; }
  double time() const { return time_; }
  // The current frame (created when the clip is prepared, sized like the clip).
  Texture2D* texture() const;

  void Prepare();
  // Without a clip nothing happens; an unprepared clip is prepared first and starts when ready.
  void Play();
  void Pause();
  void Stop();

  AudioOutputMode audioOutputMode = AudioOutputMode::AudioSource;
  void SetTargetAudioSource(int track, AudioSource* source);
  AudioSource* GetTargetAudioSource(int track) const;

  // Handlers are called on the main thread, in registration order.
  void AddPrepareCompleted(EventHandler h) { prepareCompleted_.push_back(std::move(h)); }
  void AddLoopPointReached(EventHandler h) { loopPointReached_.push_back(std::move(h)); }
  void AddErrorReceived(ErrorHandler h) { errorReceived_.push_back(std::move(h)); }
  void AddFrameDropped(FrameDroppedHandler h) { frameDropped_.push_back(std::move(h)); }

  // Test injection: the next frame reports this error / a dropped frame.
  void InjectError(std::string message) { pendingError_ = std::move(message); }
  void InjectFrameDrop() { pendingDrop_ = true; }

 protected:
  void Update() override;

 private:
  Ref<VideoClip> clip_;
  Ref<Texture2D> texture_;
  Ref<AudioSource> audio_;
  bool playOnAwake_ = true;
  bool playing_ = false;
  bool paused_ = false;
  bool prepared_ = false;
  bool preparing_ = false;
  bool startWhenPrepared_ = false;
  int prepareFrame_ = -1;
  double time_ = 0.0;
  std::string pendingError_;
  bool pendingDrop_ = false;
  std::vector<EventHandler> prepareCompleted_;
  std::vector<EventHandler> loopPointReached_;
  std::vector<ErrorHandler> errorReceived_;
  std::vector<FrameDroppedHandler> frameDropped_;
};

}  // namespace engine
