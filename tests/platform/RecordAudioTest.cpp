// Voice messages: the container, header and WAV formats, the recorder's gates, playback statuses,
// malformed messages, and round trips through the AMR-WB stand-in library.
#include <cmath>
#include <numbers>

#include "engine/audio/Microphone.h"
#include "engine/render/Camera.h"
#include "net/Base64.h"
#include "platform/PlatformHelper.h"
#include "platform/PlatformTestSupport.h"
#include "platform/RecordAudio.h"
#include "scripting/ScriptModules.h"
#include "support/NativeAudio.h"

namespace {

using Vorkelgame::RecordAudio;
using Bytes = std::vector<uint8_t>;

// Reads two digits and skips one character, so "aa bb" is read at 0 and 3 and gives two bytes.
// Bytes need exactly one separator between them; a trailing space is harmless and an empty text
// gives no bytes.
Bytes Hex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 3) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// A tone of amplitude 0.5 that starts at 200 Hz and climbs by 2800/3 Hz per second, reaching 3000
// Hz after 3 s. It depends only on the frame and the rate, so a test can recompute exactly what
// the microphone was fed.
float SweepAt(int64_t f, int rate) {
  double t = static_cast<double>(f) / rate;
  return static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * (200 * t + 2800.0 / 3.0 * t * t / 2)));
}

// Every test starts with the real codecs, both relay callbacks registered and a main camera to
// play on, but without a microphone. Messages and playback statuses end up as text in Calls.
class RecordAudioTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    testsupport::UseRealCodecs();
    relay_ = sdk_->AddComponent<Vorkelgame::PlatformHelper>();
    // The message itself goes to the Lua global msg, where LastContainer and the round trip pick
    // it up. Only its length is noted, which keeps the text of Calls short.
    relay_->SetRecordAudioCallBack(Obj(), Fn("function(self, data, sec) msg = data; note('msg', self, #data, sec) end"));
    relay_->PlayAudioCallBack(Obj(), Note("status"));
    camera_ = engine::GameObject::Create("Main Camera");
    // Playback looks for the main camera and puts its audio source on that object, so without this
    // tag no test could play a message.
    camera_->set_tag("MainCamera");
    camera_->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    // Some tests switch to codec doubles. Switching back here, where GoogleTest comes even after a
    // failed ASSERT, keeps them out of later tests.
    testsupport::UseRealCodecs();
    PlatformTest::TearDown();
  }
  RecordAudio& Rec() { return RecordAudio::Instance(); }
  // Left out of SetUp because some tests need to see how the recorder acts without a device.
  void UseMicrophone() {
    engine::Microphone::SetDevices({"mic"});
    engine::Microphone::SetSignal(SweepAt);
  }
  // The container of the last message scripts received.
  Bytes LastContainer() { return *Vorkelgame::Base64::Decode(luatest::Eval(*state_, "msg")); }
  // A Base64 message of `seconds` of the sweep, built as the recorder builds it.
  std::string Message(double seconds) {
    auto* clip = engine::AudioClip::Create("m", static_cast<int>(seconds * 16000), 1, 16000, false);
    std::vector<float> v(clip->samples());
    for (size_t i = 0; i < v.size(); ++i) v[i] = SweepAt(static_cast<int64_t>(i), 16000);
    clip->SetData(v, 0);
    auto amr = RecordAudio::ConvertToAmrwb(RecordAudio::WavImage(*clip));
    // The header holds whole seconds only, as the cast comes before the multiplication: 7.5 would
    // be stated as 7000. The result of the conversion is dereferenced unchecked, so the real
    // codecs must be in use.
    Bytes c = RecordAudio::Container(static_cast<int>(seconds) * 1000, *amr);
    return Vorkelgame::Base64::Encode(std::span<const uint8_t>(c));
  }

  Vorkelgame::PlatformHelper* relay_ = nullptr;
  // WithoutAMainCameraNothingPlays destroys this object in the middle of the test.
  engine::Ref<engine::GameObject> camera_;
};

