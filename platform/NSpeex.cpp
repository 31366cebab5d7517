/*
 * Packs 16-bit samples into a stream of compressed frames through a native library, unpacks them
 * again, and converts samples to and from audio clips. Recording goes from clip to shorts to
 * Encode to Base64; playing runs the same path backwards. Encoder and decoder keep their state
 * inside the library, so an init call must come before the first frame.
 */
#include "platform/NSpeex.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/NativeLibrary.h"
#include "foundation/Logman.h"
#include "net/Base64.h"

namespace NSpeexInterface {
namespace {

engine::NativeEntry<void(int32_t)> encInit(NSpeex::LUADLL, "encoder_init");
engine::NativeEntry<int32_t(const int16_t*, uint8_t*)> encEncode(NSpeex::LUADLL, "encoder_encode");
engine::NativeEntry<void()> encDispose(NSpeex::LUADLL, "encoder_dispose");
engine::NativeEntry<void()> decInit(NSpeex::LUADLL, "decoder_init");
engine::NativeEntry<void(int32_t, const uint8_t*, int16_t*)> decDecode(NSpeex::LUADLL, "decoder_decode");
engine::NativeEntry<void()> decDispose(NSpeex::LUADLL, "decoder_dispose");

// The shared buffers, created on first use and reused for every frame.
struct Buffers {
  int16_t frame[NSpeex::FrameSize];
  uint8_t output[NSpeex::MaxFrameBytes];
};
Buffers& B() {
  static Buffers b{};
  return b;
}

}  // namespace

void NSpeex::encoder_init(int32_t quality) { encInit(quality); }
void NSpeex::encoder_dispose() { encDispose(); }
void NSpeex::decoder_init() { decInit(); }
void NSpeex::decoder_dispose() { decDispose(); }

// Empty input passes the length test and gives an empty stream, not nullopt.
std::optional<std::vector<uint8_t>> NSpeex::Encode(const std::vector<int16_t>& data) {
  if (data.size() % FrameSize != 0) {
    Logman::LogError("Invalid Data Length.");
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  Buffers& b = B();
  for (size_t at = 0; at < data.size(); at += FrameSize) {
    std::memcpy(b.frame, data.data() + at, sizeof b.frame);
    int32_t n = encEncode(b.frame, b.output);
    // Keeps the copy below inside the output buffer; a negative result becomes a record with n =
    // 0.
    n = std::clamp(n, 0, MaxFrameBytes);
    // Low byte first: n = 38 is stored as 38, 0, 0, 0, and the 38 bytes follow.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(n) >> (8 * i)));
    out.insert(out.end(), b.output, b.output + n);
  }
  return out;
}

std::vector<int16_t> NSpeex::Decode(const std::vector<uint8_t>& data) {
  std::vector<int16_t> samples;
  int16_t frame[FrameSize];
  size_t pos = 0;
  while (pos < data.size()) {
    if (data.size() - pos < 4) {
      Logman::LogError("NSpeex.Decode: record header cut short");
      break;
    }
    uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw |= static_cast<uint32_t>(data[pos + i]) << (8 * i);
    int32_t n = static_cast<int32_t>(raw);
    size_t rest = data.size() - pos - 4;
    // n is checked before the record is read: of 42 bytes, n = 38 just fits the 38 left after the
    // header, while 39 ends the loop. n = 0 is accepted and still yields 160 samples.
    if (n < 0 || n > MaxFrameBytes || static_cast<size_t>(n) > rest) {
      Logman::LogError("NSpeex.Decode: bad record length " + std::to_string(n));
      break;
    }
    decDecode(n, data.data() + pos + 4, frame);
    samples.insert(samples.end(), frame, frame + FrameSize);
    pos += 4 + static_cast<size_t>(n);
  }
  return samples;
}

std::vector<int16_t> NSpeakAudioClipConverter::AudioClipToShorts(const engine::AudioClip* clip, float gain) {
  std::vector<int16_t> out;
  if (!clip) return out;
  out.reserve(clip->data().size());
  // Clamping comes before the cast, as a float outside the int16 range has no defined conversion.
  // 0.5 gives 16383, the fraction being dropped; -1 gives -32767.
  for (float s : clip->data()) out.push_back(static_cast<int16_t>(std::clamp(s * gain, -1.0f, 1.0f) * 32767.0f));
  return out;
}

engine::AudioClip* NSpeakAudioClipConverter::ShortsToAudioClip(const std::vector<int16_t>& data, int32_t channels,
                                                               int32_t frequency, bool, float gain) {
  std::vector<float> v(data.size());
  for (size_t i = 0; i < data.size(); ++i) v[i] = data[i] / 32767.0f * gain;
  // A channel count below 1 counts as 1, which keeps the division valid. The length is per
  // channel: 320 samples in 2 channels make 160.
  int ch = std::max(1, channels);
  auto* clip = engine::AudioClip::Create("clip", static_cast<int>(data.size() / ch), ch, frequency, false);
  clip->SetData(v, 0);
  return clip;
}

// One unsigned byte per sample with silence at 127: 0.5 gives 191, 1 gives 255, and -1 comes to -1
// and is clamped to 0.
std::vector<uint8_t> NSpeakAudioClipConverter::AudioClipToBytes(const engine::AudioClip* clip) {
  std::vector<uint8_t> out;
  if (!clip) return out;
  out.reserve(clip->data().size());
  for (float s : clip->data())
    out.push_back(static_cast<uint8_t>(std::clamp(std::nearbyint(s * 128.0f) + 127.0f, 0.0f, 255.0f)));
  return out;
}

engine::AudioClip* NSpeakAudioClipConverter::BytesToAudioClip(const std::vector<uint8_t>& data, int32_t channels,
                                                              int32_t frequency, bool, float gain) {
  std::vector<float> v(data.size());
  for (size_t i = 0; i < data.size(); ++i) v[i] = (static_cast<int>(data[i]) - 127) / 128.0f * gain;
  int ch = std::max(1, channels);
  auto* clip = engine::AudioClip::Create("clip", static_cast<int>(data.size() / ch), ch, frequency, false);
  clip->SetData(v, 0);
  return clip;
}

engine::Ref<engine::AudioClip> MicrophoneLua::recordedClip;
int32_t MicrophoneLua::frequency = 0;

std::string MicrophoneLua::End() {
  engine::AudioClip* clip = recordedClip.get();
  if (!clip) return {};
  std::vector<int16_t> samples = NSpeakAudioClipConverter::AudioClipToShorts(clip, 1.0f);
  NSpeex::encoder_init(8);
  auto bytes = NSpeex::Encode(samples);
  // The result is also empty when the sample count is no multiple of 160.
  return bytes ? Vorkelgame::Base64::Encode(std::span<const uint8_t>(*bytes)) : std::string();
}

engine::AudioClip* MicrophoneLua::Decode(const std::string& str) {
  auto bytes = Vorkelgame::Base64::Decode(str);
  if (!bytes) {
    Logman::LogError("MicrophoneLua.Decode: invalid Base64");
    return nullptr;
  }
  // The decoder is set up just for this call. A damaged stream still gives a clip, made of the
  // frames before the bad record.
  NSpeex::decoder_init();
  std::vector<int16_t> samples = NSpeex::Decode(*bytes);
  NSpeex::decoder_dispose();
  return NSpeakAudioClipConverter::ShortsToAudioClip(samples, 1, 6400, false, 1.0f);
}

}  // namespace NSpeexInterface
