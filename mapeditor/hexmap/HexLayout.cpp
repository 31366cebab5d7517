/*
 * Fits the hex library to a square of ground: world x and z become the layout plane, and
 * positions, cube cells and offset cells convert into one another through one Hexlib layout. The
 * conversions and the in-map test rest on RefreshLayout having run since the last settings change,
 * which the constructor and set_MapSizeSet see to. Beside the layout stand static helpers that
 * gather neighbouring cells, drop points onto the terrain by raycast, destroy child objects and
 * pick free ids. A cube vector whose parts do not sum to 0 throws wherever it is turned into a
 * Hex.
 */
#include "mapeditor/hexmap/HexLayout.h"

#include <climits>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace HexMapEditor {

using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using Hexlib::Hex;

// ---- a_Layout ---------------------------------------------------------------------------------

a_Layout::a_Layout(const a_MapSizeSet& mapSizeSet) : mapSizeSet_(mapSizeSet) { RefreshLayout(); }

void a_Layout::set_MapSizeSet(const a_MapSizeSet& s) {
  mapSizeSet_ = s;
  RefreshLayout();
}

void a_Layout::RefreshLayout() {
  const Hexlib::Orientation& o = mapSizeSet_.flat ? Hexlib::Layout::flat : Hexlib::Layout::pointy;
  // 1.732, not the matrices' 1.7320508: neighbouring centres lie 1.0000293 * size apart.
  const float corner = mapSizeSet_.size / 1.732f;
  // The origin is the centre of cube cell (0, 0, 0), not a corner of it, so the map's minimum
  // point falls on offset cell (0, 0).
  layout_ = Hexlib::Layout(o, {corner, corner}, {mapSizeSet_.origin.x, mapSizeSet_.origin.y});
  const engine::Vector2 min = mapSizeSet_.origin;
  const engine::Vector2 max{min.x + mapSizeSet_.mapSize, min.y + mapSizeSet_.mapSize};
  const Vector2Int a = CubeToOddq(PosToCube({min.x, 0.0f, min.y}));
  const Vector2Int b = CubeToOddq(PosToCube({max.x, 0.0f, max.y}));
  // Both end cells belong to the map, hence the + 1. With the default settings the far point (2,
  // 2) rounds to cube (4, 2, -6), which is offset (4, 4), so the rectangle is 5 x 5 cells.
  rect_ = engine::RectInt(a, Vector2Int(b.x - a.x + 1, b.y - a.y + 1));
}

Vector3Int a_Layout::PosToCube(Vector3 pos) const { return layout_.PixelToHex({pos.x, pos.z}).HexRound(); }

Vector2Int a_Layout::CubeToOddq(Vector3Int hex) const {
  return Hexlib::OffsetCoord::QoffsetFromCube(mapSizeSet_.offset, Hex(hex));
}

Vector3Int a_Layout::QddqToCube(Vector2Int pos) const {
  return Hexlib::OffsetCoord::QoffsetToCube(mapSizeSet_.offset, pos);
}

Vector2Int a_Layout::PosToOddq(Vector3 pos) const { return CubeToOddq(PosToCube(pos)); }

Vector3 a_Layout::OddqToCenter(int col, int row) const { return CubeToCenter(QddqToCube({col, row})); }

Vector3 a_Layout::CubeToCenter(Vector3Int hex) const {
  const Hexlib::Point p = layout_.HexToPixel(Hex(hex));
  return {p.x, 0.0f, p.y};
}

Vector3 a_Layout::PosToCenter(Vector3 pos) const { return CubeToCenter(PosToCube(pos)); }

std::vector<Vector3> a_Layout::CenterToOddqPixels(Vector3 center, float scale) const {
  std::vector<Vector3> out;
  out.reserve(6);
  for (int i = 0; i < 6; ++i) {
    // The first corner lies towards +x and the rest follow in steps of 60 degrees towards +z, at y
    // = 0.
    const float angle = static_cast<float>(i) * 1.0471976f;
    out.emplace_back(center.x + layout_.size.x * scale * std::cos(angle), 0.0f,
                     center.z + layout_.size.y * scale * std::sin(angle));
  }
  return out;
}

bool a_Layout::IsHexInMap(Vector3Int hex) const { return rect_.Contains(CubeToOddq(hex)); }

const std::vector<Vector3Int>* a_Layout::GetHexWithinCycle(Vector3Int, int) { return nullptr; }

bool a_Layout::CanMoveTo(Vector3Int start, Vector3Int end, const CubeSet& road) {
  Hexlib::HexSet hexes;
  hexes.reserve(road.size());
  for (const Vector3Int& c : road) hexes.insert(Hex(c));
  return Hexlib::Layout::CanMoveTo(Hex(start), Hex(end), hexes);
}

// ---- a_Util -----------------------------------------------------------------------------------

