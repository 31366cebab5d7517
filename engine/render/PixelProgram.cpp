/*
 * Turns pass names into pixel programs, packs depth into colours and back, and runs blits on the
 * CPU. RunBlitProgram asks PixelProgramOf for the program, then writes each destination texel from
 * precomputed source columns and rows. Blur and Mask have their own steps there, and the other
 * programs copy one source texel.
 */
#include "engine/render/PixelProgram.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Clamps first, so the rounded result fits a byte; 0.5 gives 127.5, which rounds to 128.
inline std::uint8_t Byte(float v) {
  v = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

PixelProgram PixelProgramFromName(const std::string& name) {
  if (name == "copy") return PixelProgram::Copy;
  if (name == "blur") return PixelProgram::Blur;
  if (name == "lineardepth") return PixelProgram::LinearDepth;
  if (name == "packeddepth") return PixelProgram::PackedDepth;
  if (name == "mask") return PixelProgram::Mask;
  if (name == "projector") return PixelProgram::Projector;
  if (name == "lit") return PixelProgram::Lit;
  // rfind from position 0 can match only at the start, so this is a prefix test.
  if (name == "reflection" || name.rfind("reflection:", 0) == 0) return PixelProgram::Reflection;
  // Unknown and empty names end here too.
  return PixelProgram::Unlit;
}

PixelProgram PixelProgramOf(const Material* material, int pass) {
  if (!material || !material->shader()) return PixelProgram::Unlit;
  return PixelProgramFromName(material->shader()->passProgram(pass));
}

std::string ReflectionTextureOf(const Material* material, int pass) {
  // Passing this test also proves that the material and its shader are not null, which the next
  // line relies on.
  if (PixelProgramOf(material, pass) != PixelProgram::Reflection) return {};
  const std::string name = material->shader()->passProgram(pass);
  const size_t colon = name.find(':');
  // "reflection:_Mirror" gives "_Mirror"; "reflection" and "reflection:" both give
  // "_ReflectionTex".
  return colon == std::string::npos || colon + 1 == name.size() ? std::string("_ReflectionTex") : name.substr(colon + 1);
}

// Works in double because a float cannot hold 4294967295 exactly. An input of 0.5 becomes
// 2147483647 after the floor, stored as the bytes 127, 255, 255, 255.
Color32 PackDepth(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  // 32 bits of fixed point, the top byte first.
  const std::uint32_t q = static_cast<std::uint32_t>(std::min(4294967295.0, std::floor(static_cast<double>(v) * 4294967295.0)));
  return Color32(static_cast<std::uint8_t>(q >> 24), static_cast<std::uint8_t>(q >> 16), static_cast<std::uint8_t>(q >> 8),
                 static_cast<std::uint8_t>(q));
}

float UnpackDepth(Color32 c) {
  const std::uint32_t q = (static_cast<std::uint32_t>(c.r) << 24) | (static_cast<std::uint32_t>(c.g) << 16) |
                          (static_cast<std::uint32_t>(c.b) << 8) | c.a;
  return static_cast<float>(static_cast<double>(q) / 4294967295.0);
}

Color32 LinearDepthColor(float v) {
  const std::uint8_t b = Byte(v);
  return Color32(b, b, b, 255);
}

void RunBlitProgram(const Texture* source, Texture* dest, const Material* material, int pass) {
  if (!source || !dest || source->pixels().empty() || dest->width() <= 0 || dest->height() <= 0) return;
  const PixelProgram program = PixelProgramOf(material, pass);
  const int w = dest->width(), h = dest->height();
  auto& out = dest->mutablePixels();
  // The loops index by width and height, so a pixel buffer of another size must not be written.
  if (out.size() != static_cast<size_t>(w) * h) return;
  float tx = 1.0f / source->width(), ty = 1.0f / source->height();
  if (program == PixelProgram::Blur && material) {
    const Vector4 ts = material->GetVector("_MainTex_TexelSize");
    if (ts.x != 0.0f && ts.y != 0.0f) {
      tx = ts.x;
      ty = ts.y;
    }
  }
  const Color maskColor = material ? material->color() : Color::white();
  // The columns and rows Sample reads for each output texel and kernel offset, computed once.
  const std::vector<Color32>& sp = source->pixels();
  const size_t sw = static_cast<size_t>(source->width());
  // Index k stands for the texel offset k - 1, so entry 1 is the unshifted centre that Mask and
  // the copies read. The 0.5 aims at texel centres: with w = 4 the first column samples at 0.125.
  std::vector<int> cols[3], rows[3];
  for (int k = 0; k < 3; ++k) {
    cols[k].resize(static_cast<size_t>(w));
    rows[k].resize(static_cast<size_t>(h));
    for (int x = 0; x < w; ++x) cols[k][x] = source->SampleColumn((x + 0.5f) / w + (k - 1) * tx);
    for (int y = 0; y < h; ++y) rows[k][y] = source->SampleRow((y + 0.5f) / h + (k - 1) * ty);
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Color32& d = out[static_cast<size_t>(y) * w + x];
      switch (program) {
        case PixelProgram::Blur: {
          // 1-2-1 kernel in both directions (weights sum to 16), rounded half up.
          unsigned acc[4] = {0, 0, 0, 0};
          for (int j = 0; j < 3; ++j) {
            const Color32* row = sp.data() + static_cast<size_t>(rows[j][y]) * sw;
            for (int i = 0; i < 3; ++i) {
              const unsigned wgt = (i == 1 ? 2u : 1u) * (j == 1 ? 2u : 1u);
              const Color32 s = row[cols[i][x]];
              acc[0] += s.r * wgt;
              acc[1] += s.g * wgt;
              acc[2] += s.b * wgt;
              acc[3] += s.a * wgt;
            }
          }
          // Adding 8, half the divisor, does the rounding: a sum of 104 (6.5) gives 7, and 100
          // (6.25) gives 6. The largest sum, 255 * 16, still gives 255.
          d = Color32(static_cast<std::uint8_t>((acc[0] + 8) / 16), static_cast<std::uint8_t>((acc[1] + 8) / 16),
                      static_cast<std::uint8_t>((acc[2] + 8) / 16), static_cast<std::uint8_t>((acc[3] + 8) / 16));
          break;
        }
        case PixelProgram::Mask:
          // Any alpha above zero counts, even 1 of 255.
          d = sp[static_cast<size_t>(rows[1][y]) * sw + cols[1][x]].a > 0 ? Color32(maskColor) : Color32(0, 0, 0, 0);
          break;
        default: d = sp[static_cast<size_t>(rows[1][y]) * sw + cols[1][x]];
      }
    }
  }
}

}  // namespace engine
