/*
 * Rewrites a graphic's finished mesh so that its picture appears mirrored across the rectangle.
 * ModifyMesh stores the rectangle in rect_, which the helpers rely on, then flattens the mesh into
 * a list of three vertices per triangle and picks a path by image type. Simple and sliced meshes
 * are squeezed into part of the rectangle and then doubled by MirrorVerts, once per axis. Tiled
 * meshes keep their geometry and have the texture coordinates of alternate tiles flipped.
 */
#include "ui/effects/Mirror.h"

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/scene/FieldArchive.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::ui::Image;
using engine::ui::UIVertex;

void Mirror::set_mirrorType(MirrorType t) {
  if (t == m_MirrorType) return;
  m_MirrorType = t;
  if (engine::ui::Graphic* g = graphic()) g->SetVerticesDirty();
}

void Mirror::SetNativeSize() {
  auto* img = dynamic_cast<Image*>(graphic());
  if (!img || !img->overrideSprite()) return;
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  if (!rt) return;
  engine::Sprite* s = img->overrideSprite();
  const float ppu = img->pixelsPerUnit();
  const float w = s->rect().width / ppu, h = s->rect().height / ppu;
  // With both anchors equal, sizeDelta is the actual size instead of an offset from the parent's.
  // A 64 x 32 sprite at one pixel per unit becomes 128 x 64 for Quarter.
  rt->set_anchorMax(rt->anchorMin());
  switch (m_MirrorType) {
    case MirrorType::Horizontal: rt->set_sizeDelta(engine::Vector2(2 * w, h)); break;
    case MirrorType::Vertical: rt->set_sizeDelta(engine::Vector2(w, 2 * h)); break;
    case MirrorType::Quarter: rt->set_sizeDelta(engine::Vector2(2 * w, 2 * h)); break;
  }
  img->SetVerticesDirty();
}

// A graphic that is not an Image counts as simple, matching the path ModifyMesh gives it.
bool Mirror::isSimple() const {
  auto* img = dynamic_cast<Image*>(graphic());
  return !img || img->type() == Image::Type::Simple;
}

void Mirror::ModifyMesh(engine::ui::VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  engine::ui::Graphic* g = graphic();
  if (!g) return;
  auto* img = dynamic_cast<Image*>(g);
  // A filled image keeps its mesh as it is.
  if (img && img->type() == Image::Type::Filled) return;
  rect_ = g->GetPixelAdjustedRect();
  Verts list;
  vh.GetUIVertexStream(list);
  const int count = static_cast<int>(list.size());
  const Image::Type kind = img ? img->type() : Image::Type::Simple;
  if (kind == Image::Type::Sliced) DrawSliced(list, count);
  else if (kind == Image::Type::Tiled) DrawTiled(list, count);
  else DrawSimple(list, count);
  vh.Clear();
  vh.AddUIVertexTriangleStream(list);
}

// Halves the distance to the lower edge: with x from -50 to 50, the right edge 50 moves to 0 and
// -50 stays, which frees the right half for the copy.
void Mirror::SimpleScale(Verts& list, int count) {
  for (int i = 0; i < count; ++i) {
    engine::Vector3& p = list[i].position;
    if (m_MirrorType != MirrorType::Vertical) p.x = (p.x + rect_.xMin()) * 0.5f;
    if (m_MirrorType != MirrorType::Horizontal) p.y = (p.y + rect_.yMin()) * 0.5f;
  }
}

void Mirror::DrawSimple(Verts& list, int count) {
  SimpleScale(list, count);
  switch (m_MirrorType) {
    case MirrorType::Horizontal:
      list.reserve(count * 2);
      MirrorVerts(list, count, true);
      break;
    case MirrorType::Vertical:
      list.reserve(count * 2);
      MirrorVerts(list, count, false);
      break;
    case MirrorType::Quarter:
      list.reserve(count * 4);
      MirrorVerts(list, count, true);
      // The second pass covers the originals and their horizontal copies, so the list ends at four
      // times count.
      MirrorVerts(list, count * 2, false);
      break;
  }
}

// Appends one reflected copy of the first count vertices. The loop stops at count, so it never
// reads what it appends, and v is a copy because push_back may move the list.
void Mirror::MirrorVerts(Verts& list, int count, bool isHorizontal) {
  const engine::Vector2 c = rect_.center();
  const float halfH = rect_.height * 0.5f;
  const bool simple = isSimple();
  for (int i = 0; i < count; ++i) {
    UIVertex v = list[i];
    if (isHorizontal) {
      v.position.x = 2 * c.x - v.position.x;
    } else if (!simple) {
      v.position.y = 2 * c.y - v.position.y;
    } else {
      const float y = list[i].position.y;
      // For y from -50 to 50 the squeezed picture lies in -50 to 0. The original moves up to 0 to
      // 50 and the copy is flipped into the lower half: -50 becomes 0 and 0 becomes -50, so both
      // meet at the picture's bottom edge.
      list[i].position.y = y + halfH;
      v.position.y = std::fabs(y) - halfH;
    }
    list.push_back(v);
  }
}

