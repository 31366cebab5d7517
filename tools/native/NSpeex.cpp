// "NSpeex": narrowband Speex over Debian's libspeex, with one global encoder and one global decoder.
// Frames are 160 samples; an encoded frame is written into the caller's 200-byte buffer.
#include <speex/speex.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int kFrame = 160;
constexpr int kMaxBytes = 200;

void* gEncoder = nullptr;
SpeexBits gEncBits;
void* gDecoder = nullptr;
SpeexBits gDecBits;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void encoder_dispose() {
  if (!gEncoder) return;
  speex_encoder_destroy(gEncoder);
  speex_bits_destroy(&gEncBits);
  gEncoder = nullptr;
}

__attribute__((visibility("default"))) void encoder_init(int32_t quality) {
  encoder_dispose();
  gEncoder = speex_encoder_init(&speex_nb_mode);
  int q = quality;
  speex_encoder_ctl(gEncoder, SPEEX_SET_QUALITY, &q);
  speex_bits_init(&gEncBits);
}

// The byte buffers are uint8_t, as the client binds them (platform/NSpeex.cpp): calling through a
// pointer of another type is undefined.
__attribute__((visibility("default"))) int32_t encoder_encode(const int16_t* data, uint8_t* output) {
  if (!gEncoder || !data || !output) return 0;
  spx_int16_t frame[kFrame];
  std::memcpy(frame, data, sizeof frame);
  speex_bits_reset(&gEncBits);
  speex_encode_int(gEncoder, frame, &gEncBits);
  return speex_bits_write(&gEncBits, reinterpret_cast<char*>(output), kMaxBytes);
}

__attribute__((visibility("default"))) void decoder_dispose() {
  if (!gDecoder) return;
  speex_decoder_destroy(gDecoder);
  speex_bits_destroy(&gDecBits);
  gDecoder = nullptr;
}

__attribute__((visibility("default"))) void decoder_init() {
  decoder_dispose();
  gDecoder = speex_decoder_init(&speex_nb_mode);
  speex_bits_init(&gDecBits);
}

__attribute__((visibility("default"))) void decoder_decode(int32_t nbBytes, const uint8_t* data, int16_t* output) {
  if (!output) return;
  std::memset(output, 0, kFrame * sizeof(int16_t));
  if (!gDecoder || !data || nbBytes < 0 || nbBytes > kMaxBytes) return;
  speex_bits_read_from(&gDecBits, reinterpret_cast<const char*>(data), nbBytes);
  spx_int16_t frame[kFrame];
  if (speex_decode_int(gDecoder, &gDecBits, frame) == 0) std::memcpy(output, frame, sizeof frame);
}

}  // extern "C"
