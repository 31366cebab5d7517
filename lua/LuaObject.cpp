/*
 * Turns native objects into script userdata and builds the metatables of value types. Both object
 * pushes look up the class record by dynamic type, then by static type, install its Lua side, and
 * ask a weak-valued cache for a box before making a new one, which is what keeps one userdata per
 * object. The class record, cache and metatable references belong to one state, so nothing here
 * may be carried over to another. Value types use no box: their metatable is stored in the
 * registry under an address the caller picks.
 */
#include "lua/LuaObject.h"

#include <cstdio>
#include <new>

#include "lua/LuaInternal.h"
#include "lua/LuaStack.h"

namespace lua::detail {
namespace {

ClassInfo* Lookup(StateData& d, std::type_index type) {
  auto it = d.classByType.find(type);
  return it == d.classByType.end() ? nullptr : it->second;
}

// Leaves the userdata cached under the key on top (nil when absent), above the cache table.
void PushCached(lua_State* L, StateData& d) {
  // Expects the key on top. The cache goes above it, hence -2 for the key on the next line.
  lua_rawgeti(L, LUA_REGISTRYINDEX, d.cacheRef);
  lua_pushvalue(L, -2);  // key
  lua_rawget(L, -2);
}

// Stack: key, cache, nil -> the new box (key and cache removed, box cached under key).
Box* NewCachedBox(lua_State* L, ClassInfo* cls) {
  lua_pop(L, 1);
  void* mem = lua_newuserdata(L, sizeof(Box));
  // Lua hands out raw memory, so the Box is constructed before the metatable goes on and before
  // its magic or smart pointers are used.
  Box* b = new (mem) Box{};
  b->cls = cls;
  // The reference is valid only after InstallClass, which both callers run first.
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatable);
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -3);  // key
  lua_pushvalue(L, -2);  // box
  lua_rawset(L, -4);     // cache[key] = box
  lua_replace(L, -3);    // box where the key was
  lua_pop(L, 1);         // cache
  return b;
}

}  // namespace

ClassInfo* FindClass(lua_State* L, std::type_index type) {
  StateData* d = DataOf(L);
  return d ? Lookup(*d, type) : nullptr;
}

std::string ClassName(lua_State* L, std::type_index type) {
  ClassInfo* c = FindClass(L, type);
  return c ? c->fullName : std::string("userdata");
}

std::string TypeNameAt(lua_State* L, int idx) {
  if (lua_type(L, idx) == LUA_TNONE) return "no value";
  if (Box* b = ToBox(L, idx)) return b->cls->fullName;
  // The length is tested before the magic is read, so a smaller userdata of another library is not
  // read past its end.
  if (lua_type(L, idx) == LUA_TUSERDATA && lua_objlen(L, idx) >= sizeof(DelegateHeader) &&
      static_cast<DelegateHeader*>(lua_touserdata(L, idx))->magic == kDelegateMagic)
    return "delegate";
  return luaL_typename(L, idx);
}

void PushEngineObject(lua_State* L, engine::Object* o, std::type_index staticType) {
  if (!o || o->IsDestroyed()) {
    lua_pushnil(L);
    return;
  }
  StateData* d = DataOf(L);
  if (!d) throw Error("not a script state of the binding layer");
  // The dynamic type wins, so an object passed through a base pointer gets its own class when that
  // is registered.
  ClassInfo* cls = Lookup(*d, typeid(*o));
  if (!cls) cls = Lookup(*d, staticType);
  if (!cls) throw Error(std::string("no script class is registered for ") + o->TypeName());
  InstallClass(L, cls);
  // Keys here are numbers, while plain objects use light userdata; the two can share one cache
  // without colliding.
  lua_pushinteger(L, o->GetInstanceID());
  PushCached(L, *d);
  if (!lua_isnil(L, -1)) {
    // The stack is key, cache, box: the box overwrites the key, then the cache is popped, leaving
    // exactly one value.
    lua_replace(L, -3);
    lua_pop(L, 1);
    return;
  }
  NewCachedBox(L, cls)->ref = engine::Ref<engine::Object>(o);
}