TEST_F(RecordAudioTest, ContainerAndHeaderGoldenBytes) {
  const Bytes header5s = Hex(
      "83 a4 6c 61 6e 67 a5 7a 68 2d 43 4e a3 64 75 72 d1 13 88 a5 73 72 61 74 65 d1 3e 80");
  EXPECT_EQ(RecordAudio::Header(5000), header5s);
  Bytes c = RecordAudio::Container(5000, {0xaa, 0xbb});
  // The last four bytes are the header's length, lowest byte first: 1c is 28, the size of
  // header5s.
  Bytes expect = Hex("01 00 01 01 1c 00 00 00");
  expect.insert(expect.end(), header5s.begin(), header5s.end());
  expect.insert(expect.end(), {0xaa, 0xbb});
  EXPECT_EQ(c, expect);
  // 48 Base64 characters stand for 36 bytes, that is the 8 leading bytes and the 28 of the header,
  // so the comparison ends just before the payload.
  EXPECT_EQ(Vorkelgame::Base64::Encode(std::span<const uint8_t>(c)).substr(0, 48),
            "AQABARwAAACDpGxhbmelemgtQ06jZHVy0ROIpXNyYXRl0T6A");
  // "dur" in the smallest signed form.
  struct Case {
    int32_t dur;
    const char* bytes;
  };
  // The values sit around the points where the form grows: 32000 still takes three bytes, 33000 is
  // past 32767 and takes five. Negative values have short forms too.
  const Case cases[] = {{0, "00"}, {100, "64"}, {1000, "d1 03 e8"}, {32000, "d1 7d 00"}, {33000, "d2 00 00 80 e8"},
                        {60000, "d2 00 00 ea 60"}, {-1, "ff"}, {-100, "d0 9c"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.dur);
    Bytes h = RecordAudio::Header(k.dur);
    // 16 bytes before the duration and 9 behind it have a fixed size, so what is left between them
    // is the encoded number, whatever its length.
    Bytes dur(h.begin() + 16, h.end() - 9);
    EXPECT_EQ(dur, Hex(k.bytes));
  }
  // 16 + 5 + 9: a header grows with its duration, so its length cannot be taken as constant.
  EXPECT_EQ(RecordAudio::Header(60000).size(), 30u);
}

TEST_F(RecordAudioTest, WavImageHeader) {
  auto* clip = engine::AudioClip::Create("c", 3, 1, 16000, false);
  // Samples are scaled by 32767 and cut toward zero: 1.0 becomes 32767, -1.0 becomes -32767, and
  // -0.5 gives -16383.5, stored as -16383. Three samples of two bytes make the data size 6.
  clip->SetData(std::vector<float>{1.0f, -0.5f, -1.0f}, 0);
  Bytes w = RecordAudio::WavImage(*clip);
  EXPECT_EQ(w, Hex("52 49 46 46 2a 00 00 00 57 41 56 45 66 6d 74 20 10 00 00 00 01 00 01 00 80 3e 00 00 00 7d 00 00 "
                   "02 00 10 00 64 61 74 61 06 00 00 00 ff 7f 01 c0 01 80"));
}

