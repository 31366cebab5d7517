/*
 * Turns a rectangle of a texture into a sprite. Create checks the input, the constructor fills in
 * a missing trimmed rectangle or mesh, and the const methods derive geometry from that stored
 * data. Positions are pixels within rect, taken relative to the pivot and divided by
 * pixelsPerUnit; texture coordinates are divided by the texture's size. Derived values are
 * computed anew on each call.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"

namespace engine {

Sprite::Sprite(Texture2D* texture, const Data& data) : texture_(texture), data_(data) {
  // A size of zero or less on either axis counts as untrimmed; padding() then yields zeros and
  // outerUV() covers the whole rect.
  if (data_.textureRect.width <= 0 || data_.textureRect.height <= 0) {
    data_.textureRect = data_.rect;
    data_.textureRectOffset = Vector2::zero();
  }
  // A mesh with an index outside its vertices, or no whole triangle, is replaced by the quad.
  bool valid = !data_.meshVertices.empty() && data_.meshTriangles.size() >= 3 && data_.meshTriangles.size() % 3 == 0;
  // An index equal to the vertex count is already out of range: with 4 vertices, 0 to 3 pass.
  for (int i : data_.meshTriangles)
    if (i < 0 || i >= static_cast<int>(data_.meshVertices.size())) valid = false;
  if (!valid) {
    // The quad runs clockwise from the top left. A 10x20 rect gives (0, 20), (10, 20), (10, 0),
    // (0, 0), split along the diagonal between vertices 0 and 2.
    const float w = data_.rect.width, h = data_.rect.height;
    data_.meshVertices = {Vector2(0, h), Vector2(w, h), Vector2(w, 0), Vector2(0, 0)};
    data_.meshTriangles = {0, 1, 2, 2, 3, 0};
  }
}

std::vector<Vector2> Sprite::vertices() const {
  const Vector2 p = pivot();
  const float ppu = data_.pixelsPerUnit;
  std::vector<Vector2> out;
  out.reserve(data_.meshVertices.size());
  // With the pivot at pixel (5, 10) and 10 pixels per unit, the vertex (10, 20) lands at (0.5, 1).
  for (const Vector2& v : data_.meshVertices) out.emplace_back((v.x - p.x) / ppu, (v.y - p.y) / ppu);
  return out;
}

std::vector<Vector2> Sprite::uv() const {
  const Texture2D* tex = texture_.get();
  // Without a texture the size counts as 1x1, which leaves the coordinates in pixels.
  const float w = tex ? static_cast<float>(tex->width()) : 1.0f, h = tex ? static_cast<float>(tex->height()) : 1.0f;
  std::vector<Vector2> out;
  out.reserve(data_.meshVertices.size());
  // Mesh vertices start at rect's corner, so its origin is added first: x 10 in a rect at 20 on a
  // texture 100 wide gives 0.3.
  for (const Vector2& v : data_.meshVertices) out.emplace_back((data_.rect.x + v.x) / w, (data_.rect.y + v.y) / h);
  return out;
}

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit, unsigned,
                       SpriteMeshType, Vector4 border) {
  Data d;
  d.rect = rect;
  d.pivot = pivot;
  // The geometry methods divide by this scale, so zero or less becomes 100.
  d.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  d.border = border;
  return Create(texture, d);
}

Sprite* Sprite::Create(Texture2D* texture, const Data& data) {
  if (!texture) {
    Debug::LogError("Sprite.Create: the texture is null");
    return nullptr;
  }
  const Rect& r = data.rect;
  // The 0.001 slack admits an edge that overshoots by rounding, such as an xMax of 64.0005 on a
  // width of 64.
  if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.xMax() > texture->width() + 0.001f ||
      r.yMax() > texture->height() + 0.001f) {
    Debug::LogError("Could not create sprite (" + ToText(r.x) + ", " + ToText(r.y) + ", " + ToText(r.width) + ", " +
                    ToText(r.height) + ") from a " + std::to_string(texture->width()) + "x" +
                    std::to_string(texture->height()) + " texture.");
    return nullptr;
  }
  return ObjectStore::New<Sprite>(texture, data);
}

Vector2 Sprite::pivot() const { return Vector2(data_.pivot.x * data_.rect.width, data_.pivot.y * data_.rect.height); }

// A rect 100 wide with a textureRect 60 wide at offset 10 has margins of 10 on the left and 30 on
// the right.
Vector4 Sprite::padding() const {
  const Rect& r = data_.rect;
  const Rect& t = data_.textureRect;
  const Vector2 o = data_.textureRectOffset;
  return Vector4(o.x, o.y, r.width - t.width - o.x, r.height - t.height - o.y);
}

Bounds Sprite::bounds() const {
  const float ppu = data_.pixelsPerUnit;
  const Vector2 p = pivot();
  const Vector3 size(data_.rect.width / ppu, data_.rect.height / ppu, 0.2f);
  // The centre is measured from the pivot: a centred pivot gives 0, and a pivot on the left edge
  // gives half the width.
  const Vector3 center((data_.rect.width * 0.5f - p.x) / ppu, (data_.rect.height * 0.5f - p.y) / ppu, 0.0f);
  return Bounds(center, size);
}

Vector4 Sprite::outerUV() const {
  const Texture2D* tex = texture_.get();
  if (!tex) return Vector4(0, 0, 1, 1);
  const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  const Rect& t = data_.textureRect;
  return Vector4(t.xMin() / w, t.yMin() / h, t.xMax() / w, t.yMax() / h);
}

Vector4 Sprite::innerUV() const {
  const Texture2D* tex = texture_.get();
  if (!tex) return Vector4(0, 0, 1, 1);
  const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  const Rect& t = data_.textureRect;
  const Vector4 pad = padding();
  const Vector4& b = data_.border;
  // The border is measured on rect; the trimmed margins already cover part of it.
  const float l = std::max(0.0f, b.x - pad.x), bo = std::max(0.0f, b.y - pad.y);
  // A border of 12 with 4 pixels already trimmed insets by 8; a border of 3 would give -1 and is
  // clamped to 0.
  const float r = std::max(0.0f, b.z - pad.z), to = std::max(0.0f, b.w - pad.w);
  return Vector4((t.xMin() + l) / w, (t.yMin() + bo) / h, (t.xMax() - r) / w, (t.yMax() - to) / h);
}

}  // namespace engine

namespace engine {
Texture2D* Sprite::texture() const { return texture_.get(); }
}  // namespace engine
