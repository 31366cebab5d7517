#pragma once
// A configuration value copied out of the private Lua state: nil, number, text, boolean or a
// nested table (its pairs in the state's traversal order). Rows keep these copies, so they never
// depend on the state staying open. Conversions follow the tables' reading rules.
#include <lua.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace com::vorkelgame::tools {

struct LuaCellTable;

struct LuaCell {
  enum class Kind { Nil, Number, Text, Boolean, Table };
  Kind kind = Kind::Nil;
  double number = 0;
  std::string text;
  bool boolean = false;
  std::shared_ptr<const LuaCellTable> table;

  static LuaCell Number(double v) {
    LuaCell c;
    c.kind = Kind::Number;
    c.number = v;
    return c;
  }
  static LuaCell Text(std::string v) {
    LuaCell c;
    c.kind = Kind::Text;
    c.text = std::move(v);
    return c;
  }
  static LuaCell Boolean(bool v) {
    LuaCell c;
    c.kind = Kind::Boolean;
    c.boolean = v;
    return c;
  }
  bool IsNil() const { return kind == Kind::Nil; }
  const char* KindName() const;

  // Text form: a text as it stands, a number in the shortest form that reads back ("2.5", "3"),
  // "True"/"False", "table", empty for nil.
  std::string ToText() const;
  // Integer by rounding to the nearest whole number, halves to even; numeric texts are read the
  // same way and booleans give 1 or 0. False (out untouched) for anything else, NaN, or a value
  // outside the 32-bit range.
  bool ToInt(int& out) const;
  bool ToFloat(float& out) const;
  // A boolean, "true"/"false" in any case, or a number (not 0 = true).
  bool ToBool(bool& out) const;

  // Copies the value at idx of L. Nested tables deeper than kMaxDepth (or a table that contains
  // itself) read as nil below that depth and set `truncated`.
  static LuaCell FromStack(lua_State* L, int idx, bool* truncated = nullptr);
  static constexpr int kMaxDepth = 16;
};

struct LuaCellTable {
  std::vector<std::pair<LuaCell, LuaCell>> pairs;
  // The value under a text key, or null.
  const LuaCell* Field(std::string_view name) const;
  // Elements 1..n of the array part, in order.
  std::vector<const LuaCell*> ArrayPart() const;
};

// Rounds to the nearest integer with halves to even (the configuration reading rule).
bool RoundToInt(double v, int& out);

}  // namespace com::vorkelgame::tools
