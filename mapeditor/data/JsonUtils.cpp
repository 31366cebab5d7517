/*
 * Turns a whole map into JSON text and back, and loads mesh files for the editor. GetJson reads
 * the file and hands its text to ParseMap, which checks the nesting, parses, pulls typed values
 * out through a Reader and finally runs ValidateMap on the result. A Reader call returns false on
 * a problem and the chained conditions stop there, so the caller gets either a complete map or
 * null with one message. ToJson writes the same keys that ParseMap reads, so a renamed or added
 * field has to be changed in both. LoadMesh keeps its own cache, apart from the map code.
 */
#include "mapeditor/data/JsonUtils.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <map>
#include <sstream>

#include "engine/render/Mesh.h"
#include "engine/render/MeshAsset.h"
#include "mapeditor/data/EditorLog.h"

using com::vorkelgame::tools::Grid;
using com::vorkelgame::tools::MapAreaCloudData;
using com::vorkelgame::tools::MapAreaData;
using com::vorkelgame::tools::MapNodeData;
using com::vorkelgame::tools::tpl_adventure_point;
using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

namespace {

ojson Cells(const std::optional<std::vector<V2Int>>& v) {
  // An unset list becomes null and a set but empty one becomes [], and Reader::Cells keeps the two
  // apart again when the text is read back.
  if (!v) return nullptr;
  ojson a = ojson::array();
  for (const auto& c : *v) a.push_back({{"x", c.x}, {"y", c.y}});
  return a;
}
ojson V3(const V3Float& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
ojson GridJson(const std::optional<Grid>& g) {
  if (!g) return nullptr;
  return ojson(*g);
}

// Reading with a path in every message ("nodes[1].scale: expected a number").
struct Reader {
  std::string error;
  bool Fail(const std::string& at, const std::string& what) {
    // Only the first failure is kept, since it names the actual cause. The result is always false
    // so that callers can write "return Fail(...)".
    if (error.empty()) error = at + ": " + what;
    return false;
  }
  bool Int(const json& o, const char* key, const std::string& at, int& out, bool required = false) {
    auto it = o.find(key);
    // A missing key and an explicit null count as the same thing: the field keeps the default it
    // was constructed with. Only a required key turns this into an error.
    if (it == o.end() || it->is_null()) return required ? Fail(at + "." + key, "missing") : true;
    return IntValue(*it, at + "." + key, out);
  }
  bool IntValue(const json& v, const std::string& at, int& out) {
    // The unsigned case has to come first because is_number_integer is also true for unsigned
    // values. Read as long long, 18446744073709551615 would turn into -1 and pass the range check
    // below.
    if (v.is_number_unsigned()) {
      if (v.get<unsigned long long>() > 2147483647ULL) return Fail(at, "integer outside 32 bits");
      out = static_cast<int>(v.get<unsigned long long>());
      return true;
    }
    if (v.is_number_integer()) {
      const long long n = v.get<long long>();
      if (n < -2147483648LL || n > 2147483647LL) return Fail(at, "integer outside 32 bits");
      out = static_cast<int>(n);
      return true;
    }
    // A number written with a fraction part ends up here even when it is whole: 3.0 is parsed as
    // floating point and refused, while 3 is accepted.
    return Fail(at, std::string("expected an integer, found ") + v.type_name());
  }
  bool Float(const json& o, const char* key, const std::string& at, float& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_number()) return Fail(at + "." + key, std::string("expected a number, found ") + it->type_name());
    const double d = it->get<double>();
    // The range is checked while the value is still a double, because converting one that float
    // cannot hold is undefined. 1e39 is refused, as the largest float is about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
      return Fail(at + "." + key, "not a finite 32-bit number");
    out = static_cast<float>(d);
    return true;
  }
  bool Bool(const json& o, const char* key, const std::string& at, bool& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_boolean()) return Fail(at + "." + key, std::string("expected a boolean, found ") + it->type_name());
    out = it->get<bool>();
    return true;
  }
  bool Text(const json& o, const char* key, const std::string& at, std::string& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_string()) return Fail(at + "." + key, std::string("expected a text, found ") + it->type_name());
    out = it->get<std::string>();
    return true;
  }
  // An array (or null/missing when allowed); sets `arr` to null when absent.
  bool Array(const json& o, const char* key, const std::string& at, const json*& arr) {
    // Callers have to look at both results: false means a wrong type, while true with a null arr
    // means the list is absent. The pointer aims into the parsed document and is valid only while
    // that document lives.
    arr = nullptr;
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_array()) return Fail(at + "." + key, std::string("expected a list, found ") + it->type_name());
    arr = &*it;
    return true;
  }
  bool Object(const json& v, const std::string& at) {
    return v.is_object() ? true : Fail(at, std::string("expected an object, found ") + v.type_name());
  }
  bool Cell(const json& v, const std::string& at, V2Int& out) {
    // A cell without "x" or "y" is accepted and keeps the default of that coordinate.
    return Object(v, at) && Int(v, "x", at, out.x) && Int(v, "y", at, out.y);
  }
  bool Cells(const json& o, const char* key, const std::string& at, std::optional<std::vector<V2Int>>& out) {
    const json* a = nullptr;
    if (!Array(o, key, at, a)) return false;
    if (!a) return true;
    std::vector<V2Int> cells;
    for (size_t i = 0; i < a->size(); ++i) {
      V2Int c;
      if (!Cell((*a)[i], at + "." + key + "[" + std::to_string(i) + "]", c)) return false;
      cells.push_back(c);
    }
    // The list is handed over only after each cell has been read, so a failure leaves out as it
    // was.
    out = std::move(cells);
    return true;
  }
  bool V3(const json& o, const char* key, const std::string& at, V3Float& out) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return true;
    const std::string p = at + "." + key;
    return Object(*it, p) && Float(*it, "x", p, out.x) && Float(*it, "y", p, out.y) && Float(*it, "z", p, out.z);
  }
  bool GridOf(const json& o, const char* key, int rows, int cols, std::optional<Grid>& out) {
    const json* a = nullptr;
    if (!Array(o, key, "map", a)) return false;
    if (!a) return true;
    const std::string at = std::string("map.") + key;
    // The row count is compared with the map's own size before anything is reserved, and each row
    // is then checked against cols. With rows 2 and cols 3, [[0,0,0],[0,0,0]] passes, while a
    // second row of [0,0] fails as "expected 3 cells, found 2".
    if (static_cast<long long>(a->size()) != rows) return Fail(at, "expected " + std::to_string(rows) + " rows, found " + std::to_string(a->size()));
    Grid g;
    g.reserve(a->size());
    for (size_t r = 0; r < a->size(); ++r) {
      const json& row = (*a)[r];
      const std::string rat = at + "[" + std::to_string(r) + "]";
      if (!row.is_array()) return Fail(rat, std::string("expected a list, found ") + row.type_name());
      if (static_cast<long long>(row.size()) != cols) return Fail(rat, "expected " + std::to_string(cols) + " cells, found " + std::to_string(row.size()));
      std::vector<int> cells(row.size());
      for (size_t c = 0; c < row.size(); ++c)
        if (!IntValue(row[c], rat + "[" + std::to_string(c) + "]", cells[c])) return false;
      g.push_back(std::move(cells));
    }
    out = std::move(g);
    return true;
  }
};

