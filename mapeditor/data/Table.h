#pragma once
// Configuration tables of the map editor: the raw table read from a Lua table file, the typed
// table of rows, the table names and the map object kinds.
#include <lua.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "lua/LuaRef.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/LuaCell.h"

namespace com::vorkelgame::tools {

// Column number to cell.
using RowMap = std::map<int, LuaCell>;

// Raw table: `__title` (column name to number) and `__container` (row key to row).
class Table {
 public:
  Table() = default;
  // Reads `__title` and `__container` of the table at idx of L. A missing or malformed part is
  // reported in `error` (the table is then left empty); bad entries are logged and skipped.
  Table(lua_State* L, int idx, std::string name, std::string* error = nullptr);
  // From the `__title` and `__container` of a table file already run (nothing is loaded).
  explicit Table(const std::string& tblName);
  // Language form: keyValues[row key] = text of the row's first array element.
  Table(lua_State* L, int idx, int type, std::string name);

  std::string name;
  std::map<std::string, int, std::less<>> title;
  std::vector<std::string> keys;
  std::vector<RowMap> values;
  std::unordered_map<std::string, size_t> container;  // row key to position in values
  std::map<std::string, std::string> keyValues;
  lua::LuaTable table;

  int Count() const { return static_cast<int>(container.size()); }
  // Cell of row tblIndex in the named column; null when the column, the row or the cell is absent.
  const LuaCell* Get(int tblIndex, std::string_view fieldName) const;
  // The cell converted to T (bool, int, float, std::string or const LuaCellTable*); an absent
  // cell gives T's default. A cell that does not convert gives the default too and is reported
  // with the table, row key and column.
  template <class T>
  T Get(int tblIndex, std::string_view key) const;
  // Column number of a name, or -1.
  int ColumnOf(std::string_view name) const {
    auto t = title.find(name);
    return t == title.end() ? -1 : t->second;
  }
  // Cell of row tblIndex in column number `column` (-1: none); null when absent.
  const LuaCell* CellAt(int tblIndex, int column) const;
  // Get<T> by column number; `name` only names the column in reports.
  template <class T>
  T GetAt(int tblIndex, int column, std::string_view name) const;
  // Column numbers of a fixed list of names, looked up once per list (keyed by its address).
  template <class NameAt>
  const std::vector<int>& ColumnsOf(const void* list, size_t count, NameAt nameAt) const {
    for (const auto& [key, numbers] : columnCache_)
      if (key == list) return numbers;
    std::vector<int> numbers(count);
    for (size_t i = 0; i < count; ++i) numbers[i] = ColumnOf(nameAt(i));
    columnCache_.emplace_back(list, std::move(numbers));
    return columnCache_.back().second;
  }
  // Row key of a raw position ("" outside).
  const std::string& RowKey(int tblIndex) const;
  std::string ToString() const;

  // Reports a problem of one cell, naming table, row and column.
  void ReportCell(int tblIndex, std::string_view column, const std::string& problem) const;

