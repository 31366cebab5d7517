#pragma once
// Lua table to text-keyed map, and its debug text.
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "lua/LuaRef.h"

class LuaDictionary {
 public:
  struct Value;
  // Entries in the Lua table's traversal order (keys by their text form, first one kept).
  using Dict = std::vector<std::pair<std::string, Value>>;
  struct Value {
    std::variant<double, std::string, bool, std::shared_ptr<Dict>> v;
  };

  LuaDictionary() = default;
  explicit LuaDictionary(const lua::LuaTable& table);

  std::shared_ptr<Dict> dict;

  // Null when the table is not present; nested tables become nested maps (deeper than 32 levels
  // or cyclic parts are left out).
  static std::shared_ptr<Dict> LuaTable2Dict(const lua::LuaTable& lt);
  // "xxxxxxx" for none; else "key:value,\n" per scalar entry and a nested map's own text in place
  // of its entry.
  static std::string Dict2String(const std::shared_ptr<Dict>& dict);
  std::string ToString() const { return Dict2String(dict); }
};