// The fourth byte counts the headers, and each is a four-byte length followed by that many bytes.
// In the "two headers" case a header of one byte and one of length zero are skipped, leaving "aa".
// At least one payload byte must remain.
TEST_F(RecordAudioTest, ContainerReaderRejectsMalformedContainers) {
  struct Case {
    const char* what;
    const char* hex;
    const char* payload;  // null: rejected
  };
  const Case cases[] = {
      {"short", "01 00 01", nullptr},
      {"byte 0", "02 00 01 00 aa", nullptr},
      {"byte 1", "01 01 01 00 aa", nullptr},
      {"byte 2", "01 00 02 00 aa", nullptr},
      {"no headers", "01 00 01 00 aa bb", "aa bb"},
      {"one header", "01 00 01 01 02 00 00 00 11 22 aa", "aa"},
      {"two headers", "01 00 01 02 01 00 00 00 11 00 00 00 00 aa", "aa"},
      {"ends at the header", "01 00 01 01 02 00 00 00 11 22", nullptr},
      {"length past the end", "01 00 01 01 09 00 00 00 11 22 aa", nullptr},
      {"negative length", "01 00 01 01 ff ff ff ff 11 22 aa", nullptr},
      {"length cut short", "01 00 01 01 02 00", nullptr},
      {"nothing at all", "01 00 01 00", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = RecordAudio::ContainerPayload(Hex(c.hex));
    if (c.payload) {
      // An assert rather than an expect, since the next line dereferences the result.
      ASSERT_TRUE(p);
      EXPECT_EQ(*p, Hex(c.payload));
    } else {
      EXPECT_FALSE(p);
    }
  }
}

TEST_F(RecordAudioTest, WavReaderStaysInsideTheImage) {
  // Ends right behind the "fmt " chunk so that each case can append its own chunks. The trailing
  // space belongs to it, because Hex counts three characters per byte.
  const std::string fmt = "52 49 46 46 00 00 00 00 57 41 56 45 66 6d 74 20 10 00 00 00 01 00 01 00 80 3e 00 00 00 7d 00 00 02 00 10 00 ";
  auto read = [](const std::string& hex) { return RecordAudio::ReadWav(Hex(hex)); };
  // The two-byte "LIST" chunk before "data" has to be skipped by its size. The sample 0x4000 is
  // 16384 and reads as 0.5, so reading divides by 32768 although writing multiplies by 32767.
  engine::AudioClip* clip = read(fmt + "4c 49 53 54 02 00 00 00 78 79 64 61 74 61 04 00 00 00 00 40 00 c0 ");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "chatSound");
  EXPECT_EQ(clip->samples(), 2);
  EXPECT_EQ(clip->frequency(), 16000);
  EXPECT_FLOAT_EQ(clip->data()[0], 0.5f);
  EXPECT_FLOAT_EQ(clip->data()[1], -0.5f);
  // A chunk behind "data" is not read as samples.
  clip = read(fmt + "64 61 74 61 02 00 00 00 00 40 4c 49 53 54 04 00 00 00 ff ff ff ff ");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), 1);
  // A "data" size past the image's end counts the frames that are there.
  clip = read(fmt + "64 61 74 61 00 10 00 00 00 40 00 40 00 ");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), 2);
  // Two channels: the first of each frame.
  std::string stereo = fmt;
  // The channel count is at byte 22, three characters per byte. The block size in the image stays
  // at its mono value, yet 8 bytes must give 2 frames, so the frame size has to come from the
  // channel count.
  stereo.replace(22 * 3, 2, "02");
  clip = read(stereo + "64 61 74 61 08 00 00 00 00 40 ff 7f 00 c0 ff 7f ");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), 2);
  EXPECT_FLOAT_EQ(clip->data()[1], -0.5f);
  EXPECT_EQ(read(fmt + "4c 49 53 54 40 00 00 00 78 79 "), nullptr);  // chunk past the end
  EXPECT_EQ(read(fmt), nullptr);                                     // no data chunk
  // This image breaks off inside the "fmt " chunk, whose stated 16 bytes are not all there.
  EXPECT_EQ(read("52 49 46 46 00 00 00 00 57 41 56 45 66 6d 74 20 10 00 00 00 01 00 01 00 80 3e"), nullptr);
}

TEST_F(RecordAudioTest, StartNeedsAMicrophoneAndDoesNotRestart) {
  // No device has been set up yet at this point.
  EXPECT_FALSE(Rec().StartInput());
  EXPECT_FALSE(Rec().isRecording());
  UseMicrophone();
  EXPECT_TRUE(Rec().StartInput());
  Tick(5, 0.1f);
  // A second start reports success but leaves the running recording alone. Five ticks of 0.1 s at
  // 16000 Hz are 8000 samples; a restart would have put the position back to 0.
  EXPECT_TRUE(Rec().StartInput());
  EXPECT_EQ(engine::Microphone::GetPosition(""), 8000);  // the first recording goes on
}

TEST_F(RecordAudioTest, OneSecondGate) {
  UseMicrophone();
  struct Case {
    int ticks;
    float dt;
    bool sent;
  };
  // 1.0 s exactly passes; 0.9 s does not.
  for (Case c : {Case{8, 0.125f, true}, Case{9, 0.1f, false}}) {
    SCOPED_TRACE(c.ticks);
    ClearCalls();
    log_->Clear();
    ASSERT_TRUE(Rec().StartInput());
    Tick(c.ticks, c.dt);
    Rec().FinishInput();
    EXPECT_EQ(log_->Count("录音时间小于1s"), c.sent ? 0 : 1);
    // rfind with position 0 tests whether the text starts with "msg,obj,", so this demands a
    // message in one case and none in the other.
    EXPECT_EQ(Calls().rfind("msg,obj,", 0) == 0, c.sent) << Calls();
  }
}

