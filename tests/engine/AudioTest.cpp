// Audio clips, audio sources timed by game time, the microphone stand-in and native libraries
// loaded by name.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/core/NativeLibrary.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"
#include "support/NativeAudio.h"

namespace {

using engine::AudioClip;
using engine::Microphone;

class AudioTest : public testsupport::EngineTest {};

TEST_F(AudioTest, ClipReadsAndWritesAtFrameOffsets) {
  AudioClip* clip = AudioClip::Create("c", 4, 2, 8000, false);
  EXPECT_EQ(clip->samples(), 4);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000.0f);
  EXPECT_TRUE(clip->SetData(std::vector<float>{1, 2, 3, 4, 5}, 2));  // frames 2..3; the 5th value dropped
  std::vector<float> all(8, -9);
  ASSERT_TRUE(clip->GetData(all, 0));
  EXPECT_EQ(all, (std::vector<float>{0, 0, 0, 0, 1, 2, 3, 4}));
  std::vector<float> tail(4, -9);
  ASSERT_TRUE(clip->GetData(tail, 3));  // only frame 3 exists: the rest is left as it was
  EXPECT_EQ(tail, (std::vector<float>{3, 4, -9, -9}));
  EXPECT_FALSE(clip->GetData(tail, 5));
  EXPECT_FALSE(clip->SetData(std::vector<float>{1}, -1));
  AudioClip* odd = AudioClip::Create("o", -3, 0, 0, false);
  EXPECT_EQ(odd->samples(), 0);
  EXPECT_EQ(odd->channels(), 1);
  EXPECT_EQ(odd->frequency(), 1);
}

TEST_F(AudioTest, SourcePlaysForTheClipLengthInGameTime) {
  auto* go = engine::GameObject::Create("speaker");
  auto* src = go->AddComponent<engine::AudioSource>();
  AudioClip* clip = AudioClip::Create("c", 16000, 1, 16000, false);  // 1 s
  EXPECT_FALSE(src->isPlaying());
  src->PlayOneShot(clip);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->clip(), nullptr);
  Tick(9, 0.1f);
  EXPECT_TRUE(src->isPlaying());
  Tick(2, 0.1f);
  EXPECT_FALSE(src->isPlaying());
  src->set_clip(clip);
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  engine::Object::DestroyImmediate(clip);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->playCount(), 3);
}

TEST_F(AudioTest, MicrophoneWithoutDevicesRecordsNothing) {
  EXPECT_TRUE(Microphone::devices().empty());
  EXPECT_EQ(Microphone::Start("", false, 60, 16000), nullptr);
  EXPECT_FALSE(Microphone::IsRecording(""));
  EXPECT_EQ(Microphone::GetPosition(""), 0);
}

TEST_F(AudioTest, MicrophoneFillsItsClipAsGameTimePasses) {
  Microphone::SetDevices({"mic0"});
  Microphone::SetSignal([](int64_t f, int) { return static_cast<float>(f + 1) / 1000.0f; });
  AudioClip* clip = Microphone::Start("", false, 2, 100);  // 200 frames
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), 200);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(Microphone::Start("other", false, 2, 100), nullptr);
  Tick(5, 0.1f);
  EXPECT_TRUE(Microphone::IsRecording("mic0"));
  EXPECT_EQ(Microphone::GetPosition(""), 50);
  std::vector<float> v(51);
  clip->GetData(v, 0);
  EXPECT_FLOAT_EQ(v[0], 0.001f);
  EXPECT_FLOAT_EQ(v[49], 0.050f);
  EXPECT_FLOAT_EQ(v[50], 0.0f);  // not yet recorded
  // A one-shot recording ends at the clip's end: no position, no longer recording, clip full.
  Tick(20, 0.1f);
  EXPECT_FALSE(Microphone::IsRecording(""));
  EXPECT_EQ(Microphone::GetPosition(""), 0);
  clip->GetData(v, 149);
  EXPECT_FLOAT_EQ(v[50], 0.2f);
}

