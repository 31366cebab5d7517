#pragma once
// The microphone stand-in. There is no capture device: the device list is a setting (empty by
// default, as on a device without a microphone), and a recording fills its clip as game time passes
// with the samples of a configured source (a WAV image, a generated signal, or silence).
//
// A recording of `lengthSec` seconds at `frequency` Hz writes frame floor(elapsed × frequency) at
// each moment; without looping it ends at the clip's end, after which IsRecording is false and
// GetPosition reads 0. With looping it wraps around. The clip is filled up to the current position
// each frame and whenever the microphone is asked. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Microphone {
 public:
  // A source sample for frame `frame` of a recording at `frequency` Hz.
  using Signal = std::function<float(int64_t frame, int frequency)>;

  static std::vector<std::string> devices();
  // Starts recording on `deviceName` ("" is the first device) into a new clip named "Microphone"
  // of lengthSec × frequency frames, one channel. Null when the device does not exist or the length
  // is not positive. A running recording of the device is ended first.
  static AudioClip* Start(const std::string& deviceName, bool loop, int lengthSec, int frequency);
  static void End(const std::string& deviceName);
  static bool IsRecording(const std::string& deviceName);
  // The frame the recording writes next; 0 when not recording.
  static int GetPosition(const std::string& deviceName);

  // Stand-in settings.
  static void SetDevices(std::vector<std::string> names);
  // Samples of a 16-bit PCM WAV image (the first channel; sample rate not converted); past its end
  // the recording is silent. False (source unchanged) when the image is not such a WAV.
  static bool SetWavSource(std::string_view wav);
  static void SetSignal(Signal signal);
  // No devices, silence, no recording.
  static void Reset();
};

}  // namespace engine
