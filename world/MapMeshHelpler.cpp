/*
 * Builds meshes on the y = 0 plane and the objects that show them, and fits materials to packed
 * sprites. Grids are built whole and then lose cells by having their indices zeroed. Manor squares
 * and kingdom edges are collected quad by quad between a Begin and an End call; both use the same
 * static arrays, so one batch must be ended before the other begins. The mesh builders throw on
 * bad sizes, coordinates or cells, while the sprite fitting returns quietly when it has nothing to
 * work with.
 */
#include "world/MapMeshHelpler.h"

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vorkelgame {

using engine::Vector2;
using engine::Vector3;

std::vector<Vector3> MapMeshHelpler::manorVertices;
std::vector<Vector2> MapMeshHelpler::manorUvs;
std::vector<int> MapMeshHelpler::manorTriangles;
// Counts quads, not vertices, for manor and edge batches alike; 4 * manorCount is the index of the
// next quad's first vertex.
int MapMeshHelpler::manorCount = 0;
float MapMeshHelpler::edgeWidth = 0.1f;
int MapMeshHelpler::cellsCols = 1;
std::vector<Vector3> MapMeshHelpler::cellsVertices;
std::vector<Vector2> MapMeshHelpler::cellsUvs;
std::vector<int> MapMeshHelpler::cellsTriangles;
bool MapMeshHelpler::cellsReady = false;

namespace {

struct Grid {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
};

void RequireFinite(float v, const char* what) {
  if (!std::isfinite(v)) throw std::invalid_argument(std::string(what) + " is not a finite number");
}

// Neighbouring cells share their corners, so a grid of 2 x 3 cells has 3 * 4 = 12 vertices and 6 *
// 6 = 36 indices. Columns run along x and rows along z, one unit per cell.
Grid MakeGrid(int rows, int cols, const char* op) {
  if (rows < 0 || cols < 0)
    throw std::invalid_argument(std::string(op) + ": negative grid size " + std::to_string(rows) + " x " +
                                std::to_string(cols));
  const long long vertexCount = (static_cast<long long>(rows) + 1) * (static_cast<long long>(cols) + 1);
  const long long indexCount = 6LL * rows * cols;
  // Mesh indices are ints, so both counts have to fit before anything is allocated.
  if (vertexCount > INT_MAX || indexCount > INT_MAX)
    throw std::invalid_argument(std::string(op) + ": grid " + std::to_string(rows) + " x " + std::to_string(cols) +
                                " passes the 32-bit index range");
  Grid g;
  g.vertices.reserve(static_cast<size_t>(vertexCount));
  g.uvs.reserve(static_cast<size_t>(vertexCount));
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) {
      g.vertices.emplace_back(static_cast<float>(c), 0.0f, static_cast<float>(r));
      // A shared corner can hold only one uv, so the values alternate by parity. Each cell still
      // spans the full 0 to 1 range, mirrored against its neighbours; u follows the row and v the
      // column.
      g.uvs.emplace_back(static_cast<float>(r % 2), static_cast<float>(c % 2));
    }
  g.triangles.resize(static_cast<size_t>(indexCount));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // `a` is the cell's low corner and `b` the one a row further. With 3 columns, cell (1, 2)
      // has a = 6 and b = 10, giving triangles 6, 10, 7 and 7, 10, 11. These run clockwise with x
      // to the right and z up, as do the other ground quads.
      const int a = r * (cols + 1) + c, b = a + cols + 1;
      int* t = &g.triangles[6 * (static_cast<size_t>(r) * cols + c)];
      t[0] = a;
      t[1] = b;
      t[2] = a + 1;
      t[3] = a + 1;
      t[4] = b;
      t[5] = b + 1;
    }
  return g;
}

// Zeroes the six indices of cell row x cols + col; throws when the cell is not in the grid. With
// `anyIndex` every row and column naming an existing cell index is taken (the column may pass the
// row's end), else the row and column must lie in the grid.
void ZeroCell(std::vector<int>& triangles, int cols, int row, int col, const char* op, bool anyIndex = false) {
  // Widened before multiplying, so a huge row cannot overflow and pass as a valid cell.
  const long long cell = static_cast<long long>(row) * cols + col;
  // With `anyIndex` and 3 columns, row 0 and column 4 name cell 4, the same as (1, 1). Without it
  // that column is refused.
  const bool inGrid = anyIndex || (row >= 0 && col >= 0 && col < cols);
  if (!inGrid || cell < 0 || (cell + 1) * 6 > static_cast<long long>(triangles.size()))
    throw std::out_of_range(std::string(op) + ": cell (" + std::to_string(row) + ", " + std::to_string(col) +
                            ") is outside the grid");
  // Three equal indices make a triangle without area, which draws nothing. The array keeps its
  // length, so the positions of all other cells stay valid.
  for (int i = 0; i < 6; ++i) triangles[static_cast<size_t>(cell * 6 + i)] = 0;
}

