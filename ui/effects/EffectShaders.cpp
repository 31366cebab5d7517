/*
 * Computes the effects' colours one fragment at a time on the CPU. EnsureEffectShaders registers a
 * factory for each program with settings; the factory reads the material and returns a closure
 * holding copies of the values, so shading a fragment does not touch the material. The mask
 * program needs no settings and is registered directly.
 */
#include "ui/effects/EffectShaders.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIShaderProgram.h"

namespace Vorkelgame {
namespace {

using engine::Color;
using engine::ui::UIFragment;
using engine::ui::UIShaderPrograms;

Color Textured(const UIFragment& f) {
  const Color t = UIShaderPrograms::Sample(f.texture, f.uv);
  return Color(f.color.r * t.r, f.color.g * t.g, f.color.b * t.b, f.color.a * t.a);
}

engine::ui::UIShaderProgram Gray(const engine::Material* m) {
  // Without a material both amounts are 1: fully grey at unchanged brightness.
  const float g = m ? m->GetFloat("_LuminosityAmount") : 1.0f;
  const float l = m ? m->GetFloat("_LightScaleAmout") : 1.0f;
  return [g, l](const UIFragment& f) {
    Color c = Textured(f);
    const float lum = c.grayscale();
    // Red 0.8 with luminance 0.5 and amount 0.5 becomes 0.65 before the light scale.
    c.r = (c.r + (lum - c.r) * g) * l;
    c.g = (c.g + (lum - c.g) * g) * l;
    c.b = (c.b + (lum - c.b) * g) * l;
    return c;
  };
}

// Alpha of the glyph texture at uv, zero outside the glyph's rectangle (x, y, z, w) = (uMin, vMin,
// uMax, vMax).
float GlyphAlpha(const UIFragment& f, float u, float v) {
  const engine::Vector4& r = f.tangent;
  // Keeps the ring search from picking up texels beside the glyph's own area.
  if (u < r.x || u > r.z || v < r.y || v > r.w) return 0.0f;
  return UIShaderPrograms::Sample(f.texture, engine::Vector2(u, v)).a;
}

Color Outline(const UIFragment& f, int width, Color oc) {
  const float inside = GlyphAlpha(f, f.uv.x, f.uv.y);
  const Color vc = f.color;
  const Color tc = UIShaderPrograms::Sample(f.texture, f.uv);
  const Color glyph(vc.r * tc.r, vc.g * tc.g, vc.b * tc.b, vc.a * inside);
  if (width <= 0 || !f.texture) return glyph;
  // The strongest glyph alpha within `width` texels around the pixel.
  const float du = 1.0f / static_cast<float>(std::max(1, f.texture->width()));
  const float dv = 1.0f / static_cast<float>(std::max(1, f.texture->height()));
  float ring = 0.0f;
  // Rows stop once full strength is reached, since the maximum can rise no further.
  for (int y = -width; y <= width && ring < 1.0f; ++y)
    for (int x = -width; x <= width; ++x) {
      // Makes the search area round: at width 2, offset (2, 0) counts and (2, 1) does not.
      if (x * x + y * y > width * width) continue;
      ring = std::max(ring, GlyphAlpha(f, f.uv.x + x * du, f.uv.y + y * dv));
    }
  // The vertex alpha fades the outline along with the glyph.
  const float oa = ring * oc.a * vc.a;
  // The glyph over its outline.
  const float a = glyph.a + oa * (1.0f - glyph.a);
  if (a <= 0.0f) return Color(0, 0, 0, 0);
  // Weights both colours by their visible share, then divides by the total alpha so the result is
  // not premultiplied. Glyph alpha 0.5 over outline alpha 1 mixes them half and half.
  auto mix = [&](float g, float o) { return (g * glyph.a + o * oa * (1.0f - glyph.a)) / a; };
  return Color(mix(glyph.r, oc.r), mix(glyph.g, oc.g), mix(glyph.b, oc.b), a);
}

engine::ui::UIShaderProgram Custom(const engine::Material* m) {
  const Color k = m ? m->GetColor("_Color") : Color::white();
  return [k](const UIFragment& f) {
    const Color c = Textured(f);
    return Color(c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a);
  };
}

}  // namespace

void EnsureEffectShaders() {
  // The static's initialiser runs on the first call only; later calls register nothing.
  static const bool once = [] {
    UIShaderPrograms::RegisterFactory(kImageGrayShader, Gray);
    UIShaderPrograms::RegisterFactory(kOutlineExShader, [](const engine::Material* m) -> engine::ui::UIShaderProgram {
      const int width = m ? m->GetInt("_OutlineWidth") : 0;
      const Color color = m ? m->GetColor("_OutlineColor") : Color::white();
      return [width, color](const UIFragment& f) { return Outline(f, width, color); };
    });
    UIShaderPrograms::RegisterFactory(kUICustomShader, Custom);
    UIShaderPrograms::Register(kUIMaskShader, [](const UIFragment&) { return Color(0, 0, 0, 0); });
    return true;
  }();
  (void)once;
}

}  // namespace Vorkelgame
