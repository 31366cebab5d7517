/*
 * Builds meshes from vertex and index arrays and hands them to the object's mesh filter. For a
 * road, Awake has to create the mesh first; GeneratePath then samples the points into path, and
 * CreateRoadMesh refills that same mesh from it. MapMesh edits its own arrays in Refresh and
 * RemoveCell and uploads them in Update, while PolygonDrawer rebuilds from the current positions
 * of its transforms. Draw gets its mesh from Polygon and afterwards only reads the vertices for
 * its debug shapes.
 */
#include "world/mesh/CurveMeshBuilder.h"

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/DebugDraw.h"
#include "engine/core/Gizmos.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Triangulator.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "foundation/Logman.h"
#include "world/mesh/Polygon.h"
#include "world/spatial/URect.h"

using engine::Vector2;
using engine::Vector3;

namespace {

template <class T>
T* GetOrAdd(engine::GameObject* go) {
  T* c = go->GetComponent<T>();
  return c ? c : go->AddComponent<T>();
}
}  // namespace

namespace Vorkelgame {

void CurveMeshBuilder::Fields(engine::FieldArchive& a) {
  a("roadWidth", roadWidth);
  a("thickness", thickness);
  a("flattenSurface", flattenSurface);
}

void CurveMeshBuilder::Awake() {
  // A repeated call keeps the existing mesh, so Awake may be called again without losing a road.
  if (_mesh) return;
  auto* m = engine::ObjectStore::New<engine::Mesh>();
  m->set_name("CurveMesh");
  _mesh = m;
  GetOrAdd<engine::MeshFilter>(gameObject())->set_sharedMesh(m);
  _renderer = GetComponent<engine::MeshRenderer>();
  if (_renderer) {
    _renderer->set_shadowCastingMode(engine::ShadowCastingMode::Off);
    _renderer->set_receiveShadows(false);
  }
}

void CurveMeshBuilder::GeneratePath(const std::vector<Vector3>& points, engine::Material* material) {
  if (_renderer) _renderer->set_sharedMaterial(material);
  if (points.size() < 2)
    throw std::invalid_argument("GeneratePath needs at least two points, got " + std::to_string(points.size()));
  // Runs before path is replaced, so after a NaN or infinite coordinate ResetMesh still works from
  // the earlier path.
  for (const Vector3& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      throw std::invalid_argument("GeneratePath: a point is not finite");
  std::vector<Vector3> control = points;
  // Points (0, 0, 0) and (4, 0, 0) become three, with (2, 0, 0) between them.
  if (control.size() < 3) control = {points[0], (points[0] + points[1]) / 2.0f, points[1]};
  path.emplace(engine::BezierPath(control, false, engine::PathSpace::xz), 0.3f, 0.0f);
  CreateRoadMesh();
}

void CurveMeshBuilder::CreateRoadMesh() {
  // Without Awake there is no mesh to fill; the path is kept, so ResetMesh can build the road
  // later.
  if (!path || !_mesh) return;
  const engine::VertexPath& p = *path;
  const int n = p.NumPoints();
  // Thrown before the mesh is cleared, so the old road survives. The bound covers the index count
  // too, which is at most 6 * n.
  if (static_cast<long long>(n) * 8 > INT_MAX) throw std::invalid_argument("CreateRoadMesh: path too long");
  // Only a 3D path with flattenSurface on takes the path's single up vector for its points;
  // otherwise up is derived from the tangent and normal at each point.
  const bool usePathNormals = !p.is3D() || !flattenSurface;
  const int vertexCount = 8 * n;
  std::vector<Vector3> v(vertexCount), normals(vertexCount);
  std::vector<Vector2> uv(vertexCount);
  // An open path of n points has n - 1 quads and a closed one n: for n = 3 that is 12 or 18
  // indices.
  const int indexCount = n == 0 ? 0 : 6 * (p.isClosedLoop() ? n + 1 : n) - 6;
  std::vector<int> tri(static_cast<size_t>(std::max(indexCount, 0)));
  // Applied to each side of the point, so 0.2 gives a ribbon 0.4 across when right has unit
  // length. The absolute value keeps a negative width from swapping the edges and turning the
  // triangles over.
  const float width = std::fabs(roadWidth);
  for (int k = 0; k < n; ++k) {
    const int b = 8 * k;
    Vector3 up, right;
    if (usePathNormals) {
      up = Vector3::Cross(p.GetTangent(k), p.GetNormal(k));
      right = p.GetNormal(k);
    } else {
      up = p.up();
      right = Vector3::Cross(up, p.GetTangent(k));
    }
    const Vector3 A = p.GetPoint(k) - right * width, B = p.GetPoint(k) + right * width;
    const Vector3 down = up * thickness;
    const Vector3 ring[4] = {A, B, A - down, B - down};
    // Slots 0 to 3 hold the two top edges and the two points below them; 4 to 7 repeat the
    // positions so that they can carry sideways normals.
    for (int i = 0; i < 4; ++i) v[b + i] = v[b + 4 + i] = ring[i];
    uv[b] = Vector2(0, p.GetTime(k));
    uv[b + 1] = Vector2(1, p.GetTime(k));
    const Vector3 nrm[8] = {up, up, -up, -up, -right, right, -right, right};
    for (int i = 0; i < 8; ++i) normals[b + i] = nrm[i];
    if (k < n - 1 || p.isClosedLoop()) {
      const int idx[6] = {b, b + 8, b + 1, b + 1, b + 8, b + 9};
      // The modulo matters for the last quad of a closed path: with n = 3 and k = 2, b + 8 is 24
      // and becomes 0, which joins the first point.
      for (int i = 0; i < 6; ++i) tri[6 * k + i] = idx[i] % vertexCount;
    }
  }
  // Cleared first, so that old triangles never refer past the end of a shorter vertex list.
  _mesh->Clear();
  _mesh->set_vertices(std::move(v));
  _mesh->set_uv(std::move(uv));
  _mesh->set_normals(std::move(normals));
  _mesh->set_subMeshCount(1);
  _mesh->SetTriangles(std::move(tri), 0);
  _mesh->RecalculateBounds();
}

}  // namespace Vorkelgame

void MapMesh::Start() {
  mesh = engine::ObjectStore::New<engine::Mesh>();
  // Has to come before the removals, because it rewrites the triangles of the whole grid.
  Refresh(10, 10);
  RemoveCell(2, 4);
  RemoveCell(2, 5);
  RemoveCell(2, 6);
  RemoveCell(5, 5);
}

void MapMesh::Refresh(int rows, int cols) {
  // The second product is reached only when the first fits INT_MAX, so it cannot overflow 64 bits.
  if (rows < 0 || cols < 0 || (static_cast<long long>(rows) + 1) * (static_cast<long long>(cols) + 1) > INT_MAX ||
      6LL * rows * cols > INT_MAX)
    throw std::invalid_argument("MapMesh.Refresh: grid size out of range");
  _rows = rows;
  _cols = cols;
  m_vertices.clear();
  m_uv.clear();
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) {
      m_vertices.emplace_back(static_cast<float>(c), 0.0f, static_cast<float>(r));
      // Parity makes the texture run from 0 to 1 across one cell and back across the next.
      m_uv.emplace_back(static_cast<float>(r % 2), static_cast<float>(c % 2));
    }
  m_triangles.assign(static_cast<size_t>(6) * rows * cols, 0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // With 10 columns a row has 11 vertices, so cell (2, 4) gets p = 26 and q = 37, and its
      // indices start at 6 * 24 = 144.
      const int p = r * (cols + 1) + c, q = p + cols + 1;
      const int idx[6] = {p, p + 1, q, p + 1, q + 1, q};
      for (int i = 0; i < 6; ++i) m_triangles[6 * (static_cast<size_t>(r) * cols + c) + i] = idx[i];
    }
}

