// The AMR-WB conversion binding and the Speex voice-clip path, on the call-counting doubles and on
// the stand-in libraries over the real codecs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "platform/AudioConvert.h"
#include "platform/NSpeex.h"
#include "support/EngineFixture.h"
#include "support/NativeAudio.h"

namespace {

using NSpeexInterface::MicrophoneLua;
using NSpeexInterface::NSpeakAudioClipConverter;
using NSpeexInterface::NSpeex;
using Vorkelgame::AudioConvert;
using Bytes = std::vector<uint8_t>;

class AudioCodecTest : public testsupport::EngineTest {
 protected:
  // The choice of codec libraries is made through free functions and outlives the fixture. Without
  // this reset, a test that picked the doubles or a temporary directory would pass that choice on
  // to the next one.
  void TearDown() override {
    testsupport::UseRealCodecs();
    EngineTest::TearDown();
  }
  testsupport::CodecDouble convert_{"audio-convert"}, speex_{"NSpeex"};
};

engine::AudioClip* ClipOf(std::vector<float> v, int channels = 1) {
  // The length counts samples per channel, while v holds the values of all channels: four values
  // on two channels make a clip of length 2.
  auto* c = engine::AudioClip::Create("t", static_cast<int>(v.size()) / channels, channels, 16000, false);
  c->SetData(v, 0);
  return c;
}

// A 16-bit mono 16 kHz WAV image of `samples`.
Bytes Wav(const std::vector<int16_t>& samples) {
  Bytes w;
  // Writes the low n bytes of v, lowest byte first, as WAV requires: put(16000, 4) appends 80 3E
  // 00 00 in hex.
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
  uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  // The RIFF size leaves out its own first 8 bytes, so it is the rest of the 44-byte header, 36,
  // plus the data. For 640 samples that is 36 + 1280 = 1316. The two ones after the fmt size are
  // the PCM format and the channel count.
  tag("RIFF"), put(36 + data, 4), tag("WAVE"), tag("fmt "), put(16, 4), put(1, 2), put(1, 2), put(16000, 4);
  // These follow from the format: 16000 samples of 2 bytes make 32000 bytes per second, and one
  // mono sample is a block of 2 bytes.
  put(32000, 4), put(2, 2), put(16, 2), tag("data"), put(data, 4);
  for (int16_t s : samples) put(static_cast<uint16_t>(s), 2);
  return w;
}

// A 3-s sine sweep from 200 Hz to 3 kHz at 16 kHz, amplitude 0.5.
std::vector<int16_t> Sweep(int rate = 16000, double seconds = 3.0) {
  std::vector<int16_t> s(static_cast<size_t>(rate * seconds));
  const double f0 = 200, f1 = 3000, k = (f1 - f0) / seconds;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    // The phase is the integral of the frequency f0 + k t, hence k t² / 2. Using k t² would make
    // the sweep end far above f1.
    s[i] = static_cast<int16_t>(16383 * std::sin(2 * std::numbers::pi * (f0 * t + k * t * t / 2)));
  }
  return s;
}

// The sum of squares is kept in a double because thousands of 16-bit squares would overflow an
// int.
double Energy(const std::vector<int16_t>& s) {
  double e = 0;
  for (int16_t v : s) e += static_cast<double>(v) * v;
  return e;
}

