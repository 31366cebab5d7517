#pragma once
// The Speex voice-clip path: the binding of the native library "NSpeex" (one global encoder and
// decoder), the length-prefixed frame stream, clip/sample converters and the Base64 clip codec.
// Main thread only: the shared frame buffers and the library's global states are not reentrant.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace NSpeexInterface {

class NSpeex {
 public:
  static constexpr int FrameSize = 160;
  static constexpr int MaxFrameBytes = 200;
  static constexpr const char* LUADLL = "NSpeex";

  // Entries of the library (bound on first call; engine::NativeBindingError when missing).
  static void encoder_init(int32_t quality);
  static void encoder_dispose();
  static void decoder_init();
  static void decoder_dispose();

  // Records [int32 LE n][n bytes], one per 160 samples. None (logged "Invalid Data Length.") when
  // the count is not a multiple of 160. The encoder must be initialised.
  static std::optional<std::vector<uint8_t>> Encode(const std::vector<int16_t>& data);
  // 160 samples per record. A record whose n is negative, above 200 or beyond the data ends the
  // stream (logged); the samples decoded before it are kept. The decoder must be initialised.
  static std::vector<int16_t> Decode(const std::vector<uint8_t>& data);
};

class NSpeakAudioClipConverter {
 public:
  static std::vector<int16_t> AudioClipToShorts(const engine::AudioClip* clip, float gain);
  static engine::AudioClip* ShortsToAudioClip(const std::vector<int16_t>& data, int32_t channels, int32_t frequency,
                                              bool threedimensional, float gain);
  static std::vector<uint8_t> AudioClipToBytes(const engine::AudioClip* clip);
  static engine::AudioClip* BytesToAudioClip(const std::vector<uint8_t>& data, int32_t channels, int32_t frequency,
                                             bool threedimensional, float gain);
};

class MicrophoneLua {
 public:
  static engine::Ref<engine::AudioClip> recordedClip;
  static int32_t frequency;

  static void Start() {}
  static bool HasDevices() { return false; }
  // Base64 of the Speex stream of recordedClip at quality 8; "" when no clip is stored.
  static std::string End();
  // The clip of a Base64 Speex stream: one channel at 6400 Hz. Null for bad Base64.
  static engine::AudioClip* Decode(const std::string& str);
};

}  // namespace NSpeexInterface