void MapMesh::RemoveCell(int x, int y) {
  if (x < 0 || y < 0 || x >= _rows || y >= _cols)
    throw std::out_of_range("MapMesh.RemoveCell: cell (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is outside the grid");
  // Six equal indices give two triangles without area. The slots stay in the array, so the other
  // cells keep their places. Refresh must have sized the array before this write.
  for (int i = 0; i < 6; ++i) m_triangles[6 * (static_cast<size_t>(x) * _cols + y) + i] = 0;
}

void MapMesh::Update() {
  if (!mesh) return;
  mesh->Clear();
  mesh->set_vertices(m_vertices);
  mesh->set_uv(m_uv);
  mesh->set_colors(m_color);
  mesh->set_normals(m_normals);
  mesh->set_triangles(m_triangles);
  // Needs the triangles in place, and replaces the normals just set from m_normals.
  mesh->RecalculateNormals();
  if (auto* f = GetComponent<engine::MeshFilter>()) f->set_sharedMesh(mesh.get());
}

void Draw::Start() {
  mf = GetOrAdd<engine::MeshFilter>(gameObject());
  mr = GetOrAdd<engine::MeshRenderer>(gameObject());
  const Vorkelgame::URect rect(Vector2(50, 50), Vector2(100, 400));
  mesh = Vorkelgame::Polygon::CurveMeshCreate({rect}, 3, 2, 5);
  mf->set_sharedMesh(mesh.get());
  Log::i("=================================" +
         engine::ToText(engine::Quaternion::Euler(Vector3(0, 90, 0)) * Vector3::right()));
}