TEST_F(AudioCodecTest, SampleConverters) {
  struct Case {
    float in;
    int16_t shortOut;
    uint8_t byteOut;
  };
  // 1/256 × 128 = 0.5 rounds to 0 (even), 3/256 × 128 = 1.5 rounds to 2.
  const Case cases[] = {{1.5f, 32767, 255}, {-0.25f, -8191, 95}, {0.0f, 0, 127}, {1.0f, 32767, 255},
                        {-1.0f, -32767, 0}, {1.0f / 256, 127, 127},   {3.0f / 256, 383, 129}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    auto* clip = ClipOf({c.in});
    // Shorts are limited to full scale, multiplied by 32767 and cut toward zero: -0.25 gives
    // -8191.75 and so -8191, and 1.5 ends at 32767.
    EXPECT_EQ(NSpeakAudioClipConverter::AudioClipToShorts(clip, 1.0f), std::vector<int16_t>{c.shortOut});
    // Bytes are the value times 128, rounded, plus 127, kept within 0 to 255. -0.25 gives -32 +
    // 127 = 95, while -1 would give -1 and becomes 0.
    EXPECT_EQ(NSpeakAudioClipConverter::AudioClipToBytes(clip), Bytes{c.byteOut});
  }
  EXPECT_EQ(NSpeakAudioClipConverter::AudioClipToShorts(ClipOf({0.25f}), 2.0f), std::vector<int16_t>{16383});

  // Four values on two channels make two samples per channel. The last argument is a gain, so full
  // scale 32767 comes back as 0.5.
  auto* back = NSpeakAudioClipConverter::ShortsToAudioClip({32767, -32767, 0, 16384}, 2, 8000, true, 0.5f);
  EXPECT_EQ(back->name(), "clip");
  EXPECT_EQ(back->samples(), 2);
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->frequency(), 8000);
  EXPECT_FLOAT_EQ(back->data()[0], 0.5f);
  EXPECT_FLOAT_EQ(back->data()[1], -0.5f);
  // The way back is (byte - 127) / 128, so 127 is silence and byte 0 gives -127/128, not quite -1.
  auto* fromBytes = NSpeakAudioClipConverter::BytesToAudioClip({255, 127, 0}, 1, 8000, false, 1.0f);
  EXPECT_EQ(fromBytes->samples(), 3);
  EXPECT_FLOAT_EQ(fromBytes->data()[0], 1.0f);
  EXPECT_FLOAT_EQ(fromBytes->data()[1], 0.0f);
  EXPECT_FLOAT_EQ(fromBytes->data()[2], -127.0f / 128.0f);
}

TEST_F(AudioCodecTest, SpeexStreamRecords) {
  testsupport::UseCodecDoubles();
  speex_.Reset();
  // A frame is 160 samples, so 320 make two records, each a 4-byte length followed by 38 bytes of
  // data.
  auto two = NSpeex::Encode(std::vector<int16_t>(320, 7));
  ASSERT_TRUE(two);
  ASSERT_EQ(two->size(), 2u * (4 + 38));
  Bytes first(two->begin(), two->begin() + 42);
  Bytes golden = {0x26, 0x00, 0x00, 0x00};
  for (int i = 0; i < 38; ++i) golden.push_back(static_cast<uint8_t>(i));
  EXPECT_EQ(first, golden);
  EXPECT_EQ(speex_.Calls("encoder_encode"), 2);

  // 321 is no multiple of 160. The input is refused as a whole before the encoder runs, so the
  // call count below stays at 2. Empty input, by contrast, succeeds with an empty result.
  EXPECT_FALSE(NSpeex::Encode(std::vector<int16_t>(321)));
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Invalid Data Length."), 1);
  EXPECT_EQ(speex_.Calls("encoder_encode"), 2);
  auto none = NSpeex::Encode({});
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());

  // Two records of different sizes decode to 320 samples.
  Bytes stream = {3, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0};
  EXPECT_EQ(NSpeex::Decode(stream).size(), 320u);
  EXPECT_EQ(speex_.Calls("decoder_decode"), 2);
  // The second record has length 0. It is still handed to the decoder, with that length, and
  // yields a full frame.
  EXPECT_EQ(speex_.Last("decoder_decode"), 0);
}