TEST_F(RecordAudioTest, SevenAndAHalfSeconds) {
  UseMicrophone();
  ASSERT_TRUE(Rec().StartInput());
  Tick(75, 0.1f);
  EXPECT_EQ(engine::Microphone::GetPosition(""), 120000);
  Rec().FinishInput();
  // The seconds are the last argument noted, hence the text behind the last comma.
  ASSERT_EQ(Calls().substr(Calls().rfind(',') + 1), "7.5");
  Bytes c = LastContainer();
  ASSERT_GT(c.size(), 36u);
  EXPECT_EQ(Bytes(c.begin(), c.begin() + 8), Hex("01 00 01 01 1c 00 00 00"));
  // The header rounds down to whole seconds while the callback gets the full 7.5. The duration
  // starts at byte 24: 8 leading bytes plus the 16 fixed ones of the header.
  EXPECT_EQ(Bytes(c.begin() + 24, c.begin() + 27), Hex("d1 1b 58"));  // 7000
  // The payload starts at 8 + 28 = 36 and keeps the AMR-WB file signature.
  EXPECT_EQ(std::string(c.begin() + 36, c.begin() + 45), "#!AMR-WB\n");
  EXPECT_TRUE(log_->Contains("Time:7.5"));
  EXPECT_TRUE(log_->Contains("SendAudioData：time:7.5 samples:120000  data.length:" + std::to_string(c.size())));
}

TEST_F(RecordAudioTest, RecordingPastItsEndIsClampedToSixtySeconds) {
  UseMicrophone();
  ASSERT_TRUE(Rec().StartInput());
  Tick(130, 0.5f);  // 65 s: the device stopped at 60 s and reads position 0
  Rec().FinishInput();
  // Position 0 must not be taken for an empty recording: the length becomes the full 60 s, which
  // is 60 * 16000 = 960000 samples.
  EXPECT_EQ(Calls().substr(Calls().rfind(',') + 1), "60");
  Bytes c = LastContainer();
  // The header is 30 bytes here (1e), two more than for 5 s, because 60000 needs the five-byte
  // form.
  EXPECT_EQ(Bytes(c.begin(), c.begin() + 8), Hex("01 00 01 01 1e 00 00 00"));
  EXPECT_EQ(Bytes(c.begin() + 24, c.begin() + 29), Hex("d2 00 00 ea 60"));
  EXPECT_TRUE(log_->Contains("position:960000"));
}

TEST_F(RecordAudioTest, CancelledOrMissingRecordingsSendNothing) {
  Rec().FinishInput();
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Error  没有生成录音文件"), 1);
  UseMicrophone();
  ASSERT_TRUE(Rec().StartInput());
  // Two seconds would pass the one-second gate, so it is the cancel alone that keeps the message
  // from being sent.
  Tick(20, 0.1f);
  Rec().CancelInput();
  EXPECT_FALSE(Rec().isRecording());
  Rec().FinishInput();
  // After a cancel, finishing reports the same error as finishing without a start; the count
  // covers both.
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Error  没有生成录音文件"), 2);
  EXPECT_EQ(Calls(), "");
}

TEST_F(RecordAudioTest, ConversionFailureLogsAndSendsNothing) {
  // The doubles must be active and reset before the status is set, and all of it before
  // FinishInput, which runs the conversion.
  testsupport::UseCodecDoubles();
  testsupport::CodecDouble convert{"audio-convert"};
  convert.Reset();
  convert.SetStatus(1);
  UseMicrophone();
  ASSERT_TRUE(Rec().StartInput());
  Tick(20, 0.1f);
  Rec().FinishInput();
  EXPECT_EQ(Calls(), "");
  EXPECT_EQ(log_->Count(engine::LogType::Error, "AMR-WB conversion failed"), 1);
  // The failing path has to release the library's memory too, and only once.
  EXPECT_EQ(convert.Calls("free_memory"), 1);
}

