#pragma once
// Triangle mesh: per-vertex positions, normals, texture coordinates and colours, one index list per
// submesh, and the bounds of the vertices. Front faces wind clockwise as seen from the front
// (left-handed), so a face normal is Cross(b - a, c - a).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The built-in primitive shapes, numbered as the engine numbers them.
enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// "Sphere", "Capsule", ...; the decimal number for a value outside the enumeration.
std::string ToText(PrimitiveType type);

// Up to four bones per vertex and their weights (weights of a vertex add up to 1).
struct BoneWeight {
  int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
};

class Mesh : public Object {
 public:
  Mesh() = default;
  const char* TypeName() const override { return "engine.Mesh"; }
  static const char* StaticTypeName() { return "engine.Mesh"; }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  // Refused (logged) when the triangles index past the new vertex count; the vertex attributes
  // of another length are dropped.
  bool set_vertices(std::vector<Vector3> v);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Attributes: empty, or one entry per vertex (other lengths are refused and logged).
  const std::vector<Vector3>& normals() const { return normals_; }
  bool set_normals(std::vector<Vector3> n);
  const std::vector<Vector2>& uv() const { return uv_; }
  bool set_uv(std::vector<Vector2> uv);
  const std::vector<Color>& colors() const { return colors_; }
  bool set_colors(std::vector<Color> c);

  // Skinning: bone weights (empty, or one entry per vertex) and the bind pose of each bone (the
  // inverse of the bone's matrix relative to the mesh at bind time).
  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  bool set_boneWeights(std::vector<BoneWeight> w);
  const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
  void set_bindposes(std::vector<Matrix4x4> b) { bindposes_ = std::move(b); }

  int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
  // Grows with empty submeshes or drops the last ones.
  void set_subMeshCount(int count);
  // Every submesh's indices, in submesh order.
  std::vector<int> triangles() const;
  // Replaces every submesh with one; recalculates the bounds.
  bool set_triangles(std::vector<int> indices);
  // Empty for a submesh out of range.
  const std::vector<int>& GetTriangles(int submesh) const;
  // The count must be a multiple of 3 and every index below vertexCount; otherwise refused (logged).
  bool SetTriangles(std::vector<int> indices, int submesh, bool calculateBounds = true);
  // Triangles of every submesh.
  int triangleCount() const;

  const Bounds& bounds() const { return bounds_; }
  void set_bounds(const Bounds& b) {
    bounds_ = b;
    ++geometryVersion_;
    ++boundsChanges_;
  }
  // Moves on every change of the vertices, indices or bounds.
  uint64_t geometryVersion() const { return geometryVersion_; }
  // Moves whenever any mesh's bounds may have changed or a mesh was destroyed (render culling
  // keeps world bounds until it moves).
  static uint64_t boundsChanges() { return boundsChanges_; }
  // Smallest box around the vertices (zero bounds without vertices).
  void RecalculateBounds();
  // Area-weighted average of the face normals around each vertex; vertices shared by no
  // triangle get a zero normal.
  void RecalculateNormals();
  // Drops every vertex, attribute and index (the submesh count becomes 1, empty).
  void Clear();

  // The shared built-in mesh of a primitive (created on first use, again after it was destroyed);
  // null for a value outside the enumeration.
  static Mesh* GetBuiltin(PrimitiveType type);

 protected:
  void OnObjectDestroy() override { ++boundsChanges_; }

 private:
  static bool IndicesFit(const std::vector<int>& indices, size_t vertexCount);
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  std::vector<std::vector<int>> submeshes_{1};
  Bounds bounds_;
  uint64_t geometryVersion_ = 0;
  static inline uint64_t boundsChanges_ = 0;
};

}  // namespace engine
