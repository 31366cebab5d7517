/*
 * Turns an in-memory adventure map into Lua text for the client and JSON text for the server, and
 * puts both on disk as one step. Small helpers make the strings that fill the brace templates;
 * each record renders itself and the map joins the results. Check rescales nodes, trigger cells
 * and cell tables when the scene size implies another grid, while ValidateMap reports the first
 * reason to refuse a map and changes nothing in it. WriteMapExports looks for non-finite floats
 * first, then builds both texts, then hands them to WriteFilesTogether, which stages temporary
 * files and renames them into place.
 */
#include "mapeditor/data/MapFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>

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

// The separator goes between items, so none follows the last one and an empty list gives an empty
// text. The JSON output depends on this, since JSON allows no trailing comma.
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

// An absent list and an empty one both give an empty text, so the braces around the placeholder
// still form an empty Lua table.
std::string CellsLua(const std::optional<std::vector<V2Int>>& cells) {
  if (!cells) return {};
  return Join(*cells, ", ", [](const V2Int& v) { return v.ToLua(); });
}

// One table per row, without a comma after the last: the grid {1,0},{0,1} becomes "{ 1,0 }" and "{
// 0,1 }" on two indented lines.
std::string GridLua(const std::optional<Grid>& grid) {
  if (!grid) return {};
  return Join(*grid, ",\n", [](const std::vector<int>& row) {
    return "\t\t{ " + Join(row, ",", [](int v) { return std::to_string(v); }) + " }";
  });
}

// The file name is written behind a Lua "--" comment, which ends at the line break; a break inside
// the name would turn the rest of it into code.
std::string OneLine(const std::string& s) {
  std::string o = s;
  for (char& c : o)
    if (c == '\r' || c == '\n') c = ' ';
  return o;
}