TEST_F(RecordAudioTest, PlaybackStatuses) {
  const std::string one = Message(1.0), two = Message(2.0);
  // Playing also stores the decoded clip under its id, which is what lets PlayAudioById(5) work
  // further down.
  Rec().PlayAudio(5, one);
  EXPECT_EQ(Calls(), "status,obj,5,true");
  ASSERT_NE(Rec().audioSource(), nullptr);
  EXPECT_EQ(Rec().audioSource()->gameObject(), camera_.get());
  EXPECT_TRUE(Rec().audioSource()->isPlaying());
  // 5 on 5: stops only.
  ClearCalls();
  Rec().PlayAudioById(5);
  EXPECT_EQ(Calls(), "status,obj,5,false");
  EXPECT_FALSE(Rec().audioSource()->isPlaying());
  // Idle StopAudio: nothing.
  ClearCalls();
  Rec().StopAudio();
  EXPECT_EQ(Calls(), "");
  // 6 on 5: the old one ends, the new one starts.
  Rec().PlayAudioById(5);
  Rec().PlayAudio(6, two);
  EXPECT_EQ(Calls(), "status,obj,5,true;status,obj,5,false;status,obj,6,true");
  // The timer ends it after its length (2 s of game time) and the stopped timer of 5 stays silent.
  ClearCalls();
  // The 19 ticks make 1.9 s and the next two 2.1 s, so rounding in the tick sum cannot blur the 2
  // s limit. Message 5 lasts 1 s, so a timer of it still running would have reported within the
  // first 19.
  Tick(19, 0.1f);
  EXPECT_EQ(Calls(), "");
  Tick(2, 0.1f);
  EXPECT_EQ(Calls(), "status,obj,6,false");
  EXPECT_FALSE(Rec().audioSource()->isPlaying());
  // A duplicate id: the first clip stays cached, the new one plays.
  engine::AudioClip* first = Rec().Cached(5);
  ClearCalls();
  Rec().PlayAudio(5, two);
  EXPECT_TRUE(log_->Contains("语音消息ID重复：5"));
  EXPECT_EQ(Rec().Cached(5), first);
  EXPECT_NE(Rec().audioSource()->playingClip(), first);
  // Without this stop, id 5 would still be the playing one and PlayAudioById(5) would only end it
  // instead of starting the cached clip.
  Rec().StopAudio();
  Rec().PlayAudioById(5);
  EXPECT_EQ(Rec().audioSource()->playingClip(), first);
  // An id never played has no cached clip, which is reported as an error.
  Rec().PlayAudioById(7);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "请求语音不存在：7"), 1);
}

TEST_F(RecordAudioTest, MalformedMessagesPlayNothing) {
  Bytes shortC = {1, 0};
  Bytes wrong = Hex("01 00 02 00 aa bb");
  Bytes atHeader = Hex("01 00 01 01 02 00 00 00 11 22");
  Bytes badAmr = Hex("01 00 01 00 50 01 02");  // converts to a WAV without frames
  const std::vector<std::string> bad = {
      "not base64!", Vorkelgame::Base64::Encode(std::span<const uint8_t>(shortC)),
      Vorkelgame::Base64::Encode(std::span<const uint8_t>(wrong)),
      Vorkelgame::Base64::Encode(std::span<const uint8_t>(atHeader))};
  // The ids are 0 to 3, and each bad message must log exactly one failure.
  for (size_t i = 0; i < bad.size(); ++i) Rec().PlayAudio(static_cast<double>(i), bad[i]);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "语音转码失败：id:"), 4);
  // 11 is the length of the Base64 text "not base64!" itself, not of any decoded bytes.
  EXPECT_TRUE(log_->Contains("语音转码失败：id:0  Data.Length:11 "));
  EXPECT_EQ(Calls(), "");
  // The audio source appears only with the first message that really plays, so malformed ones
  // leave the camera untouched.
  EXPECT_EQ(Rec().audioSource(), nullptr);
  EXPECT_EQ(Rec().Cached(0), nullptr);
  // A conversion failure of the library is the same failure.
  testsupport::UseCodecDoubles();
  testsupport::CodecDouble convert{"audio-convert"};
  convert.Reset();
  convert.SetStatus(1);
  Rec().PlayAudio(9, Vorkelgame::Base64::Encode(std::span<const uint8_t>(badAmr)));
  EXPECT_EQ(log_->Count(engine::LogType::Error, "语音转码失败：id:9"), 1);
  EXPECT_EQ(convert.Calls("free_memory"), 1);
  EXPECT_EQ(Calls(), "");
}

