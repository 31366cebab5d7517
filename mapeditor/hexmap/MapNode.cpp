/*
 * Saves and loads map nodes as JSON, edits their trigger areas and decides whether two nodes'
 * footprints collide. Cells and areas pass through paired write and read helpers, so a change to
 * one side needs the same change on the other. The collision test turns the two kinds into a
 * conflict class through the matrix, drops pairs that stand far apart, and then compares the cells
 * both nodes cover.
 */
#include "mapeditor/hexmap/MapNode.h"

#include <algorithm>

#include "engine/scene/FieldArchive.h"

namespace HexMapEditor {
namespace {

nlohmann::json CubeJson(engine::Vector3Int v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// Checks all three elements before writing, so a refused triple leaves `v` as it was. Only JSON
// integers pass: [1, -1, 0] is read, [1.0, -1, 0] is not.
bool ReadCube(const nlohmann::json& j, engine::Vector3Int& v) {
  if (!j.is_array() || j.size() != 3) return false;
  for (const auto& e : j)
    if (!e.is_number_integer()) return false;
  v = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>()};
  return true;
}

// An absent area becomes null and an empty one [], because a_MapNode::IsValid tells the two apart
// for objArea.
nlohmann::json AreaJson(const std::optional<CubeList>& area) {
  if (!area) return nullptr;
  nlohmann::json a = nlohmann::json::array();
  for (const auto& c : *area) a.push_back(CubeJson(c));
  return a;
}

// Malformed cells are skipped and the rest kept, so a damaged array still gives a present,
// possibly empty, area.
std::optional<CubeList> ReadArea(const nlohmann::json& j) {
  if (!j.is_array()) return std::nullopt;
  CubeList out;
  for (const auto& e : j) {
    engine::Vector3Int c;
    if (ReadCube(e, c)) out.push_back(c);
  }
  return out;
}

// k = 0 tests 2 (Road) and k = 3 tests 16 (Interaction); the None bit, 1, has no index and so
// causes no conflict.
bool HasFlag(a_MapNodeType t, int k) {
  const int flag = 1 << (k + 1);
  return (static_cast<int>(t) & flag) == flag;
}

}  // namespace

// ---- a_MapNode --------------------------------------------------------------------------------

bool a_MapNode::IsValid() const { return objArea.has_value() && type != a_MapNodeType::None; }

void a_MapNode::AppendAddNodes(engine::Vector3Int tapPos) {
  // Storing offsets keeps the area attached to a node that moves: at pos (2, -1, -1) a tap on (3,
  // -2, -1) stores (1, -1, 0).
  const engine::Vector3Int offset = tapPos - pos;
  CubeList area = triggerArea.value_or(CubeList{});
  if (std::find(area.begin(), area.end(), offset) == area.end()) area.push_back(offset);
  triggerArea = std::move(area);
}

void a_MapNode::RemoveAddNodes(engine::Vector3Int tapPos) {
  if (!triggerArea) return;
  const engine::Vector3Int offset = tapPos - pos;
  CubeList area = *triggerArea;
  // Taking out the last offset leaves a present but empty area, saved as [] and not as null.
  area.erase(std::remove(area.begin(), area.end(), offset), area.end());
  triggerArea = std::move(area);
}

std::string a_MapNode::ToString() const {
  std::string& sb = Core::sb();
  sb.clear();
  sb += ' ';
  sb += std::to_string(id);
  sb += ' ';
  sb += nodeName;
  sb += " (";
  sb += std::to_string(oddqPos.x);
  sb += '_';
  sb += std::to_string(oddqPos.y);
  sb += ')';
  // The return copies the shared buffer, so the next label built there does not change this one.
  return sb;
}

// ---- MapNode ----------------------------------------------------------------------------------

void MapNode::Fields(engine::FieldArchive& a) {
  // The record travels as one object: cells as [q, r, s] triples, absent areas as null.
  nlohmann::json j;
  if (!a.reading()) {
    j = {{"id", data.id},
         {"color", engine::FieldArchive::Write(data.color)},
         {"pos", CubeJson(data.pos)},
         {"oddqPos", nlohmann::json::array({data.oddqPos.x, data.oddqPos.y})},
         {"angle", data.angle},
         {"height", data.height},
         {"scale", data.scale},
         {"isHidden", data.isHidden},
         {"nodeName", data.nodeName},
         {"nodeDetails", data.nodeDetails},
         {"type", static_cast<int>(data.type)},
         {"TypeID", data.TypeID},
         {"SubID", data.SubID},
         {"NodeGroupID", data.NodeGroupID},
         {"objArea", AreaJson(data.objArea)},
         {"triggerArea", AreaJson(data.triggerArea)},
         {"nodeScale", data.nodeScale}};
  }
  // One call serves both directions: `j` is filled beforehand when saving and starts null when
  // loading. Fields whose key is missing keep their current value.
  a("data", j);
  if (!a.reading() || !j.is_object()) return;
  auto num = [&](const char* k, auto& v) {
    auto it = j.find(k);
    if (it != j.end()) engine::FieldArchive::Read(*it, v);
  };
  num("id", data.id);
  if (auto it = j.find("color"); it != j.end()) engine::FieldArchive::Read(*it, data.color);
  if (auto it = j.find("pos"); it != j.end()) ReadCube(*it, data.pos);
  if (auto it = j.find("oddqPos"); it != j.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() &&
                                     (*it)[1].is_number_integer())
    data.oddqPos = {(*it)[0].get<int>(), (*it)[1].get<int>()};
  num("angle", data.angle);
  num("height", data.height);
  num("scale", data.scale);
  num("isHidden", data.isHidden);
  num("nodeName", data.nodeName);
  num("nodeDetails", data.nodeDetails);
  num("type", data.type);
  num("TypeID", data.TypeID);
  num("SubID", data.SubID);
  num("NodeGroupID", data.NodeGroupID);
  // A stored null resets the area to absent, while a missing key leaves it alone.
  if (auto it = j.find("objArea"); it != j.end()) data.objArea = ReadArea(*it);
  if (auto it = j.find("triggerArea"); it != j.end()) data.triggerArea = ReadArea(*it);
  num("nodeScale", data.nodeScale);
}

// ---- conflicts --------------------------------------------------------------------------------

const int a_EnumTools::ConflictMatrix[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 2, 2}, {0, 0, 0, 2}};

