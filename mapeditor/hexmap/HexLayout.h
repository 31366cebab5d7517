#pragma once
// The hex library fitted to a map on a scene's ground plane: world x and z form the layout plane.
// Cube cells travel as integer 3-vectors (q, r, s), offset cells as integer 2-vectors (col, row).
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/VectorInt.h"
#include "engine/physics/Physics.h"
#include "mapeditor/hexmap/Hexlib.h"

namespace engine {
class Transform;
}

namespace HexMapEditor {

using CubeSet = std::unordered_set<engine::Vector3Int, engine::Vector3IntHash>;

// Size settings of a square map area.
struct a_MapSizeSet {
  float mapSize = 4.0f;
  int offset = Hexlib::OffsetCoord::EVEN;
  engine::Vector2 origin{-2.0f, -2.0f};
  float size = 1.0f;
  bool flat = true;
  engine::Vector2Int rowCol{4, 4};

  static a_MapSizeSet OddqDefualt() { return {}; }
  static a_MapSizeSet Oddq() { return OddqDefualt(); }
  engine::Rect mapRect() const { return {origin.x, origin.y, mapSize, mapSize}; }
  engine::Rect GetMapRect() const { return mapRect(); }
};

// The map layout: world positions, cube cells and offset cells, and the offset cells of the map.
class a_Layout {
 public:
  a_Layout() : a_Layout(a_MapSizeSet::OddqDefualt()) {}
  explicit a_Layout(const a_MapSizeSet& mapSizeSet);

  const a_MapSizeSet& MapSizeSet() const { return mapSizeSet_; }
  void set_MapSizeSet(const a_MapSizeSet& s);
  const Hexlib::Layout& layout() const { return layout_; }
  const engine::RectInt& Rect() const { return rect_; }
  void set_Rect(const engine::RectInt& r) { rect_ = r; }

  // Rebuilds the layout and the map's offset rectangle from the settings.
  void RefreshLayout();

  engine::Vector3Int PosToCube(engine::Vector3 pos) const;
  // Offset cell of a cube cell under the settings' offset rule.
  engine::Vector2Int CubeToOddq(engine::Vector3Int hex) const;
  engine::Vector3Int QddqToCube(engine::Vector2Int pos) const;
  engine::Vector2Int PosToOddq(engine::Vector3 pos) const;
  engine::Vector3 OddqToCenter(int col, int row) const;
  engine::Vector3 OddqToCenter(engine::Vector2Int pos) const { return OddqToCenter(pos.x, pos.y); }
  // Throws std::invalid_argument for a non-cube vector.
  engine::Vector3 CubeToCenter(engine::Vector3Int hex) const;
  engine::Vector3 PosToCenter(engine::Vector3 pos) const;
  std::vector<engine::Vector3> CenterToOddqPixels(engine::Vector3 center, float scale) const;
  bool IsHexInMap(engine::Vector3Int hex) const;
  bool IsHexInMap(engine::Vector2Int offset) const { return rect_.Contains(offset); }
  static int Distance(Hexlib::Hex p1, Hexlib::Hex p2) { return p1.Distance(p2); }
  // Always none: the operation is kept for its callers.
  static const std::vector<engine::Vector3Int>* GetHexWithinCycle(engine::Vector3Int center, int radio);
  static bool CanMoveTo(engine::Vector3Int start, engine::Vector3Int end, const CubeSet& road);

 private:
  a_MapSizeSet mapSizeSet_;
  Hexlib::Layout layout_{Hexlib::Layout::flat, {}, {}};
  engine::RectInt rect_;
};

class a_IValid {
 public:
  virtual ~a_IValid() = default;
  virtual bool IsValid() const = 0;
};

struct a_MapNode;

class a_Util {
 public:
  static const std::vector<engine::Vector3Int>& cube_directions();
  // The layer named "Terrain" (-1 when the project has none).
  static int layer();

  static std::vector<engine::Vector3Int> GetNeighbor(engine::Vector3Int pos);
  // Every cell within `length` steps, pos first, then in the order reached.
  static std::vector<engine::Vector3Int> GetNeighbor(engine::Vector3Int pos, int length);
  // pos and pos + o for each o of `neb` (and their neighbours when withNeighb), in first-added order.
  static std::vector<engine::Vector3Int> GetPointRanges(engine::Vector3Int pos, const std::vector<engine::Vector3Int>& neb,
                                                        bool withNeighb);
  static int HexDistance(engine::Vector3Int p1, engine::Vector3Int p2);
  // Snaps onto the terrain below (x, 500, z): the hit height + fixheight; pos unchanged on a miss.
  static engine::Vector3 GetMapCollidPos(engine::Vector3 pos, float fixheight, engine::Quaternion& rotation);
  static engine::Vector3 GetMapCollidPos(engine::Vector3 pos, float fixheight);
  static std::vector<engine::RaycastHit> GetMapCollidPosAll(engine::Vector3 pos);
  // Destroys every child object at once.
  static void ClearChild(engine::Transform* transform);
  static bool IsValid(const a_IValid* target) { return target && target->IsValid(); }

  // Node conflicts (MapNode.cpp): a distance pre-test, then the rule of the kinds' conflict.
  static bool CheckConflict(const a_MapNode& n1, const a_MapNode& n2);
  // Whether the footprints GetPointRanges(pos, objArea, withNeighb) share a cell.
  static bool CheckConflictByPointRanges(const a_MapNode& n1, const a_MapNode& n2, bool withNeighb);
};

class Core {
 public:
  static engine::Vector2Int V2ToV2Int(engine::Vector2 v);
  static engine::Vector2 V2IntToV2(engine::Vector2Int v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }
  static engine::Vector2 V3toV2(engine::Vector3 v) { return {v.x, v.z}; }
  static engine::Vector3 V2toV3(engine::Vector2 v) { return {v.x, 0.0f, v.y}; }
  static engine::Vector3 V2toV3(engine::Vector2 v, float height) { return {v.x, height, v.y}; }
  // The smallest id >= min that no node among the map's values uses; -1 when every id is taken.
  // Values are node handles (anything with ->data.id).
  template <class Map>
  static int GetVacantIndex(const Map& dict, int min) {
    std::unordered_set<int> used;
    for (const auto& [key, node] : dict)
      if (node) used.insert(node->data.id);
    return VacantId(used, min);
  }
  static int VacantId(const std::unordered_set<int>& used, int min);
  template <class Set>
  static std::vector<typename Set::value_type> HashSetToArray(const Set& set) {
    return {set.begin(), set.end()};
  }
  // The shared label builder (main thread only).
  static std::string& sb();
};

class MehtondExtension {
 public:
  // World y = height; x and z kept.
  static void SetHeight(engine::Transform* transform, float height);
};

}  // namespace HexMapEditor