// A message decodes at most what its header states (whole seconds, so up to a second more, and one
// frame); a payload of more than twice that is refused as a conversion failure. 183 KB of 0xFF bytes
// would otherwise decode to an hour of silence.
TEST_F(RecordAudioTest, PayloadsAreBoundByTheStatedDuration) {
  // Lets the stated duration differ from the real length of the payload, which Message cannot do.
  auto container = [](int durMs, const Bytes& amr) {
    Bytes c = RecordAudio::Container(durMs, amr);
    return Vorkelgame::Base64::Encode(std::span<const uint8_t>(c));
  };
  auto sweep = [](double seconds) {
    auto* clip = engine::AudioClip::Create("m", static_cast<int>(seconds * 16000), 1, 16000, false);
    std::vector<float> v(clip->samples());
    for (size_t i = 0; i < v.size(); ++i) v[i] = SweepAt(static_cast<int64_t>(i), 16000);
    clip->SetData(v, 0);
    return *RecordAudio::ConvertToAmrwb(RecordAudio::WavImage(*clip));
  };
  const Bytes five = sweep(5.0);
  EXPECT_EQ(RecordAudio::HeaderDuration(RecordAudio::Container(7000, five)), 7000);
  struct Case {
    int durMs;
    // The payload is 250 frames of 320 samples, 5 s. Stating 4000 allows 5 s and a frame, so all
    // fit. Stating 2000 allows 3 s and a frame, 151 frames, and 250 is under twice that, so it is
    // cut. Stating 1000 allows 101 frames, and 250 is over 202, so it is refused.
    int samples;  // 0: refused
  } cases[] = {{7000, 250 * 320}, {5000, 250 * 320}, {4000, 250 * 320}, {2000, 151 * 320}, {1000, 0}};
  double id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.durMs);
    // Each case uses a new id, from 11 up, because a repeated id would keep the first clip in the
    // cache.
    Rec().PlayAudio(++id, container(c.durMs, five));
    engine::AudioClip* clip = Rec().Cached(id);
    if (c.samples == 0) {
      EXPECT_EQ(clip, nullptr);
    } else {
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(clip->samples(), c.samples);
    }
  }
  // Only the 1000 ms case has been refused up to here; the 2000 ms one is shortened without this
  // error.
  EXPECT_EQ(log_->Count(engine::LogType::Error, "far longer than its header states"), 1);
  // Junk: NO_DATA frames of one byte each.
  Bytes junk(183 * 1024, 0xFF);
  Rec().PlayAudio(42, container(5000, junk));
  EXPECT_EQ(Rec().Cached(42), nullptr);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "语音转码失败：id:42"), 1);
  // Without a header the longest recording is the bound.
  Bytes bare = {1, 0, 1, 0};
  bare.insert(bare.end(), junk.begin(), junk.end());
  Rec().PlayAudio(43, Vorkelgame::Base64::Encode(std::span<const uint8_t>(bare)));
  EXPECT_EQ(Rec().Cached(43), nullptr);
  Bytes minute = {1, 0, 1, 0};
  // 3000 frames of 20 ms are exactly the longest recording, so this payload passes in full where
  // the junk above is refused.
  minute.insert(minute.end(), 3000, 0xFF);  // 60 s of NO_DATA frames
  Rec().PlayAudio(44, Vorkelgame::Base64::Encode(std::span<const uint8_t>(minute)));
  ASSERT_NE(Rec().Cached(44), nullptr);
  EXPECT_EQ(Rec().Cached(44)->samples(), 3000 * 320);
}

TEST_F(RecordAudioTest, WithoutAMainCameraNothingPlays) {
  // Destroyed at once, so that the camera is already gone when PlayAudio looks for it. The message
  // itself is valid, which leaves the camera as the only reason to fail.
  engine::Object::DestroyImmediate(camera_.get());
  Rec().PlayAudio(5, Message(1.0));
  EXPECT_EQ(log_->Count(engine::LogType::Error, "no main camera to play"), 1);
  EXPECT_EQ(Calls(), "");
  EXPECT_EQ(Rec().audioSource(), nullptr);
}

