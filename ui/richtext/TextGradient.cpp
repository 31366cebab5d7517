/*
 * Rebuilds a text mesh so that each glyph quad becomes three stacked quads carrying a top, centre
 * and bottom colour. ModifyMesh copies the incoming vertices to a scratch list, empties the
 * helper, then adds the bands back, with Between making the cut points on the left and right
 * edges. The scratch list and quad are static, so one instance must finish its pass before another
 * starts.
 */
#include "ui/richtext/TextGradient.h"

#include <algorithm>

#include "engine/scene/FieldArchive.h"
#include "ui/richtext/RichTextColor.h"

namespace Vorkelgame {
namespace {

using engine::ui::UIVertex;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The point at fraction t from `from` to `to`: x of `from`, y and uv0 interpolated (t clamped).
UIVertex Between(const UIVertex& from, const UIVertex& to, float t, engine::Color32 color) {
  t = std::clamp(t, 0.0f, 1.0f);
  UIVertex v;
  v.position = engine::Vector3(from.position.x, Lerp(from.position.y, to.position.y, t), 0);
  v.normal = engine::Vector3(0, 0, 0);
  v.tangent = engine::Vector4(0, 0, 0, 0);
  v.color = color;
  v.uv0 = engine::Vector4(Lerp(from.uv0.x, to.uv0.x, t), Lerp(from.uv0.y, to.uv0.y, t), Lerp(from.uv0.z, to.uv0.z, t),
                          Lerp(from.uv0.w, to.uv0.w, t));
  v.uv1 = engine::Vector4(0, 0, 0, 0);
  return v;
}

UIVertex Recoloured(UIVertex v, engine::Color32 c) {
  v.color = c;
  return v;
}

}  // namespace

UIVertex TextGradient::q1[4];

std::vector<UIVertex>& TextGradient::list() {
  // The list is built on first use and keeps its capacity between calls, so later rebuilds seldom
  // allocate.
  static std::vector<UIVertex> l = [] {
    std::vector<UIVertex> v;
    v.reserve(2048);
    return v;
  }();
  return l;
}

void TextGradient::ModifyMesh(engine::ui::VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  std::vector<UIVertex>& verts = list();
  // The vertices must be copied out before Clear, which empties the helper they come from.
  verts.assign(vh.vertices().begin(), vh.vertices().end());
  vh.Clear();
  // The helper is already empty here, so a mesh with fewer than four vertices ends up drawing
  // nothing.
  if (verts.size() < 4) return;
  const engine::Color32 cTop = RichTextColor::To32(top), cCenter = RichTextColor::To32(center),
                        cBottom = RichTextColor::To32(bottom);
  for (size_t k = 0; k + 3 < verts.size(); k += 4) {
    const UIVertex c0 = verts[k], c1 = verts[k + 1], c2 = verts[k + 2], c3 = verts[k + 3];
    // With the top edge at y 30, the bottom at y 0 and control0 at 0.333, the first cut lies at 30
    // - 30 * 0.333, about y 20.
    const UIVertex l0 = Between(c0, c3, control0, cCenter), r0 = Between(c1, c2, control0, cCenter);
    const UIVertex l1 = Between(c0, c3, control1, cCenter), r1 = Between(c1, c2, control1, cCenter);
    q1[0] = Recoloured(c0, cTop);
    q1[1] = Recoloured(c1, cTop);
    q1[2] = r0;
    q1[3] = l0;
    vh.AddUIVertexQuad(q1);
    // The middle band has the centre colour at all four corners, so it is flat; only the outer
    // bands blend.
    q1[0] = l0;
    q1[1] = r0;
    q1[2] = r1;
    q1[3] = l1;
    vh.AddUIVertexQuad(q1);
    q1[0] = l1;
    q1[1] = r1;
    q1[2] = Recoloured(c2, cBottom);
    q1[3] = Recoloured(c3, cBottom);
    vh.AddUIVertexQuad(q1);
  }
}

void TextGradient::Fields(engine::FieldArchive& a) {
  BaseMeshEffect::Fields(a);
  a("control0", control0);
  a("control1", control1);
  a("top", top);
  a("center", center);
  a("bottom", bottom);
}

}  // namespace Vorkelgame