engine::Vector4 Mirror::GetAdjustedBorders(const engine::Rect& rect) const {
  auto* img = dynamic_cast<Image*>(graphic());
  if (!img || !img->overrideSprite()) return engine::Vector4();
  const float ppu = img->pixelsPerUnit();
  engine::Vector4 b = img->overrideSprite()->border();
  b = engine::Vector4(b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu);
  const float sx = b.x + b.z, sy = b.y + b.w;
  // Borders too wide for the rectangle shrink in proportion: 30 + 30 in a width of 40 become 20 +
  // 20. A zero sum is excluded because it is the divisor.
  if (sx != 0 && sx > rect.width) {
    const float f = rect.width / sx;
    b.x *= f, b.z *= f;
  }
  if (sy != 0 && sy > rect.height) {
    const float f = rect.height / sy;
    b.y *= f, b.w *= f;
  }
  return b;
}

void Mirror::SlicedScale(Verts& list, int count) {
  const engine::Vector4 b = GetAdjustedBorders(rect_);
  const engine::Vector2 c = rect_.center();
  const float halfW = rect_.width * 0.5f, halfH = rect_.height * 0.5f;
  for (int i = 0; i < count; ++i) {
    engine::Vector3& p = list[i].position;
    if (m_MirrorType != MirrorType::Vertical) {
      // With x from -50 to 50 and borders of 10, the columns -50, -40, 40, 50 become -50, -40,
      // -10, 0: the right border slides to the centre line. If the left border alone exceeds half
      // the width, everything from the centre on collapses onto that line.
      if (halfW < b.x && p.x >= c.x) p.x = c.x;
      else if (std::fabs(p.x - halfW) <= b.z) p.x = p.x - halfW;
      else if (p.x >= c.x) p.x = c.x;
    }
    if (m_MirrorType != MirrorType::Horizontal) {
      if (halfH < b.w && p.y >= c.y) p.y = c.y;
      else if (std::fabs(p.y - halfH) <= b.w) {
      } else p.y = (p.y + rect_.yMax()) * m_MirrorScale;
    }
  }
}

// Drops triangles with two coinciding corners, which the collapsing in SlicedScale produces. Each
// gap is filled with the last triangle, so the order of triangles is not kept. The returned count
// replaces the caller's, and leftover vertices short of a triangle are cut off.
int Mirror::SliceExcludeVerts(Verts& list, int count) {
  auto same = [](const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 1e-10f;
  };
  int n = count - count % 3;
  for (int t = 0; t < n;) {
    const auto& a = list[t].position;
    const auto& b = list[t + 1].position;
    const auto& c = list[t + 2].position;
    if (same(a, b) || same(b, c) || same(a, c)) {
      for (int k = 0; k < 3; ++k) list[t + k] = list[n - 3 + k];
      n -= 3;
      continue;  // the moved triangle is tested in turn
    }
    t += 3;
  }
  list.resize(n);
  return n;
}

void Mirror::DrawSliced(Verts& list, int count) {
  auto* img = dynamic_cast<Image*>(graphic());
  if (!img || !img->hasBorder()) {
    // The image type is still Sliced here, so MirrorVerts reflects vertically about the centre
    // line instead of shifting the original up.
    DrawSimple(list, count);
    return;
  }
  SlicedScale(list, count);
  count = SliceExcludeVerts(list, count);
  switch (m_MirrorType) {
    case MirrorType::Horizontal: MirrorVerts(list, count, true); break;
    case MirrorType::Vertical: MirrorVerts(list, count, false); break;
    case MirrorType::Quarter:
      MirrorVerts(list, count, true);
      MirrorVerts(list, count * 2, false);
      break;
  }
}

void Mirror::DrawTiled(Verts& list, int count) {
  auto* img = dynamic_cast<Image*>(graphic());
  engine::Sprite* s = img ? img->overrideSprite() : nullptr;
  if (!s) return;
  const float ppu = img->pixelsPerUnit();
  const float tw = s->rect().width / ppu, th = s->rect().height / ppu;
  const engine::Vector4 in = s->innerUV();
  for (int t = 0; t + 2 < count; t += 3) {
    float x0 = list[t].position.x, x1 = x0, y0 = list[t].position.y, y1 = y0;
    for (int k = 1; k < 3; ++k) {
      x0 = std::min(x0, list[t + k].position.x), x1 = std::max(x1, list[t + k].position.x);
      y0 = std::min(y0, list[t + k].position.y), y1 = std::max(y1, list[t + k].position.y);
    }
    // The middle of the triangle's bounds decides its tile, since its corners may lie on the
    // border between two tiles.
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    if (m_MirrorType != MirrorType::Vertical && tw > 0) {
      // Tiles count from 0 at the lower edge and odd ones are flipped: with tiles 32 wide, a
      // middle 48 from the edge gives 1. The flip swaps the ends of the inner range, so 0.25
      // becomes 0.75 when it runs from 0.25 to 0.75.
      const int n = static_cast<int>(std::floor((cx - rect_.xMin()) / tw));
      if (n > 0 && n % 2 == 1)
        for (int k = 0; k < 3; ++k) list[t + k].uv0.x = in.x + in.z - list[t + k].uv0.x;
    }
    if (m_MirrorType != MirrorType::Horizontal && th > 0) {
      const int n = static_cast<int>(std::floor((cy - rect_.yMin()) / th));
      if (n > 0 && n % 2 == 1)
        for (int k = 0; k < 3; ++k) list[t + k].uv0.y = in.y + in.w - list[t + k].uv0.y;
    }
  }
}

void Mirror::Fields(engine::FieldArchive& a) {
  a("m_MirrorType", m_MirrorType);
  a("m_MirrorScale", m_MirrorScale);
}