// Depth of brackets outside strings; refuses texts nested deeper than the limit.
bool DepthWithin(const std::string& s, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : s) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      // Without this, brackets in the rest of such a text would be counted as nesting.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      // The depth is raised before the comparison, so with a limit of 32 the 32nd open bracket
      // still passes and the 33rd is refused.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') --depth;
  }
  return true;
}

}  // namespace

std::string JsonUtils::ToJson(const tpl_adventure_point& m) {
  // The ordered JSON type writes keys in the order they are assigned here, so moving these lines
  // changes the layout of the saved files.
  ojson j;
  j["height"] = m.height;
  j["width"] = m.width;
  j["tmplId"] = m.tmplId;
  j["fileName"] = m.fileName;
  j["sceneName"] = m.sceneName;
  j["rows"] = m.rows;
  j["cols"] = m.cols;
  j["sceneConfigId"] = m.sceneConfigId;
  if (m.nodes) {
    ojson a = ojson::array();
    for (const auto& n : *m.nodes) {
      // Null entries are dropped rather than written as null, because ParseMap demands an object
      // for each element. Later nodes move up: with entry 1 null, entry 2 is read back as entry 1.
      if (!n) continue;
      a.push_back({{"tmplId", n->tmplId},       {"name", n->name},         {"x", n->x},
                   {"y", n->y},                 {"forward", n->forward},   {"gridType", n->gridType},
                   {"triggerId", n->triggerId}, {"objectType", n->objectType}, {"objectId", n->objectId},
                   {"triggerArea", Cells(n->triggerArea)}, {"objArea", Cells(n->objArea)}, {"offsetY", n->offsetY},
                   {"area", n->area},           {"scale", n->scale},       {"isHidden", n->isHidden}});
    }
    j["nodes"] = std::move(a);
  } else {
    j["nodes"] = nullptr;
  }
  j["paths"] = GridJson(m.paths);
  j["defaultUnlockArea"] = m.defaultUnlockArea;
  if (m.areas) {
    ojson a = ojson::array();
    for (const auto& ar : *m.areas) {
      if (!ar) continue;
      ojson clouds = ojson::array();
      for (const auto& c : ar->clouds)
        clouds.push_back({{"position", V3(c.position)}, {"rotation", V3(c.rotation)}, {"scale", V3(c.scale)}, {"index", c.index}});
      a.push_back({{"id", ar->id},
                   {"name", ar->name},
                   {"desc", ar->desc},
                   {"conditions", ar->conditions},
                   {"born", {{"x", ar->born.x}, {"y", ar->born.y}}},
                   {"dir", ar->dir},
                   {"clouds", std::move(clouds)}});
    }
    j["areas"] = std::move(a);
  } else {
    j["areas"] = nullptr;
  }
  j["areaShapes"] = GridJson(m.areaShapes);
  // The replace handler swaps bytes that are not valid UTF-8 for the replacement character. With
  // the default handler, dump would throw on such a name or description.
  return j.dump(2, ' ', false, ojson::error_handler_t::replace);
}

