/*
 * Turns microphone input into Base64 voice messages and received messages back into clips.
 * Outgoing, StartInput opens the device, FinishInput trims the recording to its real length, and
 * SendMessage wraps it as WAV, AMR-WB and container before the relay hands it to scripts.
 * Incoming, PlayAudio unwraps the same layers in reverse, checks lengths on the way and passes the
 * clip to Play. Play and StopAudio share the current id and the end timer, so that a stop and the
 * timer do not both report the end of one playback.
 */
#include "platform/RecordAudio.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "engine/audio/Microphone.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"
#include "net/Base64.h"
#include "platform/AudioConvert.h"
#include "platform/PlatformHelper.h"
#include "world/camera/CameraManager.h"

namespace Vorkelgame {
namespace {

// Shortest text of a number ("5", "7.5").
template <class T>
std::string Num(T v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Appends the low n bytes, least significant first: 16000 in 4 bytes becomes 80 3e 00 00. n must
// not exceed 4, because shifting a uint32_t by 32 or more is undefined.
void PutLe(RecordAudio::Bytes& out, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutBe(RecordAudio::Bytes& out, uint32_t v, int n) {
  for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Nothing is checked here: the caller must know that at + n lies within b. Each byte is widened to
// 32 bits before the shift so that a high top byte cannot run into a sign bit.
uint32_t Le(const RecordAudio::Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  return v;
}

void PackStr(RecordAudio::Bytes& out, std::string_view s) {
  // The length shares this byte with the marker, so a text may have at most 31 bytes; "lang" gives
  // 0xa4.
  out.push_back(static_cast<uint8_t>(0xa0 | s.size()));  // fixstr: every text here is short
  out.insert(out.end(), s.begin(), s.end());
}

// The smallest signed MessagePack form of an integer.
void PackInt(RecordAudio::Bytes& out, int32_t v) {
  if (v >= 0 && v <= 127) {
    out.push_back(static_cast<uint8_t>(v));
  } else if (v >= -32 && v < 0) {
    out.push_back(static_cast<uint8_t>(v));
  } else if (v >= -128 && v <= 127) {
    out.push_back(0xd0), PutBe(out, static_cast<uint8_t>(v), 1);
  } else if (v >= -32768 && v <= 32767) {
    // 7000 becomes d1 1b 58. 128 also lands here, since the signed one-byte form ends at 127.
    out.push_back(0xd1), PutBe(out, static_cast<uint16_t>(v), 2);
  } else {
    out.push_back(0xd2), PutBe(out, static_cast<uint32_t>(v), 4);
  }
}

engine::Routine EndOfPlayback(float seconds, double audioId) {
  co_await engine::Seconds{seconds};
  // The relay is looked up after the wait, because the one that started the routine may be gone by
  // then.
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->SendAudioStatus(audioId, false);
}

}  // namespace

std::optional<RecordAudio::Bytes> RecordAudio::ConvertToAmrwb(const Bytes& wavBuffer) {
  return AudioConvert::ConvertToAmrwb(wavBuffer);
}
std::optional<RecordAudio::Bytes> RecordAudio::ConvertToWav(const Bytes& amrBuffer) {
  return AudioConvert::ConvertToWav(amrBuffer);
}

bool RecordAudio::StartInput() {
  if (engine::Microphone::devices().empty()) return false;
  // A second start leaves the running recording, its clip and its start time untouched.
  if (isRecording_) return true;
  startTime_ = static_cast<float>(engine::Time::time());
  endPosition_ = 0;
  clipRecord_ = nullptr;
  clipRecord_ = engine::Microphone::Start(deviceName_, false, MaxTime, SampleRate);
  // Taken again after Start so that the time spent opening the device does not count towards the
  // one-second minimum in FinishInput.
  startTime_ = static_cast<float>(engine::Time::time());
  isRecording_ = true;
  return true;
}

void RecordAudio::Stop() {
  std::lock_guard lock(locker_);
  if (!isRecording_) return;
  isRecording_ = false;
  // Read before End, while the device is still capturing; FinishInput takes it as the number of
  // recorded samples per channel.
  endPosition_ = engine::Microphone::GetPosition(deviceName_);
  engine::Microphone::End(deviceName_);
}

void RecordAudio::CancelInput() {
  Stop();
  // Without the clip, a later FinishInput stops at its null check and sends nothing.
  clipRecord_ = nullptr;
}

void RecordAudio::FinishInput() {
  Stop();
  engine::AudioClip* record = clipRecord_.get();
  if (!record) {
    Logman::LogError("Error  没有生成录音文件");
    return;
  }
  float elapsed = static_cast<float>(engine::Time::time()) - startTime_;
  if (elapsed < 1.0f) {
    Logman::Log("录音时间小于1s");
    return;
  }
  // When the device reports no position, the length is estimated from the elapsed time as a share
  // of the 60 s buffer: 7.5 s of 960000 samples gives 120000. The min below keeps a late finish
  // from running past the buffer.
  if (endPosition_ < 1) endPosition_ = static_cast<int32_t>(elapsed * record->samples() / 60.0);
  endPosition_ = std::min(endPosition_, record->samples());
  Logman::Log("Time:" + Num(elapsed) + "  position:" + Num(endPosition_));

  engine::AudioClip* message;
  {
    // Stop took and released this mutex above; it is not recursive, so Stop must not be called
    // inside this block.
    std::lock_guard lock(locker_);
    const int channels = record->channels();
    std::vector<float> samples = record->data();
    // The clamp comes before the cast because converting a float outside the int16_t range is
    // undefined.
    for (float& s : samples) s = static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f) / 32767.0f;
    // Samples of several channels are interleaved, so the cut is at frames times channels. The
    // rest of the 60 s buffer was never recorded and is dropped.
    samples.resize(static_cast<size_t>(endPosition_) * channels);
    message = engine::AudioClip::Create("clip", endPosition_, channels, record->frequency(), false);
    message->SetData(samples, 0);
  }
  SendMessage(*message);
  // SendMessage has finished with the temporary clip when it returns, also when the conversion
  // failed, so it can be destroyed at once.
  engine::Object::DestroyImmediate(message);
}

void RecordAudio::SendMessage(engine::AudioClip& clip) {
  Bytes wav = WavImage(clip);
  std::optional<Bytes> amr = ConvertToAmrwb(wav);
  if (!amr) {
    Logman::LogError("SendAudioData：AMR-WB conversion failed, wav.length:" + Num(wav.size()));
    return;
  }
  const float seconds = static_cast<float>(endPosition_) / SampleRate;
  // The cast drops the fraction before the multiplication, so a 7.5 s clip is stated as 7000 ms
  // while scripts receive 7.5 in seconds. BoundedPayload allows for this lost fraction.
  Bytes container = Container(static_cast<int32_t>(clip.length()) * 1000, *amr);
  std::string base64 = Base64::Encode(std::span<const uint8_t>(container));
  Logman::Log("SendAudioData：time:" + Num(clip.length()) + " samples:" + Num(clip.samples()) +
              "  data.length:" + Num(container.size()) + "  base64.length:" + Num(base64.size()));
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->SendAudioDataToLua(base64, seconds);
}

RecordAudio::Bytes RecordAudio::WavImage(const engine::AudioClip& clip) {
  const uint32_t channels = static_cast<uint32_t>(clip.channels());
  const uint32_t rate = static_cast<uint32_t>(clip.frequency());
  const auto& samples = clip.data();
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  Bytes w;
  w.reserve(44 + data);
  auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field, hence 36 and not 44. For 7.5 s of mono,
  // data is 240000 and this field 240036.
  PutLe(w, 36 + data, 4);
  tag("WAVE");
  tag("fmt ");
  PutLe(w, 16, 4);
  PutLe(w, 1, 2);
  PutLe(w, channels, 2);
  PutLe(w, rate, 4);
  PutLe(w, channels * 2 * rate, 4);
  PutLe(w, channels * 2, 2);
  PutLe(w, 16, 2);
  tag("data");
  PutLe(w, data, 4);
  // Samples must already lie within -1 to 1, as FinishInput ensures. The step through int16_t
  // keeps the two's-complement bits of negative samples.
  for (float s : samples) PutLe(w, static_cast<uint16_t>(static_cast<int16_t>(s * 32767.0f)), 2);
  return w;
}

RecordAudio::Bytes RecordAudio::Header(int32_t durMs) {
  Bytes h;
  // A map of three entries; the low four bits must match the number of key and value pairs written
  // below.
  h.push_back(0x83);
  PackStr(h, "lang");
  PackStr(h, "zh-CN");
  PackStr(h, "dur");
  PackInt(h, durMs);
  PackStr(h, "srate");
  PackInt(h, SampleRate);
  return h;
}

RecordAudio::Bytes RecordAudio::Container(int32_t durMs, const Bytes& amrwb) {
  Bytes header = Header(durMs);
  Bytes c = {0x01, 0x00, 0x01, 0x01};
  c.reserve(8 + header.size() + amrwb.size());
  // The length covers the header alone: for 7000 ms it is 28 bytes, written as 1c 00 00 00.
  PutLe(c, static_cast<uint32_t>(header.size()), 4);
  c.insert(c.end(), header.begin(), header.end());
  c.insert(c.end(), amrwb.begin(), amrwb.end());
  return c;
}

std::optional<RecordAudio::Bytes> RecordAudio::ContainerPayload(const Bytes& b) {
  if (b.size() < 4 || b[0] != 1 || b[1] != 0 || b[2] != 1) return std::nullopt;
  size_t pos = 4;
  // b[3] is the number of headers, each with its own length, and all are skipped. pos never passes
  // b.size(), so the unsigned subtractions cannot wrap.
  for (int i = 0; i < b[3]; ++i) {
    if (b.size() - pos < 4) return std::nullopt;
    int32_t len = static_cast<int32_t>(Le(b, pos, 4));
    pos += 4;
    if (len < 0 || static_cast<size_t>(len) > b.size() - pos) return std::nullopt;
    pos += static_cast<size_t>(len);
  }
  // A container that ends right after its headers carries no audio and counts as malformed.
  if (pos >= b.size()) return std::nullopt;
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(pos), b.end());
}

std::optional<int32_t> RecordAudio::HeaderDuration(const Bytes& b) {
  if (b.size() < 9 || b[3] < 1) return std::nullopt;
  // Only the size and the header count were checked so far; DecodeMessage has ContainerPayload
  // check the leading bytes first. A length with its top bit set is a huge size_t here and fails
  // the next test.
  const size_t len = Le(b, 4, 4);
  if (len > b.size() - 8) return std::nullopt;
  const uint8_t* p = b.data() + 8;
  const uint8_t* end = p + len;
  if (p >= end || (*p & 0xf0) != 0x80) return std::nullopt;  // a fixmap
  int entries = *p++ & 0x0f;
  // One MessagePack value as an integer (none for other kinds), skipping it.
  auto value = [&](std::optional<int64_t>& out) -> bool {
    if (p >= end) return false;
    const uint8_t t = *p++;
    auto take = [&](int n, bool isSigned) {
      if (end - p < n) return false;
      uint64_t v = 0;
      for (int i = 0; i < n; ++i) v = v << 8 | *p++;
      // The bytes were gathered unsigned, so the sign is restored at the width read: d0 fb gives
      // -5, and d1 1b 58 gives 7000.
      if (isSigned) out = n == 1 ? static_cast<int8_t>(v) : n == 2 ? static_cast<int16_t>(v) : static_cast<int32_t>(v);
      else out = static_cast<int64_t>(v);
      return true;
    };
    if (t <= 0x7f) out = t;
    else if (t >= 0xe0) out = static_cast<int8_t>(t);
    else if (t == 0xcc || t == 0xcd || t == 0xce) return take(t == 0xcc ? 1 : t == 0xcd ? 2 : 4, false);
    else if (t == 0xd0 || t == 0xd1 || t == 0xd2) return take(t == 0xd0 ? 1 : t == 0xd1 ? 2 : 4, true);
    else if ((t & 0xe0) == 0xa0 || t == 0xd9) {
      size_t n = t == 0xd9 ? (p < end ? *p++ : 0) : (t & 0x1f);
      if (static_cast<size_t>(end - p) < n) return false;
      p += n;
    } else {
      return false;
    }
    return true;
  };
  while (entries-- > 0) {
    if (p >= end || (*p & 0xe0) != 0xa0) return std::nullopt;  // keys are short texts
    const size_t n = *p++ & 0x1f;
    if (static_cast<size_t>(end - p) < n) return std::nullopt;
    const bool isDur = n == 3 && std::memcmp(p, "dur", 3) == 0;
    p += n;
    std::optional<int64_t> v;
    // Values of other keys are parsed too, since that is the only way to find the next key. A kind
    // that value cannot skip, such as a nested map, ends the search with none.
    if (!value(v)) return std::nullopt;
    if (isDur) {
      if (!v || *v < 0 || *v > INT32_MAX) return std::nullopt;
      return static_cast<int32_t>(*v);
    }
  }
  return std::nullopt;
}

std::optional<RecordAudio::Bytes> RecordAudio::BoundedPayload(const Bytes& amr, std::optional<int32_t> durMs) {
  // AMR-WB storage form (RFC 4867): an optional magic, then frames whose table-of-contents byte
  // names their size; decoding stops at a frame that is malformed or cut short.
  static constexpr char kMagic[] = "#!AMR-WB\n";
  static constexpr size_t kMagicLen = sizeof(kMagic) - 1;
  static constexpr int kFrameBytes[16] = {18, 24, 33, 37, 41, 47, 51, 59, 61, 6, 0, 0, 0, 0, 1, 1};
  const int64_t statedMs = durMs && *durMs < MaxTime * 1000 ? *durMs : MaxTime * 1000;
  // A header of 7000 ms allows (7000 + 1000) / 20 + 1 = 401 frames. durMs must not be negative,
  // which HeaderDuration guarantees.
  const size_t allowed = static_cast<size_t>((statedMs + 1000) / 20 + 1);
  size_t pos = amr.size() >= kMagicLen && std::memcmp(amr.data(), kMagic, kMagicLen) == 0 ? kMagicLen : 0;
  size_t frames = 0, cut = amr.size();
  while (pos < amr.size()) {
    const int n = kFrameBytes[(amr[pos] >> 3) & 0x0f];
    if (n == 0 || static_cast<size_t>(n) > amr.size() - pos) break;
    // cut keeps the start of the first frame over the limit. Its initial value amr.size() means no
    // cut, and pos is below that inside the loop, so the two cannot be confused.
    if (++frames > allowed && cut == amr.size()) cut = pos;
    // The walk goes on past the cut to tell a slightly long payload, which is trimmed, from a far
    // too long one, which is refused: with 401 allowed, frame 803 refuses it.
    if (frames > 2 * allowed) {
      Logman::LogError("voice message far longer than its header states: more than " + std::to_string(2 * allowed) +
                       " AMR-WB frames for " + std::to_string(statedMs) + " ms");
      return std::nullopt;
    }
    pos += static_cast<size_t>(n);
  }
  return cut == amr.size() ? amr : Bytes(amr.begin(), amr.begin() + static_cast<std::ptrdiff_t>(cut));
}

engine::AudioClip* RecordAudio::ReadWav(const Bytes& w) {
  // The rate field ends at byte 28; this size also keeps the first subtraction in the loop, with
  // pos at 12, from wrapping.
  if (w.size() < 28) return nullptr;
  const int channels = w[22];
  const int32_t rate = static_cast<int32_t>(Le(w, 24, 4));
  if (channels < 1 || rate < 1) return nullptr;
  size_t pos = 12;
  while (true) {
    if (w.size() - pos < 8) return nullptr;  // no "data" chunk
    const bool isData = std::memcmp(w.data() + pos, "data", 4) == 0;
    const size_t size = Le(w, pos + 4, 4);
    const size_t body = pos + 8;
    const size_t avail = w.size() - body;
    if (isData) {
      // Frames within the chunk's size (a size past the image's end counts what is there).
      const size_t frameBytes = channels == 2 ? 4 : 2;
      const size_t frames = std::min(size, avail) / frameBytes;
      std::vector<float> samples(frames);
      for (size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(Le(w, body + i * frameBytes, 2)) / 32768.0f;
      auto* clip = engine::AudioClip::Create("chatSound", static_cast<int>(frames), 1, rate, false);
      clip->SetData(samples, 0);
      return clip;
    }
    // A chunk before "data" must fit entirely, or pos would pass the end and the size check at the
    // top of the loop would wrap.
    if (size > avail) return nullptr;
    pos = body + size;
  }
}

engine::AudioClip* RecordAudio::DecodeMessage(const std::string& base64) {
  auto bytes = Base64::Decode(base64);
  if (!bytes) return nullptr;
  auto amr = ContainerPayload(*bytes);
  if (!amr) return nullptr;
  // The stated duration comes from the whole container, while the limit applies to the audio
  // behind its headers.
  amr = BoundedPayload(*amr, HeaderDuration(*bytes));
  if (!amr) return nullptr;
  auto wav = ConvertToWav(*amr);
  if (!wav) return nullptr;
  return ReadWav(*wav);
}

engine::AudioClip* RecordAudio::Cached(double id) const {
  auto it = playerAudios_.find(id);
  return it == playerAudios_.end() ? nullptr : it->second.get();
}

void RecordAudio::PlayAudio(double audioId, const std::string& audioData) {
  engine::AudioClip* clip = DecodeMessage(audioData);
  if (!clip) {
    Logman::LogError("语音转码失败：id:" + Num(audioId) + "  Data.Length:" + Num(audioData.size()) + " ");
    return;
  }
  // For a known id the first clip stays cached, so PlayAudioById repeats that one, while this call
  // still plays the newly decoded clip.
  if (Cached(audioId)) {
    Logman::Log("语音消息ID重复：" + Num(audioId));
  } else {
    playerAudios_[audioId] = clip;
  }
  Play(clip, audioId);
}

void RecordAudio::PlayAudioById(double audioId) {
  engine::AudioClip* clip = Cached(audioId);
  if (!clip) {
    Logman::LogError("请求语音不存在：" + Num(audioId));
    return;
  }
  Play(clip, audioId);
}

void RecordAudio::Play(engine::AudioClip* clip, double audioId) {
  engine::AudioSource* source = audioSource_.get();
  if (!source) {
    engine::Camera* camera = CameraManager::Instance().Main();
    if (!camera) {
      Logman::LogError("RecordAudio: no main camera to play voice message " + Num(audioId) + " on");
      return;
    }
    engine::GameObject* go = camera->gameObject();
    source = go->GetComponent<engine::AudioSource>();
    if (!source) source = go->AddComponent<engine::AudioSource>();
    audioSource_ = source;
  }
  if (source->isPlaying()) {
    // This must run before currentAudioId_ changes, because StopAudio reports the end under the
    // old id. Asking for the id that is playing therefore only stops it: playing 5 during 5 ends
    // in silence, playing 6 during 5 switches over.
    StopAudio();
    if (audioId == currentAudioId_) return;
  }
  currentAudioId_ = audioId;
  source->PlayOneShot(clip);
  PlatformHelper* relay = PlatformHelper::Instance();
  if (!relay) return;
  relay->SendAudioStatus(audioId, true);
  // The routine belongs to this relay, so StopAudio has to stop it there and not on whichever
  // relay is current by then.
  timerHost_ = relay;
  timer_ = relay->StartRoutine(EndOfPlayback(clip->length(), audioId));
}

void RecordAudio::StopAudio() {
  engine::AudioSource* source = audioSource_.get();
  // A clip that ran out gets no status from here; its end is reported by EndOfPlayback.
  if (!source || !source->isPlaying()) return;
  source->Stop();
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->SendAudioStatus(currentAudioId_, false);
  // Without this the timer would still fire at the clip's original end and report a second stop,
  // possibly while the same id plays again.
  if (PlatformHelper* host = timerHost_.get(); host && timer_ >= 0) host->StopRoutine(timer_);
  timer_ = -1;
}

}  // namespace Vorkelgame
