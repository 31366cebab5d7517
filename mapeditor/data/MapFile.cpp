#include "mapeditor/data/MapFile.h"

#include <cmath>
#include <limits>

#include "engine/core/FloatText.h"
#include "foundation/DurableFile.h"
#include "foundation/Logman.h"
#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/data/DataManager.h"

namespace com::vorkelgame::tools {

namespace {

std::string I(int v) { return std::to_string(v); }
std::string F(float v) { return engine::FormatFloat(v); }
std::string B(bool v) { return v ? "true" : "false"; }
std::string Fmt(const char* format, const LogArgs& args) { return FormatOrText(format, args); }

template <class T, class Fn>
std::string Join(const std::vector<T>& items, const char* sep, Fn fn) {
  std::string s;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) s += sep;
    s += fn(items[i]);
  }
  return s;
}

// The records of a list without empty entries.
template <class T>
std::vector<std::shared_ptr<T>> Present(const std::vector<std::shared_ptr<T>>& list) {
  std::vector<std::shared_ptr<T>> out;
  out.reserve(list.size());
  for (const auto& p : list)
    if (p) out.push_back(p);
  return out;
}

std::string CellsLua(const std::optional<std::vector<V2Int>>& cells) {
  if (!cells) return {};
  return Join(*cells, ", ", [](const V2Int& v) { return v.ToLua(); });
}

std::string GridLua(const std::optional<Grid>& grid) {
  if (!grid) return {};
  return Join(*grid, ",\n", [](const std::vector<int>& row) {
    return "\t\t{ " + Join(row, ",", [](int v) { return std::to_string(v); }) + " }";
  });
}

std::string OneLine(const std::string& s) {
  std::string o = s;
  for (char& c : o)
    if (c == '\r' || c == '\n') c = ' ';
  return o;
}

// A float result as an int, saturated at the 32-bit range (NaN gives 0).
int ToIntSaturated(float f) {
  if (!(f == f)) return 0;
  if (f >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

int CeilScale(float factor, int value) { return ToIntSaturated(std::ceil(factor * static_cast<float>(value))); }

}  // namespace

int AdventureConst::GridRows(int height) {
  int n = ToIntSaturated(std::ceil(static_cast<float>(height) / GapZ));
  if (n % 2 == 0) ++n;
  return n;
}
int AdventureConst::GridCols(int width) {
  int n = ToIntSaturated(std::ceil(static_cast<float>(width) / GapX));
  if (n % 2 == 0) ++n;
  return n;
}

std::string EscapeLuaText(const std::string& s) {
  std::string o;
  o.reserve(s.size());
  for (unsigned char c : s) {
    switch (c) {
      case '\\': o += "\\\\"; break;
      case '"': o += "\\\""; break;
      case '\n': o += "\\n"; break;
      case '\r': o += "\\r"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\%03d", c);
          o += buf;
        } else {
          o += static_cast<char>(c);
        }
    }
  }
  return o;
}

std::string EscapeJsonText(const std::string& s) {
  std::string o;
  o.reserve(s.size());
  for (unsigned char c : s) {
    switch (c) {
      case '\\': o += "\\\\"; break;
      case '"': o += "\\\""; break;
      case '\n': o += "\\n"; break;
      case '\r': o += "\\r"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04X", c);
          o += buf;
        } else {
          o += static_cast<char>(c);
        }
    }
  }
  return o;
}

}  // namespace com::vorkelgame::tools

using namespace com::vorkelgame::tools;

std::string V2Int::ToLua() const { return "{x=" + std::to_string(x) + ", y=" + std::to_string(y) + "}"; }
std::string V2Int::ToJson() const { return "{ \"x\":" + std::to_string(x) + ", \"y\":" + std::to_string(y) + " }"; }
std::string V2Int::ToString() const { return "x:" + std::to_string(x) + ", y:" + std::to_string(y); }

std::string V3Float::ToLua() const {
  auto c = [](float v) {
    const double d = static_cast<double>(v);
    double r = std::nearbyint(d * 1000.0) / 1000.0;
    if (!std::isfinite(r)) r = d;  // huge values: rounding to three decimals changes nothing
    return engine::FormatGeneral(r, 15);
  };
  return "{x=" + c(x) + ",y=" + c(y) + ",z=" + c(z) + "}";
}

