/*
 * Collects vertices and an index list that refers to them by position, then copies both into a
 * Mesh. New vertices go to the end, so the shape helpers use the count before adding as their
 * index base. AddTriangle stores indices unchecked, while reading or replacing a vertex ignores an
 * index out of range.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/render/Mesh.h"

namespace engine::ui {

UIVertex UIVertex::simpleVert() { return UIVertex{}; }

void VertexHelper::Clear() {
  verts_.clear();
  indices_.clear();
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, Vector2 uv0) {
  AddVert(position, color, Vector4(uv0.x, uv0.y, 0.0f, 0.0f));
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, Vector4 uv0, Vector4 uv1) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  v.uv1 = uv1;
  verts_.push_back(v);
}

void VertexHelper::AddVert(const UIVertex& v) { verts_.push_back(v); }

void VertexHelper::AddTriangle(int i0, int i1, int i2) {
  indices_.push_back(i0);
  indices_.push_back(i1);
  indices_.push_back(i2);
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
  // Taken before the push: with 4 vertices already present the triangles are 4, 5, 6 and 6, 7, 4,
  // sharing a diagonal.
  const int start = currentVertCount();
  for (int i = 0; i < 4; ++i) verts_.push_back(quad[i]);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  const int start = currentVertCount();
  for (const UIVertex& v : stream) verts_.push_back(v);
  // Vertices left over after the last full triple get no triangle: five vertices give one.
  for (int i = 0; i + 2 < static_cast<int>(stream.size()); i += 3) AddTriangle(start + i, start + i + 1, start + i + 2);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  // Shared vertices are written out once per use, so a quad's 4 vertices become 6.
  for (int i : indices_)
    if (i >= 0 && i < currentVertCount()) stream.push_back(verts_[static_cast<size_t>(i)]);
}

void VertexHelper::PopulateUIVertex(UIVertex& v, int index) const {
  if (index >= 0 && index < currentVertCount()) v = verts_[static_cast<size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int index) {
  if (index >= 0 && index < currentVertCount()) verts_[static_cast<size_t>(index)] = v;
}

void VertexHelper::FillMesh(Mesh* mesh) const {
  if (!mesh) return;
  mesh->Clear();
  std::vector<Vector3> pos;
  std::vector<Color> col;
  std::vector<Vector2> uv;
  std::vector<Vector3> normals;
  for (const UIVertex& v : verts_) {
    pos.push_back(v.position);
    col.push_back(v.color);
    // Just x and y of uv0 are passed on; uv1 to uv3 and the tangent are not copied.
    uv.emplace_back(v.uv0.x, v.uv0.y);
    normals.push_back(v.normal);
  }
  mesh->set_vertices(std::move(pos));
  mesh->set_colors(std::move(col));
  mesh->set_uv(std::move(uv));
  mesh->set_normals(std::move(normals));
  mesh->set_triangles(indices_);
}

}  // namespace engine::ui
