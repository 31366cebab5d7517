#pragma once
// An array of same-sized 2D textures (slices) on the software device: the pixels of every slice,
// slice 0 first. `pixels()` shows slice 0.
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class Texture2DArray : public Texture {
 public:
  const char* TypeName() const override { return "engine.Texture2DArray"; }
  static const char* StaticTypeName() { return "engine.Texture2DArray"; }

  // Sizes and depths below 1 become 1; every slice starts filled with (205, 205, 205, 205).
  Texture2DArray(int width, int height, int depth, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
  static Texture2DArray* Create(int width, int height, int depth, TextureFormat format = TextureFormat::RGBA32,
                                bool mipChain = true);

  int depth() const { return depth_; }
  TextureFormat format() const { return format_; }
  int mipmapCount() const override { return mipCount_; }
  // A slice's pixels; empty for a slice outside the array.
  std::vector<Color32> GetPixels32(int slice) const;
  // Needs width * height pixels and a slice inside the array; false (nothing changed) otherwise.
  bool SetPixels32(const std::vector<Color32>& pixels, int slice);
  // Nearest texel of a slice at (u, v); white outside the array.
  Color32 SampleSlice(float u, float v, int slice) const;

 private:
  int depth_;
  TextureFormat format_;
  int mipCount_;
  std::vector<std::vector<Color32>> slices_;
};

}  // namespace engine
