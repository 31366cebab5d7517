#pragma once
// RGBA colour with 8-bit components; converts to and from Color.
#include <cstdint>
#include <string>

#include "engine/core/Text.h"
#include "engine/math/Color.h"

namespace engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Each component clamped to 0..1, scaled by 255 and rounded (half to even).
  Color32(const Color& c);
  // Each component divided by 255.
  constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

// "RGBA(255, 0, 0, 255)"
std::string ToText(const Color32& c);

}  // namespace engine