void Draw::OnDrawGizmos() {
  if (!engine::Application::isEditor() || !mesh) return;
  const std::vector<Vector3>& v = mesh->vertices();
  // One four-corner outline with 3 points per corner gives 26 vertices, so the loop starts at 13,
  // the first vertex of the offset ring.
  for (size_t i = v.size() / 2; i < v.size(); ++i) engine::Gizmos::DrawSphere(v[i], 0.5f);
}

void Draw::Update() {
  if (!mesh) return;
  const std::vector<Vector3>& v = mesh->vertices();
  // The modulo draws the closing line from the last vertex to the first; an empty list never
  // reaches it.
  for (size_t i = 0; i < v.size(); ++i) engine::DebugDraw::DrawLine(v[i], v[(i + 1) % v.size()], engine::Color::red());
}

void PolygonDrawer::Fields(engine::FieldArchive& a) {
  engine::AssetField(a, "material", material);
  engine::RefListField(a, "vertices", this, vertices, pendingVertices_);
}

std::vector<engine::Ref<engine::Transform>>& PolygonDrawer::points() {
  return engine::ResolveRefs(this, vertices, pendingVertices_);
}

void PolygonDrawer::Rebuild() {
  // Called for its effect of resolving the references in vertices. It must stand before the local
  // vector named points, which hides the method.
  points();
  if (!mRenderer) mRenderer = GetComponent<engine::MeshRenderer>();
  if (!mFilter) mFilter = GetComponent<engine::MeshFilter>();
  std::vector<Vector3> points;
  std::vector<Vector2> outline;
  for (const auto& t : vertices) {
    // Skipping an empty reference for both lists keeps them parallel: the triangulator numbers the
    // corners of outline, and those numbers are used as indices into points. The outline drops z,
    // while the mesh keeps it.
    if (!t) continue;
    const Vector3 p = t->localPosition();
    points.push_back(p);
    outline.emplace_back(p.x, p.y);
  }
  // One mesh kept and refilled, rather than a new one every frame.
  if (!mMesh) mMesh = engine::ObjectStore::New<engine::Mesh>();
  mMesh->Clear();
  mMesh->set_vertices(std::move(points));
  mMesh->set_triangles(engine::Triangulator::Triangulate(outline));
  if (mRenderer) mRenderer->set_sharedMaterial(material.get());
  if (mFilter) mFilter->set_sharedMesh(mMesh.get());
}
