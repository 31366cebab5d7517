#pragma once
// Builds a UI graphic's mesh: vertices (position, colour, texture coordinates) and triangles.
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Mesh;
}

namespace engine::ui {

struct UIVertex {
  Vector3 position;
  Vector3 normal{0.0f, 0.0f, -1.0f};
  Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
  Color32 color{255, 255, 255, 255};
  Vector4 uv0;
  Vector4 uv1;
  Vector4 uv2;
  Vector4 uv3;
  static UIVertex simpleVert();
};

class VertexHelper {
 public:
  int currentVertCount() const { return static_cast<int>(verts_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  void Clear();

  void AddVert(const Vector3& position, Color32 color, Vector2 uv0);
  void AddVert(const Vector3& position, Color32 color, Vector4 uv0, Vector4 uv1 = Vector4());
  void AddVert(const UIVertex& v);
  void AddTriangle(int i0, int i1, int i2);
  // Four corners clockwise from the lower left; two triangles.
  void AddUIVertexQuad(const UIVertex quad[4]);
  // Every three vertices make a triangle.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  // The triangles as a stream (three vertices each).
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  void PopulateUIVertex(UIVertex& v, int index) const;
  void SetUIVertex(const UIVertex& v, int index);

  // Writes positions, colours, texture coordinates and triangles into an engine mesh.
  void FillMesh(Mesh* mesh) const;

  const std::vector<UIVertex>& vertices() const { return verts_; }
  const std::vector<int>& indices() const { return indices_; }
  // Room for this many vertices and indices in all.
  void Reserve(size_t vertices, size_t indices) {
    verts_.reserve(vertices);
    indices_.reserve(indices);
  }
  // Exchanges the built mesh with the given lists (no copy).
  void Swap(std::vector<UIVertex>& vertices, std::vector<int>& indices) {
    verts_.swap(vertices);
    indices_.swap(indices);
  }

 private:
  std::vector<UIVertex> verts_;
  std::vector<int> indices_;
};

}  // namespace engine::ui