 private:
  mutable std::vector<std::pair<const void*, std::vector<int>>> columnCache_;
};

template <class T>
T Table::Get(int tblIndex, std::string_view key) const {
  return GetAt<T>(tblIndex, ColumnOf(key), key);
}

template <>
bool Table::GetAt<bool>(int, int, std::string_view) const;
template <>
int Table::GetAt<int>(int, int, std::string_view) const;
template <>
float Table::GetAt<float>(int, int, std::string_view) const;
template <>
std::string Table::GetAt<std::string>(int, int, std::string_view) const;
template <>
const LuaCellTable* Table::GetAt<const LuaCellTable*>(int, int, std::string_view) const;

// Runs `config/dataConfig/<name>.lua` in the editor's Lua state and reads its table. False when
// the file or the table is missing or broken (the reason is logged).
bool OpenConfigTable(const std::string& tableName, Table& out);

namespace TableNames {
inline constexpr const char* ModelResource = "ModelResource";
inline constexpr const char* tpl_creatures_art = "tpl_creatures_art";
inline constexpr const char* tpl_wroldMapView = "tpl_wroldMapView";
inline constexpr const char* tpl_rud_appearance = "tpl_rud_appearance";
inline constexpr const char* tpl_language = "tpl_language";
inline constexpr const char* tpl_languageSingle = "tpl_languageSingle";
inline constexpr const char* tpl_adventure_unlock = "tpl_adventure_unlock";
inline constexpr const char* tpl_adventure_creature = "tpl_adventure_creature";
inline constexpr const char* tpl_adventure_collection = "tpl_adventure_collection";
inline constexpr const char* tpl_adventure_barracks = "tpl_adventure_barracks";
inline constexpr const char* tpl_adventure_big_box = "tpl_adventure_big_box";
inline constexpr const char* tpl_adventure_training_hall = "tpl_adventure_training_hall";
inline constexpr const char* tpl_adventure_npc = "tpl_adventure_npc";
inline constexpr const char* tpl_adventure_tower = "tpl_adventure_tower";
inline constexpr const char* tpl_adventure_obstruction = "tpl_adventure_obstruction";
inline constexpr const char* tpl_adventure_portal = "tpl_adventure_portal";
inline constexpr const char* tpl_adventure_relic = "tpl_adventure_relic";
inline constexpr const char* tpl_adventure_sound3d = "tpl_adventure_sound3d";
inline constexpr const char* tpl_adventure_obelisk = "tpl_adventure_obelisk";
inline constexpr const char* tpl_adventure_buff = "tpl_adventure_buff";
inline constexpr const char* tpl_adventure_treasure = "tpl_adventure_treasure";
inline constexpr const char* tpl_adventure_state_object = "tpl_adventure_state_object";
inline constexpr const char* tpl_adventure_portal_home = "tpl_adventure_portal_home";
inline constexpr const char* tpl_adventure_motion_object = "tpl_adventure_motion_object";
inline constexpr const char* Tbl_Scene_Config = "tpl_scene_config";
inline constexpr const char* Tbl_Adventure_Scene = "tpl_adventure_scene";
inline constexpr const char* Tbl_Adventure_Cell = "tpl_adventure_cell";
inline constexpr const char* Tbl_Adventure_Trigger = "tpl_adventure_trigger";
inline constexpr const char* Tbl_Adventure_ObjType = "tpl_adventure_object_type";
}  // namespace TableNames

enum class ObjType : int {
  eNull = 0,
  eCreature = 1,
  eColliction = 2,
  eBarracks = 3,
  eBigBox = 4,
  eTrainBase = 5,
  eNpc = 6,
  eWatchTower = 7,
  eObstacle = 8,
  ePortal = 9,
  eRelic = 10,
  eSound3D = 11,
  eObelisk = 12,
  eBuff = 13,
  eTreasure = 14,
  eStateObj = 15,
  ePortalHome = 16,
  eMotionObj = 17,
};

class BTable;

// What the editor asks of any object table, whatever its row type.
class IObjectTable {
 public:
  virtual ~IObjectTable() = default;
  virtual const std::vector<std::string>& Keys() const = 0;
  virtual std::shared_ptr<BTable> GetRow(int index) const = 0;
  virtual std::shared_ptr<BTable> GetRowByTmplId(int id) const = 0;
};

// Typed table: rows sorted by template id; keys[i] == values[i]->xId, values[i]->xIndex == i.
template <class T>
class XLuaTable : public IObjectTable {
 public:
  XLuaTable() = default;
  explicit XLuaTable(const std::string& tableName) {
    if (!OpenConfigTable(tableName, table)) {
      EditorLog::Trace("无法读取配置表 >> " + tableName);
      return;
    }
    std::vector<std::shared_ptr<T>> rows;
    rows.reserve(table.values.size());
    for (int i = 0; i < static_cast<int>(table.values.size()); ++i) rows.push_back(std::make_shared<T>(i, table));
    // By template id; equal ids by row key, so the order never depends on the file's hashing.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      if (rows[a]->tmplId != rows[b]->tmplId) return rows[a]->tmplId < rows[b]->tmplId;
      return table.keys[a] < table.keys[b];
    });
    for (size_t i : order) {
      auto& row = rows[i];
      if (dicts.count(row->xId)) {
        EditorLog::Error("配置表 " + tableName + " 行 " + table.keys[i] + " 列 xId: duplicate display id \"" + row->xId +
                         "\", the row is left out (the first row with this id is kept)");
        continue;
      }
      row->xIndex = static_cast<int>(values.size());
      keys.push_back(row->xId);
      dicts.emplace(row->xId, row);
      values.push_back(row);
    }
  }

  std::vector<std::string> keys;
  std::vector<std::shared_ptr<T>> values;
  std::map<std::string, std::shared_ptr<T>> dicts;
  Table table;

  std::shared_ptr<T> Get(int index) const {
    if (index < 0 || index >= static_cast<int>(keys.size())) return nullptr;
    auto it = dicts.find(keys[static_cast<size_t>(index)]);
    return it == dicts.end() ? nullptr : it->second;
  }
  int GetTmplId(int index) const {
    auto row = Get(index);
    return row ? row->tmplId : -1;
  }
  std::shared_ptr<T> GetByTmplId(int id) const {
    for (const auto& v : values)
      if (v->tmplId == id) return v;
    return nullptr;
  }
  int Count() const { return static_cast<int>(values.size()); }

  const std::vector<std::string>& Keys() const override { return keys; }
  std::shared_ptr<BTable> GetRow(int index) const override { return Get(index); }
  std::shared_ptr<BTable> GetRowByTmplId(int id) const override { return GetByTmplId(id); }
};

