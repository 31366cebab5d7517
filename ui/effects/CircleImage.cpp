/*
 * Builds the meshes of shaped UI images. BaseImage resolves which sprite to show and draws a plain
 * quad; CircleImage replaces that quad with a disc or ring and keeps the rim points it generated,
 * which the hit test later reads. PolygonImage works as a mesh effect instead: it takes the
 * finished quad of an Image and swaps in the sprite's own triangles.
 */
#include "ui/effects/CircleImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Vorkelgame {
namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

void BaseImage::set_sprite(engine::Sprite* s) {
  // Setting the same sprite again returns early and so causes no rebuild.
  if (s == m_Sprite.get()) return;
  m_Sprite = engine::Ref<engine::Sprite>(s);
  SetAllDirty();
}

engine::Sprite* BaseImage::overrideSprite() const {
  return m_OverrideSprite ? m_OverrideSprite.get() : m_Sprite.get();
}

void BaseImage::set_overrideSprite(engine::Sprite* s) {
  if (s == m_OverrideSprite.get()) return;
  m_OverrideSprite = engine::Ref<engine::Sprite>(s);
  SetAllDirty();
}

engine::Texture* BaseImage::mainTexture() const {
  if (engine::Sprite* s = overrideSprite())
    if (s->texture()) return s->texture();
  return whiteTexture();
}

// Sprite pixels per canvas unit, taken from the base sprite even while an override is shown. A
// sprite at 200 on a canvas at 100 gives 2, so a rectangle 100 pixels wide prefers 50 units. A
// zero canvas reference falls back to 100 to avoid dividing by zero.
float BaseImage::pixelsPerUnit() const {
  const float sp = m_Sprite ? m_Sprite->pixelsPerUnit() : 100.0f;
  engine::Canvas* c = canvas();
  const float ref = c ? c->referencePixelsPerUnit() : 100.0f;
  return ref != 0 ? sp / ref : sp / 100.0f;
}

float BaseImage::preferredWidth() const {
  engine::Sprite* s = overrideSprite();
  const float ppu = pixelsPerUnit();
  return s && ppu != 0 ? s->rect().width / ppu : 0.0f;
}

float BaseImage::preferredHeight() const {
  engine::Sprite* s = overrideSprite();
  const float ppu = pixelsPerUnit();
  return s && ppu != 0 ? s->rect().height / ppu : 0.0f;
}