a_MapNodeConflict a_EnumTools::GetConflictType(a_MapNodeType t1, a_MapNodeType t2) {
  int result = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = i; j < 4; ++j) {
      const int v = ConflictMatrix[i][j];
      // The matrix is filled only on and above the diagonal, so each entry is tried with the kinds
      // in both orders: Trigger against Interaction finds [2][3] = 2 whichever node comes first.
      if (v > result && ((HasFlag(t1, i) && HasFlag(t2, j)) || (HasFlag(t1, j) && HasFlag(t2, i)))) result = v;
    }
  return static_cast<a_MapNodeConflict>(result);
}

bool a_Util::CheckConflict(const a_MapNode& a, const a_MapNode& b) {
  const a_MapNodeConflict kind = a_EnumTools::GetConflictType(a.type, b.type);
  // Cheap exit before any cell list is built. With nodeScale 1 and 2 the limit is 5, so nodes 6
  // cells apart never conflict; nodeScale has to grow with the footprint, or overlaps beyond the
  // limit go unseen.
  if (HexDistance(a.pos, b.pos) > a.nodeScale + b.nodeScale + 2) return false;
  switch (kind) {
    case a_MapNodeConflict::ConflictByPos: return a.pos == b.pos;
    case a_MapNodeConflict::ConflictByNodeGroup: return CheckConflictByPointRanges(a, b, false);
    case a_MapNodeConflict::ConflictAll: return CheckConflictByPointRanges(a, b, true);
    case a_MapNodeConflict::None: break;
  }
  return false;
}

bool a_Util::CheckConflictByPointRanges(const a_MapNode& n1, const a_MapNode& n2, bool withNeighb) {
  static const CubeList kNone;
  const CubeList r1 = GetPointRanges(n1.pos, n1.objArea ? *n1.objArea : kNone, withNeighb);
  const CubeList r2 = GetPointRanges(n2.pos, n2.objArea ? *n2.objArea : kNone, withNeighb);
  for (const auto& c1 : r1)
    for (const auto& c2 : r2)
      if (c1 == c2) return true;
  return false;
}

}  // namespace HexMapEditor