namespace com::vorkelgame::tools {

const char* const MapNodeData::MapNodeToLua =
    "{{ tmplId={0}, x={1}, y={2}, forward={3}, gridType={4}, objectType={5}, objectId={6}, triggerId={7}, "
    "triggerArea={{ {8} }}, offsetY={9}, area={10}, objArea={{ {11} }}, scale={12}, isHidden={13} }}";
const char* const MapNodeData::MapNodeToJson =
    "{{ \r\n    \"tmplId\":{4},\r\n    \"gridType\":{0}, \r\n    \"objectType\":{2}, \r\n    \"objectId\":{3}, \r\n    "
    "\"triggerId\":{1}, \r\n    \"triggerArea\":[{5}],\r\n    \"offsetY\":{6},\r\n    \"area\":{7}\r\n}}";
const char* const tpl_adventure_point::SceneNodeToLua =
    "\r\n--filename: {0}\r\nlocal data = {{\r\n    tmplId = {1},\r\n    width = {2},\r\n    height = {3},\r\n    rows = "
    "{7},\r\n    cols = {8},\r\n    sceneName = \"{4}\",\r\n    defaultUnlockArea = {10},\r\n    nodes = {{\r\n{5}\r\n  "
    "  }},\r\n    paths = {{\r\n{6}\r\n    }},\r\n    areas = {{\r\n{11}\r\n    }},\r\n    areaShapes = {{\r\n{9}\r\n  "
    "  }}\r\n}}\r\nreturn data;\r\n";
const char* const ServerSceneData::FormatToJson =
    "{{\r\n    \"name\":\"{0}\",\r\n    \"tmplId\":{1},\r\n    \"defaultUnlockArea\": {4},\r\n    \"nodes\":[\r\n{2}\r\n "
    "   ],\r\n    \"areas\":{{\r\n{3}\r\n    }}\r\n}}";

MapNodeData::MapNodeData(int id, std::string name_, int gridType_, int triggerType, int objType, int objId, int row, int col)
    : tmplId(id), name(std::move(name_)), x(col), y(row) {
  SetGridType(gridType_);
  SetTrigger(triggerType);
  SetObject(objType, objId);
}

void MapNodeData::SetGridType(int v) {
  gridType = v;
  cell = DataManager::I().cells.GetByTmplId(v);
}

void MapNodeData::SetTrigger(int v) {
  if (v == triggerId) return;
  triggerId = v;
  trigger = v > 0 ? DataManager::I().triggers.GetByTmplId(v) : nullptr;
}

void MapNodeData::SetObject(int objType, int objId) {
  objectType = objType;
  objectId = objId;
  mObj = DataManager::I().GetObjectDataByTmplId(objType, objId);
}

std::string MapNodeData::ToLua() const {
  return Fmt(MapNodeToLua, {I(tmplId), I(x), I(y), I(forward), I(gridType), I(objectType), I(objectId), I(triggerId),
                            CellsLua(triggerArea), F(offsetY), I(area), CellsLua(objArea), F(scale), B(isHidden)});
}

std::string MapNodeData::ToJson() const {
  std::string cells;
  if (triggerArea) cells = Join(*triggerArea, ",", [](const V2Int& v) { return v.ToJson(); });
  return Fmt(MapNodeToJson, {I(gridType), I(triggerId), I(objectType), I(objectId), I(tmplId), cells, F(offsetY), I(area)});
}

std::string MapAreaCloudData::ToLua() const {
  return Fmt("{{ position = {0}, rotation = {1}, scale = {2}, index = {3} }},\n",
             {position.ToLua(), rotation.ToLua(), scale.ToLua(), I(index)});
}

std::string MapAreaData::GetConditions() const {
  return Join(conditions, ",", [](int v) { return std::to_string(v); });
}

std::string MapAreaData::ToLua() const {
  std::string cloudText;
  for (const auto& c : clouds) cloudText += c.ToLua();
  return Fmt("k{0} = {{ id = {0}, name = \"{1}\", desc = \"{2}\", born = {3}, dir = {6}, conditions = {{ {4} }}, "
             "clouds = {{ {5} }} }}",
             {I(id), EscapeLuaText(name), EscapeLuaText(desc), born.ToLua(), GetConditions(), cloudText, F(dir)});
}

std::string MapAreaData::ToServerJson() const {
  return Fmt("\"{0}\":{{ \"id\":{0}, \"conditions\":[{1}], \"born\":{2} }}", {I(id), GetConditions(), born.ToJson()});
}

std::string tpl_adventure_point::ToLua() const {
  std::string nodesText, areasText;
  if (nodes) nodesText = Join(Present(*nodes), ",\n", [](const std::shared_ptr<MapNodeData>& n) { return "\t\t" + n->ToLua(); });
  if (areas) areasText = Join(Present(*areas), ",\n", [](const std::shared_ptr<MapAreaData>& a) { return "\t\t" + a->ToLua(); });
  return Fmt(SceneNodeToLua, {OneLine(fileName), I(tmplId), I(width), I(height), EscapeLuaText(sceneName), nodesText,
                              GridLua(paths), I(rows), I(cols), GridLua(areaShapes), I(defaultUnlockArea), areasText});
}

void tpl_adventure_point::Check() {
  if (!nodes || !paths) return;
  if (rows <= 0 || cols <= 0) {
    EditorLog::Error("map " + fileName + ": rows and cols must be positive (" + I(rows) + " x " + I(cols) +
                     "), the map is not re-fitted");
    return;
  }
  const int newRows = AdventureConst::GridRows(height);
  const int newCols = AdventureConst::GridCols(width);
  constexpr long long kMaxCells = 16LL * 1024 * 1024;
  if (newRows <= 0 || newCols <= 0 || static_cast<long long>(newRows) * newCols > kMaxCells) {
    EditorLog::Error("map " + fileName + ": scene size " + I(width) + " x " + I(height) +
                     " gives no usable grid, the map is not re-fitted");
    return;
  }
  const float sr = static_cast<float>(newRows) / static_cast<float>(rows);
  const float sc = static_cast<float>(newCols) / static_cast<float>(cols);
  auto bounded = [](const Grid& g, int r, int c) { return r < static_cast<int>(g.size()) && c < static_cast<int>(g[static_cast<size_t>(r)].size()); };
  if (sr == 1.0f && sc == 1.0f) {
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j)
        if (bounded(*paths, i, j) && (*paths)[i][j] != 1) (*paths)[i][j] = 0;
    return;
  }
  auto dropped = [&](int i, int j, int ni, int nj) {
    EditorLog::InfoFormat("old pos => ({0},{1}), new pos => ({2}, {3}), scale => ({5}, {4}), row,col => ({6}, {7})", i, j,
                          ni, nj, F(sc), F(sr), newRows, newCols);
  };
  for (auto& node : *nodes) {
    if (!node) continue;
    const int nx = CeilScale(sc, node->x), ny = CeilScale(sr, node->y);
    const int cx = std::clamp(nx, 0, newCols - 1), cy = std::clamp(ny, 0, newRows - 1);
    if (cx != nx || cy != ny)
      EditorLog::Error("node " + I(node->tmplId) + " (" + node->name + ") moved outside the grid to " + V2Int(nx, ny).ToString() +
                       ", clamped to " + V2Int(cx, cy).ToString());
    node->x = cx;
    node->y = cy;
    if (node->triggerId != -1 && node->triggerArea && !node->triggerArea->empty()) {
      std::vector<V2Int> kept;
      for (const V2Int& cell : *node->triggerArea) {
        const int ni = CeilScale(sr, cell.y), nj = CeilScale(sc, cell.x);
        if (ni < 0 || nj < 0 || ni >= newRows || nj >= newCols) dropped(cell.y, cell.x, ni, nj);
        else kept.emplace_back(nj, ni);
      }
      node->triggerArea = std::move(kept);
    }
  }
  auto refit = [&](const Grid& old, int empty) {
    Grid g(static_cast<size_t>(newRows), std::vector<int>(static_cast<size_t>(newCols), empty));
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) {
        if (!bounded(old, i, j) || old[i][j] == empty) continue;
        const int ni = CeilScale(sr, i), nj = CeilScale(sc, j);
        if (nj >= newCols || ni >= newRows) {
          dropped(i, j, ni, nj);
          continue;
        }
        g[static_cast<size_t>(ni)][static_cast<size_t>(nj)] = empty == 1 ? 0 : old[i][j];
      }
    return g;
  };
  paths = refit(*paths, 1);
  if (areas && areaShapes) {
    for (auto& a : *areas) {
      if (!a) continue;
      a->born.x = CeilScale(sc, a->born.x);
      a->born.y = CeilScale(sr, a->born.y);
    }
    areaShapes = refit(*areaShapes, -1);
  }
  rows = newRows;
  cols = newCols;
}