void BaseImage::OnPopulateMesh(engine::ui::VertexHelper& vh) {
  vh.Clear();
  const engine::Rect r = GetPixelAdjustedRect();
  const engine::Color32 c(color_);
  // Corners run bottom left, top left, top right, bottom right; the two triangles share the
  // diagonal from 0 to 2.
  vh.AddVert(engine::Vector3(r.x, r.y, 0), c, engine::Vector2(0, 0));
  vh.AddVert(engine::Vector3(r.x, r.y + r.height, 0), c, engine::Vector2(0, 1));
  vh.AddVert(engine::Vector3(r.x + r.width, r.y + r.height, 0), c, engine::Vector2(1, 1));
  vh.AddVert(engine::Vector3(r.x + r.width, r.y, 0), c, engine::Vector2(1, 0));
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void BaseImage::Fields(engine::FieldArchive& a) {
  MaskableGraphic::Fields(a);
  engine::AssetField(a, "m_Sprite", m_Sprite);
  engine::AssetField(a, "m_OverrideSprite", m_OverrideSprite);
}

// ---- CircleImage --------------------------------------------------------------------------------

void CircleImage::Awake() {
  innerVertices.clear();
  outterVertices.clear();
}

void CircleImage::Update() {
  const engine::Rect r = GetPixelAdjustedRect();
  // Half the width is the outer radius at a centred pivot, so there the inner radius cannot go
  // below zero.
  thickness = std::clamp(thickness, 0.0f, r.width / 2);
}

void CircleImage::OnPopulateMesh(engine::ui::VertexHelper& vh) {
  vh.Clear();
  innerVertices.clear();
  outterVertices.clear();
  if (segements <= 0) return;  // no turn to divide
  engine::RectTransform* rt = rectTransform();
  const engine::Rect rect = GetPixelAdjustedRect();
  const float W = rect.width, H = rect.height;
  const float px = rt ? rt->pivot().x : 0.5f;
  // The outer radius is the width times the pivot's x: width 100, pivot 0.5 and thickness 5 give
  // radii 50 and 45.
  const float R = W * px, rIn = W * px - thickness;
  // Number of rim points, rounded down: 20 segments at 0.5 give 10 points, 18 degrees apart.
  const int count = static_cast<int>(static_cast<float>(segements) * fillPercent);
  const float step = 2.0f * kPi / static_cast<float>(segements);
  float uMin = 0, vMin = 0, uMax = 0, vMax = 0;
  float ratioX = 0, ratioY = 0;
  if (engine::Sprite* s = overrideSprite()) {
    const engine::Vector4 o = s->outerUV();
    uMin = o.x, vMin = o.y, uMax = o.z, vMax = o.w;
    const float sw = s->rect().width, sh = s->rect().height;
    const float tw = s->textureRect().width, th = s->textureRect().height;
    // The rectangle's size less the share of the sprite's trimmed pixels. Width 100, sprite 50
    // wide, texture rectangle 40: 100 - 10 * 100 / 50 = 80. The ratios below are then UV per local
    // unit.
    const float dx = W - (sw - tw) * W / sw, dy = H - (sh - th) * H / sh;
    ratioX = dx != 0 ? (uMax - uMin) / dx : 0.0f;
    ratioY = dy != 0 ? (vMax - vMin) / dy : 0.0f;
  }
  const engine::Vector2 uvCenter((uMin + uMax) / 2, (vMin + vMax) / 2);
  const engine::Color32 col(color_);
  auto add = [&](float x, float y) {
    // Positions are relative to the pivot, so local (0, 0) samples the middle of the sprite's UV
    // rectangle.
    vh.AddVert(engine::Vector3(x, y, 0), col, engine::Vector2(uvCenter.x + ratioX * x, uvCenter.y + ratioY * y));
  };
  // Only exactly 1 joins the last rim point to the first; smaller values leave the shape open.
  const bool full = fillPercent == 1.0f;
  if (fill) {
    // The centre is vertex 0, which makes rim point k vertex k + 1 and lets the triangles below
    // count from 1.
    add(0, 0);
    for (int k = 0; k < count; ++k) {
      const float a = k * step;
      add(R * std::cos(a), R * std::sin(a));
      outterVertices.emplace_back(R * std::cos(a), R * std::sin(a), 0.0f);
    }
    for (int k = 1; k <= count - 1; ++k) vh.AddTriangle(k, 0, k + 1);
    // The closing triangle needs two rim points.
    if (full && count >= 2) vh.AddTriangle(count, 0, 1);
  } else {
    // Points are added in pairs, inner at 2k and outer at 2k + 1. The triangle indices below
    // depend on this order.
    for (int k = 0; k < count; ++k) {
      const float a = k * step;
      add(rIn * std::cos(a), rIn * std::sin(a));
      innerVertices.emplace_back(rIn * std::cos(a), rIn * std::sin(a), 0.0f);
      add(R * std::cos(a), R * std::sin(a));
      outterVertices.emplace_back(R * std::cos(a), R * std::sin(a), 0.0f);
    }
    for (int k = 0; k <= count - 2; ++k) {
      vh.AddTriangle(2 * k + 1, 2 * k, 2 * k + 3);
      vh.AddTriangle(2 * k, 2 * k + 2, 2 * k + 3);
    }
    if (full && count >= 2) {
      // Joins the last pair to the first: with 20 points, vertices 38 and 39 meet 0 and 1.
      vh.AddTriangle(2 * count - 1, 2 * count - 2, 1);
      vh.AddTriangle(2 * count - 2, 0, 1);
    }
  }
}

namespace {
// Counts the polygon edges crossed by a ray running from p towards positive x. An empty polygon
// gives 0.
int Crossings(const std::vector<engine::Vector3>& poly, engine::Vector2 p) {
  int n = 0;
  const size_t c = poly.size();
  for (size_t i = 0; i < c; ++i) {
    const engine::Vector3 a = poly[i], b = poly[(i + 1) % c];
    // One end is included and the other excluded, so a vertex where the outline passes through p's
    // height counts once. Horizontal edges never match, which keeps the division below from
    // dividing by zero.
    if ((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y))
      if (p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) ++n;
  }
  return n;
}
}  // namespace

bool CircleImage::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
  if (!overrideSprite()) return true;
  engine::Vector2 local;
  engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local);
  // An odd total is a hit. Within a ring's band only the outer outline is crossed (0 + 1); in its
  // hole both are (1 + 1), a miss. A disc leaves the inner list empty. The outlines are those of
  // the last mesh build.
  return (Crossings(innerVertices, local) + Crossings(outterVertices, local)) % 2 == 1;
}