// A float result as an int, saturated at the 32-bit range (NaN gives 0).
int ToIntSaturated(float f) {
  // NaN is the one value that differs from itself; it has to be caught here because both range
  // tests below are false for it.
  if (!(f == f)) return 0;
  // 2147483520 is the largest float below 2^31. Converting a float outside the int range is
  // undefined, so both ends are cut off before the cast.
  if (f >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

// Rounds up, so 1.5 times 3 gives 5. Zero stays zero, and a negative product moves towards zero:
// 1.5 times -1 gives -1.
int CeilScale(float factor, int value) { return ToIntSaturated(std::ceil(factor * static_cast<float>(value))); }

// The text in a new file at `tmp`, flushed to disk; nothing stays behind on failure.
bool WriteTemporary(const std::string& tmp, const std::string& data, std::string& error) {
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal can interrupt the call before any byte is written; the same range is then tried
      // again.
      if (errno == EINTR) continue;
      // The message is taken before close and unlink, since either call may overwrite errno.
      error = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    // A write may accept fewer bytes than asked, so the loop continues from the first byte not yet
    // taken.
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The sync result is stored rather than acted on at once, so the descriptor is closed on either
  // outcome.
  const bool synced = ::fsync(fd) == 0;
  if (::close(fd) != 0 || !synced) {
    error = std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

// A rename changes the folder's entry, not the file's data, so the folder needs its own sync to
// make the new name durable. This is best effort: a failure here is not reported.
void SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name has no parent part, and its folder is then the working directory.
  if (folder.empty()) folder = ".";
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace

int AdventureConst::GridRows(int height) {
  int n = ToIntSaturated(std::ceil(static_cast<float>(height) / GapZ));
  // The count is made odd, which gives the grid a middle row: a quotient of 9.2 rounds up to 10
  // and becomes 11, while 8.7 gives 9. The increment cannot overflow, because the largest int is
  // already odd.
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
  // Reading bytes as unsigned keeps UTF-8 bytes of 0x80 and above out of the control character
  // test; as signed chars they would be negative and so below 0x20.
  for (unsigned char c : s) {
    switch (c) {
      case '\\': o += "\\\\"; break;
      case '"': o += "\\\""; break;
      case '\n': o += "\\n"; break;
      case '\r': o += "\\r"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          // Lua reads up to three decimal digits after the backslash, so the padding matters: byte
          // 7 followed by the character 1 becomes \0071, where \71 would name another character.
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
        // JSON forbids raw characters below 0x20 but allows 0x7f, so unlike in the Lua version
        // that byte passes through unchanged.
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
    // Under the default rounding mode a tie goes to the even neighbour: 0.0625 becomes 62.5, then
    // 62, then 0.062. Working in double keeps the multiplication by 1000 from adding float error.
    double r = std::nearbyint(d * 1000.0) / 1000.0;
    if (!std::isfinite(r)) r = d;  // huge values: rounding to three decimals changes nothing
    return engine::FormatGeneral(r, 15);
  };
  return "{x=" + c(x) + ",y=" + c(y) + ",z=" + c(z) + "}";
}

namespace com::vorkelgame::tools {

// Doubled braces stand for literal ones, and each number is a position in the argument list of the
// method that fills the template. A new field needs both a placeholder here and a value at that
// same position there.
const char* const MapNodeData::MapNodeToLua =
    "{{ tmplId={0}, x={1}, y={2}, forward={3}, gridType={4}, objectType={5}, objectId={6}, triggerId={7}, "
    "triggerArea={{ {8} }}, offsetY={9}, area={10}, objArea={{ {11} }}, scale={12}, isHidden={13} }}";
// The numbers do not follow the order of the text: tmplId is printed first but is argument 4. Only
// the first entry of triggerArea's cells and the listed scalars go to the server; the node's own x
// and y are not in this form.
const char* const MapNodeData::MapNodeToJson =
    "{{ \r\n    \"tmplId\":{4},\r\n    \"gridType\":{0}, \r\n    \"objectType\":{2}, \r\n    \"objectId\":{3}, \r\n    "
    "\"triggerId\":{1}, \r\n    \"triggerArea\":[{5}],\r\n    \"offsetY\":{6},\r\n    \"area\":{7}\r\n}}";
const char* const tpl_adventure_point::SceneNodeToLua =
    "\r\n--filename: {0}\r\nlocal data = {{\r\n    tmplId = {1},\r\n    width = {2},\r\n    height = {3},\r\n    rows = "
    "{7},\r\n    cols = {8},\r\n    sceneName = \"{4}\",\r\n    defaultUnlockArea = {10},\r\n    nodes = {{\r\n{5}\r\n  "
    "  }},\r\n    paths = {{\r\n{6}\r\n    }},\r\n    areas = {{\r\n{11}\r\n    }},\r\n    areaShapes = {{\r\n{9}\r\n  "
    "  }}\r\n}}\r\nreturn data;\r\n";
// Nodes form a JSON array while areas form an object, because each area's text brings its own
// quoted id as key.
const char* const ServerSceneData::FormatToJson =
    "{{\r\n    \"name\":\"{0}\",\r\n    \"tmplId\":{1},\r\n    \"defaultUnlockArea\": {4},\r\n    \"nodes\":[\r\n{2}\r\n "
    "   ],\r\n    \"areas\":{{\r\n{3}\r\n    }}\r\n}}";

// Row and column arrive in that order but are stored as y and x. The setters run in the body so
// that the looked-up table rows match the ids from the start.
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
  // An unchanged id skips the lookup, so the id has to be changed through this method for trigger
  // to follow it. A new node starts at 0 with no trigger, which makes SetTrigger(0) consistent as
  // well.
  if (v == triggerId) return;
  triggerId = v;
  trigger = v > 0 ? DataManager::I().triggers.GetByTmplId(v) : nullptr;
}

// The type and the id are set together because the lookup needs both to find the object's row.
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

// Each cloud ends with its own comma, so the area can simply append them; Lua accepts a trailing
// comma in a table.
std::string MapAreaCloudData::ToLua() const {
  return Fmt("{{ position = {0}, rotation = {1}, scale = {2}, index = {3} }},\n",
             {position.ToLua(), rotation.ToLua(), scale.ToLua(), I(index)});
}

std::string MapAreaData::GetConditions() const {
  return Join(conditions, ",", [](int v) { return std::to_string(v); });
}

// The id is used twice, as the key and as a field: area 5 starts "k5 = { id = 5". The letter is
// needed because a Lua name cannot begin with a digit.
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

// The two names need different treatment: fileName lands in a comment and is kept on one line,
// while sceneName lands between quotes and is escaped. Null entries are dropped before joining, so
// they leave no stray commas.
std::string tpl_adventure_point::ToLua() const {
  std::string nodesText, areasText;
  if (nodes) nodesText = Join(Present(*nodes), ",\n", [](const std::shared_ptr<MapNodeData>& n) { return "\t\t" + n->ToLua(); });
  if (areas) areasText = Join(Present(*areas), ",\n", [](const std::shared_ptr<MapAreaData>& a) { return "\t\t" + a->ToLua(); });
  return Fmt(SceneNodeToLua, {OneLine(fileName), I(tmplId), I(width), I(height), EscapeLuaText(sceneName), nodesText,
                              GridLua(paths), I(rows), I(cols), GridLua(areaShapes), I(defaultUnlockArea), areasText});
}

void tpl_adventure_point::Check() {
  if (!nodes || !paths) return;
  // The recorded rows and cols are the divisors of the scale factors below, so zero must not get
  // past this point.
  if (rows <= 0 || cols <= 0) {
    EditorLog::Error("map " + fileName + ": rows and cols must be positive (" + I(rows) + " x " + I(cols) +
                     "), the map is not re-fitted");
    return;
  }
  const int newRows = AdventureConst::GridRows(height);
  const int newCols = AdventureConst::GridCols(width);
  // The product is formed in 64 bits, since two large int counts could overflow before being
  // compared with the bound.
  if (newRows <= 0 || newCols <= 0 || static_cast<long long>(newRows) * newCols > kMaxGridCells) {
    EditorLog::Error("map " + fileName + ": scene size " + I(width) + " x " + I(height) +
                     " gives no usable grid, the map is not re-fitted");
    return;
  }
  const float sr = static_cast<float>(newRows) / static_cast<float>(rows);
  const float sc = static_cast<float>(newCols) / static_cast<float>(cols);
  // The tables may be shorter than rows x cols or have uneven rows, so each access is checked
  // against the table itself.
  auto bounded = [](const Grid& g, int r, int c) { return r < static_cast<int>(g.size()) && c < static_cast<int>(g[static_cast<size_t>(r)].size()); };
  // The grid size has not changed, so nothing moves; the path table is only reduced to its two
  // values, where 1 stays and all else becomes 0.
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
    // Rounding up can pass the last cell when the grid shrinks. From 9 to 5 columns, x = 8 gives
    // 4.44, then 5, and is clamped to 4. Nodes are clamped so that none is lost, whereas trigger
    // cells in the same position are dropped and logged.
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
  // Builds a new table filled with the empty value and moves the other cells into it. Growing
  // leaves gaps: from 5 to 9 columns, old columns 0 to 4 land on 0, 2, 4, 6 and 8. Shrinking can
  // send two cells to one place, and the later one then wins.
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
        // An empty value of 1 marks the path table, whose remaining cells are all stored as 0; the
        // area table keeps its cell values.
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
  // These come last because the loops in refit still read them as the size of the old tables.
  rows = newRows;
  cols = newCols;
}

// Neither Lua nor JSON has a numeral for NaN or infinity, so this covers the floats that the two
// text forms write. Nodes are searched before areas, and a bad cloud is named without its
// component.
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
// The looked-up rows are left out because they follow from the ids. Floats compare by ==, so a
// node holding NaN differs even from its own copy.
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
// An absent list is different from an empty one. Two null entries count as equal, and a null
// against a record does not.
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

// A new stored field has to be added here or in the helpers above, or two maps that differ in it
// would compare as equal.
bool tpl_adventure_point::SameContent(const tpl_adventure_point& o) const {
  return height == o.height && width == o.width && tmplId == o.tmplId && fileName == o.fileName &&
         sceneName == o.sceneName && rows == o.rows && cols == o.cols && sceneConfigId == o.sceneConfigId &&
         paths == o.paths && defaultUnlockArea == o.defaultUnlockArea && areaShapes == o.areaShapes &&
         SameList(nodes, o.nodes, SameNode) && SameList(areas, o.areas, SameArea);
}

// The lists are copied but their entries are shared pointers, so the records stay those of the
// map. Absent lists become empty ones.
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

// The result is a phrase without a subject, which ValidateMap completes as "the file name is ...".
std::string FileNameProblem(const std::string& name) {
  if (name.empty()) return "is empty";
  if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) return "names another folder";
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return "holds a control character";
  return {};
}

std::string ValidateMap(const tpl_adventure_point& m, std::vector<std::string>* notes) {
  if (m.width <= 0 || m.height <= 0)
    return "map.width, map.height: the scene size must be positive (" + I(m.width) + " x " + I(m.height) + ")";
  // Held as 64-bit values so that the product of two int counts cannot overflow.
  const long long rows = AdventureConst::GridRows(m.height), cols = AdventureConst::GridCols(m.width);
  if (rows * cols > kMaxGridCells)
    return "map.width, map.height: the scene size " + I(m.width) + " x " + I(m.height) + " gives a grid of " +
           std::to_string(rows) + " x " + std::to_string(cols) + " cells, more than the editor's bound of " +
           std::to_string(kMaxGridCells) + " cells";
  if (static_cast<long long>(m.rows) * m.cols > kMaxGridCells)
    return "map.rows, map.cols: " + I(m.rows) + " x " + I(m.cols) + " cells, more than the editor's bound of " +
           std::to_string(kMaxGridCells) + " cells";
  // An empty name is let through here, so a map that has no file name yet can still pass.
  if (std::string why = FileNameProblem(m.fileName); !why.empty() && !m.fileName.empty())
    return "map.fileName: the file name " + why;
  if (m.areas) {
    std::map<int, size_t> seen;
    for (size_t i = 0; i < m.areas->size(); ++i) {
      const auto& a = (*m.areas)[i];
      if (!a) continue;
      const std::string at = "map.areas[" + std::to_string(i) + "].id";
      if (a->id < 0) return at + ": negative area id " + I(a->id);
      // emplace leaves an existing entry alone, so on a repeated id it->second is still the index
      // of the first user, which the message names.
      auto [it, fresh] = seen.emplace(a->id, i);
      if (!fresh) return at + ": area id " + I(a->id) + " is used twice (also map.areas[" + std::to_string(it->second) + "])";
    }
  }
  if (m.nodes) {
    std::map<int, size_t> seen;
    for (size_t i = 0; i < m.nodes->size(); ++i) {
      const auto& n = (*m.nodes)[i];
      if (!n) continue;
      const std::string at = "map.nodes[" + std::to_string(i) + "]";
      if (n->tmplId < 0) return at + ".tmplId: negative node id " + I(n->tmplId);
      auto [it, fresh] = seen.emplace(n->tmplId, i);
      if (!fresh)
        return at + ".tmplId: node id " + I(n->tmplId) + " is used twice (also map.nodes[" + std::to_string(it->second) + "])";
      // Notes are gathered while the ids are being checked, so a map refused at a later node may
      // already have added some.
      if (!notes || !n->triggerArea) continue;
      for (size_t k = 0; k < n->triggerArea->size(); ++k) {
        const V2Int& c = (*n->triggerArea)[k];
        // The bounds come from the scene's width and height, not from the recorded rows and cols.
        if (c.x < 0 || c.y < 0 || c.x >= cols || c.y >= rows)
          notes->push_back(at + ".triggerArea[" + std::to_string(k) + "]: node " + I(n->tmplId) + "'s trigger cell " +
                           c.ToString() + " lies outside the " + std::to_string(rows) + " x " + std::to_string(cols) +
                           " grid and is left out");
      }
    }
  }
  return {};
}

bool WriteFilesTogether(const std::vector<ExportFile>& files, std::string& error) {
  namespace fs = std::filesystem;
  std::vector<std::string> temps;
  auto removeTemps = [&] {
    for (const auto& t : temps) ::unlink(t.c_str());
  };
  for (const ExportFile& f : files) {
    // Staying beside the target keeps both names on one file system, which rename requires.
    const std::string tmp = f.path + ".tmp";
    std::string why;
    if (!WriteTemporary(tmp, f.text, why)) {
      removeTemps();
      error = "cannot write " + f.path + ": " + why;
      return false;
    }
    // Recorded after success only, since a failed WriteTemporary removes its own file.
    temps.push_back(tmp);
  }
  // Every file is complete: put them in place, keeping a link to each old file until all are.
  std::vector<std::pair<std::string, std::string>> done;  // target, backup ("" when it had no old file)
  auto undo = [&] {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      if (it->second.empty()) ::unlink(it->first.c_str());
      else std::rename(it->second.c_str(), it->first.c_str());
    }
  };
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& target = files[i].path;
    std::string backup;
    std::error_code ec;
    if (fs::exists(target, ec)) {
      // A backup left by an earlier run must go first, because link fails when the new name
      // already exists. The hard link then keeps the old content reachable while rename replaces
      // the target.
      backup = target + ".old";
      ::unlink(backup.c_str());
      if (::link(target.c_str(), backup.c_str()) != 0) {
        error = "cannot write " + target + ": " + std::strerror(errno);
        undo();
        removeTemps();
        return false;
      }
    }
    if (std::rename(temps[i].c_str(), target.c_str()) != 0) {
      error = "cannot write " + target + ": " + std::strerror(errno);
      // This target is not in done yet, so undo does not know its backup; the target itself still
      // holds the old content.
      if (!backup.empty()) ::unlink(backup.c_str());
      undo();
      removeTemps();
      return false;
    }
    // An entry is added once its rename has worked, so undo touches exactly the targets that were
    // replaced.
    done.emplace_back(target, backup);
  }
  for (const auto& d : done)
    if (!d.second.empty()) ::unlink(d.second.c_str());
  for (const ExportFile& f : files) SyncFolderOf(f.path);
  return true;
}

bool WriteMapExports(const tpl_adventure_point& map, const std::string& luaPath, const std::string& jsonPath,
                     std::string& error) {
  const std::string bad = map.FindNonFinite();
  if (!bad.empty()) {
    error = "map " + map.fileName + ": " + bad + " is not a finite number, nothing is written";
    return false;
  }
  // Both texts are complete before the first file is opened.
  return WriteFilesTogether({{luaPath, map.ToLua()}, {jsonPath, ServerSceneData(map).ToJson()}}, error);
}

}  // namespace com::vorkelgame::tools