// Takes the arrays by value: callers that are done with theirs move them in, while the batch and
// cell functions pass copies and keep their own.
engine::Mesh* NewMesh(std::vector<Vector3> v, std::vector<Vector2> uv, std::vector<int> tri) {
  auto* mesh = engine::ObjectStore::New<engine::Mesh>();
  mesh->set_vertices(std::move(v));
  mesh->set_uv(std::move(uv));
  mesh->set_triangles(std::move(tri));
  return mesh;
}

void Fill(engine::Mesh* mesh, std::vector<Vector3> v, std::vector<Vector2> uv, std::vector<int> tri) {
  // Cleared first and given vertices before triangles, so old indices are not paired with a
  // shorter vertex array.
  mesh->Clear();
  mesh->set_vertices(std::move(v));
  mesh->set_uv(std::move(uv));
  mesh->set_triangles(std::move(tri));
}

// Returns its argument so that a check can be chained into a call. Tests for destroyed objects as
// well as null, since a pointer can outlive the engine object's destruction.
engine::Mesh* RequireMesh(engine::Mesh* mesh, const char* op) {
  if (!mesh || mesh->IsDestroyed()) throw std::invalid_argument(std::string(op) + ": the mesh is null");
  return mesh;
}

engine::GameObject* RequireObject(engine::GameObject* obj, const char* op) {
  if (!obj || obj->IsDestroyed()) throw std::invalid_argument(std::string(op) + ": the object is null");
  return obj;
}

// The quad from a to b, 0.1 to each side of the line.
void LineQuad(engine::Mesh* mesh, Vector3 a, Vector3 b) {
  const Vector3 dir = (b - a).normalized();
  // The cross product with up lies flat and at right angles to the line. From (0, 0, 0) to (1, 0,
  // 0) it is (0, 0, 1), so the quad spans z from -0.1 to 0.1, with u running along the line and v
  // across it.
  const Vector3 side = Vector3::Cross(dir, Vector3::up()).normalized() * 0.1f;
  Fill(mesh, {a + side, b + side, b - side, a - side}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 1, 2, 0, 2, 3});
}

engine::Mesh* FilterMesh(engine::GameObject* obj, const char* op) {
  auto* filter = obj->GetComponent<engine::MeshFilter>();
  if (!filter) throw std::invalid_argument(std::string(op) + ": the object " + obj->name() + " has no mesh filter");
  return filter->mesh();
}

// Only checks, reserving no memory. The bound leaves room for six more indices, and the smaller
// vertex numbers then fit too. Callers run it before touching the arrays, so a refused quad leaves
// the batch as it was.
void ReserveBatchSlot(const char* op) {
  if (MapMeshHelpler::manorCount >= (INT_MAX - 3) / 6)
    throw std::invalid_argument(std::string(op) + ": the batch passes the 32-bit index range");
}

void AddQuadIndices(int a, int b, int c, int d, int e, int f) {
  MapMeshHelpler::manorTriangles.insert(MapMeshHelpler::manorTriangles.end(), {a, b, c, d, e, f});
}

// Gives null for an empty batch. The arrays are copied and not cleared, so they stay filled until
// the next Begin.
engine::Mesh* EndBatch() {
  if (MapMeshHelpler::manorCount == 0) return nullptr;
  return NewMesh(MapMeshHelpler::manorVertices, MapMeshHelpler::manorUvs, MapMeshHelpler::manorTriangles);
}

void BeginBatch() {
  MapMeshHelpler::manorVertices.clear();
  MapMeshHelpler::manorUvs.clear();
  MapMeshHelpler::manorTriangles.clear();
  MapMeshHelpler::manorCount = 0;
}

}  // namespace

void MapMeshHelpler::InitMapMesh(engine::Mesh* mesh, int rows, int cols) {
  RequireMesh(mesh, "InitMapMesh");
  // Built before the mesh is touched, so a refused size leaves the old contents in place.
  Grid g = MakeGrid(rows, cols, "InitMapMesh");
  Fill(mesh, std::move(g.vertices), std::move(g.uvs), std::move(g.triangles));
}

