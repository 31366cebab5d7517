/*
 * Sizes the pixel store and looks texels up in it: a normalized coordinate is scaled and floored
 * to an index, which WrapCoord then folds into range by the wrap mode.
 */
#include "engine/render/Texture.h"

#include <cmath>

namespace engine {

Vector2 Texture::texelSize() const {
  return Vector2(width_ > 0 ? 1.0f / width_ : 0.0f, height_ > 0 ? 1.0f / height_ : 0.0f);
}

void Texture::Allocate(int w, int h, Color32 fill) {
  width_ = w;
  height_ = h;
  pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
}

int Texture::WrapCoord(int c, int size) const {
  if (size <= 0) return 0;
  switch (wrapMode_) {
    case TextureWrapMode::Repeat: {
      int m = c % size;
      // The remainder keeps the sign of c: with size 4, -1 % 4 is -1 and becomes 3.
      return m < 0 ? m + size : m;
    }
    case TextureWrapMode::Mirror: {
      int period = size * 2;
      int m = c % period;
      if (m < 0) m += period;
      // With size 4 the period is 8: index 5 folds to 2, and -1, first moved to 7, folds to 0.
      return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::MirrorOnce: {
      // Reflects once about the left edge, so -1 reads 0 and -2 reads 1; anything past the far end
      // stays on the last texel.
      int m = c < 0 ? -c - 1 : c;
      return m < size ? m : size - 1;
    }
    case TextureWrapMode::Clamp:
    default:
      return c < 0 ? 0 : (c >= size ? size - 1 : c);
  }
}

Color32 Texture::Sample(float u, float v) const {
  if (pixels_.empty() || width_ <= 0 || height_ <= 0) return Color32(255, 255, 255, 255);
  return pixels_[static_cast<size_t>(SampleRow(v)) * static_cast<size_t>(width_) + static_cast<size_t>(SampleColumn(u))];
}

}  // namespace engine