void PushSharedObject(lua_State* L, std::shared_ptr<void> p, std::type_index staticType, void* dynamicPtr,
                      std::type_index dynamicType) {
  StateData* d = DataOf(L);
  if (!d) throw Error("not a script state of the binding layer");
  ClassInfo* cls = Lookup(*d, dynamicType);
  if (cls) {
    // The aliasing constructor keeps p's ownership but stores the most derived address, because
    // UpCast starts from a pointer that must match the class of the box.
    p = std::shared_ptr<void>(p, dynamicPtr);
  } else {
    cls = Lookup(*d, staticType);
  }
  if (!cls) throw Error("no script class is registered for this type");
  InstallClass(L, cls);
  // The most derived address is the key, so the same object reached through two different bases
  // finds the same userdata.
  lua_pushlightuserdata(L, dynamicPtr);
  PushCached(L, *d);
  if (!lua_isnil(L, -1)) {
    lua_replace(L, -3);
    lua_pop(L, 1);
    return;
  }
  NewCachedBox(L, cls)->shared = std::move(p);
}

namespace {

// "Vector3(1, 2, 3)"
int ValueToString(lua_State* L) {
  std::string out = "value";
  if (lua_getmetatable(L, 1)) {
    const int mt = lua_gettop(L);
    lua_getfield(L, mt, "__name");
    if (lua_isstring(L, -1)) out = lua_tostring(L, -1);
    lua_pop(L, 1);
    out += '(';
    lua_getfield(L, mt, "__fields");
    const int fields = lua_gettop(L);
    const int n = lua_istable(L, fields) ? static_cast<int>(lua_objlen(L, fields)) : 0;
    for (int i = 1; i <= n; ++i) {
      lua_rawgeti(L, fields, i);
      // Replaces the field name with the value, read raw so that __index is not consulted; a
      // missing field prints as "nil".
      lua_rawget(L, 1);
      if (i > 1) out += ", ";
      if (lua_type(L, -1) == LUA_TNUMBER) {
        char buf[32];
        // Seven digits hide float rounding: a float 0.1 widened to double is 0.10000000149, yet
        // prints as 0.1.
        std::snprintf(buf, sizeof buf, "%.7g", lua_tonumber(L, -1));
        out += buf;
      } else if (lua_isstring(L, -1)) {
        out += lua_tostring(L, -1);
      } else {
        // A nested table shows only its type name, so a plane with distance 2 reads "Plane(table,
        // 2)".
        out += luaL_typename(L, -1);
      }
      lua_pop(L, 1);
    }
    out += ')';
    lua_settop(L, 1);
  }
  lua_pushlstring(L, out.data(), out.size());
  return 1;
}

}  // namespace

void PushValueMetatable(lua_State* L, const void* key, const char* name, const std::vector<const char*>& fields) {
  lua_createtable(L, 0, 6);
  lua_pushstring(L, name);
  lua_setfield(L, -2, "__name");
  lua_pushvalue(L, -1);
  // The metatable is its own __index, so a function stored in it can be called as a method on the
  // values.
  lua_setfield(L, -2, "__index");
  lua_createtable(L, static_cast<int>(fields.size()), 0);
  for (size_t i = 0; i < fields.size(); ++i) {
    lua_pushstring(L, fields[i]);
    lua_rawseti(L, -2, static_cast<int>(i + 1));
  }
  lua_setfield(L, -2, "__fields");
  lua_pushcfunction(L, ValueToString);
  lua_setfield(L, -2, "__tostring");
  // The key address must be unique per value type, since a second call with the same key replaces
  // the entry. The metatable stays on the stack for the caller.
  lua_pushlightuserdata(L, const_cast<void*>(key));
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace lua::detail