TEST_F(AudioCodecTest, SpeexDecodeRefusesBadRecordLengths) {
  testsupport::UseCodecDoubles();
  struct Case {
    const char* what;
    Bytes stream;
    size_t samples;
  };
  // The payload really is 201 bytes long, so only the upper limit of 200 can be the reason for
  // refusal, not a lack of data.
  Bytes big = {201, 0, 0, 0};
  big.resize(4 + 201);
  Bytes max = {200, 0, 0, 0};
  max.resize(4 + 200);
  // Decoding stops at the first bad record and keeps what came before it. In the second row the
  // one-byte record decodes to 160 samples; the next claims 5 bytes with only 2 left. In the last
  // row two bytes remain, too few for a length.
  const Case cases[] = {
      {"negative", {0xff, 0xff, 0xff, 0xff, 1, 2}, 0},
      {"beyond the rest", {1, 0, 0, 0, 9, 5, 0, 0, 0, 1, 2}, 160},
      {"above 200", big, 0},
      {"200 exactly", max, 160},
      {"cut-short header", {0, 0, 0, 0, 1, 0}, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    speex_.Reset();
    EXPECT_EQ(NSpeex::Decode(c.stream).size(), c.samples);
    // The count shows that a refused record never reaches the decoder: one call for each 160
    // samples returned.
    EXPECT_EQ(speex_.Calls("decoder_decode"), static_cast<int>(c.samples / 160));
  }
}

TEST_F(AudioCodecTest, ConversionFreesTheResultOnceWhateverTheStatus) {
  testsupport::UseCodecDoubles();
  for (int status : {0, 1}) {
    SCOPED_TRACE(status);
    convert_.Reset();
    convert_.SetStatus(status);
    auto amr = AudioConvert::ConvertToAmrwb(Bytes(10, 1));
    auto wav = AudioConvert::ConvertToWav(Bytes(3, 1));
    EXPECT_EQ(convert_.Calls("convert_wav_to_amrwb"), 1);
    EXPECT_EQ(convert_.Last("convert_wav_to_amrwb"), 10);
    EXPECT_EQ(convert_.Last("convert_amrwb_to_wav"), 3);
    // Two conversions need two frees, also with status 1, where the caller gets no bytes but the
    // library has still returned a block.
    EXPECT_EQ(convert_.Calls("free_memory"), 2);
    EXPECT_EQ(convert_.Last("free_memory"), 1);  // the block the library returned
    if (status == 0) {
      // The extra parentheses are needed because the preprocessor would split the macro argument
      // at the commas inside the braces.
      EXPECT_EQ(amr, (Bytes{1, 2, 3, 4}));
      EXPECT_EQ(wav, (Bytes{1, 2, 3, 4}));
    } else {
      EXPECT_FALSE(amr);
      EXPECT_FALSE(wav);
    }
  }
}

TEST_F(AudioCodecTest, MissingLibraryOrEntryIsABindingError) {
  // The temporary directory holds no library at this point, so each first use must throw instead
  // of returning an empty result.
  testsupport::UseNativeLibraries(temp_->str());
  EXPECT_THROW(AudioConvert::ConvertToAmrwb(Bytes(4)), engine::NativeBindingError);
  EXPECT_THROW(AudioConvert::ConvertToWav(Bytes(4)), engine::NativeBindingError);
  EXPECT_THROW(NSpeex::encoder_init(8), engine::NativeBindingError);
  EXPECT_THROW(MicrophoneLua::Decode("AAAA"), engine::NativeBindingError);
  // A library without the entries: the real Speex stand-in has no conversion entries.
  std::filesystem::copy_file(std::string(VALCOR_BINARY_DIR) + "/native/libNSpeex.so",
                             temp_->path() / "libaudio-convert.so");
  testsupport::UseNativeLibraries(temp_->str());
  // A file with the expected name now exists, so this error stands for the entry that cannot be
  // found in it.
  EXPECT_THROW(AudioConvert::ConvertToAmrwb(Bytes(4)), engine::NativeBindingError);
}

TEST_F(AudioCodecTest, AmrwbAcceptsOnly16BitMono16kHz) {
  testsupport::UseRealCodecs();
  Bytes good = Wav(std::vector<int16_t>(640));
  auto amr = AudioConvert::ConvertToAmrwb(good);
  ASSERT_TRUE(amr);
  EXPECT_EQ(std::string(amr->begin(), amr->begin() + 9), "#!AMR-WB\n");
  struct Case {
    const char* what;
    size_t offset;
    uint8_t value;
  };
  // The offsets point into the WAV header: 20 is the format, 22 the channel count, 24 the sample
  // rate and 34 the bits per sample. Each row spoils one field of an otherwise good image.
  const Case bad[] = {{"stereo", 22, 2}, {"8 kHz", 24, 0x40}, {"8-bit", 34, 8}, {"not PCM", 20, 3}, {"no RIFF", 0, 'X'}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.what);
    Bytes w = good;
    w[c.offset] = c.value;
    // The rate needs two bytes changed, since 8000 is 0x1F40 and is stored low byte first.
    if (c.offset == 24) w[25] = 0x1f;  // 8000
    EXPECT_FALSE(AudioConvert::ConvertToAmrwb(w));
  }
  Bytes cut = good;
  // Sixty bytes leave 16 bytes of samples after the 44-byte header, while the data chunk still
  // announces 1280.
  cut.resize(60);  // data chunk longer than the image
  EXPECT_FALSE(AudioConvert::ConvertToAmrwb(cut));
}

