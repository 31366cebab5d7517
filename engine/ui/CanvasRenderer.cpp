/*
 * Fills the renderer's vertex and index buffers, either from ready UI vertices or by converting an
 * engine mesh, and raises the mesh version whenever they are replaced or cleared.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::ui {

void CanvasRenderer::SetMesh(std::vector<UIVertex> vertices, std::vector<int> indices) {
  // Each quad is split along one diagonal: vertices 4 to 7 give the triangles 4,5,6 and 6,7,4. One
  // to three leftover vertices get no triangle.
  if (indices.empty())
    for (int q = 0; q + 3 < static_cast<int>(vertices.size()); q += 4)
      indices.insert(indices.end(), {q, q + 1, q + 2, q + 2, q + 3, q});
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ++meshVersion_;
}

void CanvasRenderer::SetMesh(const Mesh* mesh) {
  if (!mesh) {
    Clear();
    return;
  }
  const auto& pos = mesh->vertices();
  const auto& uv = mesh->uv();
  const auto& col = mesh->colors();
  const auto& nrm = mesh->normals();
  std::vector<UIVertex> verts(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    UIVertex& v = verts[i];
    v.position = pos[i];
    // Where an attribute array is shorter than the positions, the remaining vertices keep
    // UIVertex's defaults.
    if (i < uv.size()) v.uv0 = Vector4(uv[i].x, uv[i].y, 0, 0);
    if (i < col.size()) v.color = Color32(col[i]);
    if (i < nrm.size()) v.normal = nrm[i];
  }
  std::vector<int> indices;
  // The submeshes are joined into one index list, since the renderer holds a single material.
  for (int sm = 0; sm < mesh->subMeshCount(); ++sm) {
    const auto& t = mesh->GetTriangles(sm);
    indices.insert(indices.end(), t.begin(), t.end());
  }
  vertices_ = std::move(verts);
  indices_ = std::move(indices);
  ++meshVersion_;
}

void CanvasRenderer::SetMaterial(Material* material, Texture* texture) {
  material_ = material;
  texture_ = texture;
}

void CanvasRenderer::Clear() {
  vertices_.clear();
  indices_.clear();
  ++meshVersion_;
}

}  // namespace engine::ui
