#pragma once
// Voice messages: records up to 60 s from the microphone at 16 kHz mono, turns the recording into
// a container (01 00 01 <header count> [int32 LE length][MessagePack header] AMR-WB) handed to
// scripts as Base64 through the relay, and plays received messages on the main camera's audio
// source with start and end statuses. Main thread only.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace Vorkelgame {

class PlatformHelper;

class RecordAudio : public Singleton<RecordAudio> {
 public:
  using Bytes = std::vector<uint8_t>;
  static constexpr int MaxTime = 60;
  static constexpr int SampleRate = 16000;

  // False without a microphone; otherwise starts a recording (unless one runs) and returns true.
  bool StartInput();
  // Stops the recording and discards it: a later FinishInput without a start sends nothing.
  void CancelInput();
  // Stops the recording and, when it lasted at least 1 s of game time, sends the message to scripts
  // before returning.
  void FinishInput();
  void PlayAudio(double audioId, const std::string& audioData);
  void PlayAudioById(double audioId);
  void StopAudio();

  // The conversion functions over the native library "audio-convert".
  static std::optional<Bytes> ConvertToAmrwb(const Bytes& wavBuffer);
  static std::optional<Bytes> ConvertToWav(const Bytes& amrBuffer);

  // Formats. The 44-byte-header WAV image of a clip (16-bit samples, truncated toward zero).
  static Bytes WavImage(const engine::AudioClip& clip);
  // The MessagePack header {"lang":"zh-CN","dur":durMs,"srate":16000}.
  static Bytes Header(int32_t durMs);
  static Bytes Container(int32_t durMs, const Bytes& amrwb);
  // The AMR-WB bytes behind a container's headers; none for a malformed container.
  static std::optional<Bytes> ContainerPayload(const Bytes& container);
  // "dur" of the container's first header (milliseconds); none without a header or that key.
  static std::optional<int32_t> HeaderDuration(const Bytes& container);
  // The payload a message's stated length allows: the header states whole seconds (the recording's
  // seconds truncated), so at most dur + 1 s and one frame of 20 ms are decoded (MaxTime when it
  // states none or more). A payload of more than twice that many frames is no message: none.
  static std::optional<Bytes> BoundedPayload(const Bytes& amrwb, std::optional<int32_t> durMs);
  // The clip "chatSound" of a WAV image (first channel only); null for a malformed image.
  static engine::AudioClip* ReadWav(const Bytes& wav);
  // The clip of a Base64 message; null when any step fails.
  static engine::AudioClip* DecodeMessage(const std::string& base64);

  // State, for inspection.
  bool isRecording() const { return isRecording_; }
  double currentAudioId() const { return currentAudioId_; }
  engine::AudioSource* audioSource() const { return audioSource_.get(); }
  engine::AudioClip* Cached(double id) const;

 private:
  // Stops the device and notes the end position; the recording stays.
  void Stop();
  void Play(engine::AudioClip* clip, double audioId);
  void SendMessage(engine::AudioClip& clip);

  std::map<double, engine::Ref<engine::AudioClip>> playerAudios_;
  engine::Ref<engine::AudioClip> clipRecord_;
  engine::Ref<engine::AudioSource> audioSource_;
  std::string deviceName_;
  bool isRecording_ = false;
  int32_t endPosition_ = 0;
  float startTime_ = 0;
  double currentAudioId_ = 0;
  std::mutex locker_;
  engine::Ref<PlatformHelper> timerHost_;
  int timer_ = -1;
};

}  // namespace Vorkelgame