void CircleImage::Fields(engine::FieldArchive& a) {
  BaseImage::Fields(a);
  a("fillPercent", fillPercent);
  a("fill", fill);
  a("thickness", thickness);
  a("segements", segements);
}

}  // namespace Vorkelgame

namespace engine::ui {

void PolygonImage::ModifyMesh(VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  if (!rect_) rect_ = Ref<RectTransform>(dynamic_cast<RectTransform*>(transform()));
  if (!image_) image_ = Ref<Image>(GetComponent<Image>());
  Image* img = image_.get();
  RectTransform* rt = rect_.get();
  if (!img || !rt || img->type() != Image::Type::Simple) return;
  Sprite* s = img->overrideSprite();
  // Six indices are two triangles, so such a sprite gains nothing over the quad; any vertex count
  // but 4 means the mesh is not the plain quad this effect replaces.
  if (!s || s->triangles().size() == 6 || vh.currentVertCount() != 4) return;
  const Rect r = rt->rect();
  const Vector2 c0(r.xMin(), r.yMin()), c2(r.xMax(), r.yMax());
  const Bounds b = s->bounds();
  const auto verts = s->vertices();
  const auto uvs = s->uv();
  const Color32 col(img->color());
  std::vector<UIVertex> out;
  out.reserve(verts.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    UIVertex v{};
    v.normal = Vector3(0, 0, 0);
    v.tangent = Vector4(0, 0, 0, 0);
    // Position within the sprite's bounds as 0 to 1: centre 0, size 2 and x 0.5 give 0.75, which
    // lands at 25 in a rectangle from -50 to 50. A flat axis uses the middle.
    const float tx = std::clamp(b.size().x != 0 ? (verts[i].x - b.center.x) / b.size().x + 0.5f : 0.5f, 0.0f, 1.0f);
    const float ty = std::clamp(b.size().y != 0 ? (verts[i].y - b.center.y) / b.size().y + 0.5f : 0.5f, 0.0f, 1.0f);
    v.position = Vector3(c0.x + (c2.x - c0.x) * tx, c0.y + (c2.y - c0.y) * ty, 0);
    v.color = col;
    v.uv0 = Vector4(uvs[i].x, uvs[i].y, 0, 0);
    out.push_back(v);
  }
  vh.Clear();
  for (const UIVertex& v : out) vh.AddVert(v);
  const auto& tri = s->triangles();
  // Sprite indices fit unchanged because the vertices were added in sprite order to a cleared
  // helper.
  for (size_t i = 0; i + 2 < tri.size(); i += 3) vh.AddTriangle(tri[i], tri[i + 1], tri[i + 2]);
}

}  // namespace engine::ui
