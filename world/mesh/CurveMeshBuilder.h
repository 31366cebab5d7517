#pragma once
// Road ribbon along a smooth path through script points on the ground plane, and three
// development components that build meshes when they start and redraw every frame: MapMesh (a
// grid of unit cells with some removed), Draw (a rounded outline band with its vertices drawn as
// debug shapes) and PolygonDrawer (a filled polygon through the positions of scene objects).
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/BezierPath.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace Vorkelgame {

class CurveMeshBuilder : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.CurveMeshBuilder")
 public:
  float roadWidth = 0.2f;
  float thickness = 0.15f;
  bool flattenSurface = false;

  // Wake-up step: creates the "CurveMesh" mesh in the object's mesh filter (added when missing)
  // once, keeps the mesh renderer and switches its shadows off.
  void Awake() override;
  // Sets the renderer's material, samples a path through the points (two points: through their
  // midpoint as well) and builds the road. Fewer than two points throw std::invalid_argument
  // after the material is set; the previous road stays.
  void GeneratePath(const std::vector<engine::Vector3>& points, engine::Material* material);
  void ResetMesh() { CreateRoadMesh(); }
  // Builds the road from this sampled path (tests and tools; GeneratePath samples its own).
  void SetPath(engine::VertexPath p) { path = std::move(p); }
  void CreateRoadMesh();

  engine::Mesh* mesh() const { return _mesh.get(); }
  void Fields(engine::FieldArchive& a) override;

 private:
  engine::Ref<engine::MeshRenderer> _renderer;
  engine::Ref<engine::Mesh> _mesh;
  std::optional<engine::VertexPath> path;
};

}  // namespace Vorkelgame

class MapMesh : public engine::Behaviour {
  ENGINE_TYPE("MapMesh")
 public:
  std::vector<engine::Vector3> m_vertices;
  std::vector<engine::Vector2> m_uv;
  std::vector<engine::Color> m_color;
  std::vector<engine::Vector3> m_normals;
  std::vector<int> m_triangles;
  engine::Ref<engine::Mesh> mesh;
  int _rows = 20, _cols = 20;

  void Start() override;
  void Update() override;
  // Throws std::invalid_argument for a negative or too large grid.
  void Refresh(int rows, int cols);
  // x is the row, y the column; outside the grid throws std::out_of_range.
  void RemoveCell(int x, int y);
};

class Draw : public engine::Behaviour {
  ENGINE_TYPE("Draw")
 public:
  engine::Ref<engine::Mesh> mesh;
  engine::Ref<engine::MeshFilter> mf;
  engine::Ref<engine::MeshRenderer> mr;

  void Start() override;
  void Update() override;
  // The editor's scene view: a sphere of radius 0.5 at every vertex of the second half.
  void OnDrawGizmos();
};

class PolygonDrawer : public engine::Behaviour {
  ENGINE_TYPE("PolygonDrawer")
 public:
  engine::Ref<engine::Material> material;
  std::vector<engine::Ref<engine::Transform>> vertices;  // set in the scene

  void Fields(engine::FieldArchive& a) override;
  // vertices, with references the scene named resolved.
  std::vector<engine::Ref<engine::Transform>>& points();

  void Start() override { Rebuild(); }
  void Update() override { Rebuild(); }
  engine::Mesh* mesh() const { return mMesh.get(); }

 private:
  void Rebuild();
  engine::Ref<engine::MeshRenderer> mRenderer;
  engine::Ref<engine::MeshFilter> mFilter;
  engine::Ref<engine::Mesh> mMesh;
  std::optional<engine::ComponentRefList<engine::Transform>> pendingVertices_;
};
