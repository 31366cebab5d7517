#pragma once
// Reading screenshots in tests: how many pixels of a rectangle are close to a colour.
#include <cstdlib>

#include "engine/math/Color32.h"
#include "engine/render/ImageCodec.h"

namespace testsupport {

// Pixels of [x0, x1) x [y0, y1) (screen pixels, origin lower left) within 40 of `c` in each of red,
// green and blue.
inline int CountNear(const engine::image::Decoded& img, int x0, int y0, int x1, int y1, engine::Color32 c) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const engine::Color32 p = img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)];
      n += std::abs(p.r - c.r) < 40 && std::abs(p.g - c.g) < 40 && std::abs(p.b - c.b) < 40;
    }
  return n;
}

}  // namespace testsupport