TEST_F(RecordAudioTest, RecordedSweepComesBackThroughTheCodec) {
  UseMicrophone();
  ASSERT_TRUE(Rec().StartInput());
  // Three seconds cover the sweep from 200 to 3000 Hz.
  Tick(30, 0.1f);
  Rec().FinishInput();
  ASSERT_EQ(Calls().substr(Calls().rfind(',') + 1), "3");
  Rec().PlayAudio(1, luatest::Eval(*state_, "msg"));
  engine::AudioClip* clip = Rec().Cached(1);
  ASSERT_NE(clip, nullptr);
  // The codec works in frames of 320 samples, so the length may be off by up to one frame.
  EXPECT_NEAR(clip->samples(), 48000, 320);
  EXPECT_EQ(clip->frequency(), 16000);
  // Normalised correlation with the source at the best lag (the codec delays the signal).
  const auto& got = clip->data();
  double best = 0;
  // Tries delays of up to 400 samples, 25 ms at 16000 Hz, and keeps the best match.
  for (int lag = 0; lag <= 400; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    // The first condition keeps i + lag inside the decoded clip, which can be shorter than the
    // source.
    for (size_t i = 0; i + lag < got.size() && i < 48000; ++i) {
      double x = SweepAt(static_cast<int64_t>(i), 16000), y = got[i + lag];
      xy += x * y, xx += x * x, yy += y * y;
    }
    // Dividing by both energies makes the value independent of loudness, so only the shape of the
    // signal counts. If there were nothing to compare, the quotient would be NaN and std::max
    // would keep best.
    best = std::max(best, xy / std::sqrt(xx * yy));
  }
  RecordProperty("correlation", std::to_string(best));
  EXPECT_GT(best, 0.95);  // measured: 0.993 at mode 8
}

TEST_F(RecordAudioTest, ScriptsRecordAndPlayThroughTheRelay) {
  ASSERT_TRUE(Vorkelgame::RegisterScriptModules(*state_));
  UseMicrophone();
  // RecordAudioStart registers the callback and starts recording in one call, replacing the
  // callback from SetUp, so the note reads "recorded" and not "msg". started and msg are global
  // because later chunks and Eval need them.
  ASSERT_EQ(luatest::RunError(*state_, R"(
    local PlatformHelper = require "Vorkelgame.PlatformHelper"
    local relay = PlatformHelper.Instance
    started = relay:RecordAudioStart(obj, function(self, data, sec) msg = data; note('recorded', self, sec) end)
    relay:PlayAudioCallBack(obj, function(self, id, playing) note('status', self, id, playing) end)
  )"), "");
  EXPECT_EQ(luatest::Eval(*state_, "started"), "true");
  Tick(20, 0.1f);
  ASSERT_EQ(luatest::RunError(*state_, R"(require("Vorkelgame.PlatformHelper").Instance:RecordAudioFinish())"), "");
  EXPECT_EQ(Calls(), "recorded,obj,2");
  ClearCalls();
  ASSERT_EQ(luatest::RunError(*state_, R"(require("Vorkelgame.PlatformHelper").Instance:PlayAudioByData(5, msg))"), "");
  EXPECT_EQ(Calls(), "status,obj,5,true");
  // 2.1 s, just past the end of the two-second message, so its timer reports the stop.
  Tick(21, 0.1f);
  EXPECT_EQ(Calls(), "status,obj,5,true;status,obj,5,false");
  // Message 5 has ended by itself, so playing it by id starts it again from the cache and
  // StopAudio ends it. Cancelling with no recording running adds no call and raises no script
  // error.
  ASSERT_EQ(luatest::RunError(*state_, R"(
    local relay = require("Vorkelgame.PlatformHelper").Instance
    relay:PlayAudioById(5)
    relay:StopAudio()
    relay:RecordAudioCancel()
  )"), "");
  // Calls was last cleared before the first playback, so the list holds both runs of message 5.
  EXPECT_EQ(Calls(), "status,obj,5,true;status,obj,5,false;status,obj,5,true;status,obj,5,false");
}

}  // namespace
