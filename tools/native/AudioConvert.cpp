// "audio-convert": WAV <-> AMR-WB over Debian's libvo-amrwbenc (encode) and libopencore-amrwb
// (decode). Input: 16-bit mono 16 kHz linear-PCM WAV images only (status 1 otherwise). Output
// AMR-WB is the storage form "#!AMR-WB\n" followed by frames; the decoder reads frames with or
// without the magic and stops at the first frame that is malformed or cut short. The encoder mode
// (0..8, default 8) is read from the environment variable AUDIO_CONVERT_MODE.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <opencore-amrwb/dec_if.h>
#include <vo-amrwbenc/enc_if.h>
}

namespace {

constexpr int kFrame = 320;  // samples per 20 ms at 16 kHz
constexpr char kMagic[] = "#!AMR-WB\n";
constexpr size_t kMagicLen = sizeof(kMagic) - 1;
// Bytes of one stored frame (table of contents byte included) by frame type; 0: not a valid type.
constexpr int kFrameBytes[16] = {18, 24, 33, 37, 41, 47, 51, 59, 61, 6, 0, 0, 0, 0, 1, 1};

uint32_t Le(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

void PutLe(std::vector<uint8_t>& out, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

int Mode() {
  const char* m = std::getenv("AUDIO_CONVERT_MODE");
  if (!m || !*m) return 8;
  int v = std::atoi(m);
  return v < 0 || v > 8 ? 8 : v;
}

// The samples of a 16-bit mono 16 kHz PCM WAV image; false for anything else.
bool ReadWav(const uint8_t* b, size_t size, const uint8_t** data, size_t* bytes) {
  if (!b || size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return false;
  bool fmtOk = false;
  size_t pos = 12;
  while (pos + 8 <= size) {
    uint32_t chunk = Le(b + pos + 4, 4);
    size_t body = pos + 8;
    if (chunk > size - body) return false;
    if (std::memcmp(b + pos, "fmt ", 4) == 0) {
      if (chunk < 16) return false;
      fmtOk = Le(b + body, 2) == 1 && Le(b + body + 2, 2) == 1 && Le(b + body + 4, 4) == 16000 &&
              Le(b + body + 14, 2) == 16;
      if (!fmtOk) return false;
    } else if (std::memcmp(b + pos, "data", 4) == 0) {
      if (!fmtOk) return false;
      *data = b + body;
      *bytes = chunk & ~static_cast<size_t>(1);
      return true;
    }
    pos = body + chunk + (chunk & 1);
  }
  return false;
}

uint8_t* Hand(const std::vector<uint8_t>& v, int32_t* size) {
  auto* p = static_cast<uint8_t*>(std::malloc(v.empty() ? 1 : v.size()));
  if (!p) return nullptr;
  if (!v.empty()) std::memcpy(p, v.data(), v.size());
  *size = static_cast<int32_t>(v.size());
  return p;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uint8_t* convert_wav_to_amrwb(const uint8_t* wavSrc, int32_t wavSrcSize,
                                                                      int32_t* status, int32_t* amrSize) {
  *status = 1;
  *amrSize = 0;
  const uint8_t* pcm = nullptr;
  size_t bytes = 0;
  if (wavSrcSize < 0 || !ReadWav(wavSrc, static_cast<size_t>(wavSrcSize), &pcm, &bytes)) return nullptr;
  void* enc = E_IF_init();
  if (!enc) return nullptr;
  const int mode = Mode();
  std::vector<uint8_t> out(kMagic, kMagic + kMagicLen);
  size_t samples = bytes / 2;
  short speech[kFrame];
  unsigned char frame[64];
  for (size_t at = 0; at < samples; at += kFrame) {
    for (int i = 0; i < kFrame; ++i)
      speech[i] = at + i < samples ? static_cast<short>(Le(pcm + 2 * (at + i), 2)) : 0;
    int n = E_IF_encode(enc, mode, speech, frame, 0);
    if (n > 0) out.insert(out.end(), frame, frame + n);
  }
  E_IF_exit(enc);
  uint8_t* p = Hand(out, amrSize);
  if (p) *status = 0;
  return p;
}

__attribute__((visibility("default"))) uint8_t* convert_amrwb_to_wav(const uint8_t* amrSrc, int32_t amrSrcSize,
                                                                      int32_t* status, int32_t* wavSize) {
  *status = 1;
  *wavSize = 0;
  if (amrSrcSize < 0 || (!amrSrc && amrSrcSize > 0)) return nullptr;
  size_t size = static_cast<size_t>(amrSrcSize);
  size_t pos = size >= kMagicLen && std::memcmp(amrSrc, kMagic, kMagicLen) == 0 ? kMagicLen : 0;
  void* dec = D_IF_init();
  if (!dec) return nullptr;
  std::vector<short> pcm;
  short synth[kFrame];
  while (pos < size) {
    int type = (amrSrc[pos] >> 3) & 0x0f;
    int n = kFrameBytes[type];
    if (n == 0 || static_cast<size_t>(n) > size - pos) break;
    D_IF_decode(dec, amrSrc + pos, synth, _good_frame);
    pcm.insert(pcm.end(), synth, synth + kFrame);
    pos += n;
  }
  D_IF_exit(dec);
  const uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
  std::vector<uint8_t> wav;
  wav.reserve(44 + data);
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  PutLe(wav, 36 + data, 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);
  PutLe(wav, 1, 2);
  PutLe(wav, 16000, 4);
  PutLe(wav, 32000, 4);
  PutLe(wav, 2, 2);
  PutLe(wav, 16, 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  PutLe(wav, data, 4);
  for (short s : pcm) PutLe(wav, static_cast<uint16_t>(s), 2);
  uint8_t* p = Hand(wav, wavSize);
  if (p) *status = 0;
  return p;
}

__attribute__((visibility("default"))) void free_memory(uint8_t* p) { std::free(p); }

}  // extern "C"
