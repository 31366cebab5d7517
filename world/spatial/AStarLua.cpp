// Script binding of AStar and Node. SetGrid reads table[x + 1][z + 1] for every cell: a number
// (rounded to the nearest integer, halves to even) other than 0 blocks the cell, nil is 0; a
// missing row or another value is a script error and leaves the grid as it was.
//
// A parent a script sets on a node is held where the Lua collector traverses it, so it lives as
// long as the node and a loop of parents is collected like any other garbage: the child's userdata
// environment holds the parent's userdata, and a grid cell's userdata is pinned by its AStar's
// userdata while it has such a parent (a cell lives as long as its grid). The C++ link stays weak.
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

// Registry tables, keyed by the addresses of these variables.
const char kEnvMarker = 0;  // marks the environment tables made here
const char kOwnerOf = 0;    // cell userdata -> its AStar's userdata (weak keys and values)
const char kPinsOf = 0;     // AStar userdata -> set of pinned cell userdata (weak keys)

void PushWeakTable(lua_State* L, const char* key, const char* mode) {
  lua_pushlightuserdata(L, const_cast<char*>(key));
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_newtable(L);
  lua_pushstring(L, mode);
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushlightuserdata(L, const_cast<char*>(key));
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

// Pushes the environment table of the userdata at `idx`, made on first use.
void PushEnv(lua_State* L, int idx) {
  lua_getfenv(L, idx);
  if (lua_istable(L, -1)) {
    lua_pushlightuserdata(L, const_cast<char*>(&kEnvMarker));
    lua_rawget(L, -2);
    const bool ours = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (ours) return;
  }
  lua_pop(L, 1);
  lua_newtable(L);
  lua_pushlightuserdata(L, const_cast<char*>(&kEnvMarker));
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pushvalue(L, -1);
  lua_setfenv(L, idx);
}

// Records that the cell userdata at `cell` belongs to the AStar userdata at `owner`.
void SetOwner(lua_State* L, int cell, int owner) {
  PushWeakTable(L, &kOwnerOf, "kv");
  lua_pushvalue(L, cell);
  lua_pushvalue(L, owner);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

// Pushes the AStar userdata the cell userdata at `cell` belongs to (nil when unknown or gone).
void PushOwner(lua_State* L, int cell) {
  PushWeakTable(L, &kOwnerOf, "kv");
  lua_pushvalue(L, cell);
  lua_rawget(L, -2);
  lua_remove(L, -2);
}

// Pins (or unpins) the cell userdata at `cell` to its AStar's userdata.
void Pin(lua_State* L, int cell, bool on) {
  PushOwner(L, cell);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  const int owner = lua_gettop(L);
  PushWeakTable(L, &kPinsOf, "k");
  lua_pushvalue(L, owner);
  lua_rawget(L, -2);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, owner);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  lua_pushvalue(L, cell);
  if (on) lua_pushboolean(L, 1);
  else lua_pushnil(L);
  lua_rawset(L, -3);
  lua_pop(L, 3);
}

// Pushes a cell of the AStar userdata at stack index 1 and records its owner; the pushed userdata
// stays on the stack below the result, so it is the one the result gives.
void PushCell(lua_State* L, const std::shared_ptr<Node>& n) {
  if (!n) return;
  lua::LuaValue<std::shared_ptr<Node>>::Push(L, n);
  SetOwner(L, lua_gettop(L), 1);
}

}  // namespace

void RegisterAStarLua(lua::LuaState& state) {
  lua::Preload<Node>(state, "Vorkelgame.Node")
      .Constructor<>()
      .Property("x", &Node::x)
      .Property("z", &Node::z)
      .Property("isWalkable", &Node::isWalkable, &Node::set_isWalkable)
      .Property(
          "parentNode",
          [](Node& n, lua_State* L) {
            std::shared_ptr<Node> p = n.parent();
            // A cell's parent of the same grid belongs to the same AStar.
            if (p && p->grid() && p->grid() == n.grid()) {
              lua::LuaValue<std::shared_ptr<Node>>::Push(L, p);
              const int parent = lua_gettop(L);
              PushOwner(L, 1);
              if (!lua_isnil(L, -1)) SetOwner(L, parent, parent + 1);
              lua_pop(L, 1);
            }
            return p;
          },
          [](Node& n, std::shared_ptr<Node> p, lua_State* L) {
            n.parentNode = p;
            PushEnv(L, 1);
            lua_pushvalue(L, 2);
            lua_setfield(L, -2, "parentNode");
            lua_pop(L, 1);
            Pin(L, 1, p != nullptr);
          });
  lua::Preload<AStar>(state, "Vorkelgame.AStar")
      .Constructor<int, int>()
      .Method("SetCell", &AStar::SetCell)
      .Method("GetCellWalkable", &AStar::GetCellWalkable)
      .Method("SetGrid", &SetGridFromTable)
      .Method("ResetGrid", &AStar::ResetGrid)
      .Method("NodePath",
              [](AStar& a, int startX, int startZ, int endX, int endZ, lua_State* L) {
                std::shared_ptr<Node> first = a.NodePath(startX, startZ, endX, endZ);
                PushCell(L, first);
                return first;
              })
      .Method("GetNode", [](AStar& a, int x, int z, lua_State* L) {
        std::shared_ptr<Node> n = a.GetNode(x, z);
        PushCell(L, n);
        return n;
      });
}

}  // namespace Vorkelgame
