/*
 * Converts a Lua table into nested, text-keyed dictionaries and prints them for debugging.
 * LuaTable2Dict pushes the table and lets Walk copy it recursively, so the result no longer
 * depends on the Lua state. Dict2String then walks that copy alone.
 */
#include "mapeditor/data/LuaDictionary.h"

#include "engine/core/Text.h"

namespace {

std::shared_ptr<LuaDictionary::Dict> Walk(lua_State* L, int t, int depth) {
  auto d = std::make_shared<LuaDictionary::Dict>();
  // A table below the depth limit gives an empty map, not null; this also ends the walk through a
  // cyclic table.
  if (depth > 32 || !lua_checkstack(L, 4)) return d;
  lua_pushnil(L);
  while (lua_next(L, t) != 0) {
    std::string key;
    // The type is tested before any conversion because lua_tolstring changes a number key in
    // place, which would confuse lua_next.
    switch (lua_type(L, -2)) {
      case LUA_TSTRING: {
        size_t n = 0;
        const char* s = lua_tolstring(L, -2, &n);
        key.assign(s, n);
        break;
      }
      case LUA_TNUMBER: key = engine::ToText(static_cast<double>(lua_tonumber(L, -2))); break;
      case LUA_TBOOLEAN: key = lua_toboolean(L, -2) ? "True" : "False"; break;
      default: key = lua_typename(L, lua_type(L, -2));
    }
    bool seen = false;
    // Different Lua keys can share one text form: the number 1 and the text "1" both become "1",
    // and whichever is traversed first wins.
    for (const auto& e : *d) seen = seen || e.first == key;
    if (!seen) {
      switch (lua_type(L, -1)) {
        case LUA_TTABLE: d->emplace_back(key, LuaDictionary::Value{Walk(L, lua_gettop(L), depth + 1)}); break;
        case LUA_TNUMBER: d->emplace_back(key, LuaDictionary::Value{static_cast<double>(lua_tonumber(L, -1))}); break;
        case LUA_TBOOLEAN: d->emplace_back(key, LuaDictionary::Value{lua_toboolean(L, -1) != 0}); break;
        case LUA_TSTRING: {
          size_t n = 0;
          const char* s = lua_tolstring(L, -1, &n);
          d->emplace_back(key, LuaDictionary::Value{std::string(s, n)});
          break;
        }
        default: d->emplace_back(key, LuaDictionary::Value{std::string(lua_typename(L, lua_type(L, -1)))});
      }
    }
    lua_pop(L, 1);
  }
  return d;
}

}  // namespace

LuaDictionary::LuaDictionary(const lua::LuaTable& table) : dict(LuaTable2Dict(table)) {}

std::shared_ptr<LuaDictionary::Dict> LuaDictionary::LuaTable2Dict(const lua::LuaTable& lt) {
  lua_State* L = lt.state();
  if (!L || lt.type() != LUA_TTABLE) return nullptr;
  const int top = lua_gettop(L);
  lt.Push(L);
  auto d = Walk(L, lua_gettop(L), 0);
  // Restores the caller's stack height by removing the pushed table.
  lua_settop(L, top);
  return d;
}

std::string LuaDictionary::Dict2String(const std::shared_ptr<Dict>& dict) {
  if (!dict) return "xxxxxxx";
  std::string s;
  for (const auto& [key, value] : *dict) {
    if (auto nested = std::get_if<std::shared_ptr<Dict>>(&value.v)) {
      // The nested map's own key is not printed, so {a = {b = 2}} gives only "b:2," and a line
      // break.
      s += Dict2String(*nested);
      continue;
    }
    std::string text;
    if (auto d = std::get_if<double>(&value.v)) text = engine::ToText(*d);
    else if (auto t = std::get_if<std::string>(&value.v)) text = *t;
    else if (auto b = std::get_if<bool>(&value.v)) text = *b ? "True" : "False";
    s += key + ":" + text + ",\n";
  }
  return s;
}
