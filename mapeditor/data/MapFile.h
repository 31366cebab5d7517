#pragma once
// The adventure map file being edited, its node, area and cloud records, and its two text forms:
// Lua source for the game client and JSON for the game server.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "mapeditor/data/Rows.h"

// Cell reference: x = column, y = row of the editor's hex grid.
struct V2Int {
  int x = 0;
  int y = 0;
  V2Int() = default;
  V2Int(int x_, int y_) : x(x_), y(y_) {}
  std::string ToLua() const;     // {x=3, y=5}
  std::string ToJson() const;    // { "x":3, "y":5 }
  std::string ToString() const;  // x:3, y:5
  bool operator==(const V2Int&) const = default;
};

struct V3Float {
  float x = 0, y = 0, z = 0;
  V3Float() = default;
  V3Float(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  explicit V3Float(const engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
  std::string ToLua() const;  // {x=1.235,y=0.1,z=2}: three decimals, halves to even
  bool operator==(const V3Float&) const = default;
};

namespace com::vorkelgame::tools {

// Texts placed between double quotes: backslash, quote, CR and LF escaped; other control
// characters as "\ddd" in Lua and "\u00XX" in JSON, so both read back to the same text.
std::string EscapeLuaText(const std::string& s);
std::string EscapeJsonText(const std::string& s);

class MapNodeData {
 public:
  static const char* const MapNodeToLua;
  static const char* const MapNodeToJson;

  MapNodeData() = default;
  MapNodeData(int id, std::string name, int gridType, int triggerType, int objType, int objId, int row, int col);

  int tmplId = 0;
  std::string name;
  int x = 0, y = 0, forward = 0;
  int gridType = 0, triggerId = 0, objectType = 0, objectId = 0;
  std::optional<std::vector<V2Int>> triggerArea;
  std::optional<std::vector<V2Int>> objArea;
  float offsetY = 0;
  int area = 0;
  float scale = 1;
  bool isHidden = false;
  std::shared_ptr<tpl_adventure_cell> cell;
  std::shared_ptr<tpl_adventure_trigger> trigger;
  std::shared_ptr<BTable> mObj;

  void SetGridType(int gridType);
  void SetTrigger(int triggerId);
  void SetObject(int objType, int objId);
  const std::shared_ptr<tpl_adventure_cell>& Cell() const { return cell; }
  const std::shared_ptr<tpl_adventure_trigger>& Trigger() const { return trigger; }
  const std::shared_ptr<BTable>& Obj() const { return mObj; }
  bool Equal(const MapNodeData& data) const { return tmplId == data.tmplId; }

  std::string ToLua() const;
  std::string ToJson() const;
};

class MapAreaCloudData {
 public:
  V3Float position, rotation, scale;
  int index = 0;
  std::string ToLua() const;
};

class MapAreaData {
 public:
  int id = 0;
  std::string name, desc;
  std::vector<int> conditions;
  V2Int born;
  float dir = 0;
  std::vector<MapAreaCloudData> clouds;

  std::string ToLua() const;
  std::string GetConditions() const;
  std::string ToServerJson() const;
  std::string ToClientJson() const { return {}; }
};

using Grid = std::vector<std::vector<int>>;

class tpl_adventure_point {
 public:
  static const char* const SceneNodeToLua;

  int height = 0, width = 0, tmplId = 0;
  std::string fileName, sceneName;
  int rows = 0, cols = 0, sceneConfigId = 0;
  std::optional<std::vector<std::shared_ptr<MapNodeData>>> nodes;
  std::optional<Grid> paths;
  int defaultUnlockArea = 0;
  std::optional<std::vector<std::shared_ptr<MapAreaData>>> areas;
  std::optional<Grid> areaShapes;

  // Client Lua text; a missing collection is written as an empty one.
  std::string ToLua() const;
  // Re-fits the cell tables, nodes and areas to the grid of the current width and height; rows
  // and cols then name that grid.
  void Check();
  // The first float that is NaN or infinite ("nodes[2].scale"), or empty when all are finite.
  std::string FindNonFinite() const;
  // Value equality of everything the file stores (resolved rows are not compared).
  bool SameContent(const tpl_adventure_point& o) const;
};

class ServerSceneData {
 public:
  static const char* const FormatToJson;
  ServerSceneData() = default;
  // The server's form of a map: name = the map's file name.
  explicit ServerSceneData(const tpl_adventure_point& map);

  std::string name;
  int tmplId = 0, defaultUnlockArea = 0;
  std::vector<std::shared_ptr<MapNodeData>> nodes;
  std::vector<std::shared_ptr<MapAreaData>> areas;

  std::string ToJson() const;
};

// The largest grid (rows x cols) the editor builds: two cell views per cell (grid and area layer)
// stay within a few GiB, so an 8-core machine with 24 GiB opens such a map with room to spare.
inline constexpr long long kMaxGridCells = 1024LL * 1024LL;

// Why `name` cannot name a map's files (empty, "." or "..", a folder separator, a control
// character), or the empty text when it can.
std::string FileNameProblem(const std::string& name);

// The first reason the editor refuses a map, naming the field ("map.areas[2].id: area id 5 is
// used twice (also map.areas[0])"), or the empty text: a scene size that is not positive or gives a
// grid above kMaxGridCells, recorded rows x cols above it, a file name FileNameProblem refuses,
// negative or repeated area and node ids. Cells that lie outside the scene's grid do not refuse
// the map; each is described in `notes` when given.
std::string ValidateMap(const tpl_adventure_point& map, std::vector<std::string>* notes = nullptr);

// One file of an export: where it goes and what it holds.
struct ExportFile {
  std::string path;
  std::string text;
};
// Writes every file to a temporary file beside its target, and only when all are complete renames
// them into place; on any failure no target is replaced (a rename that fails part way puts the
// files renamed before it back) and `error` names the file. Temporary files never stay behind.
bool WriteFilesTogether(const std::vector<ExportFile>& files, std::string& error);

// Writes the client Lua text and the server JSON text of a map together (WriteFilesTogether).
// Refuses (nothing written) a map with a non-finite float.
bool WriteMapExports(const tpl_adventure_point& map, const std::string& luaPath, const std::string& jsonPath,
                     std::string& error);

}  // namespace com::vorkelgame::tools
