/*
 * Keeps a clip's samples in one interleaved float array, sized at construction and silent until
 * written. Frame offsets turn into array positions by multiplying by the channel count, and copies
 * are cut at the array's end.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency, bool stream)
    : frames_(std::max(0, lengthSamples)),
      channels_(std::max(1, channels)),
      frequency_(std::max(1, frequency)),
      stream_(stream),
      data_(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f) {
  set_name(std::move(name));
}

AudioClip* AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency, bool stream) {
  return ObjectStore::New<AudioClip>(name, lengthSamples, channels, frequency, stream);
}

bool AudioClip::GetData(std::vector<float>& data, int offsetSamples) const {
  // An offset equal to the frame count passes and copies nothing; rejecting larger ones keeps the
  // subtraction below from wrapping.
  if (offsetSamples < 0 || offsetSamples > frames_) return false;
  size_t start = static_cast<size_t>(offsetSamples) * channels_;
  // With 2 channels and 100 frames, offset 98 starts at value 196, so a 10-value buffer receives
  // 4.
  size_t n = std::min(data.size(), data_.size() - start);
  std::copy_n(data_.begin() + start, n, data.begin());
  return true;
}

bool AudioClip::SetData(const float* values, size_t count, int offsetSamples) {
  if (offsetSamples < 0 || offsetSamples > frames_) return false;
  size_t start = static_cast<size_t>(offsetSamples) * channels_;
  size_t n = std::min(count, data_.size() - start);
  std::copy_n(values, n, data_.begin() + start);
  return true;
}

bool AudioClip::SetData(const std::vector<float>& values, int offsetSamples) {
  return SetData(values.data(), values.size(), offsetSamples);
}

}  // namespace engine