std::shared_ptr<tpl_adventure_point> JsonUtils::ParseMap(const std::string& text, std::string& error) {
  if (text.empty()) {
    error = "the map file is empty";
    return nullptr;
  }
  if (!DepthWithin(text, kMaxDepth)) {
    error = "the map file is nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return nullptr;
  }
  json j;
  try {
    j = json::parse(text);
  } catch (const json::exception& e) {
    error = std::string("the map file is not valid JSON: ") + e.what();
    return nullptr;
  }
  Reader r;
  auto m = std::make_shared<tpl_adventure_point>();
  const std::string at = "map";
  // Evaluation stops at the first false, so a later field is not read once one has failed. The two
  // calls that pass true make rows and cols the only mandatory keys.
  bool ok = r.Object(j, at) && r.Int(j, "height", at, m->height) && r.Int(j, "width", at, m->width) &&
            r.Int(j, "tmplId", at, m->tmplId) && r.Text(j, "fileName", at, m->fileName) &&
            r.Text(j, "sceneName", at, m->sceneName) && r.Int(j, "rows", at, m->rows, true) &&
            r.Int(j, "cols", at, m->cols, true) && r.Int(j, "sceneConfigId", at, m->sceneConfigId) &&
            r.Int(j, "defaultUnlockArea", at, m->defaultUnlockArea);
  // This has to come before the grids are read, because GridOf measures both tables against rows
  // and cols.
  if (ok && (m->rows <= 0 || m->cols <= 0)) ok = r.Fail(at, "rows and cols must be positive (" + std::to_string(m->rows) + " x " + std::to_string(m->cols) + ")");
  ok = ok && r.GridOf(j, "paths", m->rows, m->cols, m->paths) && r.GridOf(j, "areaShapes", m->rows, m->cols, m->areaShapes);
  const json* nodes = nullptr;
  ok = ok && r.Array(j, "nodes", at, nodes);
  if (ok && nodes) {
    std::vector<std::shared_ptr<MapNodeData>> list;
    for (size_t i = 0; ok && i < nodes->size(); ++i) {
      const json& o = (*nodes)[i];
      const std::string p = "map.nodes[" + std::to_string(i) + "]";
      auto n = std::make_shared<MapNodeData>();
      // These four are read into locals because the node takes them through its setters. A missing
      // key therefore hands 0 to the setter.
      int gridType = 0, triggerId = 0, objectType = 0, objectId = 0;
      ok = r.Object(o, p) && r.Int(o, "tmplId", p, n->tmplId) && r.Text(o, "name", p, n->name) && r.Int(o, "x", p, n->x) &&
           r.Int(o, "y", p, n->y) && r.Int(o, "forward", p, n->forward) && r.Int(o, "gridType", p, gridType) &&
           r.Int(o, "triggerId", p, triggerId) && r.Int(o, "objectType", p, objectType) &&
           r.Int(o, "objectId", p, objectId) && r.Cells(o, "triggerArea", p, n->triggerArea) &&
           r.Cells(o, "objArea", p, n->objArea) && r.Float(o, "offsetY", p, n->offsetY) && r.Int(o, "area", p, n->area) &&
           r.Float(o, "scale", p, n->scale) && r.Bool(o, "isHidden", p, n->isHidden);
      if (!ok) break;
      // The setters run only once all fields of the node have been read without error, and the
      // object's type and id are passed together.
      n->SetGridType(gridType);
      n->SetTrigger(triggerId);
      n->SetObject(objectType, objectId);
      list.push_back(std::move(n));
    }
    // With "nodes" null or absent this is not reached and m->nodes stays unset, whereas an empty
    // list sets it to an empty vector.
    if (ok) m->nodes = std::move(list);
  }
  const json* areas = nullptr;
  ok = ok && r.Array(j, "areas", at, areas);
  if (ok && areas) {
    std::vector<std::shared_ptr<MapAreaData>> list;
    for (size_t i = 0; ok && i < areas->size(); ++i) {
      const json& o = (*areas)[i];
      const std::string p = "map.areas[" + std::to_string(i) + "]";
      auto a = std::make_shared<MapAreaData>();
      const json* conds = nullptr;
      const json* clouds = nullptr;
      ok = r.Object(o, p) && r.Int(o, "id", p, a->id) && r.Text(o, "name", p, a->name) && r.Text(o, "desc", p, a->desc) &&
           r.Float(o, "dir", p, a->dir) && r.Array(o, "conditions", p, conds) && r.Array(o, "clouds", p, clouds);
      // The contains test has to come first, because operator[] on a const JSON object is
      // undefined for a key that is not there.
      if (ok && o.contains("born") && !o["born"].is_null()) ok = r.Cell(o["born"], p + ".born", a->born);
      for (size_t k = 0; ok && conds && k < conds->size(); ++k) {
        int v = 0;
        ok = r.IntValue((*conds)[k], p + ".conditions[" + std::to_string(k) + "]", v);
        // A value that failed to read is appended too, but ok is then false, the loops end and the
        // whole map is thrown away below.
        a->conditions.push_back(v);
      }
      for (size_t k = 0; ok && clouds && k < clouds->size(); ++k) {
        const json& c = (*clouds)[k];
        const std::string cp = p + ".clouds[" + std::to_string(k) + "]";
        MapAreaCloudData cloud;
        ok = r.Object(c, cp) && r.V3(c, "position", cp, cloud.position) && r.V3(c, "rotation", cp, cloud.rotation) &&
             r.V3(c, "scale", cp, cloud.scale) && r.Int(c, "index", cp, cloud.index);
        a->clouds.push_back(cloud);
      }
      list.push_back(std::move(a));
    }
    if (ok) m->areas = std::move(list);
  }
  if (!ok) {
    error = r.error;
    return nullptr;
  }
  // Runs last because it needs the fully read map. An empty text means the map is accepted;
  // otherwise the text becomes the error.
  if (std::string why = com::vorkelgame::tools::ValidateMap(*m); !why.empty()) {
    error = why;
    return nullptr;
  }
  return m;
}

