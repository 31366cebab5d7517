// Building a 60-s voice message (sample copy, WAV image, AMR-WB through the loaded library
// "audio-convert", container, Base64) inside FinishInput, against E_IF_encode of the same PCM frames
// called directly, in the same run. "ratio" = message time / direct encode time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

extern "C" {
#include <vo-amrwbenc/enc_if.h>
}

#include "engine/audio/Microphone.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "foundation/Logman.h"
#include "foundation/SingletonRegistry.h"
#include "platform/RecordAudio.h"

namespace {

// The amplitudes 0.4 and 0.2 bound the sum at 0.6, so scaling by 32767 stays below 19661 and fits
// a short.
float Voice(int64_t f, int rate) {
  double t = static_cast<double>(f) / rate;
  return static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * 220 * t) + 0.2 * std::sin(2 * std::numbers::pi * 1330 * t));
}

// Puts the process-wide audio, player and log state in place for one benchmark run and restores it
// on destruction. It also holds the PCM that the direct encode reads.
struct Rig {
  std::vector<short> pcm;
  Rig() {
    engine::Dispatcher::Main().BindToCurrentThread();
    engine::Player::Reset();
    Logman::InitNone();
    Logman::LogEnable = false;
    engine::Microphone::SetDevices({"mic"});
    engine::Microphone::SetSignal(Voice);
    // 60 s at 16000 samples per second is 960000 samples.
    pcm.resize(60 * 16000);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<short>(Voice(static_cast<int64_t>(i), 16000) * 32767.0f);
  }
  ~Rig() {
    Vorkelgame::SingletonRegistry::ResetAll();
    engine::Player::Reset();
    Logman::LogEnable = true;
  }
  // A full 60-s recording (not measured).
  void Record() {
    // Stops the program if recording cannot start, since timing a message without a recording
    // would give a meaningless figure.
    if (!Vorkelgame::RecordAudio::Instance().StartInput()) std::abort();
    // One second more than the 60 s recorded, so the simulated clock passes the end of the
    // recording.
    engine::Player::Tick(61.0f);
  }
  // Needs a Record() before each call, because FinishInput ends the recording that Record started.
  void Message() { Vorkelgame::RecordAudio::Instance().FinishInput(); }
  size_t Direct() {
    void* enc = E_IF_init();
    unsigned char out[64];
    size_t bytes = 0;
    // Encodes whole frames of 320 samples, 20 ms each: 960000 / 320 = 3000 calls. The bound stops
    // before a partial frame, which keeps the encoder from reading past the buffer.
    for (size_t at = 0; at + 320 <= pcm.size(); at += 320) bytes += static_cast<size_t>(E_IF_encode(enc, 8, &pcm[at], out, 0));
    E_IF_exit(enc);
    return bytes;
  }
};

void BM_VoiceMessage60s(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    state.PauseTiming();
    rig.Record();
    state.ResumeTiming();
    rig.Message();
  }
}

void BM_AmrwbEncodeDirect60s(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) benchmark::DoNotOptimize(rig.Direct());
}

void BM_VoiceMessageOverDirect(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Rig rig;
  Clock::duration messageTime{}, directTime{};
  for (auto _ : state) {
    // Simulating the recording is setup, so the library's timer is paused and the local time
    // points start after it.
    state.PauseTiming();
    rig.Record();
    state.ResumeTiming();
    auto t0 = Clock::now();
    rig.Message();
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(rig.Direct());
    auto t2 = Clock::now();
    messageTime += t1 - t0;
    directTime += t2 - t1;
  }
  // The tick counts are integers, so they are converted before dividing to keep the fraction.
  state.counters["ratio"] = static_cast<double>(messageTime.count()) / static_cast<double>(directTime.count());
}

}  // namespace

BENCHMARK(BM_VoiceMessage60s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AmrwbEncodeDirect60s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoiceMessageOverDirect)->Unit(benchmark::kMillisecond);

