#pragma once
// An audio clip: interleaved float samples (all channels of a frame side by side), a channel count,
// a sample rate and a length in frames. Reads and writes go through GetData/SetData at a frame offset.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip : public Object {
 public:
  const char* TypeName() const override { return "engine.AudioClip"; }
  static const char* StaticTypeName() { return "engine.AudioClip"; }

  // Frames below 0 become 0, channels and frequency below 1 become 1. The samples start silent.
  AudioClip(std::string name, int lengthSamples, int channels, int frequency, bool stream);
  static AudioClip* Create(const std::string& name, int lengthSamples, int channels, int frequency, bool stream);

  // Sample frames (one value per channel each).
  int samples() const { return frames_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  bool stream() const { return stream_; }
  // Length in seconds: frames / frequency.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }

  // Copies data.size() values starting at frame `offsetSamples`; values past the clip's end are left
  // as they are. False (nothing copied) for an offset outside [0, samples()].
  bool GetData(std::vector<float>& data, int offsetSamples) const;
  // Writes `values` starting at frame `offsetSamples`; values past the clip's end are dropped.
  bool SetData(const std::vector<float>& values, int offsetSamples);
  bool SetData(const float* values, size_t count, int offsetSamples);
  // Every value, interleaved.
  const std::vector<float>& data() const { return data_; }

 private:
  int frames_, channels_, frequency_;
  bool stream_;
  std::vector<float> data_;
};

}  // namespace engine
