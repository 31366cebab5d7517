// libFuzzer target for the voice-message decode: the container reader and the WAV reader on raw
// bytes, and the whole decode (Base64, container, AMR-WB library, WAV) on the input as text. No
// crash; a clip, when made, has one channel and no more frames than its WAV image holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/NativeLibrary.h"
#include "foundation/Logman.h"
#include "platform/RecordAudio.h"

using Vorkelgame::RecordAudio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool codec = [] {
    engine::Debug::SetConsoleEcho(false);
    Logman::InitNone();
    // Built beside the target (build-fuzz/native); without it the whole decode would be skipped.
    if (!engine::NativeLibrary::Available("audio-convert")) {
      std::fprintf(stderr, "fuzz_voice_message: the native library \"audio-convert\" is missing\n");
      std::abort();
    }
    return true;
  }();
  RecordAudio::Bytes bytes(data, data + size);
  (void)RecordAudio::ContainerPayload(bytes);
  if (engine::AudioClip* clip = RecordAudio::ReadWav(bytes)) {
    if (clip->channels() != 1 || static_cast<size_t>(clip->samples()) * 2 > size) __builtin_trap();
    engine::Object::DestroyImmediate(clip);
  }
  if (codec) {
    if (engine::AudioClip* clip = RecordAudio::DecodeMessage(std::string(data, data + size)))
      engine::Object::DestroyImmediate(clip);
  }
  return 0;
}