TEST_F(AudioTest, MicrophoneEndKeepsTheClipAndLoopingWraps) {
  Microphone::SetDevices({"mic0"});
  Microphone::SetSignal([](int64_t f, int) { return f < 100 ? 0.5f : -0.5f; });
  AudioClip* clip = Microphone::Start("mic0", true, 1, 100);
  Tick(15, 0.1f);  // 150 frames: the second 50 overwrite the start
  EXPECT_EQ(Microphone::GetPosition(""), 50);
  Microphone::End("");
  EXPECT_FALSE(Microphone::IsRecording(""));
  std::vector<float> v(100);
  clip->GetData(v, 0);
  EXPECT_FLOAT_EQ(v[0], -0.5f);
  EXPECT_FLOAT_EQ(v[49], -0.5f);
  EXPECT_FLOAT_EQ(v[50], 0.5f);
}

TEST_F(AudioTest, MicrophoneReadsAWavSource) {
  Microphone::SetDevices({"mic0"});
  // RIFF header, a "LIST" chunk to skip, then 3 samples.
  std::string wav = std::string("RIFF") + std::string(4, '\0') + "WAVE" + "fmt " + std::string("\x10\0\0\0", 4) +
                    std::string("\x01\0\x01\0\x80\x3e\0\0\0\x7d\0\0\x02\0\x10\0", 16) + "LIST" +
                    std::string("\x02\0\0\0xy", 6) + "data" + std::string("\x06\0\0\0", 4) +
                    std::string("\x00\x40\x00\xc0\xff\x7f", 6);
  ASSERT_TRUE(Microphone::SetWavSource(wav));
  EXPECT_FALSE(Microphone::SetWavSource("RIFF"));
  EXPECT_FALSE(Microphone::SetWavSource(wav.substr(0, wav.size() - 3)));  // data chunk cut short
  AudioClip* clip = Microphone::Start("", false, 1, 10);
  Tick(6, 0.1f);
  std::vector<float> v(4);
  clip->GetData(v, 0);
  EXPECT_FLOAT_EQ(v[0], 0.5f);
  EXPECT_FLOAT_EQ(v[1], -0.5f);
  EXPECT_FLOAT_EQ(v[2], 32767.0f / 32768.0f);
  EXPECT_FLOAT_EQ(v[3], 0.0f);  // past the source: silence
}

TEST_F(AudioTest, NativeLibrariesBindByNameOrRaise) {
  testsupport::UseCodecDoubles();
  engine::NativeEntry<int32_t(const char*)> calls("NSpeex", "double_calls");
  engine::NativeEntry<void()> reset("NSpeex", "double_reset");
  engine::NativeEntry<void()> dispose("NSpeex", "decoder_dispose");
  reset();
  dispose();
  dispose();
  EXPECT_EQ(calls("decoder_dispose"), 2);
  EXPECT_TRUE(engine::NativeLibrary::Available("NSpeex"));

  engine::NativeEntry<void()> missingEntry("NSpeex", "no_such_entry");
  try {
    missingEntry();
    FAIL() << "no error";
  } catch (const engine::NativeBindingError& e) {
    EXPECT_NE(std::string(e.what()).find("no_such_entry"), std::string::npos);
  }
  engine::NativeEntry<void()> missingLib("no-such-library", "f");
  EXPECT_THROW(missingLib(), engine::NativeBindingError);
  EXPECT_FALSE(engine::NativeLibrary::Available("no-such-library"));

  // Bound entries bind again after an unload, from the current search folders.
  testsupport::UseNativeLibraries(temp_->str());
  EXPECT_THROW(dispose(), engine::NativeBindingError);
  testsupport::UseRealCodecs();
  EXPECT_NO_THROW(dispose());
  EXPECT_THROW(calls("x"), engine::NativeBindingError);  // the real library has no controls
}

}  // namespace