// `cols` must be the column count the mesh was built with, because the cell's place in the index
// array is computed from it. The triangles are edited in a copy and set back.
void MapMeshHelpler::RemoveMapMeshCell(engine::Mesh* mesh, int cols, int row, int col) {
  RequireMesh(mesh, "RemoveMapMeshCell");
  std::vector<int> triangles = mesh->triangles();
  ZeroCell(triangles, cols, row, col, "RemoveMapMeshCell", true);
  mesh->set_triangles(std::move(triangles));
}

void MapMeshHelpler::InitCellsMeshBegin(int rows, int cols) {
  // Throws before any static is changed, so an earlier cell grid survives a refused size.
  Grid g = MakeGrid(rows, cols, "InitCellsMeshBegin");
  cellsCols = cols;
  cellsVertices = std::move(g.vertices);
  cellsUvs = std::move(g.uvs);
  cellsTriangles = std::move(g.triangles);
  cellsReady = true;
}

// `x` is the row and `y` the column, so RemoveCell(1, 2) clears the cell covering x from 2 to 3
// and z from 1 to 2.
void MapMeshHelpler::RemoveCell(int x, int y) {
  if (!cellsReady) throw std::logic_error("RemoveCell before InitCellsMeshBegin");
  ZeroCell(cellsTriangles, cellsCols, x, y, "RemoveCell");
}

engine::Mesh* MapMeshHelpler::InitCellsMeshEnd() {
  if (!cellsReady) throw std::logic_error("InitCellsMeshEnd before InitCellsMeshBegin");
  // Copies the arrays and leaves them ready, so further cells can be removed afterwards and
  // another mesh made from the same grid.
  return NewMesh(cellsVertices, cellsUvs, cellsTriangles);
}

void MapMeshHelpler::InitMoveLine(engine::GameObject* obj, engine::GameObject* point, float beginX, float beginZ,
                                  float endX, float endZ) {
  RequireObject(obj, "InitMoveLine");
  for (float v : {beginX, beginZ, endX, endZ}) RequireFinite(v, "InitMoveLine: a coordinate");
  const Vector3 B(beginX, 0, beginZ), E(endX, 0, endZ);
  engine::Mesh* lineMesh = FilterMesh(obj, "InitMoveLine");
  // Both meshes are looked up before either is written, so a missing filter on the point leaves
  // the line unchanged too. A null or destroyed point is allowed and just skips the end piece.
  engine::Mesh* pointMesh = (point && !point->IsDestroyed()) ? FilterMesh(point, "InitMoveLine") : nullptr;
  LineQuad(lineMesh, B, E);
  auto* renderer = obj->GetComponent<engine::MeshRenderer>();
  // Five texture repeats per unit of length, so the pattern keeps its size on lines of any length:
  // 4 units give 20 repeats.
  if (renderer && renderer->sharedMaterial())
    renderer->material()->set_mainTextureScale(Vector2(5 * Vector3::Distance(B, E), 1));
  if (!pointMesh) return;
  // The end piece runs diagonally by the sign on each axis, not along the line's slope: from (0,
  // 0) to (3, 1) it goes from (3, 1) to (3.2, 1.2).
  auto d = [](float b, float e) { return b < e ? 0.2f : -0.2f; };
  LineQuad(pointMesh, E, Vector3(endX + d(beginX, endX), 0, endZ + d(beginZ, endZ)));
}

