/*
 * Holds mesh data behind setters that check it, and builds the six primitive shapes. Index lists
 * are accepted only when they fit the vertices, and vertices only when they still cover the stored
 * indices, so later code can index vertices_ without checks. This makes order matter: vertices
 * come first, then attributes and triangles. The primitives collect corners and triangles in a
 * Builder, which passes them through the same setters, and GetBuiltin caches the result per shape.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Debug.h"

namespace engine {

// The switch has no default; a value outside the enumeration falls through to the number, so 9
// gives "9".
std::string ToText(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
  }
  return std::to_string(static_cast<int>(type));
}

// An empty list fits any vertex count, including 0.
bool Mesh::IndicesFit(const std::vector<int>& indices, size_t vertexCount) {
  for (int i : indices)
    if (i < 0 || static_cast<size_t>(i) >= vertexCount) return false;
  return true;
}

// Every submesh is checked before anything changes, so a refusal leaves the mesh as it was. To go
// below the highest index in use, replace or clear the triangles first. The bounds are not
// recalculated here.
bool Mesh::set_vertices(std::vector<Vector3> v) {
  for (const auto& sub : submeshes_) {
    if (!IndicesFit(sub, v.size())) {
      Debug::LogError("Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the triangles array.");
      return false;
    }
  }
  vertices_ = std::move(v);
  ++geometryVersion_;
  // Only the length decides: going from 4 to 6 vertices drops 4 normals, while a new array of 4
  // keeps the old ones, even if the positions moved.
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  if (boneWeights_.size() != vertices_.size()) boneWeights_.clear();
  return true;
}

// Shared by the attribute setters. An empty source passes the check and so removes the attribute;
// a refused one leaves the old values. geometryVersion_ does not move for attributes.
template <class T>
static bool SetAttribute(std::vector<T>& dst, std::vector<T> src, size_t vertexCount, const char* what) {
  if (!src.empty() && src.size() != vertexCount) {
    Debug::LogError(std::string("Mesh.") + what + " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
    return false;
  }
  dst = std::move(src);
  return true;
}

bool Mesh::set_normals(std::vector<Vector3> n) { return SetAttribute(normals_, std::move(n), vertices_.size(), "normals"); }
bool Mesh::set_uv(std::vector<Vector2> uv) { return SetAttribute(uv_, std::move(uv), vertices_.size(), "uv"); }
bool Mesh::set_colors(std::vector<Color> c) { return SetAttribute(colors_, std::move(c), vertices_.size(), "colors"); }
bool Mesh::set_boneWeights(std::vector<BoneWeight> w) {
  return SetAttribute(boneWeights_, std::move(w), vertices_.size(), "boneWeights");
}

// A negative count is treated as 0, after which GetTriangles returns the empty list for every
// submesh and SetTriangles refuses every index.
void Mesh::set_subMeshCount(int count) {
  submeshes_.resize(static_cast<size_t>(count < 0 ? 0 : count));
  ++geometryVersion_;
}

std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  for (const auto& sub : submeshes_) all.insert(all.end(), sub.begin(), sub.end());
  return all;
}

bool Mesh::set_triangles(std::vector<int> indices) {
  if (indices.size() % 3 != 0 || !IndicesFit(indices, vertices_.size())) {
    Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices, or the index count is not a multiple of 3.");
    return false;
  }
  // assign makes exactly one submesh whatever the count was before, even 0.
  submeshes_.assign(1, std::move(indices));
  ++geometryVersion_;
  // This moves geometryVersion_ a second time, so compare versions for difference and not for a
  // step of 1.
  RecalculateBounds();
  return true;
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
  // Static, so that the reference returned for a bad submesh stays valid after the call. A
  // reference to a real submesh lasts only until the submesh list is resized or replaced.
  static const std::vector<int> kEmpty;
  if (submesh < 0 || submesh >= subMeshCount()) return kEmpty;
  return submeshes_[static_cast<size_t>(submesh)];
}

bool Mesh::SetTriangles(std::vector<int> indices, int submesh, bool calculateBounds) {
  if (submesh < 0 || submesh >= subMeshCount()) {
    Debug::LogError("Failed setting triangles. Submesh index is out of bounds.");
    return false;
  }
  if (indices.size() % 3 != 0 || !IndicesFit(indices, vertices_.size())) {
    Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices, or the index count is not a multiple of 3.");
    return false;
  }
  submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
  ++geometryVersion_;
  // Passing false lets a caller fill several submeshes and then recalculate the bounds once
  // itself.
  if (calculateBounds) RecalculateBounds();
  return true;
}

int Mesh::triangleCount() const {
  size_t n = 0;
  for (const auto& sub : submeshes_) n += sub.size() / 3;
  return static_cast<int>(n);
}

// Uses every vertex, whether or not a triangle refers to it. Both counters move before the early
// return because dropping to zero bounds is a change too.
void Mesh::RecalculateBounds() {
  ++geometryVersion_;
  ++boundsChanges_;
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from the first vertex and not from zero keeps the origin out of the box: x values 2
  // and 5 give 2 to 5, not 0 to 5.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const auto& v : vertices_) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

// Sums the face normals per vertex index, then normalizes. Vertices at the same position but with
// different indices are not merged, so a doubled seam or a cube edge stays hard.
void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3::zero());
  for (const auto& sub : submeshes_) {
    // Written as t + 2 < size because size - 2 would wrap around for an empty list.
    for (size_t t = 0; t + 2 < sub.size(); t += 3) {
      const int a = sub[t], b = sub[t + 1], c = sub[t + 2];
      // The cross product's length is twice the area: larger faces weigh more.
      const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      n[a] += face;
      n[b] += face;
      n[c] += face;
    }
  }
  for (auto& v : n) v = v.normalized();
  normals_ = std::move(n);
}

void Mesh::Clear() {
  ++geometryVersion_;
  ++boundsChanges_;
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  boneWeights_.clear();
  bindposes_.clear();
  // Back to the one empty submesh of a new mesh, so that SetTriangles on submesh 0 works straight
  // away.
  submeshes_.assign(1, {});
  bounds_ = Bounds();
}

// ---- built-in primitives ----------------------------------------------------------------------

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Collects one mesh. v, n and uv grow together in Add, so an index from Add is good for all three.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;

  int Add(Vector3 p, Vector3 normal, Vector2 texcoord) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(texcoord);
    return static_cast<int>(v.size()) - 1;
  }
  // Adds a triangle wound so that its face normal points along `outward`.
  void Tri(int a, int b, int c, Vector3 outward) {
    const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    // Swapping two corners reverses the cross product. For corners (0,0,0), (1,0,0), (0,1,0) the
    // face is (0,0,1); with outward (0,0,-1) the dot is -1 and b and c trade places. Callers can
    // thus list corners in either order.
    if (Vector3::Dot(face, outward) < 0) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
  }
  // Outward hint for curved surfaces: the mean of the corner normals.
  void SmoothTri(int a, int b, int c) { Tri(a, b, c, n[a] + n[b] + n[c]); }

  // Moves the lists out, so a Builder is good for one mesh. Vertices must be set first, since the
  // other setters check against their count; set_triangles also computes the bounds.
  Mesh* Build(const std::string& name) {
    Mesh* m = ObjectStore::New<Mesh>();
    m->set_name(name);
    m->set_vertices(std::move(v));
    m->set_normals(std::move(n));
    m->set_uv(std::move(uv));
    m->set_triangles(std::move(t));
    return m;
  }
};

// A surface of revolution about the y axis: each row is a ring at polar angle theta around the
// centre height cy. The first and last rows are poles (theta 0 and pi): with `poleFans` their bands
// are fans, else quads like every other band (one triangle of each pole quad is then degenerate).
struct Row {
  float theta;
  float cy;
};

// Writes one ring of slices + 1 vertices per row, then joins neighbouring rows. height only scales
// the vertical texture coordinate: a capsule top at y 1 with height 2 gives 1 / 2 + 0.5 = 1. base
// lets the surface follow vertices already in the builder.
void Revolve(Builder& b, const std::vector<Row>& rows, int slices, float radius, float height, bool poleFans) {
  const int stride = slices + 1;  // the seam column is doubled for the texture wrap
  const int base = static_cast<int>(b.v.size());
  for (const Row& r : rows) {
    const float s = std::sin(r.theta), c = std::cos(r.theta);
    for (int j = 0; j <= slices; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
      const Vector3 normal(s * std::cos(phi), c, s * std::sin(phi));
      const Vector3 p(radius * normal.x, r.cy + radius * normal.y, radius * normal.z);
      b.Add(p, normal, Vector2(static_cast<float>(j) / static_cast<float>(slices), p.y / height + 0.5f));
    }
  }
  // Index of the last band, one less than the number of bands: 15 rows make 14 bands, 0 to 13.
  const int last = static_cast<int>(rows.size()) - 2;
  for (int r = 0; r <= last; ++r) {
    for (int j = 0; j < slices; ++j) {
      // a and a1 are neighbours on this ring, d and d1 the vertices below them on the next. At a
      // pole a whole ring shares one position, so a fan needs just one triangle per slice.
      const int a = base + r * stride + j, a1 = a + 1;
      const int d = a + stride, d1 = d + 1;
      if (poleFans && r == 0) {
        b.SmoothTri(a, d, d1);
      } else if (poleFans && r == last) {
        b.SmoothTri(a, a1, d);
      } else {
        b.SmoothTri(a, d, d1);
        b.SmoothTri(a, d1, a1);
      }
    }
  }
}

// Diameter 1; 24 slices and 16 bands of quads: 16 x 48 = 768, of which the 48 at the poles have
// no area. The even band count puts a ring on the equator, so the bounds are the unit box.
Mesh* MakeSphere() {
  Builder b;
  std::vector<Row> rows;
  // 17 rows; i = 8 gives theta pi/2, the equator. With 25 vertices per row that makes 425.
  for (int i = 0; i <= 16; ++i) rows.push_back({kPi * static_cast<float>(i) / 16.0f, 0.0f});
  Revolve(b, rows, 24, 0.5f, 1.0f, false);
  return b.Build("Sphere");
}

// Radius 0.5, height 2; 32 slices; hemispheres of 6 bands each and a body of 2 bands:
// 2 x 32 pole triangles + 12 x 64 = 832.
Mesh* MakeCapsule() {
  Builder b;
  std::vector<Row> rows;
  for (int i = 0; i <= 6; ++i) rows.push_back({kPi * 0.5f * static_cast<float>(i) / 6.0f, 0.5f});
  // The hemispheres end at y 0.5 and start again at y -0.5, both with theta pi/2; this middle ring
  // splits the straight body between them into its 2 bands.
  rows.push_back({kPi * 0.5f, 0.0f});
  for (int i = 0; i <= 6; ++i) rows.push_back({kPi * 0.5f + kPi * 0.5f * static_cast<float>(i) / 6.0f, -0.5f});
  Revolve(b, rows, 32, 0.5f, 2.0f, true);
  return b.Build("Capsule");
}

// Radius 0.5, height 2, 20 segments: 40 side triangles and two 20-triangle caps = 80.
Mesh* MakeCylinder() {
  Builder b;
  constexpr int kSeg = 20;
  const int side = static_cast<int>(b.v.size());
  for (int row = 0; row < 2; ++row) {
    const float y = row == 0 ? 1.0f : -1.0f;
    for (int j = 0; j <= kSeg; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / kSeg;
      const Vector3 normal(std::cos(phi), 0, std::sin(phi));
      b.Add(Vector3(0.5f * normal.x, y, 0.5f * normal.z), normal, Vector2(static_cast<float>(j) / kSeg, row == 0 ? 1.0f : 0.0f));
    }
  }
  for (int j = 0; j < kSeg; ++j) {
    // Each side ring has kSeg + 1 = 21 vertices, so d lies directly below a.
    const int a = side + j, a1 = a + 1, d = a + kSeg + 1, d1 = d + 1;
    b.SmoothTri(a, d, d1);
    b.SmoothTri(a, d1, a1);
  }
  // The caps get their own vertices because their normals point along y while those of the side
  // point outwards.
  for (float y : {1.0f, -1.0f}) {
    const Vector3 up(0, y, 0);
    const int centre = b.Add(Vector3(0, y, 0), up, Vector2(0.5f, 0.5f));
    const int ring = static_cast<int>(b.v.size());
    for (int j = 0; j < kSeg; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / kSeg;
      const float cx = std::cos(phi), cz = std::sin(phi);
      b.Add(Vector3(0.5f * cx, y, 0.5f * cz), up, Vector2(0.5f + 0.5f * cx, 0.5f + 0.5f * cz));
    }
    // The cap ring has no doubled seam vertex, so the modulo closes it: j = 19 joins ring + 19 to
    // ring + 0.
    for (int j = 0; j < kSeg; ++j) b.Tri(centre, ring + j, ring + (j + 1) % kSeg, up);
  }
  return b.Build("Cylinder");
}

// Unit cube, 4 vertices and 2 triangles per face: 12.
Mesh* MakeCube() {
  Builder b;
  const std::array<Vector3, 6> normals = {Vector3::right(), Vector3::left(), Vector3::up(),
                                          Vector3::down(), Vector3::forward(), Vector3::back()};
  for (const Vector3& nrm : normals) {
    // Two axes spanning the face.
    const Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3::right() : Vector3::up();
    const Vector3 w = Vector3::Cross(nrm, u);
    const Vector3 c = nrm * 0.5f;
    const int i0 = b.Add(c - u * 0.5f - w * 0.5f, nrm, Vector2(0, 0));
    const int i1 = b.Add(c + u * 0.5f - w * 0.5f, nrm, Vector2(1, 0));
    const int i2 = b.Add(c + u * 0.5f + w * 0.5f, nrm, Vector2(1, 1));
    const int i3 = b.Add(c - u * 0.5f + w * 0.5f, nrm, Vector2(0, 1));
    b.Tri(i0, i1, i2, nrm);
    b.Tri(i0, i2, i3, nrm);
  }
  return b.Build("Cube");
}

// 10 x 10 units on the xz plane facing up, a grid of 10 x 10 cells: 200.
Mesh* MakePlane() {
  Builder b;
  constexpr int kCells = 10;
  for (int i = 0; i <= kCells; ++i)
    for (int j = 0; j <= kCells; ++j)
      b.Add(Vector3(5.0f - static_cast<float>(j), 0, 5.0f - static_cast<float>(i)), Vector3::up(),
            Vector2(static_cast<float>(j) / kCells, static_cast<float>(i) / kCells));
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      // Rows hold 11 vertices, 121 in all; cell i = 1, j = 0 has a = 11 and d = 22.
      const int a = i * (kCells + 1) + j, a1 = a + 1, d = a + kCells + 1, d1 = d + 1;
      b.Tri(a, d, d1, Vector3::up());
      b.Tri(a, d1, a1, Vector3::up());
    }
  return b.Build("Plane");
}

// 1 x 1 on the xy plane facing -z (towards a camera looking along +z): 2.
Mesh* MakeQuad() {
  Builder b;
  const Vector3 nrm = Vector3::back();
  const int i0 = b.Add(Vector3(-0.5f, -0.5f, 0), nrm, Vector2(0, 0));
  const int i1 = b.Add(Vector3(0.5f, -0.5f, 0), nrm, Vector2(1, 0));
  const int i2 = b.Add(Vector3(-0.5f, 0.5f, 0), nrm, Vector2(0, 1));
  const int i3 = b.Add(Vector3(0.5f, 0.5f, 0), nrm, Vector2(1, 1));
  // Both triangles share the diagonal i0 to i3 and already face -z, so Tri keeps their order.
  b.Tri(i0, i3, i1, nrm);
  b.Tri(i3, i0, i2, nrm);
  return b.Build("Quad");
}

}  // namespace

Mesh* Mesh::GetBuiltin(PrimitiveType type) {
  // The size must match the enumeration, as must the switch below; values past it return null.
  // Callers share one mesh per shape, so a change made through one is seen by all.
  static std::array<Ref<Mesh>, 6> cache;
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(cache.size())) return nullptr;
  Ref<Mesh>& slot = cache[static_cast<size_t>(index)];
  if (Mesh* m = slot.get()) return m;
  Mesh* made = nullptr;
  switch (type) {
    case PrimitiveType::Sphere: made = MakeSphere(); break;
    case PrimitiveType::Capsule: made = MakeCapsule(); break;
    case PrimitiveType::Cylinder: made = MakeCylinder(); break;
    case PrimitiveType::Cube: made = MakeCube(); break;
    case PrimitiveType::Plane: made = MakePlane(); break;
    case PrimitiveType::Quad: made = MakeQuad(); break;
  }
  slot = made;
  return made;
}

}  // namespace engine
