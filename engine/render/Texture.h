#pragma once
#include <cmath>
// Base of every texture: size, sampling settings and, for the software device, the pixels
// (RGBA, 8 bits per channel, row 0 at the bottom).
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class Texture : public Object {
 public:
  const char* TypeName() const override { return "engine.Texture"; }
  static const char* StaticTypeName() { return "engine.Texture"; }

  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 texelSize() const;
  FilterMode filterMode() const { return filterMode_; }
  void set_filterMode(FilterMode m) { filterMode_ = m; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void set_wrapMode(TextureWrapMode m) { wrapMode_ = m; }
  int anisoLevel() const { return anisoLevel_; }
  void set_anisoLevel(int v) { anisoLevel_ = v; }
  float mipMapBias() const { return mipMapBias_; }
  void set_mipMapBias(float v) { mipMapBias_ = v; }
  virtual int mipmapCount() const { return 1; }

  // Pixel store of the software device (width * height entries, bottom row first; may be empty for a
  // render texture that was not created).
  const std::vector<Color32>& pixels() const { return pixels_; }
  std::vector<Color32>& mutablePixels() { return pixels_; }
  // Nearest texel at normalized (u, v), honouring the wrap mode; white when the texture has no pixels.
  Color32 Sample(float u, float v) const;
  // The column and row Sample(u, v) reads, after wrapping (the texture must have pixels).
  int SampleColumn(float u) const { return WrapCoord(static_cast<int>(std::floor(u * static_cast<float>(width_))), width_); }
  int SampleRow(float v) const { return WrapCoord(static_cast<int>(std::floor(v * static_cast<float>(height_))), height_); }
  // A column or row index after the wrap mode (the texture must have pixels).
  int WrapColumn(int x) const { return WrapCoord(x, width_); }
  int WrapRow(int y) const { return WrapCoord(y, height_); }

 protected:
  Texture() = default;
  void Allocate(int w, int h, Color32 fill);
  int WrapCoord(int c, int size) const;

  int width_ = 0;
  int height_ = 0;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  int anisoLevel_ = 1;
  float mipMapBias_ = 0.0f;
  std::vector<Color32> pixels_;
};

}  // namespace engine
