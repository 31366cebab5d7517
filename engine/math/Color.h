/*
 * Holds a colour as four floats, offers fixed colours, and does its arithmetic one component at a
 * time, alpha included. Sums, products and LerpUnclamped don't clamp, so values may leave 0..1 and
 * survive until something such as the conversion to Color32 cuts them off. Conversion to and from
 * Vector4 maps r, g, b, a to x, y, z, w, and equality goes through that conversion, so it is
 * approximate rather than bitwise.
 */
#pragma once
// Linear RGBA colour with float components (nominally 0..1).
#include <string>

#include "engine/core/Text.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  // Leaving out alpha here gives an opaque colour, while the default constructor leaves alpha at
  // 0, so Color() equals clear() and not black().
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  explicit constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // The engine's yellow is slightly warm: (1, 235/255, 4/255).
  static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Index 0 to 3; any other index throws std::out_of_range.
  float& operator[](int index);
  float operator[](int index) const;

  // The weights add up to 1, so a grey of 0.5 stays 0.5, while pure green gives 0.587. Alpha plays
  // no part.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

  static Color Lerp(Color a, Color b, float t);
  // A t outside 0..1 extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
  static constexpr Color LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // Hue, saturation and value in 0..1; alpha of the result is 1. With hdr false the result is clamped.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);
  static void RGBToHSV(Color rgb, float& h, float& s, float& v);
};

constexpr Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
constexpr Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Alpha is scaled too, so white() * 0.5f is half transparent as well as darker.
constexpr Color operator*(Color a, float d) { return {a.r * d, a.g * d, a.b * d, a.a * d}; }
constexpr Color operator*(float d, Color a) { return {a.r * d, a.g * d, a.b * d, a.a * d}; }
constexpr Color operator/(Color a, float d) { return {a.r / d, a.g / d, a.b / d, a.a / d}; }
// Equal under the Vector4 rule (closer than 1e-5).
constexpr bool operator==(Color a, Color b) { return a.ToVector4() == b.ToVector4(); }

// "RGBA(1.000, 0.000, 0.000, 1.000)"
std::string ToText(const Color& c);

}  // namespace engine
