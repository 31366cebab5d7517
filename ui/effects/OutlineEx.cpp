/*
 * Gives text an outline margin and an optional vertical gradient by rebuilding its quads. Awake
 * creates a material for this component, turns on the canvas channel that carries the extra vertex
 * data, and ends in _Refresh, which copies the outline colour and width to the material and
 * requests a mesh rebuild. In that rebuild ModifyMesh moves the vertices into a scratch list
 * shared by the class, ExpandVertex grows them there in place, and one of the SetTextGradient
 * methods writes quads back. Material and mesh both take the thickness from width(), so changed
 * fields need a _Refresh call to keep the two in step.
 */
#include "ui/effects/OutlineEx.h"

#include <algorithm>
#include <cmath>

#include "content/ShaderHelper.h"
#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/SingletonRegistry.h"
#include "ui/effects/EffectShaders.h"

namespace Vorkelgame {
namespace {

using engine::Vector2;
using engine::Vector4;
using engine::ui::UIVertex;

struct Shared {
  bool looked = false;
  engine::Ref<engine::Shader> shader;
  bool warnedCanvas = false;
};
// When the registry runs the callback, the state returns to its defaults and armed is cleared, so
// the next call registers again and the next Awake repeats the shader lookup.
Shared& S() {
  static Shared s;
  static bool armed = false;
  if (!armed) {
    armed = true;
    SingletonRegistry::Add([] {
      s = Shared();
      armed = false;
    });
  }
  return s;
}

UIVertex* VertexArray() {
  static UIVertex a[4];
  return a;
}

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

engine::Color32 ToBytes(engine::Color c) {
  // Clamping comes first because converting an out-of-range float to a byte is undefined. The
  // product is truncated: 0.5 gives 127.
  auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
  return engine::Color32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// Point at t (clamped) between two vertices: y and uv0 interpolated, x of the first.
UIVertex Between(const UIVertex& a, const UIVertex& b, float t, engine::Color32 col) {
  // Keeps a control value outside 0 to 1 from cutting beyond the quad. With y running from 30 to
  // 0, t = 0.333 lands at about 20.
  t = std::clamp(t, 0.0f, 1.0f);
  UIVertex v{};
  v.normal = engine::Vector3(0, 0, 0);
  v.position = engine::Vector3(a.position.x, a.position.y + (b.position.y - a.position.y) * t, 0);
  v.uv0 = Vector4(a.uv0.x + (b.uv0.x - a.uv0.x) * t, a.uv0.y + (b.uv0.y - a.uv0.y) * t, 0, 0);
  v.color = col;
  v.tangent = a.tangent;
  return v;
}
}  // namespace

std::vector<UIVertex>& OutlineEx::VertexList() {
  static std::vector<UIVertex> list = [] {
    std::vector<UIVertex> l;
    l.reserve(2048);
    return l;
  }();
  return list;
}

void OutlineEx::Awake() {
  Shared& s = S();
  if (!s.looked) {
    s.looked = true;
    s.shader = engine::Ref<engine::Shader>(ShaderHelper::Find(kOutlineExShader));
  }
  EnsureEffectShaders();
  engine::ui::Graphic* g = graphic();
  // A missing shader leaves the text on its own material (the registry logged the lookup once).
  if (!mMaterial && s.shader) {
    // Colour and width are written into the material, so each component needs its own; a shared
    // one would take the values of whichever text refreshed last.
    engine::Material* m = engine::Material::Create(s.shader.get());
    m->set_name("OutlineEx");
    mMaterial = engine::Ref<engine::Material>(m);
  }
  if (g && mMaterial) g->set_material(mMaterial.get());
  if (g) {
    if (engine::Canvas* c = g->canvas()) {
      engine::Canvas* root = c->rootCanvas();
      const int channels = static_cast<int>(root->additionalShaderChannels());
      // The flag is OR-ed in so that channels already enabled on the root canvas stay on.
      root->set_additionalShaderChannels(static_cast<engine::AdditionalCanvasShaderChannels>(
          channels | static_cast<int>(engine::AdditionalCanvasShaderChannels::Tangent)));
    } else if (!s.warnedCanvas) {
      s.warnedCanvas = true;
      engine::Debug::LogWarning("OutlineEx: " + gameObject()->name() + " is not under a canvas; the tangent channel is not set");
    }
  }
  // Has to follow set_material: _Refresh writes the properties only while the graphic carries this
  // component's material.
  _Refresh();
}

void OutlineEx::OnDestroy() {
  if (engine::Material* m = mMaterial.get()) engine::Object::Destroy(m);
  mMaterial.reset();
}

void OutlineEx::_Refresh() {
  engine::ui::Graphic* g = graphic();
  if (!g) return;
  if (engine::Material* m = g->material(); m && m == mMaterial.get()) {
    m->SetColor("_OutlineColor", OutlineColor);
    m->SetInt("_OutlineWidth", width());
  }
  g->SetVerticesDirty();
}

void OutlineEx::ModifyMesh(engine::ui::VertexHelper& vh) {
  std::vector<UIVertex>& list = VertexList();
  list.clear();
  // The copy must be complete before Clear empties the helper it reads from.
  for (const UIVertex& v : vh.vertices()) list.push_back(v);
  vh.Clear();
  ExpandVertex();
  if (gradientType == GradientType::ThreeColor) SetTextGradient(vh, list);
  else if (gradientType == GradientType::TwoColor) SetTextGradient2(vh, list);
  else SetTextGradient3(vh, list);
}

void OutlineEx::ExpandVertex() {
  std::vector<UIVertex>& list = VertexList();
  // Integer division leaves out an incomplete last group: 10 vertices make 2 quads. The gradient
  // loops skip the same remainder.
  const int quads = static_cast<int>(list.size()) / 4;
  const int w = width();
  for (int q = 0; q < quads; ++q) {
    UIVertex* c = &list[static_cast<size_t>(q) * 4];
    float x0 = c[0].position.x, x1 = x0, y0 = c[0].position.y, y1 = y0;
    float u0 = c[0].uv0.x, u1 = u0, v0 = c[0].uv0.y, v1 = v0;
    for (int k = 1; k < 4; ++k) {
      x0 = std::min(x0, c[k].position.x), x1 = std::max(x1, c[k].position.x);
      y0 = std::min(y0, c[k].position.y), y1 = std::max(y1, c[k].position.y);
      u0 = std::min(u0, c[k].uv0.x), u1 = std::max(u1, c[k].uv0.x);
      v0 = std::min(v0, c[k].uv0.y), v1 = std::max(v1, c[k].uv0.y);
    }
    const Vector2 posCenter((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    // Taken before any corner moves, so the tangent holds the glyph's original texture bounds and
    // not the widened ones.
    const Vector4 uvOrigin(u0, v0, u1, v1);
    const Vector2 e1(c[1].position.x - c[0].position.x, c[1].position.y - c[0].position.y);
    const Vector2 e2(c[2].position.x - c[1].position.x, c[2].position.y - c[1].position.y);
    const Vector2 uv1(c[1].uv0.x - c[0].uv0.x, c[1].uv0.y - c[0].uv0.y);
    const Vector2 uv2(c[2].uv0.x - c[1].uv0.x, c[2].uv0.y - c[1].uv0.y);
    const float l1 = Length(e1), l2 = Length(e2);
    // Compares how horizontal two adjacent edges are, and the flatter one becomes the X edge. For
    // corners (0,10), (8,10), (8,0), e1 is (8,0) with d1 = 1 and e2 is (0,-10) with d2 = 0, so e1
    // is X. The texture edges are swapped along with them, which also covers glyphs stored rotated
    // in the texture.
    const float d1 = l1 > 0 ? std::fabs(e1.x / l1) : 0.0f, d2 = l2 > 0 ? std::fabs(e2.x / l2) : 0.0f;
    Vector2 triX = e2, triY = e1, uvX = uv2, uvY = uv1;
    if (d1 > d2) triX = e1, triY = e2, uvX = uv1, uvY = uv2;
    for (int k = 0; k < 4; ++k) c[k] = _SetNewPosAndUV(c[k], w, posCenter, triX, triY, uvX, uvY, uvOrigin);
  }
}

UIVertex OutlineEx::_SetNewPosAndUV(UIVertex pVertex, int pOutLineWidth, Vector2 pPosCenter, Vector2 pTriangleX,
                                     Vector2 pTriangleY, Vector2 pUVX, Vector2 pUVY, Vector4 pUVOrigin) {
  const float w = static_cast<float>(pOutLineWidth);
  const float dx = pVertex.position.x > pPosCenter.x ? w : -w;
  const float dy = pVertex.position.y > pPosCenter.y ? w : -w;
  pVertex.position.x += dx;
  pVertex.position.y += dy;
  // A zero-length edge shifts no texture coordinate (it would divide by zero).
  const float lx = Length(pTriangleX), ly = Length(pTriangleY);
  // Moves the texture coordinate at the glyph's own density. If 8 units span 0.1 of u and the
  // width is 2, a right corner gains 0.1 / 8 * 2 = 0.025 and a left one loses as much. The sign
  // corrects for an edge that runs towards negative x.
  if (lx > 0) {
    const float sx = pTriangleX.x > 0 ? 1.0f : -1.0f;
    pVertex.uv0.x += pUVX.x / lx * dx * sx;
    pVertex.uv0.y += pUVX.y / lx * dx * sx;
  }
  if (ly > 0) {
    const float sy = pTriangleY.y > 0 ? 1.0f : -1.0f;
    pVertex.uv0.x += pUVY.x / ly * dy * sy;
    pVertex.uv0.y += pUVY.y / ly * dy * sy;
  }
  pVertex.tangent = pUVOrigin;
  return pVertex;
}

void OutlineEx::SetTextGradient3(engine::ui::VertexHelper& vh, std::vector<UIVertex>& list) {
  for (size_t q = 0; q + 3 < list.size(); q += 4) {
    const UIVertex quad[4] = {list[q], list[q + 1], list[q + 2], list[q + 3]};
    vh.AddUIVertexQuad(quad);
  }
}

void OutlineEx::SetTextGradient2(engine::ui::VertexHelper& vh, std::vector<UIVertex>& list) {
  const engine::Color32 t = ToBytes(top), b = ToBytes(bottom);
  for (size_t q = 0; q + 3 < list.size(); q += 4) {
    UIVertex quad[4] = {list[q], list[q + 1], list[q + 2], list[q + 3]};
    // Relies on the corner order, top pair first and bottom pair last. The gradient replaces the
    // vertex colour completely, alpha included.
    quad[0].color = quad[1].color = t;
    quad[2].color = quad[3].color = b;
    vh.AddUIVertexQuad(quad);
  }
}

void OutlineEx::SetTextGradient(engine::ui::VertexHelper& vh, std::vector<UIVertex>& list) {
  const engine::Color32 t = ToBytes(top), m = ToBytes(center), b = ToBytes(bottom);
  UIVertex* a = VertexArray();
  for (size_t q = 0; q + 3 < list.size(); q += 4) {
    const UIVertex& c0 = list[q];
    const UIVertex& c1 = list[q + 1];
    const UIVertex& c2 = list[q + 2];
    const UIVertex& c3 = list[q + 3];
    // Cuts the left edge (c0 to c3) and the right edge (c1 to c2) at both control heights, turning
    // one quad into three. The cut points already carry the centre colour, so the middle strip is
    // uniform and only the outer corners are recoloured below.
    const UIVertex L0 = Between(c0, c3, control0, m), R0 = Between(c1, c2, control0, m);
    const UIVertex L1 = Between(c0, c3, control1, m), R1 = Between(c1, c2, control1, m);
    a[0] = c0, a[1] = c1, a[2] = R0, a[3] = L0;
    a[0].color = a[1].color = t;
    vh.AddUIVertexQuad(a);
    a[0] = L0, a[1] = R0, a[2] = R1, a[3] = L1;
    vh.AddUIVertexQuad(a);
    a[0] = L1, a[1] = R1, a[2] = c2, a[3] = c3;
    a[2].color = a[3].color = b;
    vh.AddUIVertexQuad(a);
  }
}

void OutlineEx::Fields(engine::FieldArchive& a) {
  a("gradientType", gradientType);
  a("control0", control0);
  a("control1", control1);
  a("top", top);
  a("center", center);
  a("bottom", bottom);
  a("shadowType", shadowType);
  a("OutlineColor", OutlineColor);
  a("OutlineWidth", OutlineWidth);
}

}  // namespace Vorkelgame
