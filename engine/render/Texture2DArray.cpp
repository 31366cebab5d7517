/*
 * Stores one pixel vector per slice and repeats slice 0 in the inherited pixels_. Reads and writes
 * move whole slices, while sampling picks a single texel with wrapped coordinates.
 */
#include "engine/render/Texture2DArray.h"

#include <algorithm>
#include <cmath>

namespace engine {

Texture2DArray::Texture2DArray(int width, int height, int depth, TextureFormat format, bool mipChain)
    : depth_(std::max(1, depth)), format_(format), mipCount_(1) {
  width = std::max(1, width);
  height = std::max(1, height);
  // One level per halving of the larger side, plus the base: 8x4 counts 8, 4, 2, 1, so 4 levels.
  if (mipChain)
    for (int s = std::max(width, height); s > 1; s >>= 1) ++mipCount_;
  Allocate(width, height, Color32(205, 205, 205, 205));
  slices_.assign(static_cast<size_t>(depth_), pixels_);
}

Texture2DArray* Texture2DArray::Create(int width, int height, int depth, TextureFormat format, bool mipChain) {
  return ObjectStore::New<Texture2DArray>(width, height, depth, format, mipChain);
}

std::vector<Color32> Texture2DArray::GetPixels32(int slice) const {
  if (slice < 0 || slice >= depth_) return {};
  return slices_[static_cast<size_t>(slice)];
}

bool Texture2DArray::SetPixels32(const std::vector<Color32>& pixels, int slice) {
  if (slice < 0 || slice >= depth_ || pixels.size() != static_cast<size_t>(width_) * height_) return false;
  slices_[static_cast<size_t>(slice)] = pixels;
  // Without this copy pixels_ would keep showing the old first slice.
  if (slice == 0) pixels_ = pixels;
  return true;
}

Color32 Texture2DArray::SampleSlice(float u, float v, int slice) const {
  if (slice < 0 || slice >= depth_) return Color32(255, 255, 255, 255);
  // floor, not truncation: u = -0.1 at width 4 gives texel -1 before wrapping, not 0.
  const int x = WrapCoord(static_cast<int>(std::floor(u * width_)), width_);
  const int y = WrapCoord(static_cast<int>(std::floor(v * height_)), height_);
  return slices_[static_cast<size_t>(slice)][static_cast<size_t>(y) * width_ + x];
}

}  // namespace engine
