/*
 * Converts colours between RGB and HSV, with hue running from 0 to 1 around six sectors, and adds
 * indexed access, clamped blending and text output. RGBToHSV picks the largest channel and leaves
 * the arithmetic to HsvFromDominant, whose offset says where that channel sits on the hue circle.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

float& Color::operator[](int index) {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw std::out_of_range("Invalid Color index(" + std::to_string(index) + ")!");
  }
}

// The shared switch only selects a channel, and returning by value keeps the const object
// unmodified.
float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  if (s == 0.0f) return {v, v, v, 1.0f};
  if (v == 0.0f) return {0.0f, 0.0f, 0.0f, 1.0f};
  float h6 = h * 6.0f;
  float sector = std::floor(h6);
  float t = h6 - sector;
  float p = v * (1.0f - s);
  float q = v * (1.0f - s * t);
  float u = v * (1.0f - s * (1.0f - t));
  Color c{0.0f, 0.0f, 0.0f, 1.0f};
  // Hue 0.25 with s = v = 1 gives h6 = 1.5, sector 1 and q = 0.5, so (0.5, 1, 0). Sectors -1 and 6
  // repeat 5 and 0, which covers hue 1 and slightly negative hues; anything further stays black.
  switch (static_cast<int>(sector)) {
    case -1: c = {v, p, q, 1.0f}; break;
    case 0: c = {v, u, p, 1.0f}; break;
    case 1: c = {q, v, p, 1.0f}; break;
    case 2: c = {p, v, u, 1.0f}; break;
    case 3: c = {p, q, v, 1.0f}; break;
    case 4: c = {u, p, v, 1.0f}; break;
    case 5: c = {v, p, q, 1.0f}; break;
    case 6: c = {v, u, p, 1.0f}; break;
    default: break;
  }
  if (!hdr) {
    c.r = Mathf::Clamp01(c.r);
    c.g = Mathf::Clamp01(c.g);
    c.b = Mathf::Clamp01(c.b);
  }
  return c;
}

namespace {

void HsvFromDominant(float offset, float dominant, float c1, float c2, float& h, float& s, float& v) {
  v = dominant;
  if (v == 0.0f) {
    s = 0.0f;
    h = 0.0f;
    return;
  }
  float smallest = c1 < c2 ? c1 : c2;
  float diff = v - smallest;
  if (diff != 0.0f) {
    s = diff / v;
    // For (0.5, 1, 0) green dominates: 2 + (0 - 0.5) / 1 = 1.5, and the division by 6 gives hue
    // 0.25.
    h = offset + (c1 - c2) / diff;
  } else {
    s = 0.0f;
    h = offset + (c1 - c2);
  }
  h /= 6.0f;
  // Reds with more blue than green come out negative and wrap to the top of the range.
  if (h < 0.0f) h += 1.0f;
}

}  // namespace

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
  // Ties fall through to a later branch: equal red and green above blue count as red and still
  // give hue 1/6.
  if (rgb.b > rgb.g && rgb.b > rgb.r) HsvFromDominant(4.0f, rgb.b, rgb.r, rgb.g, h, s, v);
  else if (rgb.g > rgb.r) HsvFromDominant(2.0f, rgb.g, rgb.b, rgb.r, h, s, v);
  else HsvFromDominant(0.0f, rgb.r, rgb.g, rgb.b, h, s, v);
}

std::string ToText(const Color& c) {
  const float v[] = {c.r, c.g, c.b, c.a};
  return "RGBA" + math_text::Tuple(v, 4, 3);
}

}  // namespace engine
