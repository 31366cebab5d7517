/*
 * Copies values out of a Lua state into LuaCell trees and converts them to the types the
 * configuration asks for. FromStack starts the recursive Read, which fills a LuaCellTable for each
 * nested table; Field and ArrayPart then look values up in the copy. The conversions report
 * failure by returning false, and ToInt sends numbers and numeric texts through RoundToInt so that
 * both follow one rule.
 */
#include "mapeditor/data/LuaCell.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/FloatText.h"
#include "engine/core/Text.h"

namespace com::vorkelgame::tools {

bool RoundToInt(double v, int& out) {
  if (!std::isfinite(v)) return false;
  // 2.5 gives 2 and 3.5 gives 4. The range is tested after rounding, so 2147483647.4 is still
  // accepted while 2147483647.5 rounds up out of range and is refused.
  const double r = std::nearbyint(v);  // the default rounding mode: to nearest, halves to even
  if (r < -2147483648.0 || r > 2147483647.0) return false;
  out = static_cast<int>(r);
  return true;
}

const char* LuaCell::KindName() const {
  switch (kind) {
    case Kind::Nil: return "nil";
    case Kind::Number: return "number";
    case Kind::Text: return "text";
    case Kind::Boolean: return "boolean";
    case Kind::Table: return "table";
  }
  return "?";
}

std::string LuaCell::ToText() const {
  switch (kind) {
    case Kind::Nil: return {};
    case Kind::Number: return engine::ToText(number);
    case Kind::Text: return text;
    case Kind::Boolean: return boolean ? "True" : "False";
    case Kind::Table: return "table";
  }
  return {};
}

bool LuaCell::ToInt(int& out) const {
  switch (kind) {
    case Kind::Number: return RoundToInt(number, out);
    case Kind::Text: {
      double d = 0;
      return engine::ParseDouble(text, d) && RoundToInt(d, out);
    }
    case Kind::Boolean: out = boolean ? 1 : 0; return true;
    default: return false;
  }
}

bool LuaCell::ToFloat(float& out) const {
  switch (kind) {
    case Kind::Number:
      out = static_cast<float>(number);
      return true;
    case Kind::Text: return engine::ParseFloat(text, out);
    case Kind::Boolean: out = boolean ? 1.0f : 0.0f; return true;
    default: return false;
  }
}

bool LuaCell::ToBool(bool& out) const {
  switch (kind) {
    case Kind::Boolean: out = boolean; return true;
    case Kind::Number: out = number != 0; return true;
    case Kind::Text: {
      std::string t = text;
      std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      while (!t.empty() && t.back() == ' ') t.pop_back();
      while (!t.empty() && t.front() == ' ') t.erase(t.begin());
      // Only the two words count for a text, so " TRUE " is true but the text "1" fails, although
      // the number 1 is true.
      if (t == "true") out = true;
      else if (t == "false") out = false;
      else return false;
      return true;
    }
    default: return false;
  }
}

namespace {
LuaCell Read(lua_State* L, int idx, int depth, bool* truncated) {
  switch (lua_type(L, idx)) {
    case LUA_TNUMBER: return LuaCell::Number(lua_tonumber(L, idx));
    case LUA_TBOOLEAN: return LuaCell::Boolean(lua_toboolean(L, idx) != 0);
    case LUA_TSTRING: {
      size_t n = 0;
      const char* s = lua_tolstring(L, idx, &n);
      return LuaCell::Text(std::string(s, n));
    }
    case LUA_TTABLE: {
      if (depth >= LuaCell::kMaxDepth || !lua_checkstack(L, 4)) {
        // Tables at depths 0 to 15 are copied and one at depth 16 becomes nil, which also ends the
        // recursion for a table that contains itself.
        if (truncated) *truncated = true;
        return {};
      }
      // The index is made absolute because the pushes below shift relative ones: with 7 values on
      // the stack, -1 becomes 7.
      const int t = idx > 0 ? idx : lua_gettop(L) + idx + 1;
      auto table = std::make_shared<LuaCellTable>();
      lua_pushnil(L);
      while (lua_next(L, t) != 0) {
        LuaCell k = Read(L, -2, depth + 1, truncated);
        LuaCell v = Read(L, -1, depth + 1, truncated);
        table->pairs.emplace_back(std::move(k), std::move(v));
        // Drops the value but leaves the key, which lua_next needs to find the next pair.
        lua_pop(L, 1);
      }
      LuaCell c;
      c.kind = LuaCell::Kind::Table;
      c.table = std::move(table);
      return c;
    }
    default: return {};
  }
}
}  // namespace

LuaCell LuaCell::FromStack(lua_State* L, int idx, bool* truncated) { return Read(L, idx, 0, truncated); }

const LuaCell* LuaCellTable::Field(std::string_view name) const {
  for (const auto& [k, v] : pairs)
    if (k.kind == LuaCell::Kind::Text && k.text == name) return &v;
  return nullptr;
}

std::vector<const LuaCell*> LuaCellTable::ArrayPart() const {
  std::map<long, const LuaCell*> byIndex;
  for (const auto& [k, v] : pairs) {
    // Nil copies, such as functions or tables cut off by the depth limit, leave a gap.
    if (k.kind != LuaCell::Kind::Number || v.IsNil()) continue;
    const double d = k.number;
    if (d >= 1 && d == std::floor(d) && d <= 1e9) byIndex[static_cast<long>(d)] = &v;
  }
  std::vector<const LuaCell*> out;
  // Stops at the first gap, so keys 1, 2 and 4 give two elements. The pointers refer into pairs
  // and must not outlive this table.
  for (long i = 1;; ++i) {
    auto it = byIndex.find(i);
    if (it == byIndex.end()) break;
    out.push_back(it->second);
  }
  return out;
}

}  // namespace com::vorkelgame::tools