template <>
std::shared_ptr<tpl_adventure_point> JsonUtils::GetJson<tpl_adventure_point>(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "no map file given";
    return nullptr;
  }
  std::error_code ec;
  // Passing ec selects the overload that reports file system errors through it instead of
  // throwing. Directories are refused here as well.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "File not exist path is " + path;
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  if (!in && !in.eof()) {
    error = "cannot read " + path;
    return nullptr;
  }
  std::string text = ss.str();
  // Removes a UTF-8 byte order mark, so a file holding nothing but the mark is reported as empty
  // and not as malformed JSON.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  auto m = ParseMap(text, error);
  // Puts the file in front of ParseMap's reason, giving "<path>: map.nodes[1].scale: expected a
  // number, found string".
  if (!m) error = path + ": " + error;
  return m;
}

engine::Mesh* LoaderManager::LoadMesh(const std::string& path) {
  // Entries are keyed by project path and hold a reference to the mesh. While an entry is set, a
  // changed file on disk is not read again.
  static std::map<std::string, engine::Ref<engine::Mesh>> loaded;
  // The length test protects the subtraction: for a shorter path, size() - 5 would wrap around and
  // compare would throw.
  if (path.size() < 5 || path.compare(path.size() - 5, 5, ".mesh") != 0) return nullptr;
  if (auto it = loaded.find(path); it != loaded.end() && it->second) return it->second.get();
  const std::string file = engine::AssetDatabase::FileOfProjectPath(path);
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string error;
  // The mesh is named after the file without its extension, so "Assets/props/rock.mesh" gives
  // "rock".
  engine::Mesh* m = engine::MeshFromJson(ss.str(), std::filesystem::path(path).stem().string(), &error);
  if (!m) {
    com::vorkelgame::tools::EditorLog::Error("mesh " + path + ": " + error);
    return nullptr;
  }
  loaded[path] = engine::Ref<engine::Mesh>(m);
  return m;
}

engine::Object* LoaderManager::ResolveAsset(const nlohmann::json& ref) {
  // On a JSON value that is not an object, find returns end(), so such a reference gives null
  // instead of an exception.
  auto it = ref.find("asset");
  if (it == ref.end() || !it->is_string()) return nullptr;
  // Only mesh paths resolve here; LoadMesh returns null for any other extension, prefabs included.
  return LoadMesh(it->get<std::string>());
}
