/*
 * Copies a Lua table from the stack into C++ maps and then answers typed cell queries without
 * touching Lua again. One constructor fills the column names and rows; the other fills only
 * keyValues, leaving title, keys and values empty. Lookups go from column name to number through
 * title, then to a cell through CellAt, and GetAt converts that cell. Row positions index keys and
 * values alike, so the two vectors must stay the same length and in the same order.
 */
#include "mapeditor/data/Table.h"

namespace com::vorkelgame::tools {

namespace {
// RowKey returns a reference, so its empty result needs an object that outlives the call.
const std::string kEmpty;

// Pushes field `name` of the table at t (raw); returns whether it is a table (else pops it).
bool PushTableField(lua_State* L, int t, const char* name) {
  // t has to be an absolute index, because pushing the name shifts negative ones. The raw read
  // bypasses metamethods. The stack grows by one on true and is unchanged on false.
  lua_pushstring(L, name);
  lua_rawget(L, t);
  if (lua_type(L, -1) == LUA_TTABLE) return true;
  lua_pop(L, 1);
  return false;
}

// Goes through LuaCell because turning a numeric key into a string in place on the stack would
// confuse the lua_next loops that call this.
std::string KeyText(lua_State* L, int idx) {
  LuaCell c = LuaCell::FromStack(L, idx);
  return c.ToText();
}
}  // namespace

Table::Table(lua_State* L, int idx, std::string tableName, std::string* error) : name(std::move(tableName)) {
  const int top = lua_gettop(L);
  // Made absolute before anything is pushed: with 5 values on the stack, idx -1 becomes 5 and
  // keeps naming the same table.
  const int t = idx > 0 ? idx : top + idx + 1;
  if (lua_type(L, t) != LUA_TTABLE) {
    if (error) *error = "not a table";
    return;
  }
  table = lua::LuaTable::FromStack(L, t);
  lua_checkstack(L, 8);
  if (!PushTableField(L, t, "__title")) {
    if (error) *error = "__title is missing or not a table";
    return;
  }
  const int ti = lua_gettop(L);
  lua_pushnil(L);
  // lua_next replaces the key with the next key and value, so each pass pops just the value and
  // leaves the key for the next step.
  while (lua_next(L, ti) != 0) {
    const std::string col = KeyText(L, -2);
    int number = 0;
    if (LuaCell::FromStack(L, -1).ToInt(number)) {
      title[col] = number;
    } else {
      EditorLog::Error("配置表 " + name + " __title 列 " + col + ": the column number is not a number, the column is left out");
    }
    lua_pop(L, 1);
  }
  // Drops the __title table so that the search for __container starts from the original stack
  // height.
  lua_settop(L, top);
  if (!PushTableField(L, t, "__container")) {
    // Columns without rows would look like a half-read table, so the names already gathered are
    // discarded.
    title.clear();
    if (error) *error = "__container is missing or not a table";
    return;
  }
  const int ci = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, ci) != 0) {
    const std::string rowKey = KeyText(L, -2);
    if (lua_type(L, -1) != LUA_TTABLE) {
      EditorLog::Error("配置表 " + name + " 行 " + rowKey + ": the row is not a table, it is left out");
      lua_pop(L, 1);
      continue;
    }
    const int ri = lua_gettop(L);
    RowMap row;
    lua_pushnil(L);
    while (lua_next(L, ri) != 0) {
      int col = 0;
      if (!LuaCell::FromStack(L, -2).ToInt(col)) {
        EditorLog::Error("配置表 " + name + " 行 " + rowKey + " 列 " + KeyText(L, -2) + ": the cell key is not a column number, the cell is left out");
      } else {
        bool truncated = false;
        row[col] = LuaCell::FromStack(L, -1, &truncated);
        if (truncated)
          EditorLog::Error("配置表 " + name + " 行 " + rowKey + " 列 " + std::to_string(col) + ": nested too deep, the inner part is left out");
      }
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // Lua gives no fixed traversal order, so which of two such keys comes first is not defined.
    if (container.count(rowKey)) continue;  // two keys with the same text form: keep the first
    // Has to precede the push: values.size() is still the position the new row is about to take.
    container.emplace(rowKey, values.size());
    keys.push_back(rowKey);
    values.push_back(std::move(row));
  }
  lua_settop(L, top);
}