std::string tpl_adventure_point::FindNonFinite() const {
  auto bad = [](float v) { return !std::isfinite(v); };
  if (nodes)
    for (size_t i = 0; i < nodes->size(); ++i) {
      const auto& n = (*nodes)[i];
      if (!n) continue;
      if (bad(n->offsetY)) return "nodes[" + std::to_string(i) + "].offsetY";
      if (bad(n->scale)) return "nodes[" + std::to_string(i) + "].scale";
    }
  if (areas)
    for (size_t i = 0; i < areas->size(); ++i) {
      const auto& a = (*areas)[i];
      if (!a) continue;
      const std::string at = "areas[" + std::to_string(i) + "]";
      if (bad(a->dir)) return at + ".dir";
      for (size_t k = 0; k < a->clouds.size(); ++k) {
        const auto& c = a->clouds[k];
        for (const V3Float* v : {&c.position, &c.rotation, &c.scale})
          if (bad(v->x) || bad(v->y) || bad(v->z)) return at + ".clouds[" + std::to_string(k) + "]";
      }
    }
  return {};
}

namespace {
bool SameNode(const MapNodeData& a, const MapNodeData& b) {
  return a.tmplId == b.tmplId && a.name == b.name && a.x == b.x && a.y == b.y && a.forward == b.forward &&
         a.gridType == b.gridType && a.triggerId == b.triggerId && a.objectType == b.objectType &&
         a.objectId == b.objectId && a.triggerArea == b.triggerArea && a.objArea == b.objArea && a.offsetY == b.offsetY &&
         a.area == b.area && a.scale == b.scale && a.isHidden == b.isHidden;
}
bool SameArea(const MapAreaData& a, const MapAreaData& b) {
  if (!(a.id == b.id && a.name == b.name && a.desc == b.desc && a.conditions == b.conditions && a.born == b.born &&
        a.dir == b.dir && a.clouds.size() == b.clouds.size()))
    return false;
  for (size_t i = 0; i < a.clouds.size(); ++i) {
    const auto &x = a.clouds[i], &y = b.clouds[i];
    if (!(x.position == y.position && x.rotation == y.rotation && x.scale == y.scale && x.index == y.index)) return false;
  }
  return true;
}
template <class T, class Eq>
bool SameList(const std::optional<std::vector<std::shared_ptr<T>>>& a, const std::optional<std::vector<std::shared_ptr<T>>>& b,
              Eq eq) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->size() != b->size()) return false;
  for (size_t i = 0; i < a->size(); ++i) {
    const auto &x = (*a)[i], &y = (*b)[i];
    if (!x || !y) {
      if (x != y) return false;
      continue;
    }
    if (!eq(*x, *y)) return false;
  }
  return true;
}
}  // namespace