const std::vector<Vector3Int>& a_Util::cube_directions() {
  // The same six steps as Hex::directions() but in another order; the order of the cells returned
  // by the neighbour helpers below follows this one.
  static const std::vector<Vector3Int> d = {{1, -1, 0}, {1, 0, -1}, {0, 1, -1}, {-1, 1, 0}, {-1, 0, 1}, {0, -1, 1}};
  return d;
}

int a_Util::layer() { return engine::LayerMask::NameToLayer("Terrain"); }

std::vector<Vector3Int> a_Util::GetNeighbor(Vector3Int pos) {
  std::vector<Vector3Int> out;
  out.reserve(6);
  for (const Vector3Int& d : cube_directions()) out.push_back(pos + d);
  return out;
}

// Grows ring by ring: each pass expands only the cells added by the pass before, and `seen` keeps
// a cell from being listed twice. Length 1 gives 7 cells and length 2 gives 19; zero or less gives
// pos alone.
std::vector<Vector3Int> a_Util::GetNeighbor(Vector3Int pos, int length) {
  std::vector<Vector3Int> order{pos};
  CubeSet seen{pos};
  std::vector<Vector3Int> frontier{pos}, next;
  for (int step = 0; step < length; ++step) {
    next.clear();
    for (const Vector3Int& cell : frontier)
      for (const Vector3Int& d : cube_directions()) {
        const Vector3Int n = cell + d;
        if (seen.insert(n).second) {
          order.push_back(n);
          next.push_back(n);
        }
      }
    frontier.swap(next);
  }
  return order;
}

std::vector<Vector3Int> a_Util::GetPointRanges(Vector3Int pos, const std::vector<Vector3Int>& neb, bool withNeighb) {
  std::vector<Vector3Int> order;
  CubeSet seen;
  auto add = [&](Vector3Int c) {
    if (seen.insert(c).second) order.push_back(c);
  };
  add(pos);
  for (const Vector3Int& o : neb) add(pos + o);
  if (withNeighb) {
    // Iterates over a copy because add() appends to `order`, which would invalidate the loop and
    // spread the footprint beyond one ring.
    const std::vector<Vector3Int> base = order;
    for (const Vector3Int& c : base)
      for (const Vector3Int& d : cube_directions()) add(c + d);
  }
  return order;
}

int a_Util::HexDistance(Vector3Int p1, Vector3Int p2) { return Hex(p1).Distance(Hex(p2)); }

Vector3 a_Util::GetMapCollidPos(Vector3 pos, float fixheight, engine::Quaternion& rotation) {
  // Set before the early returns, so a miss leaves the caller with no rotation instead of an old
  // one.
  rotation = engine::Quaternion::identity();
  const int l = layer();
  // A negative layer must not reach the shift that builds the ray's layer mask.
  if (l < 0) return pos;
  engine::RaycastHit hit;
  // The ray covers heights from 500 down to -500; ground outside that span counts as a miss.
  if (!engine::Physics::Raycast(Vector3(pos.x, 500.0f, pos.z), Vector3::down(), hit, 1000.0f, 1 << l)) return pos;
  rotation = engine::Quaternion::FromToRotation(Vector3::up(), hit.normal);
  return {pos.x, hit.point.y + fixheight, pos.z};
}

Vector3 a_Util::GetMapCollidPos(Vector3 pos, float fixheight) {
  engine::Quaternion unused;
  return GetMapCollidPos(pos, fixheight, unused);
}

std::vector<engine::RaycastHit> a_Util::GetMapCollidPosAll(Vector3 pos) {
  const int l = layer();
  if (l < 0) return {};
  return engine::Physics::RaycastAll(engine::Ray(Vector3(pos.x, 500.0f, pos.z), Vector3::down()), 1000.0f, 1 << l);
}

void a_Util::ClearChild(engine::Transform* transform) {
  if (!transform) return;
  // Works on a copy of the child list, since destroying a child at once alters the parent's own
  // list.
  const std::vector<engine::Transform*> children = transform->children();
  for (engine::Transform* child : children) engine::Object::DestroyImmediate(child->gameObject());
}

// ---- Core, MehtondExtension -------------------------------------------------------------------

Vector2Int Core::V2ToV2Int(engine::Vector2 v) {
  // Halves go to the even neighbour under the default rounding mode: 2.5 becomes 2 and 3.5 becomes
  // 4.
  return {static_cast<int>(std::nearbyint(v.x)), static_cast<int>(std::nearbyint(v.y))};
}

// Counts up from min to the first gap: with 1, 2 and 4 used and min 1 the result is 3. INT_MAX
// itself is not handed out.
int Core::VacantId(const std::unordered_set<int>& used, int min) {
  for (int id = min; id < INT_MAX; ++id)
    if (!used.count(id)) return id;
  return -1;
}

std::string& Core::sb() {
  static std::string builder;
  return builder;
}

void MehtondExtension::SetHeight(engine::Transform* transform, float height) {
  if (!transform) return;
  Vector3 p = transform->position();
  p.y = height;
  transform->set_position(p);
}

}  // namespace HexMapEditor