engine::GameObject* MapMeshHelpler::CreateNormalGameObject(float length, float width, engine::Material* mat) {
  // Checked before the sign, because a NaN would pass the comparison with 0.
  RequireFinite(length, "CreateNormalGameObject: length");
  RequireFinite(width, "CreateNormalGameObject: width");
  if (length < 0 || width < 0) throw std::invalid_argument("CreateNormalGameObject: negative size");
  auto* go = engine::GameObject::Create();
  auto* filter = go->AddComponent<engine::MeshFilter>();
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  // Half sizes centre the quad on the object's origin: length 4 and width 2 give corners at x of
  // -2 and 2 and z of -1 and 1.
  const float l = length / 2, w = width / 2;
  filter->set_sharedMesh(NewMesh({{-l, 0, -w}, {l, 0, -w}, {-l, 0, w}, {l, 0, w}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
                                 {0, 2, 1, 1, 2, 3}));
  renderer->set_sharedMaterial(mat);
  go->transform()->set_localScale(Vector3::one());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  return go;
}

void MapMeshHelpler::CreateManorMeshBegin() { BeginBatch(); }

// Adds a unit square whose low corner is (x, y), with y used as z. The second square starts at t =
// 4 and gets the indices 4, 6, 5, 5, 6, 7.
void MapMeshHelpler::AddManor(float x, float y) {
  RequireFinite(x, "AddManor: x");
  RequireFinite(y, "AddManor: y");
  ReserveBatchSlot("AddManor");
  const int t = 4 * manorCount;
  manorVertices.insert(manorVertices.end(), {{x, 0, y}, {x + 1, 0, y}, {x, 0, y + 1}, {x + 1, 0, y + 1}});
  manorUvs.insert(manorUvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  AddQuadIndices(t, t + 2, t + 1, t + 1, t + 2, t + 3);
  ++manorCount;
}

engine::Mesh* MapMeshHelpler::CreateManorMeshEnd() { return EndBatch(); }

void MapMeshHelpler::CreateKingdomEdgeBegin(float width) {
  RequireFinite(width, "CreateKingdomEdgeBegin: width");
  // Comes after the width check, so a bad width does not discard the current batch.
  BeginBatch();
  edgeWidth = width;
}

void MapMeshHelpler::AddKingdomEdge(float x1, float y1, float x2, float y2) {
  for (float v : {x1, y1, x2, y2}) RequireFinite(v, "AddKingdomEdge: a coordinate");
  ReserveBatchSlot("AddKingdomEdge");
  const float w = edgeWidth;
  const int t = 4 * manorCount;
  // An exact comparison: both ends of an edge along z must carry the identical x. With width 0.1,
  // (5, 3) to (5, 0) covers x from 4.9 to 5.
  if (x1 == x2) {
    manorVertices.insert(manorVertices.end(), {{x2 - w, 0, y2}, {x2, 0, y2}, {x1 - w, 0, y1}, {x1, 0, y1}});
  } else {
    // The strip lies on the high-z side and starts one width before x1: with width 0.1, (0, 2) to
    // (3, 2) covers x from -0.1 to 3 and z from 2 to 2.1. For a positive width the quad winds like
    // the other ground quads when x1 < x2 here, or when y1 > y2 in the branch above.
    manorVertices.insert(manorVertices.end(), {{x1 - w, 0, y1}, {x2, 0, y2}, {x1 - w, 0, y1 + w}, {x2, 0, y2 + w}});
  }
  manorUvs.insert(manorUvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  AddQuadIndices(t, t + 2, t + 1, t + 2, t + 3, t + 1);
  ++manorCount;
}

engine::Mesh* MapMeshHelpler::CreateKingdomEdgeEnd() { return EndBatch(); }

// Builds a square of side `size` around the origin: an object with four walls of height 1, and a
// child with a ground strip along each side. The returned wall object is the parent, so moving it
// moves both.
engine::GameObject* MapMeshHelpler::CreateAreaSizeEffect(int size, engine::Material* verticalMat,
                                                         engine::Material* horizontalMat) {
  if (size < 0) throw std::invalid_argument("CreateAreaSizeEffect: negative size " + std::to_string(size));
  const float h = static_cast<float>(size) * 0.5f;
  const std::vector<Vector2> quadUv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  std::vector<Vector2> uv;
  for (int i = 0; i < 4; ++i) uv.insert(uv.end(), quadUv.begin(), quadUv.end());

  auto* wall = engine::GameObject::Create();
  std::vector<Vector3> wv = {{-h, 0, h}, {-h, 1, h}, {h, 0, h},  {h, 1, h},  {h, 0, h},   {h, 1, h},
                             {h, 0, -h}, {h, 1, -h}, {-h, 0, -h}, {-h, 1, -h}, {h, 0, -h}, {h, 1, -h},
                             {-h, 0, h}, {-h, 1, h}, {-h, 0, -h}, {-h, 1, -h}};
  std::vector<int> wt;
  for (int a = 0; a < 16; a += 4) wt.insert(wt.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  // The same four quads again with reversed winding, so each wall shows from inside and outside.
  for (int b = 0; b < 16; b += 4) wt.insert(wt.end(), {b + 2, b + 3, b, b + 3, b + 1, b});
  wall->AddComponent<engine::MeshFilter>()->set_sharedMesh(NewMesh(std::move(wv), uv, std::move(wt)));
  auto* wr = wall->AddComponent<engine::MeshRenderer>();
  wr->set_sharedMaterial(verticalMat);
  wr->set_receiveShadows(false);
  wr->set_shadowCastingMode(engine::ShadowCastingMode::Off);

  auto* ground = engine::GameObject::Create();
  auto g = [](float x, float z) { return Vector3(x, 0, z); };
  // Each strip is 1 wide and centred on its side of the square. For size 3, h is 1.5 and the first
  // strip covers x from -1.5 to 1.5 and z from 1 to 2. These quads are wound one way only, facing
  // up.
  std::vector<Vector3> gv = {g(-h, h - 0.5f),  g(-h, h + 0.5f),  g(h, h - 0.5f),   g(h, h + 0.5f),
                             g(h - 0.5f, h),   g(h + 0.5f, h),   g(h - 0.5f, -h),  g(h + 0.5f, -h),
                             g(h, -h + 0.5f),  g(h, -h - 0.5f),  g(-h, -h + 0.5f), g(-h, -h - 0.5f),
                             g(-h + 0.5f, -h), g(-h - 0.5f, -h), g(-h + 0.5f, h),  g(-h - 0.5f, h)};
  std::vector<int> gt;
  for (int a = 0; a < 16; a += 4) gt.insert(gt.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  ground->AddComponent<engine::MeshFilter>()->set_sharedMesh(NewMesh(std::move(gv), uv, std::move(gt)));
  auto* gr = ground->AddComponent<engine::MeshRenderer>();
  gr->set_receiveShadows(false);
  gr->set_shadowCastingMode(engine::ShadowCastingMode::Off);
  gr->set_sharedMaterial(horizontalMat);
  ground->transform()->SetParent(wall->transform());
  return wall;
}

// A null object throws, but an object without a mesh renderer is left as it is; the skinned
// variant below treats its own renderer type the same way.
void MapMeshHelpler::SetGameObjectMaterial(engine::GameObject* obj, engine::Material* mat) {
  if (auto* r = RequireObject(obj, "SetGameObjectMaterial")->GetComponent<engine::MeshRenderer>()) r->set_material(mat);
}

void MapMeshHelpler::SetGameObjectSkinMaterial(engine::GameObject* obj, engine::Material* mat) {
  if (auto* r = RequireObject(obj, "SetGameObjectSkinMaterial")->GetComponent<engine::SkinnedMeshRenderer>())
    r->set_material(mat);
}

engine::Material* MapMeshHelpler::GetGameObjectMaterial(engine::GameObject* obj) {
  auto* r = RequireObject(obj, "GetGameObjectMaterial")->GetComponent<engine::MeshRenderer>();
  // Null tells the caller that the object has no mesh renderer.
  return r ? r->material() : nullptr;
}

engine::Material* MapMeshHelpler::GetGameObjectSkinMaterial(engine::GameObject* obj) {
  auto* r = RequireObject(obj, "GetGameObjectSkinMaterial")->GetComponent<engine::SkinnedMeshRenderer>();
  return r ? r->material() : nullptr;
}

void MapMeshHelpler::SetTextureOffsetAndTill(engine::Material* material, const std::string& propertyName,
                                             engine::Sprite* sprite) {
  SetTextureOffsetAndTill(material, engine::Shader::PropertyToID(propertyName), sprite);
}

void MapMeshHelpler::SetTextureOffsetAndTill(engine::Material* material, int propertyId, engine::Sprite* sprite) {
  if (!material || material->IsDestroyed() || !sprite || sprite->IsDestroyed()) return;
  const engine::Texture2D* tex = sprite->texture();
  // Both sizes are divisors below, so an empty texture has to stop here.
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
  const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  engine::Rect packed = sprite->textureRect();
  // Padding: left, bottom, right, top margins trimmed away when the sprite was packed (none when
  // the sprite was not trimmed).
  engine::Vector4 pad = sprite->padding();
  // With no usable packed rectangle the sprite's own rectangle serves, and the padding is dropped
  // because it belongs to the packed one.
  if (packed.width <= 0 || packed.height <= 0) {
    packed = sprite->rect();
    pad = engine::Vector4();
  }
  // Adding the trimmed margins back maps uv 0 to 1 onto the untrimmed sprite. In a 1024 x 512
  // texture, a packed rect at 100, 50 of 200 x 100 with margins 10, 5, 6, 7 gives scale 216 / 1024
  // and 112 / 512, and offset 90 / 1024 and 45 / 512.
  material->SetTextureScale(propertyId, {(packed.width + pad.x + pad.z) / w, (packed.height + pad.y + pad.w) / h});
  material->SetTextureOffset(propertyId, {(packed.x - pad.x) / w, (packed.y - pad.y) / h});
}

}  // namespace Vorkelgame
