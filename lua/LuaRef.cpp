/*
 * Implements the life cycle of registry handles: Adopt takes a reference, Dispose gives it back,
 * and the factories and clones are built on these two. Both keep a per-state count and a global
 * count in step.
 */
#include "lua/LuaRef.h"

#include <atomic>

namespace lua {
namespace {
// A move leaves this unchanged, since the reference only changes owner.
std::atomic<long> gLiveRefs{0};
}

LuaRef& LuaRef::operator=(LuaRef&& o) noexcept {
  if (this != &o) {
    // The old reference is released first, as overwriting ref_ would leak its registry slot.
    Dispose();
    life_ = std::move(o.life_);
    ref_ = o.ref_;
    o.ref_ = LUA_NOREF;
  }
  return *this;
}

// Call it only on an empty handle: it overwrites ref_ without releasing. On nil or a closed state
// the handle stays empty.
void LuaRef::Adopt(lua_State* L, int idx) {
  if (lua_isnoneornil(L, idx)) return;
  LuaState* s = LuaState::From(L);
  if (!s || !s->IsAlive()) return;
  lua_pushvalue(L, idx);
  ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
  life_ = s->life();
  ++life_->refs;
  ++gLiveRefs;
}

void LuaRef::Dispose() {
  if (ref_ != LUA_NOREF) {
    if (life_) {
      if (life_->L) luaL_unref(life_->L, LUA_REGISTRYINDEX, ref_);
      // Both counts drop even when the state has closed and there is nothing left to unref.
      --life_->refs;
    }
    --gLiveRefs;
    ref_ = LUA_NOREF;
  }
  life_.reset();
}

LuaRef LuaRef::FromStack(lua_State* L, int idx) {
  LuaRef r;
  r.Adopt(L, idx);
  return r;
}

LuaRef LuaRef::Clone() const {
  LuaRef r;
  if (lua_State* L = state()) {
    Push(L);
    r.Adopt(L, -1);
    lua_pop(L, 1);
  }
  return r;
}

int LuaRef::type() const {
  lua_State* L = state();
  if (!L) return LUA_TNIL;
  Push(L);
  const int t = lua_type(L, -1);
  lua_pop(L, 1);
  return t;
}

bool LuaRef::SameValue(const LuaRef& other) const {
  lua_State* L = state();
  // Two empty handles are therefore not the same value.
  if (!L || other.state() != L) return false;
  Push(L);
  other.Push(L);
  const bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

long LuaRef::LiveCount() { return gLiveRefs.load(); }

LuaFunction LuaFunction::FromStack(lua_State* L, int idx) {
  LuaFunction f;
  // A callable table is not a function here and gives an empty handle.
  if (lua_type(L, idx) == LUA_TFUNCTION) f.Adopt(L, idx);
  return f;
}

LuaFunction LuaFunction::Clone() const {
  LuaFunction f;
  if (lua_State* L = state()) {
    Push(L);
    f.Adopt(L, -1);
    lua_pop(L, 1);
  }
  return f;
}

LuaTable LuaTable::FromStack(lua_State* L, int idx) {
  LuaTable t;
  if (lua_type(L, idx) == LUA_TTABLE) t.Adopt(L, idx);
  return t;
}

LuaTable LuaTable::Clone() const {
  LuaTable t;
  if (lua_State* L = state()) {
    Push(L);
    t.Adopt(L, -1);
    lua_pop(L, 1);
  }
  return t;
}

LuaFunction LuaTable::GetFunction(const std::string& key) const {
  std::optional<LuaFunction> f = Get<LuaFunction>(key);
  // A missing table, a missing key and a value of another type all end as an empty handle.
  return f ? std::move(*f) : LuaFunction{};
}

size_t LuaTable::Length() const {
  lua_State* L = state();
  if (!L) return 0;
  Push(L);
  // Ignores __len; for a table with holes the result may be any border.
  const size_t n = lua_objlen(L, -1);
  lua_pop(L, 1);
  return n;
}

}  // namespace lua
