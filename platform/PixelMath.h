#pragma once
// Bilinear sampling of 8-bit RGBA pixels with the float arithmetic of the engine's colour path,
// without building float pixel arrays: every result is bit for bit what Color32 -> Color (divide by
// 255), Color::LerpUnclamped (a + (b - a) * t) and Color -> Color32 (clamp to 0..1, times 255, round
// half to even) give. The four channels of a pixel go through one SSE register where there is one;
// its single-precision operations and conversion are the scalar ones, so both paths agree.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/Color32.h"

namespace Vorkelgame::PixelMath {

// One output column's (or row's) source taps and the weight of the second.
struct Tap {
  int i0, i1;
  float t;
};

// Channel byte -> float, as Color32's conversion to Color gives it.
inline const std::array<float, 256>& ByteToFloat() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
    return t;
  }();
  return table;
}

// Float -> channel byte, as Color32's conversion from Color gives it. Adding and taking away 2^23
// rounds a value in [0, 255] to the nearest integer, halves to even, in the default rounding mode.
inline std::uint8_t FloatToByte(float v) {
  v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
  const float shifted = v * 255.0f + 8388608.0f;
  return static_cast<std::uint8_t>(shifted - 8388608.0f);
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The four channels of a pixel as floats.
inline void ToFloats(engine::Color32 c, float* out) {
  const auto& L = ByteToFloat();
  out[0] = L[c.r];
  out[1] = L[c.g];
  out[2] = L[c.b];
  out[3] = L[c.a];
}

// out[x] = Lerp(row[cols[x].i0], row[cols[x].i1], cols[x].t), four floats per pixel.
inline void BlendColumns(const float* row, const Tap* cols, int n, float* out) {
  for (int x = 0; x < n; ++x) {
    const Tap& c = cols[x];
#if defined(__SSE2__)
    const __m128 p0 = _mm_loadu_ps(row + 4 * c.i0), p1 = _mm_loadu_ps(row + 4 * c.i1);
    _mm_storeu_ps(out + 4 * x, _mm_add_ps(p0, _mm_mul_ps(_mm_sub_ps(p1, p0), _mm_set1_ps(c.t))));
#else
    for (int k = 0; k < 4; ++k) out[4 * x + k] = Lerp(row[4 * c.i0 + k], row[4 * c.i1 + k], c.t);
#endif
  }
}

// out[x] = the pixel of Lerp(a[x], b[x], t).
inline void BlendRows(const float* a, const float* b, float t, int n, engine::Color32* out) {
  int x = 0;
#if defined(__SSE2__)
  const __m128 vt = _mm_set1_ps(t), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), scale = _mm_set1_ps(255.0f);
  auto quantized = [&](int i) {
    const __m128 p0 = _mm_loadu_ps(a + 4 * i), p1 = _mm_loadu_ps(b + 4 * i);
    const __m128 v = _mm_max_ps(_mm_min_ps(_mm_add_ps(p0, _mm_mul_ps(_mm_sub_ps(p1, p0), vt)), one), zero);
    return _mm_cvtps_epi32(_mm_mul_ps(v, scale));  // rounds half to even
  };
  for (; x + 4 <= n; x += 4) {
    const __m128i lo = _mm_packs_epi32(quantized(x), quantized(x + 1));
    const __m128i hi = _mm_packs_epi32(quantized(x + 2), quantized(x + 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
  }
  for (; x < n; ++x) {
    const __m128i q = quantized(x);
    const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(q, q), _mm_setzero_si128()));
    std::memcpy(out + x, &packed, 4);
  }
#else
  for (; x < n; ++x) {
    std::uint8_t v[4];
    for (int k = 0; k < 4; ++k) v[k] = FloatToByte(Lerp(a[4 * x + k], b[4 * x + k], t));
    out[x] = engine::Color32(v[0], v[1], v[2], v[3]);
  }
#endif
}