bool tpl_adventure_point::SameContent(const tpl_adventure_point& o) const {
  return height == o.height && width == o.width && tmplId == o.tmplId && fileName == o.fileName &&
         sceneName == o.sceneName && rows == o.rows && cols == o.cols && sceneConfigId == o.sceneConfigId &&
         paths == o.paths && defaultUnlockArea == o.defaultUnlockArea && areaShapes == o.areaShapes &&
         SameList(nodes, o.nodes, SameNode) && SameList(areas, o.areas, SameArea);
}

ServerSceneData::ServerSceneData(const tpl_adventure_point& map)
    : name(map.fileName), tmplId(map.tmplId), defaultUnlockArea(map.defaultUnlockArea) {
  if (map.nodes) nodes = *map.nodes;
  if (map.areas) areas = *map.areas;
}

std::string ServerSceneData::ToJson() const {
  const std::string nodesText = Join(Present(nodes), ",\n", [](const std::shared_ptr<MapNodeData>& n) { return "\t\t" + n->ToJson(); });
  const std::string areasText =
      Join(Present(areas), ",\n", [](const std::shared_ptr<MapAreaData>& a) { return "\t\t" + a->ToServerJson(); });
  return Fmt(FormatToJson, {EscapeJsonText(name), I(tmplId), nodesText, areasText, I(defaultUnlockArea)});
}

bool WriteMapExports(const tpl_adventure_point& map, const std::string& luaPath, const std::string& jsonPath,
                     std::string& error) {
  const std::string bad = map.FindNonFinite();
  if (!bad.empty()) {
    error = "map " + map.fileName + ": " + bad + " is not a finite number, nothing is written";
    return false;
  }
  const std::string lua = map.ToLua();
  const std::string json = ServerSceneData(map).ToJson();
  if (!Vorkelgame::WriteFileReplacing(luaPath, lua, error)) {
    error = "cannot write " + luaPath + ": " + error;
    return false;
  }
  if (!Vorkelgame::WriteFileReplacing(jsonPath, json, error)) {
    error = "cannot write " + jsonPath + ": " + error;
    return false;
  }
  return true;
}

}  // namespace com::vorkelgame::tools
