#pragma once
// Colour conversions of the rich-text and gradient meshes: to bytes by clamping to 0..1, scaling by
// 255 and truncating; a byte colour back to floats.
#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace Vorkelgame::RichTextColor {

inline std::uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  return static_cast<std::uint8_t>(std::min(v, 1.0f) * 255.0f);
}
inline engine::Color32 To32(const engine::Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
inline engine::Color ToColor(const engine::Color32& c) {
  return engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

}  // namespace Vorkelgame::RichTextColor
