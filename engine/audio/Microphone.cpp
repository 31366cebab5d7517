/*
 * Simulates recording by writing signal values into a clip as game time advances. Start registers
 * a per-frame hook that pumps the recordings, and End, IsRecording and GetPosition pump their own
 * recording first, so their answers match the current time. Devices, signal, recordings and the
 * hook share one static state.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Recording {
  std::string device;
  Ref<AudioClip> clip;
  bool loop = false;
  bool active = false;
  double startedAt = 0;
  int64_t filled = 0;  // frames written so far (not wrapped)
};

struct State {
  std::vector<std::string> devices;
  Microphone::Signal signal;
  std::vector<Recording> recordings;
  int hook = -1;
};

State& S() {
  static State s;
  return s;
}

// Reads n bytes as a little-endian number: bytes 01 02 give 0x0201. The caller makes sure that at
// + n stays inside the buffer.
uint32_t Le(std::string_view b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return v;
}

// An empty name picks the first device, and an unknown one gives an empty result, which callers
// treat as no device.
std::string Resolve(const std::string& name) {
  auto& d = S().devices;
  if (name.empty()) return d.empty() ? std::string() : d.front();
  return std::find(d.begin(), d.end(), name) != d.end() ? name : std::string();
}

Recording* Find(const std::string& name) {
  std::string dev = Resolve(name);
  if (dev.empty()) return nullptr;
  for (auto& r : S().recordings)
    if (r.device == dev) return &r;
  return nullptr;
}

// Writes every frame up to the current game time; a one-shot recording ends at the clip's end.
void Pump(Recording& r) {
  if (!r.active) return;
  AudioClip* clip = r.clip.get();
  if (!clip) {
    r.active = false;
    return;
  }
  const int64_t length = clip->samples();
  // The target is computed from the start time instead of summed per frame, so rounding does not
  // build up. At 8000 Hz, 1.5 seconds gives frame 12000.
  int64_t target = static_cast<int64_t>(std::floor((Time::time() - r.startedAt) * clip->frequency()));
  if (!r.loop) target = std::min(target, length);
  if (target > r.filled) {
    float v[1];
    for (int64_t f = r.filled; f < target; ++f) {
      // The signal gets the unwrapped frame, so a looping recording moves on through its source
      // while the clip position wraps: in an 8000-frame clip, frame 12000 lands at 4000.
      v[0] = S().signal ? S().signal(f, clip->frequency()) : 0.0f;
      clip->SetData(v, 1, static_cast<int>(f % length));
    }
    r.filled = target;
  }
  if (!r.loop && r.filled >= length) r.active = false;
}

void PumpAll() {
  for (auto& r : S().recordings) Pump(r);
}

}  // namespace

std::vector<std::string> Microphone::devices() { return S().devices; }

AudioClip* Microphone::Start(const std::string& deviceName, bool loop, int lengthSec, int frequency) {
  std::string dev = Resolve(deviceName);
  if (dev.empty() || lengthSec <= 0 || frequency <= 0) return nullptr;
  End(dev);
  auto& list = S().recordings;
  // Keeps one recording per device, so Find cannot return an older one.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Recording& r) { return r.device == dev; }), list.end());
  AudioClip* clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency, false);
  Recording r;
  r.device = dev;
  r.clip = clip;
  r.loop = loop;
  r.active = true;
  r.startedAt = Time::time();
  list.push_back(r);
  // The hook is added once and serves later recordings too; a negative id means none is
  // registered.
  if (S().hook < 0) S().hook = Player::AddHook(FramePhase::Early, [] { PumpAll(); });
  return clip;
}

void Microphone::End(const std::string& deviceName) {
  if (Recording* r = Find(deviceName)) {
    // Fills the clip up to this moment before stopping, since Pump ignores an inactive recording.
    Pump(*r);
    r->active = false;
  }
}

bool Microphone::IsRecording(const std::string& deviceName) {
  Recording* r = Find(deviceName);
  if (!r) return false;
  // Pumping may itself end a one-shot recording, so active is read afterwards.
  Pump(*r);
  return r->active;
}

int Microphone::GetPosition(const std::string& deviceName) {
  Recording* r = Find(deviceName);
  if (!r) return 0;
  Pump(*r);
  AudioClip* clip = r->clip.get();
  if (!r->active || !clip) return 0;
  return static_cast<int>(r->filled % clip->samples());
}

void Microphone::SetDevices(std::vector<std::string> names) { S().devices = std::move(names); }

bool Microphone::SetWavSource(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return false;
  int channels = 0, bits = 0;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    std::string_view id = b.substr(pos, 4);
    size_t size = Le(b, pos + 4, 4);
    size_t body = pos + 8;
    // The loop condition keeps body within the image, so this subtraction cannot wrap.
    if (size > b.size() - body) return false;
    if (id == "fmt " && size >= 16) {
      if (Le(b, body, 2) != 1) return false;
      channels = static_cast<int>(Le(b, body + 2, 2));
      bits = static_cast<int>(Le(b, body + 14, 2));
    } else if (id == "data") {
      // The format chunk must come before the data, because its channel count and bit depth are
      // needed here.
      if (channels < 1 || bits != 16) return false;
      // A trailing partial frame is dropped: 10 bytes of stereo make 2 frames.
      size_t frames = size / (2 * channels);
      auto samples = std::make_shared<std::vector<float>>(frames);
      for (size_t i = 0; i < frames; ++i)
        (*samples)[i] = static_cast<int16_t>(Le(b, body + i * 2 * channels, 2)) / 32768.0f;
      // The lambda shares ownership of the decoded samples, so they live as long as the signal
      // does.
      S().signal = [samples](int64_t f, int) {
        return f >= 0 && static_cast<size_t>(f) < samples->size() ? (*samples)[f] : 0.0f;
      };
      return true;
    }
    // Chunks are padded to even sizes: a 5-byte body advances by 6.
    pos = body + size + (size & 1);
  }
  return false;
}

void Microphone::SetSignal(Signal signal) { S().signal = std::move(signal); }

void Microphone::Reset() {
  // The hook id lives in the state, so it is removed before the state is replaced.
  if (S().hook >= 0) Player::RemoveHook(S().hook);
  S() = State{};
}

}  // namespace engine