// Samples a source into rows.size() rows of cols.size() pixels: output (x, y) blends source texels
// (cols[x].i0 / i1, rows[y].i0 / i1) by the taps' weights, first along rows, then between them, as
// the engine's bilinear read does. `Source` gives `Texel(i, j)` (column i, row j) and `width()`.
// Taps of weight 0 take their first texel as it is (a + (b - a) * 0 is a, and a byte survives the
// round trip through float), so whole-pixel sampling copies. `Floats(j, out)` writes row j as floats.
template <class Source>
void Sample(const Source& src, const std::vector<Tap>& cols, const std::vector<Tap>& rows, engine::Color32* out) {
  const int n = static_cast<int>(cols.size()), w = src.width();
  bool wholeColumns = true;
  for (const Tap& c : cols) wholeColumns = wholeColumns && c.t == 0.0f;
  // One source row as floats, and the column blends of the two source rows last needed.
  std::vector<float> floats(static_cast<size_t>(w) * 4);
  std::vector<float> blended[2] = {std::vector<float>(static_cast<size_t>(n) * 4),
                                   std::vector<float>(static_cast<size_t>(n) * 4)};
  int held[2] = {-1, -1};
  auto blendedRow = [&](int j, int keep) -> const float* {
    for (int k = 0; k < 2; ++k)
      if (held[k] == j) return blended[k].data();
    const int k = held[0] == keep ? 1 : 0;  // never evict the row the caller still uses
    src.Floats(j, floats.data());
    BlendColumns(floats.data(), cols.data(), n, blended[k].data());
    held[k] = j;
    return blended[k].data();
  };
  for (size_t y = 0; y < rows.size(); ++y) {
    const Tap& r = rows[y];
    engine::Color32* o = out + y * static_cast<size_t>(n);
    if (wholeColumns && r.t == 0.0f) {
      for (int x = 0; x < n; ++x) o[x] = src.Texel(cols[static_cast<size_t>(x)].i0, r.i0);
      continue;
    }
    const float* a = blendedRow(r.i0, -1);
    const float* b = blendedRow(r.i1, r.i0);
    BlendRows(a, b, r.t, n, o);
  }
}

#if defined(__SSE2__)
// Per channel, each byte's float in that channel's lane and zeros in the others: a pixel's four
// floats are the OR of four loads (no division per pixel).
struct alignas(16) LaneTables {
  float v[4][256][4];
};
inline const LaneTables& Lanes() {
  static const LaneTables tables = [] {
    LaneTables t{};
    const auto& L = ByteToFloat();
    for (int c = 0; c < 4; ++c)
      for (int b = 0; b < 256; ++b) t.v[c][b][c] = L[static_cast<size_t>(b)];
    return t;
  }();
  return tables;
}
#endif

// n pixels as floats, four per pixel.
inline void ToFloats(const engine::Color32* px, int n, float* out) {
#if defined(__SSE2__)
  const LaneTables& T = Lanes();
  for (int i = 0; i < n; ++i) {
    const engine::Color32 c = px[i];
    const __m128 rg = _mm_or_ps(_mm_load_ps(T.v[0][c.r]), _mm_load_ps(T.v[1][c.g]));
    const __m128 ba = _mm_or_ps(_mm_load_ps(T.v[2][c.b]), _mm_load_ps(T.v[3][c.a]));
    _mm_storeu_ps(out + 4 * i, _mm_or_ps(rg, ba));
  }
#else
  for (int i = 0; i < n; ++i) ToFloats(px[i], out + 4 * i);
#endif
}

// A texture's stored pixels as a sampling source.
struct Pixels {
  const engine::Color32* p;
  int w;
  int width() const { return w; }
  engine::Color32 Texel(int i, int j) const { return p[static_cast<size_t>(j) * w + i]; }
  void Floats(int j, float* out) const { ToFloats(p + static_cast<size_t>(j) * w, w, out); }
};

}  // namespace Vorkelgame::PixelMath
