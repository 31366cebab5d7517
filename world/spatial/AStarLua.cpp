// Script binding of AStar and Node. SetGrid reads table[x + 1][z + 1] for every cell: a number
// (rounded to the nearest integer, halves to even) other than 0 blocks the cell, nil is 0; a
// missing row or another value is a script error and leaves the grid as it was.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lua/LuaBind.h"
#include "world/WorldGeometryLua.h"
#include "world/spatial/AStar.h"

namespace Vorkelgame {
namespace {

void SetGridFromTable(AStar& a, lua_State* L, lua::LuaTable table) {
  if (!table) throw lua::Error("SetGrid expects a table of rows");
  std::vector<char> blocked(static_cast<size_t>(a.maxX()) * a.maxZ());
  const int top = lua_gettop(L);
  table.Push(L);
  for (int x = 0; x < a.maxX(); ++x) {
    lua_rawgeti(L, top + 1, x + 1);
    if (!lua_istable(L, -1)) {
      lua_settop(L, top);
      throw lua::Error("SetGrid: row " + std::to_string(x + 1) + " is not a table");
    }
    for (int z = 0; z < a.maxZ(); ++z) {
      lua_rawgeti(L, -1, z + 1);
      double v = 0;
      if (lua_type(L, -1) == LUA_TNUMBER) v = lua_tonumber(L, -1);
      else if (!lua_isnil(L, -1)) {
        lua_settop(L, top);
        throw lua::Error("SetGrid: entry [" + std::to_string(x + 1) + "][" + std::to_string(z + 1) + "] is not a number");
      }
      lua_pop(L, 1);
      if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) {
        lua_settop(L, top);
        throw lua::Error("SetGrid: entry [" + std::to_string(x + 1) + "][" + std::to_string(z + 1) + "] is out of range");
      }
      blocked[static_cast<size_t>(x) * a.maxZ() + z] = std::nearbyint(v) != 0;
    }
    lua_pop(L, 1);
  }
  lua_settop(L, top);
  a.SetGrid([&](int x, int z) { return blocked[static_cast<size_t>(x) * a.maxZ() + z]; });
  table.Dispose();
}

}  // namespace

void RegisterAStarLua(lua::LuaState& state) {
  lua::Preload<Node>(state, "Vorkelgame.Node")
      .Constructor<>()
      .Property("x", &Node::x)
      .Property("z", &Node::z)
      .Property("isWalkable", &Node::isWalkable)
      .Property("parentNode", [](Node& n) { return n.parent(); },
                [](Node& n, std::shared_ptr<Node> p) { n.parentNode = p; });
  lua::Preload<AStar>(state, "Vorkelgame.AStar")
      .Constructor<int, int>()
      .Method("SetCell", &AStar::SetCell)
      .Method("GetCellWalkable", &AStar::GetCellWalkable)
      .Method("SetGrid", &SetGridFromTable)
      .Method("ResetGrid", &AStar::ResetGrid)
      .Method("NodePath", &AStar::NodePath)
      .Method("GetNode", &AStar::GetNode);
}

}  // namespace Vorkelgame
