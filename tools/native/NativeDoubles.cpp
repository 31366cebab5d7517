// Call-counting doubles of "audio-convert" and "NSpeex" for tests: the same entries, no codec.
// Controls: double_reset(), double_set_status(s) (the conversions' status), double_set_bytes(n)
// (what encoder_encode returns), double_calls(entry) (calls of an entry since the last reset) and
// double_last(entry) (the last size argument an entry received).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {
std::map<std::string, int> gCalls;
std::map<std::string, int> gLast;
int gStatus = 0;
// Default result of encoder_encode, which double_reset() restores.
int gBytes = 38;

void Count(const char* entry, int last) {
  ++gCalls[entry];
  gLast[entry] = last;
}

// The result is a fresh 4-byte malloc block whatever the status, to be released through
// free_memory. With a non-zero status only the reported size changes, to 0.
uint8_t* Convert(const char* entry, int32_t size, int32_t* status, int32_t* outSize) {
  Count(entry, size);
  *status = gStatus;
  *outSize = gStatus == 0 ? 4 : 0;
  auto* p = static_cast<uint8_t*>(std::malloc(4));
  std::memcpy(p, "\x01\x02\x03\x04", 4);
  return p;
}
}  // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT void double_reset() {
  gCalls.clear();
  gLast.clear();
  gStatus = 0;
  gBytes = 38;
}
EXPORT void double_set_status(int32_t s) { gStatus = s; }
EXPORT void double_set_bytes(int32_t n) { gBytes = n; }
// Looks before indexing, because operator[] would add an entry for a name that was never called.
EXPORT int32_t double_calls(const char* entry) { return gCalls.count(entry) ? gCalls[entry] : 0; }
// -1 marks an entry not called since the reset, which keeps it apart from a recorded 0.
EXPORT int32_t double_last(const char* entry) { return gLast.count(entry) ? gLast[entry] : -1; }

EXPORT uint8_t* convert_wav_to_amrwb(const uint8_t*, int32_t size, int32_t* status, int32_t* amrSize) {
  return Convert("convert_wav_to_amrwb", size, status, amrSize);
}
EXPORT uint8_t* convert_amrwb_to_wav(const uint8_t*, int32_t size, int32_t* status, int32_t* wavSize) {
  return Convert("convert_amrwb_to_wav", size, status, wavSize);
}
EXPORT void free_memory(uint8_t* p) {
  // Records 1 for a real pointer and 0 for null, so tests can tell the two apart.
  Count("free_memory", p ? 1 : 0);
  std::free(p);
}

EXPORT void encoder_init(int32_t quality) { Count("encoder_init", quality); }
EXPORT int32_t encoder_encode(const int16_t* data, uint8_t* output) {
  // The recorded value is the first sample, not a size, so data must hold at least one.
  Count("encoder_encode", data[0]);
  // Writes the pattern 0, 1, 2 and so on; output needs room for as many bytes as
  // double_set_bytes() asked for.
  for (int i = 0; i < gBytes; ++i) output[i] = static_cast<uint8_t>(i);
  return gBytes;
}
EXPORT void encoder_dispose() { Count("encoder_dispose", 0); }
EXPORT void decoder_init() { Count("decoder_init", 0); }
EXPORT void decoder_decode(int32_t nbBytes, const uint8_t*, int16_t* output) {
  Count("decoder_decode", nbBytes);
  // Fills the 160-sample frame with the byte count, so decoding 38 bytes gives samples of 38 and
  // shows which packet produced them.
  for (int i = 0; i < 160; ++i) output[i] = static_cast<int16_t>(nbBytes);
}
EXPORT void decoder_dispose() { Count("decoder_dispose", 0); }
