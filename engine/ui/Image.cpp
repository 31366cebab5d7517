/*
 * Builds the meshes of two UI graphics, one drawn from a sprite and one from a plain texture.
 * OnPopulateMesh clears the helper and hands it to the generator for the current type; rectangles
 * go through AddQuad, radial fills build a triangle fan. Positions come from the pixel-adjusted
 * rectangle in local space, UVs from the sprite's outer and inner UV rectangles. Sprite pixels
 * become canvas units by dividing by pixelsPerUnit(), so sizes depend on the canvas as well as the
 * sprite. Setters here mark the graphic dirty rather than building geometry themselves.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldArchive.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

constexpr float kPi = 3.14159265358979f;

void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax) {
  const int start = vh.currentVertCount();
  vh.AddVert(Vector3(posMin.x, posMin.y, 0), color, Vector2(uvMin.x, uvMin.y));
  vh.AddVert(Vector3(posMin.x, posMax.y, 0), color, Vector2(uvMin.x, uvMax.y));
  vh.AddVert(Vector3(posMax.x, posMax.y, 0), color, Vector2(uvMax.x, uvMax.y));
  vh.AddVert(Vector3(posMax.x, posMin.y, 0), color, Vector2(uvMax.x, uvMin.y));
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

// Borders shrunk in proportion when the rectangle is smaller than both borders together.
Vector4 AdjustedBorders(Vector4 border, const Rect& rect) {
  // An axis index picks a pair of opposite borders: 0 gives x and z, 1 gives y and w. Width 30
  // with borders 20 and 40 gives a ratio of 0.5, hence 10 and 20, which meet without overlapping.
  const float size[2] = {rect.width, rect.height};
  for (int axis = 0; axis < 2; ++axis) {
    const float combined = border[axis] + border[axis + 2];
    if (size[axis] < combined && combined != 0) {
      const float ratio = size[axis] / combined;
      border[axis] *= ratio;
      border[axis + 2] *= ratio;
    }
  }
  return border;
}

// The point where a ray from c at `angle` (radians) leaves the rectangle [mn, mx].
Vector2 RayToRectEdge(Vector2 c, float angle, Vector2 mn, Vector2 mx) {
  // Each side the direction points at gives a distance, and the smallest is where the ray leaves.
  // Components within eps of zero count as parallel: from the lower-left corner at 90 degrees the
  // cosine comes out as a tiny negative number, and without eps the left side would answer with
  // distance 0.
  const float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e30f;
  const float eps = 1e-6f;
  if (dx > eps) t = std::min(t, (mx.x - c.x) / dx);
  if (dx < -eps) t = std::min(t, (mn.x - c.x) / dx);
  if (dy > eps) t = std::min(t, (mx.y - c.y) / dy);
  if (dy < -eps) t = std::min(t, (mn.y - c.y) / dy);
  if (t > 1e29f || t < 0) t = 0;
  return Vector2(c.x + dx * t, c.y + dy * t);
}

}  // namespace

Sprite* Image::sprite() const { return sprite_.get(); }
void Image::set_sprite(Sprite* s) {
  if (sprite_.get() == s) return;
  sprite_ = Ref<Sprite>(s);
  SetAllDirty();
}
Sprite* Image::overrideSprite() const { return activeSprite(); }
void Image::set_overrideSprite(Sprite* s) {
  overrideSprite_ = Ref<Sprite>(s);
  SetAllDirty();
}
Sprite* Image::activeSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }

void Image::set_type(Type t) {
  type_ = t;
  SetVerticesDirty();
}
void Image::set_preserveAspect(bool on) {
  preserveAspect_ = on;
  SetVerticesDirty();
}
void Image::set_fillCenter(bool on) {
  fillCenter_ = on;
  SetVerticesDirty();
}
void Image::set_fillMethod(FillMethod m) {
  fillMethod_ = m;
  // Origin numbers mean different sides for different methods, so the old one cannot be kept.
  // Callers must set the method first and the origin after it.
  fillOrigin_ = 0;
  SetVerticesDirty();
}
void Image::set_fillAmount(float v) {
  fillAmount_ = Mathf::Clamp01(v);
  SetVerticesDirty();
}
void Image::set_fillClockwise(bool on) {
  fillClockwise_ = on;
  SetVerticesDirty();
}
void Image::set_fillOrigin(int o) {
  fillOrigin_ = o;
  SetVerticesDirty();
}
void Image::set_pixelsPerUnitMultiplier(float v) {
  // This value multiplies the divisor in the sliced and tiled generators, so it is kept above
  // zero; 0 or a negative number becomes 0.01.
  ppuMultiplier_ = std::max(0.01f, v);
  SetVerticesDirty();
}

bool Image::hasBorder() const {
  Sprite* s = activeSprite();
  if (!s) return false;
  const Vector4& b = s->border();
  return b.x != 0 || b.y != 0 || b.z != 0 || b.w != 0;
}

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
// cover 32 canvas units. A missing sprite or canvas counts as 100.
float Image::pixelsPerUnit() const {
  const float spritePpu = activeSprite() ? activeSprite()->pixelsPerUnit() : 100.0f;
  Canvas* c = canvas();
  const float refPpu = c ? c->referencePixelsPerUnit() : 100.0f;
  return spritePpu / (refPpu > 0 ? refPpu : 100.0f);
}

Texture* Image::mainTexture() const {
  if (Sprite* s = activeSprite())
    if (Texture2D* t = s->texture()) return t;
  return MaskableGraphic::mainTexture();
}

void Image::SetNativeSize() {
  Sprite* s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  const float ppu = pixelsPerUnit();
  // With both anchors at the same point, sizeDelta is the size itself rather than a difference
  // from the anchored area; otherwise a stretched image would end up larger or smaller than the
  // sprite.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta(Vector2(s->rect().width / ppu, s->rect().height / ppu));
  SetAllDirty();
}

float Image::minWidth() const {
  Sprite* s = activeSprite();
  // The minimum is the two opposite borders: 12 and 20 pixels at 2 pixels per unit ask for 16.
  if (!s || (type_ != Type::Sliced && type_ != Type::Tiled)) return 0.0f;
  return (s->border().x + s->border().z) / pixelsPerUnit();
}
float Image::minHeight() const {
  Sprite* s = activeSprite();
  if (!s || (type_ != Type::Sliced && type_ != Type::Tiled)) return 0.0f;
  return (s->border().y + s->border().w) / pixelsPerUnit();
}
float Image::preferredWidth() const {
  Sprite* s = activeSprite();
  if (!s) return 0.0f;
  if (type_ == Type::Sliced || type_ == Type::Tiled) return minWidth();
  return s->rect().width / pixelsPerUnit();
}
float Image::preferredHeight() const {
  Sprite* s = activeSprite();
  if (!s) return 0.0f;
  if (type_ == Type::Sliced || type_ == Type::Tiled) return minHeight();
  return s->rect().height / pixelsPerUnit();
}

// Returns the left, bottom, right and top edges of the drawn area in local space. Padding becomes
// fractions of the sprite: 100 pixels wide with 10 left and 20 right gives 0.1 and 0.8, so a
// rectangle from 0 to 50 is drawn from 5 to 40.
Vector4 Image::GetDrawingDimensions(bool shouldPreserveAspect) const {
  Sprite* s = activeSprite();
  const Vector4 padding = s ? s->padding() : Vector4();
  const Vector2 size = s ? Vector2(s->rect().width, s->rect().height) : Vector2::zero();
  Rect r = GetPixelAdjustedRect();
  const float spriteW = std::round(size.x), spriteH = std::round(size.y);
  Vector4 v(spriteW > 0 ? padding.x / spriteW : 0, spriteH > 0 ? padding.y / spriteH : 0,
            spriteW > 0 ? (spriteW - padding.z) / spriteW : 1, spriteH > 0 ? (spriteH - padding.w) / spriteH : 1);
  // Shrinks the one side that is too long and moves the rectangle so that the pivot keeps its
  // place. A 200 by 100 sprite in a 100 by 100 rectangle gets height 50, and pivot 0.5 moves y up
  // by 25.
  if (shouldPreserveAspect && size.sqrMagnitude() > 0.0f && r.width > 0 && r.height > 0) {
    const Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2(0.5f, 0.5f);
    const float spriteRatio = size.x / size.y;
    const float rectRatio = r.width / r.height;
    if (spriteRatio > rectRatio) {
      const float oldH = r.height;
      r.height = r.width * (1.0f / spriteRatio);
      r.y += (oldH - r.height) * pivot.y;
    } else {
      const float oldW = r.width;
      r.width = r.height * spriteRatio;
      r.x += (oldW - r.width) * pivot.x;
    }
  }
  return Vector4(r.x + r.width * v.x, r.y + r.height * v.y, r.x + r.width * v.z, r.y + r.height * v.w);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  // The generators below use activeSprite() unchecked, so the case without a sprite has to end
  // here.
  if (!activeSprite()) {
    MaskableGraphic::OnPopulateMesh(vh);
    return;
  }
  switch (type_) {
    case Type::Simple: GenerateSimple(vh, preserveAspect_); break;
    case Type::Sliced: GenerateSliced(vh); break;
    case Type::Tiled: GenerateTiled(vh); break;
    case Type::Filled: GenerateFilled(vh); break;
  }
}

void Image::GenerateSimple(VertexHelper& vh, bool preserve) {
  const Vector4 v = GetDrawingDimensions(preserve);
  const Vector4 uv = activeSprite()->outerUV();
  AddQuad(vh, Vector2(v.x, v.y), Vector2(v.z, v.w), Color32(color_), Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
}

void Image::GenerateSliced(VertexHelper& vh) {
  if (!hasBorder()) {
    GenerateSimple(vh, false);
    return;
  }
  Sprite* s = activeSprite();
  const Vector4 outer = s->outerUV(), inner = s->innerUV();
  const float ppu = pixelsPerUnit() * ppuMultiplier_;
  const Rect rect = GetPixelAdjustedRect();
  const Vector4 border = AdjustedBorders(s->border() / ppu, rect);
  const Vector4 padding = s->padding() / ppu;
  // Four cut lines per axis, counted from the rectangle's lower-left corner; x holds the columns
  // and y the rows. Width 100 with borders of 10 and no padding cuts at 0, 10, 90 and 100.
  Vector2 pos[4] = {{padding.x, padding.y},
                    {border.x, border.y},
                    {rect.width - border.z, rect.height - border.w},
                    {rect.width - padding.z, rect.height - padding.w}};
  for (auto& p : pos) p += Vector2(rect.x, rect.y);
  const Vector2 uv[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};
  const Color32 c(color_);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter_ && x == 1 && y == 1) continue;
      AddQuad(vh, Vector2(pos[x].x, pos[y].y), Vector2(pos[x + 1].x, pos[y + 1].y), c, Vector2(uv[x].x, uv[y].y),
              Vector2(uv[x + 1].x, uv[y + 1].y));
    }
}

void Image::GenerateTiled(VertexHelper& vh) {
  Sprite* s = activeSprite();
  const Vector4 outer = s->outerUV(), inner = s->innerUV();
  const float ppu = pixelsPerUnit() * ppuMultiplier_;
  const Rect rect = GetPixelAdjustedRect();
  const Vector4 rawBorder = s->border();
  const Vector4 border = AdjustedBorders(rawBorder / ppu, rect);
  // One tile is the part of the sprite inside its borders, in canvas units. If the borders leave
  // nothing, a single tile spans the whole middle on that axis.
  float tileW = (s->rect().width - rawBorder.x - rawBorder.z) / ppu;
  float tileH = (s->rect().height - rawBorder.y - rawBorder.w) / ppu;
  const float xMin = border.x, xMax = rect.width - border.z;
  const float yMin = border.y, yMax = rect.height - border.w;
  if (tileW <= 0) tileW = xMax - xMin;
  if (tileH <= 0) tileH = yMax - yMin;
  const Color32 c(color_);
  const Vector2 origin(rect.x, rect.y);
  if (fillCenter_ && tileW > 0 && tileH > 0 && xMax > xMin && yMax > yMin) {
    // Keep the vertex count bounded, as the engine does, by growing the tiles.
    const double tiles = std::ceil((xMax - xMin) / tileW) * std::ceil((yMax - yMin) / tileH);
    if (tiles > 16000) {
      // Both sides grow by the square root because the count falls with their product: 64000 tiles
      // give 2, so the tiles double in width and height and about 16000 remain.
      const float grow = static_cast<float>(std::sqrt(tiles / 16000.0));
      tileW *= grow;
      tileH *= grow;
    }
    for (float y = yMin; y < yMax; y += tileH) {
      const float y2 = std::min(y + tileH, yMax);
      // The last row and column are cropped, not squeezed: with 4 units left of a 10-unit tile,
      // the UVs run over 40 percent of the inner span.
      const float v2 = inner.y + (inner.w - inner.y) * (y2 - y) / tileH;
      for (float x = xMin; x < xMax; x += tileW) {
        const float x2 = std::min(x + tileW, xMax);
        const float u2 = inner.x + (inner.z - inner.x) * (x2 - x) / tileW;
        AddQuad(vh, origin + Vector2(x, y), origin + Vector2(x2, y2), c, Vector2(inner.x, inner.y), Vector2(u2, v2));
      }
    }
  }
  if (!hasBorder()) return;
  // Borders and corners stretched along their edge.
  const float xs[4] = {0, xMin, xMax, rect.width}, ys[4] = {0, yMin, yMax, rect.height};
  const float us[4] = {outer.x, inner.x, inner.z, outer.z}, vs[4] = {outer.y, inner.y, inner.w, outer.w};
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      if (x == 1 && y == 1) continue;
      // A border missing on one side, or a middle closed up by shrunken borders, leaves a strip of
      // no size.
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      AddQuad(vh, origin + Vector2(xs[x], ys[y]), origin + Vector2(xs[x + 1], ys[y + 1]), c, Vector2(us[x], vs[y]),
              Vector2(us[x + 1], vs[y + 1]));
    }
}

void Image::GenerateFilled(VertexHelper& vh) {
  if (fillAmount_ < 0.001f) return;
  Vector4 v = GetDrawingDimensions(preserveAspect_);
  Vector4 uv = activeSprite()->outerUV();
  const Color32 c(color_);
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    if (fillMethod_ == FillMethod::Horizontal) {
      // Position and UV are cut by the same fraction, so the image is uncovered rather than
      // squeezed. At 0.25 from the right, an area from 0 to 200 starts at 150 and the UVs keep
      // their last quarter.
      const float fill = (uv.z - uv.x) * fillAmount_;
      if (fillOrigin_ == 1) {
        v.x = v.z - (v.z - v.x) * fillAmount_;
        uv.x = uv.z - fill;
      } else {
        v.z = v.x + (v.z - v.x) * fillAmount_;
        uv.z = uv.x + fill;
      }
    } else {
      const float fill = (uv.w - uv.y) * fillAmount_;
      if (fillOrigin_ == 1) {
        v.y = v.w - (v.w - v.y) * fillAmount_;
        uv.y = uv.w - fill;
      } else {
        v.w = v.y + (v.w - v.y) * fillAmount_;
        uv.w = uv.y + fill;
      }
    }
    AddQuad(vh, Vector2(v.x, v.y), Vector2(v.z, v.w), c, Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
    return;
  }
  // Radial fills: a fan from the fill centre over the swept part of the rectangle.
  const Vector2 mn(v.x, v.y), mx(v.z, v.w);
  const Vector2 mid((v.x + v.z) * 0.5f, (v.y + v.w) * 0.5f);
  Vector2 center = mid;
  float start = 0.0f, range = 360.0f;
  const int o = fillOrigin_;
  if (fillMethod_ == FillMethod::Radial360) {
    // Angles are in degrees with 0 to the right and 90 up. Each table holds where a clockwise
    // sweep begins for the given origin; clamping keeps an out-of-range origin inside the tables.
    const float starts[4] = {-90.0f, 180.0f, 90.0f, 0.0f};  // bottom, left, top, right
    start = starts[std::clamp(o, 0, 3)];
  } else if (fillMethod_ == FillMethod::Radial180) {
    range = 180.0f;
    const Vector2 centers[4] = {{mid.x, mn.y}, {mn.x, mid.y}, {mid.x, mx.y}, {mx.x, mid.y}};
    const float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
    center = centers[std::clamp(o, 0, 3)];
    start = starts[std::clamp(o, 0, 3)];
  } else {
    range = 90.0f;
    const Vector2 centers[4] = {{mn.x, mn.y}, {mn.x, mx.y}, {mx.x, mx.y}, {mx.x, mn.y}};
    const float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
    center = centers[std::clamp(o, 0, 3)];
    start = starts[std::clamp(o, 0, 3)];
  }
  float dir = -1.0f;  // clockwise
  if (!fillClockwise_) {
    // Half and quarter fans cover a fixed arc, so the other direction begins at its far end: the
    // bottom half fan begins at 0 instead of 180. A full circle begins on the same ray either way.
    if (fillMethod_ != FillMethod::Radial360) start -= range;
    dir = 1.0f;
  }
  const float sweep = range * fillAmount_;
  // Corners strictly inside the sweep, in sweep order.
  std::vector<std::pair<float, Vector2>> points;
  const Vector2 corners[4] = {{mn.x, mn.y}, {mn.x, mx.y}, {mx.x, mx.y}, {mx.x, mn.y}};
  for (const Vector2& k : corners) {
    const Vector2 d = k - center;
    // In a quarter fan the centre is itself a corner and has no angle.
    if (d.sqrMagnitude() < 1e-8f) continue;
    const float ang = std::atan2(d.y, d.x) * 180.0f / kPi;
    // Angular distance from the start in the sweep direction. For a square with Radial360, origin
    // 0, clockwise at amount 0.5, the sweep starts at -90 and covers 180: the lower-left corner at
    // -135 gives 45 and the upper-left at 135 gives 135, both inside, while the right-hand corners
    // give 225 and 315 and drop out. Corners on either end are left to the edge rays.
    float rel = std::fmod((ang - start) * dir, 360.0f);
    if (rel < 0) rel += 360.0f;
    if (rel > 1e-4f && rel < sweep - 1e-4f) points.emplace_back(rel, k);
  }
  std::sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<Vector2> fan;
  fan.push_back(RayToRectEdge(center, start * kPi / 180.0f, mn, mx));
  for (auto& p : points) fan.push_back(p.second);
  fan.push_back(RayToRectEdge(center, (start + dir * sweep) * kPi / 180.0f, mn, mx));
  auto uvOf = [&](Vector2 p) {
    const float tx = mx.x > mn.x ? (p.x - mn.x) / (mx.x - mn.x) : 0.0f;
    const float ty = mx.y > mn.y ? (p.y - mn.y) / (mx.y - mn.y) : 0.0f;
    return Vector2(uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty);
  };
  const int base = vh.currentVertCount();
  vh.AddVert(Vector3(center.x, center.y, 0), c, uvOf(center));
  for (const Vector2& p : fan) vh.AddVert(Vector3(p.x, p.y, 0), c, uvOf(p));
  for (int i = 0; i + 1 < static_cast<int>(fan.size()); ++i) vh.AddTriangle(base, base + 1 + i, base + 2 + i);
}

bool Image::IsRaycastLocationValid(Vector2 sp, Camera* cam) {
  if (alphaHitThreshold_ <= 0.0f) return true;
  if (alphaHitThreshold_ > 1.0f) return false;
  Sprite* s = activeSprite();
  // Pixels that cannot be read count as opaque, so the image still takes clicks.
  if (!s || !s->texture() || !s->texture()->isReadable()) return true;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), sp, cam, local)) return false;
  const Rect r = GetPixelAdjustedRect();
  if (r.width <= 0 || r.height <= 0) return false;
  const float nx = (local.x - r.x) / r.width, ny = (local.y - r.y) / r.height;
  const Vector4 uv = s->outerUV();
  const float u = uv.x + (uv.z - uv.x) * nx, v = uv.y + (uv.w - uv.y) * ny;
  return s->texture()->GetPixelBilinear(u, v).a >= alphaHitThreshold_;
}

void Image::Fields(FieldArchive& a) {
  MaskableGraphic::Fields(a);
  AssetField(a, "sprite", sprite_);
  a("type", type_);
  a("preserveAspect", preserveAspect_);
  a("fillCenter", fillCenter_);
  a("fillMethod", fillMethod_);
  a("fillAmount", fillAmount_);
  a("fillClockwise", fillClockwise_);
  a("fillOrigin", fillOrigin_);
  a("pixelsPerUnitMultiplier", ppuMultiplier_);
  // Reading writes the members directly, not through the setters, so a stored fillOrigin is not
  // reset by the fill method; that is also why the graphic has to be marked dirty here.
  if (a.reading()) SetAllDirty();
}

// ---- RawImage -----------------------------------------------------------------------------------

Texture* RawImage::texture() const { return texture_.get(); }
void RawImage::set_texture(Texture* t) {
  texture_ = Ref<Texture>(t);
  SetVerticesDirty();
}
void RawImage::set_uvRect(const Rect& r) {
  uvRect_ = r;
  SetVerticesDirty();
}

Texture* RawImage::mainTexture() const {
  if (Texture* t = texture_.get()) return t;
  return MaskableGraphic::mainTexture();
}

void RawImage::SetNativeSize() {
  Texture* t = texture_.get();
  RectTransform* rt = rectTransform();
  if (!t || !rt) return;
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta(Vector2(std::round(t->width() * uvRect_.width), std::round(t->height() * uvRect_.height)));
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  const Rect r = GetPixelAdjustedRect();
  // uvRect_ is passed on unclamped: a width of 2 runs past the texture, and its wrap mode decides
  // whether it repeats.
  AddQuad(vh, Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMax()), Color32(color_),
          Vector2(uvRect_.xMin(), uvRect_.yMin()), Vector2(uvRect_.xMax(), uvRect_.yMax()));
}

void RawImage::Fields(FieldArchive& a) {
  MaskableGraphic::Fields(a);
  AssetField(a, "texture", texture_);
  a("uvRect", uvRect_);
  if (a.reading()) SetAllDirty();
}

}  // namespace engine::ui