TEST_F(AudioCodecTest, AmrwbRoundTripKeepsTheLength) {
  testsupport::UseRealCodecs();
  auto sweep = Sweep();
  auto amr = AudioConvert::ConvertToAmrwb(Wav(sweep));
  ASSERT_TRUE(amr);
  auto wav = AudioConvert::ConvertToWav(*amr);
  ASSERT_TRUE(wav);
  ASSERT_GE(wav->size(), 44u);
  EXPECT_EQ(wav->size() - 44, sweep.size() * 2);  // 150 whole frames of 320 samples
  EXPECT_EQ((*wav)[22], 1);
  EXPECT_EQ((*wav)[24] | ((*wav)[25] << 8), 16000);

  // Without the magic, and cut inside the last frame: whole frames decode, then it stops.
  Bytes bare(amr->begin() + 9, amr->end() - 5);
  auto partial = AudioConvert::ConvertToWav(bare);
  ASSERT_TRUE(partial);
  // Dropping 5 bytes makes the last frame incomplete, so all 320 of its samples are lost: 149
  // frames remain, or 47,680 samples.
  EXPECT_EQ(partial->size() - 44, (sweep.size() - 320) * 2);
  Bytes junk = {0x50, 1, 2, 3};  // frame type 10: not valid
  auto none = AudioConvert::ConvertToWav(junk);
  ASSERT_TRUE(none);
  // Input without a valid frame is not a failure; the result is a bare 44-byte WAV header with no
  // samples.
  EXPECT_EQ(none->size(), 44u);
}

TEST_F(AudioCodecTest, SpeexRoundTripKeepsLengthAndEnergy) {
  testsupport::UseRealCodecs();
  auto sweep = Sweep(8000, 3.0);  // 24,000 samples = 150 frames
  auto* clip = NSpeakAudioClipConverter::ShortsToAudioClip(sweep, 1, 8000, false, 1.0f);
  // recordedClip is static and is what End encodes, so it must be set first. It is set back to
  // null further down, both to test End without a clip and to leave nothing for later tests.
  MicrophoneLua::recordedClip = clip;
  std::string b64 = MicrophoneLua::End();
  ASSERT_FALSE(b64.empty());
  engine::AudioClip* back = MicrophoneLua::Decode(b64);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->samples(), static_cast<int>(sweep.size()));
  EXPECT_EQ(back->frequency(), 6400);
  auto decoded = NSpeakAudioClipConverter::AudioClipToShorts(back, 1.0f);
  // Speex is lossy, so samples cannot be compared one by one. The energy ratio only shows that the
  // signal came back at a similar loudness, neither silent nor badly amplified.
  double ratio = Energy(decoded) / Energy(sweep);
  EXPECT_GT(ratio, 0.5);
  EXPECT_LT(ratio, 1.5);
  // Quality 8 narrowband packs a frame into 38 bytes.
  NSpeex::encoder_init(8);
  auto one = NSpeex::Encode(std::vector<int16_t>(sweep.begin(), sweep.begin() + 160));
  ASSERT_TRUE(one);
  EXPECT_EQ(one->size(), 42u);
  EXPECT_EQ((Bytes(one->begin(), one->begin() + 4)), (Bytes{0x26, 0, 0, 0}));
  NSpeex::encoder_dispose();  // the library's global encoder
  MicrophoneLua::recordedClip = nullptr;
  EXPECT_EQ(MicrophoneLua::End(), "");
  EXPECT_EQ(MicrophoneLua::Decode("not base64!"), nullptr);
  NSpeex::decoder_dispose();
}

}  // namespace
