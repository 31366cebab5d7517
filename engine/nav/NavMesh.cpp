/*
 * Turns world triangles into a single-tile Detour mesh by way of Recast's voxel pipeline, then
 * answers path and nearest-point queries on it. The static functions share one State, reached
 * through S(), which holds the mesh, its query object and the input of the last Build. Build drops
 * the old mesh before it starts and installs the new one only as its last step, so a failure
 * leaves no mesh. Rebuild runs the stored input through Build again, where the current carving
 * boxes are collected. The version counter tells path holders that their corners may be out of
 * date.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Bounds.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/Mesh.h"
#include "engine/render/PlayerHooks.h"

namespace engine {
namespace {

// Limits both the polygon corridor and the corners of a path. A corridor cut off at this length
// does not end in the goal's polygon, so it is reported as partial.
constexpr int kMaxPolys = 256;
// Detour refuses navigation data with more vertices per polygon than its DT_VERTS_PER_POLYGON,
// which is 6.
constexpr int kMaxVertsPerPoly = 6;

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// The query keeps a raw pointer to the mesh. It is declared after the mesh so that it is destroyed
// first, and the code resets the two in the same order.
struct State {
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  // Settings of the last successful build with the cell sizes filled in, whereas `input` keeps
  // them as the caller passed them.
  NavMeshBuildSettings settings;
  // The last Build's input, kept for rebuilds when carving obstacles change.
  std::vector<NavMeshBuildSource> sources;
  NavMeshBuildSettings input;
  bool hasInput = false;
  int version = 0;
  int epoch = -1;
};

// Compares the player epoch on each access, so a mesh from before a reset is dropped the next time
// anything asks for it. The version moves on as well, since paths planned on that mesh are stale.
State& S() {
  static State s;
  const int epoch = PlayerEpoch();
  if (s.epoch != epoch) {
    s.query.reset();
    s.mesh.reset();
    s.sources.clear();
    s.hasInput = false;
    ++s.version;
    s.epoch = epoch;
  }
  return s;
}

// Recast's scratch objects, freed on every path out of the build.
struct Scratch {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  // The rcFree functions accept null, so leaving the build halfway through the allocations is
  // fine.
  ~Scratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

class Context : public rcContext {
 public:
  Context() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) Debug::LogError("NavMesh build: " + std::string(msg, static_cast<size_t>(len)));
  }
};

bool Fail(const char* what) {
  Debug::LogError(std::string("NavMesh build failed: ") + what);
  return false;
}

// Build gives each polygon one flag bit, bit n for area n, and Detour passes a polygon when it
// shares a bit with the include flags. AllAreas (-1) becomes 0xffff; a mask of 0 matches nothing.
dtQueryFilter Filter(int areaMask) {
  dtQueryFilter f;
  f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
  f.setExcludeFlags(0);
  return f;
}

// Half sizes of the box searched around a path's end points. Radius 0.5 and height 2 give {1, 2,
// 1}; the lower limits keep the box from collapsing for a tiny agent.
void Extents(const NavMeshBuildSettings& s, float out[3]) {
  out[0] = out[2] = std::max(s.agentRadius, 0.1f) * 2.0f;
  out[1] = std::max(s.agentHeight, 0.1f);
}

}  // namespace

NavMeshBuildSource NavMeshBuildSource::FromMesh(const Mesh& mesh, const Matrix4x4& localToWorld, int area) {
  NavMeshBuildSource s;
  s.area = area;
  for (const Vector3& v : mesh.vertices()) s.vertices.push_back(localToWorld.MultiplyPoint3x4(v));
  s.indices = mesh.triangles();
  // Recast takes a triangle's up side from its winding, so without the swap a mirrored floor would
  // face down and not be walkable.
  if (localToWorld.determinant() < 0.0f)  // a mirroring placement turns the winding round
    for (size_t i = 0; i + 2 < s.indices.size(); i += 3) std::swap(s.indices[i + 1], s.indices[i + 2]);
  return s;
}

// The input is stored before it is checked, so Rebuild can repeat a build that failed. The version
// changes even on failure, because the old mesh is gone by then.
bool NavMesh::Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& in) {
  State& st = S();
  st.query.reset();
  st.mesh.reset();
  ++st.version;
  if (&sources != &st.sources) st.sources = sources;
  st.input = in;
  st.hasInput = true;

  NavMeshBuildSettings set = in;
  // The comparisons are negated so that NaN, which fails every comparison, is refused too.
  if (!(set.agentRadius >= 0.0f) || !(set.agentHeight > 0.0f) || !(set.agentClimb >= 0.0f)) return Fail("bad agent size");
  // Radius 0.5 gives cells of about 0.167 and a cell height of about 0.083. The lower limit of
  // 0.05 keeps a zero radius from giving a zero cell size.
  if (!(set.cellSize > 0.0f)) set.cellSize = std::max(set.agentRadius / 3.0f, 0.05f);
  if (!(set.cellHeight > 0.0f)) set.cellHeight = set.cellSize * 0.5f;

  // All triangles in one list, with their Recast areas (area n walks as n + 1; 0 is Recast's none).
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  for (const NavMeshBuildSource& src : sources) {
    if (src.area < 0 || src.area > 15) return Fail("area outside 0..15");
    // Indices are local to their source and shift by the vertices already collected: after a
    // source with 4 vertices, index 0 of the next one becomes 4.
    const int base = static_cast<int>(verts.size() / 3);
    for (const Vector3& v : src.vertices) {
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return Fail("non-finite vertex");
      verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
      bool ok = true;
      for (size_t k = 0; k < 3; ++k)
        ok = ok && src.indices[i + k] >= 0 && static_cast<size_t>(src.indices[i + k]) < src.vertices.size();
      if (!ok) return Fail("triangle index outside the vertices");
      for (size_t k = 0; k < 3; ++k) tris.push_back(base + src.indices[i + k]);
      // A not walkable triangle is still rasterized as solid geometry; it just offers no surface
      // to stand on.
      areas.push_back(src.area == NotWalkableArea ? RC_NULL_AREA : static_cast<unsigned char>(src.area + 1));
    }
  }
  const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);
  // Must precede rcCalcBounds, which reads the first vertex without checking that there is one.
  if (nt == 0) return Fail("no triangles");

  float bmin[3], bmax[3];
  rcCalcBounds(verts.data(), nv, bmin, bmax);
  // One cell of margin, so that even a surface without depth has a grid under it.
  for (int i : {0, 2}) {
    bmin[i] -= set.cellSize;
    bmax[i] += set.cellSize;
  }
  int gw = 0, gh = 0;
  rcCalcGridSize(bmin, bmax, set.cellSize, &gw, &gh);
  // Widened before multiplying, since the product of two large int sizes could overflow.
  if (static_cast<long long>(gw) * gh > 4096LL * 4096LL) return Fail("the area is too large for the cell size");

  // Slopes steeper than the agent's limit are not walkable.
  std::vector<unsigned char> walkable(static_cast<size_t>(nt), 0);
  Context context;
  rcContext* ctx = &context;
  // Writes into its own array because Recast marks walkable triangles with its own area value,
  // which would overwrite the source areas.
  rcMarkWalkableTriangles(ctx, set.agentSlope, verts.data(), nv, tris.data(), nt, walkable.data());
  for (size_t i = 0; i < areas.size(); ++i)
    if (!walkable[i]) areas[i] = RC_NULL_AREA;

  // Rounding goes against the agent: height and radius up, climb down. A climb of 0.4 with cells
  // 0.083 high is 4.8 and counts as 4.
  const int walkableHeight = static_cast<int>(std::ceil(set.agentHeight / set.cellHeight));
  const int walkableClimb = static_cast<int>(std::floor(set.agentClimb / set.cellHeight));
  const int walkableRadius = static_cast<int>(std::ceil(set.agentRadius / set.cellSize));

  Scratch k;
  k.solid = rcAllocHeightfield();
  if (!k.solid || !rcCreateHeightfield(ctx, *k.solid, gw, gh, bmin, bmax, set.cellSize, set.cellHeight))
    return Fail("heightfield");
  if (!rcRasterizeTriangles(ctx, verts.data(), nv, tris.data(), areas.data(), nt, *k.solid, walkableClimb))
    return Fail("rasterize");
  // This filter can make spans walkable again, so it runs before the ledge filter, whose result it
  // would otherwise undo.
  rcFilterLowHangingWalkableObstacles(ctx, walkableClimb, *k.solid);
  rcFilterLedgeSpans(ctx, walkableHeight, walkableClimb, *k.solid);
  rcFilterWalkableLowHeightSpans(ctx, walkableHeight, *k.solid);
  k.chf = rcAllocCompactHeightfield();
  if (!k.chf || !rcBuildCompactHeightfield(ctx, walkableHeight, walkableClimb, *k.solid, *k.chf))
    return Fail("compact heightfield");
  // Carving obstacles cut their boxes out before erosion, which then keeps agents a radius away.
  for (const Bounds& box : NavMeshObstacle::CarvingBoxes()) {
    const Vector3 mn = box.min(), mx = box.max();
    // The box reaches down by the climb height so that it also cuts a floor slightly beneath it:
    // with its bottom at 0.3 and a climb of 0.4 it starts at -0.1 and takes in a floor at 0.
    const float bmn[3] = {mn.x, mn.y - set.agentClimb, mn.z}, bmx[3] = {mx.x, mx.y, mx.z};
    rcMarkBoxArea(ctx, bmn, bmx, RC_NULL_AREA, *k.chf);
  }
  if (!rcErodeWalkableArea(ctx, walkableRadius, *k.chf)) return Fail("erode");
  // The region step partitions the surface by this field, so it has to come first and after
  // erosion.
  if (!rcBuildDistanceField(ctx, *k.chf)) return Fail("distance field");
  // The setting is the side of a square: 2 means islands under 4 cells.
  const int minArea = set.minRegionArea * set.minRegionArea;
  if (!rcBuildRegions(ctx, *k.chf, 0, minArea, 20 * 20)) return Fail("regions");
  k.cset = rcAllocContourSet();
  // Converts 12 world units to cells, for example 48 at a cell size of 0.25.
  const int maxEdge = static_cast<int>(12.0f / set.cellSize);
  if (!k.cset || !rcBuildContours(ctx, *k.chf, 1.3f, maxEdge, *k.cset)) return Fail("contours");
  k.pmesh = rcAllocPolyMesh();
  if (!k.pmesh || !rcBuildPolyMesh(ctx, *k.cset, kMaxVertsPerPoly, *k.pmesh)) return Fail("polygon mesh");
  k.dmesh = rcAllocPolyMeshDetail();
  if (!k.dmesh || !rcBuildPolyMeshDetail(ctx, *k.pmesh, *k.chf, set.cellSize * 6.0f, set.cellHeight, *k.dmesh))
    return Fail("detail mesh");
  if (k.pmesh->npolys == 0) return Fail("no walkable surface");

  for (int i = 0; i < k.pmesh->npolys; ++i) {
    const unsigned char a = k.pmesh->areas[i];
    // Undoes the + 1 of the stored areas: area 2 is stored as 3 and gets 1 << 2. Area 15 gets the
    // top bit of the 16-bit flags. The null case avoids a shift by -1.
    k.pmesh->flags[i] = a == RC_NULL_AREA ? 0 : static_cast<unsigned short>(1u << (a - 1));
  }

  dtNavMeshCreateParams p{};
  p.verts = k.pmesh->verts;
  p.vertCount = k.pmesh->nverts;
  p.polys = k.pmesh->polys;
  p.polyAreas = k.pmesh->areas;
  p.polyFlags = k.pmesh->flags;
  p.polyCount = k.pmesh->npolys;
  p.nvp = k.pmesh->nvp;
  p.detailMeshes = k.dmesh->meshes;
  p.detailVerts = k.dmesh->verts;
  p.detailVertsCount = k.dmesh->nverts;
  p.detailTris = k.dmesh->tris;
  p.detailTriCount = k.dmesh->ntris;
  // These three are in world units, unlike the cell counts the Recast steps took.
  p.walkableHeight = set.agentHeight;
  p.walkableRadius = set.agentRadius;
  p.walkableClimb = set.agentClimb;
  rcVcopy(p.bmin, k.pmesh->bmin);
  rcVcopy(p.bmax, k.pmesh->bmax);
  p.cs = set.cellSize;
  p.ch = set.cellHeight;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&p, &data, &dataSize)) return Fail("navigation data");

  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    return Fail("allocation");
  }
  // With DT_TILE_FREE_DATA a successful init hands the buffer to the mesh, so from then on nothing
  // here may free it. On failure it still belongs to this function.
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return Fail("navigation mesh init");
  }
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), 2048))) return Fail("query init");
  // Moving the pointer does not move the mesh object, so the address the query was initialised
  // with stays valid.
  st.mesh = std::move(mesh);
  st.query = std::move(query);
  st.settings = set;
  return true;
}

// Forgets the input as well, so Rebuild returns false until the next Build.
void NavMesh::Clear() {
  State& st = S();
  st.query.reset();
  st.mesh.reset();
  st.sources.clear();
  st.hasInput = false;
  ++st.version;
}

bool NavMesh::Rebuild() {
  State& st = S();
  if (!st.hasInput) return false;
  return Build(st.sources, st.input);
}

int NavMesh::version() { return S().version; }

bool NavMesh::IsBuilt() { return S().query != nullptr; }

NavMeshBuildSettings NavMesh::settings() { return S().settings; }

// Snaps both ends to the mesh, finds a corridor of polygons between them and pulls it tight into
// corners. The result is reset first, so each early return leaves it invalid and empty.
bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
  path.corners_.clear();
  path.status_ = NavMeshPathStatus::PathInvalid;
  State& st = S();
  if (!st.query) return false;
  const dtQueryFilter filter = Filter(areaMask);
  float ext[3];
  Extents(st.settings, ext);
  const float start[3] = {from.x, from.y, from.z}, end[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0, endRef = 0;
  float startPt[3], endPt[3];
  // Finding no polygon in the box is not a failure status in Detour; it shows only as a zero
  // reference, hence both tests.
  if (dtStatusFailed(st.query->findNearestPoly(start, ext, &filter, &startRef, startPt)) || !startRef) return false;
  if (dtStatusFailed(st.query->findNearestPoly(end, ext, &filter, &endRef, endPt)) || !endRef) return false;

  dtPolyRef polys[kMaxPolys];
  int npolys = 0;
  if (dtStatusFailed(st.query->findPath(startRef, endRef, startPt, endPt, &filter, polys, &npolys, kMaxPolys)) ||
      npolys == 0)
    return false;
  // When the goal cannot be reached, findPath still succeeds with a corridor towards the polygon
  // nearest to it.
  const bool complete = polys[npolys - 1] == endRef;
  float target[3] = {endPt[0], endPt[1], endPt[2]};
  if (!complete) {
    // The reachable point of the last polygon nearest to the goal.
    if (dtStatusFailed(st.query->closestPointOnPoly(polys[npolys - 1], endPt, target, nullptr))) return false;
  }
  float straight[kMaxPolys * 3];
  int ncorners = 0;
  if (dtStatusFailed(st.query->findStraightPath(startPt, target, polys, npolys, straight, nullptr, nullptr, &ncorners,
                                                 kMaxPolys)) ||
      ncorners == 0)
    return false;
  // The first corner is the snapped start point; NavMeshAgent relies on that when it begins at
  // corner 1.
  for (int i = 0; i < ncorners; ++i) path.corners_.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  path.status_ = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

bool NavMesh::SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  State& st = S();
  if (!st.query || !(maxDistance >= 0.0f)) return false;
  const dtQueryFilter filter = Filter(areaMask);
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  const float centre[3] = {position.x, position.y, position.z};
  dtPolyRef ref = 0;
  float pt[3];
  if (dtStatusFailed(st.query->findNearestPoly(centre, ext, &filter, &ref, pt)) || !ref) return false;
  const Vector3 p(pt[0], pt[1], pt[2]);
  const float d = Vector3::Distance(p, position);
  // The search area is a box, so its corners lie beyond the radius: with maxDistance 1, a point
  // 0.9 away along both x and z is inside the box but about 1.27 away.
  if (d > maxDistance) return false;
  unsigned short flags = 0;
  st.mesh->getPolyFlags(ref, &flags);
  hit.position = p;
  hit.distance = d;
  hit.mask = flags;
  hit.hit = true;
  return true;
}

}  // namespace engine