// The unnamed int only selects this overload. Unlike the row form, a repeated key text overwrites
// the earlier entry, and Count() stays 0 because container is not filled.
Table::Table(lua_State* L, int idx, int /*type*/, std::string tableName) : name(std::move(tableName)) {
  const int top = lua_gettop(L);
  const int t = idx > 0 ? idx : top + idx + 1;
  if (lua_type(L, t) != LUA_TTABLE) return;
  table = lua::LuaTable::FromStack(L, t);
  lua_checkstack(L, 8);
  if (!PushTableField(L, t, "__container")) {
    EditorLog::Error("配置表 " + name + ": __container is missing or not a table");
    return;
  }
  const int ci = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, ci) != 0) {
    const std::string rowKey = KeyText(L, -2);
    bool ok = false;
    if (lua_type(L, -1) == LUA_TTABLE) {
      // Pushes the element above the row, so it is popped separately before the row itself.
      lua_rawgeti(L, -1, 1);
      if (!lua_isnil(L, -1) && lua_type(L, -1) != LUA_TTABLE) {
        keyValues[rowKey] = KeyText(L, -1);
        ok = true;
      }
      lua_pop(L, 1);
    }
    if (!ok) EditorLog::Error("配置表 " + name + " 行 " + rowKey + " 列 1: the row has no first element, it is left out");
    lua_pop(L, 1);
  }
  lua_settop(L, top);
}

// A stored nil counts as absent, so callers need only a null check. The pointer refers into values
// and stops being valid if that row changes or the Table goes away.
const LuaCell* Table::CellAt(int tblIndex, int column) const {
  if (tblIndex < 0 || tblIndex >= static_cast<int>(values.size())) return nullptr;
  const RowMap& row = values[static_cast<size_t>(tblIndex)];
  auto c = row.find(column);
  if (c == row.end() || c->second.IsNil()) return nullptr;
  return &c->second;
}

// With title {name: 2}, Get(0, "name") reads column 2 of values[0].
const LuaCell* Table::Get(int tblIndex, std::string_view fieldName) const {
  auto t = title.find(fieldName);
  if (t == title.end()) return nullptr;
  return CellAt(tblIndex, t->second);
}

const std::string& Table::RowKey(int tblIndex) const {
  if (tblIndex < 0 || tblIndex >= static_cast<int>(keys.size())) return kEmpty;
  return keys[static_cast<size_t>(tblIndex)];
}

void Table::ReportCell(int tblIndex, std::string_view column, const std::string& problem) const {
  EditorLog::Error("配置表 " + name + " 行 " + RowKey(tblIndex) + " 列 " + std::string(column) + ": " + problem);
}

template <>
bool Table::GetAt<bool>(int i, int column, std::string_view key) const {
  // A negative column, which is what ColumnOf gives for an unknown name, is treated as absent and
  // yields the default without a report; only a present cell that fails to convert is logged.
  const LuaCell* c = column < 0 ? nullptr : CellAt(i, column);
  bool v = false;
  if (c && !c->ToBool(v)) {
    ReportCell(i, key, std::string("cannot read ") + c->KindName() + " \"" + c->ToText() + "\" as a boolean, false is used");
    v = false;
  }
  return v;
}

template <>
int Table::GetAt<int>(int i, int column, std::string_view key) const {
  const LuaCell* c = column < 0 ? nullptr : CellAt(i, column);
  int v = 0;
  if (c && !c->ToInt(v)) {
    ReportCell(i, key, std::string("cannot read ") + c->KindName() + " \"" + c->ToText() + "\" as an integer, 0 is used");
    // Restores the default whatever the failed conversion left in v.
    v = 0;
  }
  return v;
}

template <>
float Table::GetAt<float>(int i, int column, std::string_view key) const {
  const LuaCell* c = column < 0 ? nullptr : CellAt(i, column);
  float v = 0;
  if (c && !c->ToFloat(v)) {
    ReportCell(i, key, std::string("cannot read ") + c->KindName() + " \"" + c->ToText() + "\" as a number, 0 is used");
    v = 0;
  }
  return v;
}

template <>
std::string Table::GetAt<std::string>(int i, int column, std::string_view key) const {
  // Text has no failing conversion, so nothing is reported and key goes unused.
  const LuaCell* c = column < 0 ? nullptr : CellAt(i, column);
  return c ? c->ToText() : std::string();
}

template <>
const LuaCellTable* Table::GetAt<const LuaCellTable*>(int i, int column, std::string_view key) const {
  const LuaCell* c = column < 0 ? nullptr : CellAt(i, column);
  if (!c) return nullptr;
  if (c->kind != LuaCell::Kind::Table) {
    ReportCell(i, key, std::string("expected a list, found ") + c->KindName() + ", the list is left empty");
    return nullptr;
  }
  // The pointer does not own the list; keep this Table alive and unchanged while using it.
  return c->table.get();
}

std::string Table::ToString() const {
  std::string s;
  for (size_t i = 0; i < keys.size(); ++i) {
    s += keys[i] + " = {\n";
    // Columns come out in ascending order because a row is an ordered map.
    for (const auto& [col, v] : values[i]) s += "\t" + std::to_string(col) + ":" + v.ToText() + "\n";
    s += "\n}\n";
  }
  return s;
}

}  // namespace com::vorkelgame::tools
