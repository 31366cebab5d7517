/*
 * Stores the points of a line and turns them into a ribbon mesh of two vertices per point, facing
 * a given viewer. StripFor rebuilds the mesh through BuildStrip, which takes its points from
 * WorldPositions, as bounds does, so both agree on the space used.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::set_positionCount(int n) { positions_.resize(static_cast<size_t>(std::max(0, n))); }

// An index out of range reads as the zero vector, which can't be told from a point at the origin.
Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<size_t>(index)] = p;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace || !transform()) return positions_;
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  for (const Vector3& p : positions_) out.push_back(transform()->TransformPoint(p));
  return out;
}

void LineRenderer::BuildStrip(const Vector3& viewer, Mesh* out) const {
  out->Clear();
  const std::vector<Vector3> pts = WorldPositions();
  const size_t n = pts.size();
  // Leaves the cleared mesh empty, and keeps n - 1 below from being 0.
  if (n < 2) return;
  std::vector<Vector3> verts;
  std::vector<Color> colors;
  std::vector<Vector2> uv;
  std::vector<int> tris;
  Vector3 lastSide = Vector3::up();
  for (size_t i = 0; i < n; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(n - 1);
    // Inner points use the direction from the previous to the next point, which bends the strip
    // evenly at corners; the end points use their single segment.
    const Vector3 along = pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1];
    Vector3 side = Vector3::Cross(along, viewer - pts[i]).normalized();
    if (side == Vector3::zero()) side = lastSide;  // seen end-on: keep the last orientation
    lastSide = side;
    // Widths 2 to 4 over three points give the middle one width 3, so 1.5 to each side.
    const Vector3 half = side * (0.5f * (startWidth + (endWidth - startWidth) * f));
    verts.push_back(pts[i] - half);
    verts.push_back(pts[i] + half);
    const Color c = Color::Lerp(startColor, endColor, f);
    colors.push_back(c);
    colors.push_back(c);
    uv.emplace_back(f, 0.0f);
    uv.emplace_back(f, 1.0f);
    if (i + 1 < n) {
      // Point i owns vertices 2i and 2i + 1. Segment 1 therefore gives triangles 2, 3, 4 and 3, 5,
      // 4.
      const int b = static_cast<int>(2 * i);
      tris.insert(tris.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
  }
  out->set_vertices(std::move(verts));
  out->set_colors(std::move(colors));
  out->set_uv(std::move(uv));
  out->set_triangles(std::move(tris));
}

// The mesh belongs to this renderer and the next call overwrites it, so draw it before asking for
// another viewer's strip.
Mesh* LineRenderer::StripFor(const Vector3& viewer) const {
  if (!strip_) strip_ = std::make_unique<Mesh>();
  BuildStrip(viewer, strip_.get());
  return strip_.get();
}

Bounds LineRenderer::bounds() const {
  const std::vector<Vector3> pts = WorldPositions();
  if (pts.empty()) return Renderer::bounds();
  Bounds b(pts.front(), Vector3::zero());
  for (const Vector3& p : pts) b.Encapsulate(p);
  // The strip reaches half a width beyond its points, so the box around the points alone would be
  // too small.
  b.Expand(std::max(startWidth, endWidth));
  return b;
}

void LineRenderer::Fields(FieldArchive& a) {
  Renderer::Fields(a);
  a("positions", positions_);
  a("startWidth", startWidth);
  a("endWidth", endWidth);
  a("startColor", startColor);
  a("endColor", endColor);
  a("useWorldSpace", useWorldSpace);
}

}  // namespace engine