// Raw variant keyed by numeric row id ("k1001" gives 1001); its keys, values and dicts stay empty.
template <class T>
class XTable {
 public:
  explicit XTable(const std::string& tblName) {
    if (!OpenConfigTable(tblName, raw)) {
      EditorLog::Trace("无法读取配置表 >> " + tblName);
      return;
    }
    title = raw.title;
    for (size_t i = 0; i < raw.keys.size(); ++i) {
      std::string k;
      for (char c : raw.keys[i]) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c != 'k') k += c;
      }
      int id = 0;
      if (!LuaCell::Text(k).ToInt(id)) {
        EditorLog::Error("配置表 " + tblName + " 行 " + raw.keys[i] + ": the row key has no numeric id, the row is left out");
        continue;
      }
      container[id] = raw.values[i];
    }
  }
  std::map<std::string, int, std::less<>> title;
  std::map<int, RowMap> container;
  std::vector<std::string> keys;
  std::vector<std::shared_ptr<T>> values;
  std::map<std::string, std::shared_ptr<T>> dicts;
  Table raw;

  int Count() const { return static_cast<int>(container.size()); }
  std::string ToString() const {
    std::string s;
    for (const auto& [id, row] : container) {
      s += std::to_string(id) + " = {\n";
      for (const auto& [col, v] : row) s += "\t" + std::to_string(col) + ":" + v.ToText() + "\n";
      s += "\n}\n";
    }
    return s;
  }
  // Cells of the named column converted to V (int, float, bool or std::string); absent cells and
  // cells that do not convert are left out.
  template <class V>
  std::vector<V> GetAllValueByPropName(const std::string& propName) const {
    std::vector<V> out;
    auto t = title.find(propName);
    if (t == title.end()) return out;
    for (const auto& [id, row] : container) {
      auto c = row.find(t->second);
      if (c == row.end() || c->second.IsNil()) continue;
      V v{};
      bool ok = true;
      if constexpr (std::is_same_v<V, int>) ok = c->second.ToInt(v);
      else if constexpr (std::is_same_v<V, float>) ok = c->second.ToFloat(v);
      else if constexpr (std::is_same_v<V, bool>) ok = c->second.ToBool(v);
      else v = c->second.ToText();
      if (ok) out.push_back(v);
    }
    return out;
  }
};

}  // namespace com::vorkelgame::tools
