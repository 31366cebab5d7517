#pragma once
// Handles to script values held by native code.
//
// A LuaRef holds one registry reference (luaL_ref) and the StateLife token of its state.
//  - "Present" (IsAlive, operator bool) means: it holds a reference and its state is open.
//  - Dispose() releases the reference exactly once; a second Dispose, or one after the state was
//    closed, does nothing to Lua. The destructor disposes.
//  - Movable, not copyable: one handle, one reference. Clone() makes an independent second
//    reference to the same value when two owners are wanted.
//  - nil is never referenced: a handle made from nil is empty.
//
// LuaFunction::Call(args...) is a protected call: the error and its traceback are logged through
// the error log sink (lua/LuaLog.h), the stack of the state is left exactly as it was, and the result says whether
// the call succeeded. Call<R>(...) returns std::optional<R> (nullopt on error, or when the first
// result does not convert to R); R may be a std::tuple to read several results; Call<>(...) and
// Call(...) return bool. CallSelf(self, args...) passes `self` first when it is present.
#include <lua.hpp>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "lua/LuaStack.h"
#include "lua/LuaState.h"

namespace lua {

class LuaRef {
 public:
  LuaRef() = default;
  ~LuaRef() { Dispose(); }
  LuaRef(LuaRef&& o) noexcept : life_(std::move(o.life_)), ref_(o.ref_) { o.ref_ = LUA_NOREF; }
  LuaRef& operator=(LuaRef&& o) noexcept;
  LuaRef(const LuaRef&) = delete;
  LuaRef& operator=(const LuaRef&) = delete;

  // A reference to the value at idx of L (any thread of a LuaState); the stack is unchanged.
  static LuaRef FromStack(lua_State* L, int idx);
  LuaRef Clone() const;

  bool IsAlive() const { return ref_ != LUA_NOREF && life_ && life_->L; }
  explicit operator bool() const { return IsAlive(); }
  void Dispose();
  // Main thread of the state, null when not present.
  lua_State* state() const { return IsAlive() ? life_->L : nullptr; }
  // Lua type of the value; LUA_TNIL when not present.
  int type() const;
  // Pushes the value onto L (a thread of the same state); nil when not present.
  void Push(lua_State* L) const {
    if (IsAlive()) lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    else lua_pushnil(L);
  }
  // Raw identity of the referenced values.
  bool SameValue(const LuaRef& other) const;

  // Registry references held through handles, in every state (for leak tests).
  static long LiveCount();

 protected:
  void Adopt(lua_State* L, int idx);  // references the value at idx when it is not nil

  std::shared_ptr<StateLife> life_;
  int ref_ = LUA_NOREF;
};

class LuaTable;

template <class R>
using CallResult = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

class LuaFunction : public LuaRef {
 public:
  LuaFunction() = default;
  // A handle when the value at idx is a function, else an empty one.
  static LuaFunction FromStack(lua_State* L, int idx);
  LuaFunction Clone() const;

  template <class R = void, class... A>
  CallResult<R> Call(const A&... args) const {
    return Invoke<R>(nullptr, args...);
  }
  template <class R = void, class... A>
  CallResult<R> CallSelf(const LuaRef& self, const A&... args) const {
    return Invoke<R>(&self, args...);
  }

 private:
  template <class R, class... A>
  CallResult<R> Invoke(const LuaRef* self, const A&... args) const;
};

class LuaTable : public LuaRef {
 public:
  LuaTable() = default;
  // A handle when the value at idx is a table, else an empty one.
  static LuaTable FromStack(lua_State* L, int idx);
  LuaTable Clone() const;

  // Raw field access (no metamethods). Get returns nullopt when the table is not present or the
  // value does not convert to V.
  template <class V = LuaRef, class K>
  std::optional<V> Get(const K& key) const;
  template <class K, class V>
  bool Set(const K& key, const V& value) const;
  LuaFunction GetFunction(const std::string& key) const;
  // Length of the array part (lua_objlen); 0 when not present.
  size_t Length() const;
};

// Handles cross as their value (nil when not present). Reading accepts nil as an empty handle.
template <>
struct LuaValue<LuaRef> {
  static void Push(lua_State* L, const LuaRef& v) { v.Push(L); }
  static LuaRef Check(lua_State* L, int idx) { return LuaRef::FromStack(L, idx); }
  static std::string Name(lua_State*) { return "any"; }
};
template <>
struct LuaValue<LuaFunction> {
  static void Push(lua_State* L, const LuaFunction& v) { v.Push(L); }
  static LuaFunction Check(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    if (t != LUA_TFUNCTION && t != LUA_TNIL && t != LUA_TNONE) throw detail::Mismatch(L, idx, "function");
    return LuaFunction::FromStack(L, idx);
  }
  static std::string Name(lua_State*) { return "function"; }
};
template <>
struct LuaValue<LuaTable> {
  static void Push(lua_State* L, const LuaTable& v) { v.Push(L); }
  static LuaTable Check(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    if (t != LUA_TTABLE && t != LUA_TNIL && t != LUA_TNONE) throw detail::Mismatch(L, idx, "table");
    return LuaTable::FromStack(L, idx);
  }
  static std::string Name(lua_State*) { return "table"; }
};

namespace detail {

// Pushes the arguments; false (after logging) when one cannot be pushed.
template <class... A>
bool PushArgs([[maybe_unused]] lua_State* L, const A&... args) {
  try {
    (LuaValue<A>::Push(L, args), ...);
    return true;
  } catch (const std::exception& e) {
    LogScriptError(std::string("cannot pass an argument to a script function: ") + e.what());
    return false;
  }
}

template <class R>
struct Results {
  static constexpr int kCount = 1;
  static R Read(lua_State* L, int base) { return LuaValue<R>::Check(L, base); }
};
template <class... R>
struct Results<std::tuple<R...>> {
  static constexpr int kCount = sizeof...(R);
  static std::tuple<R...> Read(lua_State* L, int base) { return ReadAll(L, base, std::index_sequence_for<R...>{}); }
  template <size_t... I>
  static std::tuple<R...> ReadAll(lua_State* L, int base, std::index_sequence<I...>) {
    return std::tuple<R...>{LuaValue<R>::Check(L, base + static_cast<int>(I))...};
  }
};

template <class R>
inline constexpr bool kViewResult =
    std::is_same_v<R, std::string_view> || std::is_same_v<R, const char*> || std::is_same_v<R, char*>;

}  // namespace detail

template <class R, class... A>
CallResult<R> LuaFunction::Invoke(const LuaRef* self, const A&... args) const {
  static_assert(!detail::kViewResult<R>, "a view into the stack dangles after the call: read a std::string");
  lua_State* L = state();
  if (!L) return CallResult<R>{};
  constexpr int nresults = std::is_void_v<R> ? 0 : detail::Results<R>::kCount;
  // Stack: handler, function, [self], args. Indices are relative to the top so that the zero-
  // argument call of every frame needs no lua_gettop. (LuaJIT grows the stack on each push.)
  int top = 0;
  if constexpr (sizeof...(A) > 0) top = lua_gettop(L);  // an argument that fails to push
  lua_rawgeti(L, LUA_REGISTRYINDEX, life_->traceback);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  int nargs = 0;
  if (self && self->IsAlive()) {
    self->Push(L);
    ++nargs;
  }
  if constexpr (sizeof...(A) > 0) {
    if (!detail::PushArgs(L, args...)) {
      lua_settop(L, top);
      return CallResult<R>{};
    }
    nargs += static_cast<int>(sizeof...(A));
  }
  if (lua_pcall(L, nargs, nresults, -(nargs + 2)) != 0) {
    detail::LogScriptError(lua_isstring(L, -1) ? lua_tostring(L, -1) : "(error object is not a string)");
    lua_pop(L, 2);  // the error and the handler
    return CallResult<R>{};
  }
  if constexpr (std::is_void_v<R>) {
    lua_pop(L, 1);
    return true;
  } else {
    std::optional<R> out;
    try {
      out = detail::Results<R>::Read(L, -nresults);
    } catch (const TypeError& e) {
      detail::LogScriptError("bad result from a script function (" + e.Text() + ")");
    }
    lua_pop(L, nresults + 1);
    return out;
  }
}

template <class V, class K>
std::optional<V> LuaTable::Get(const K& key) const {
  static_assert(!detail::kViewResult<V>, "a view into the stack dangles after the call: read a std::string");
  lua_State* L = state();
  if (!L) return std::nullopt;
  const int top = lua_gettop(L);
  Push(L);
  LuaValue<K>::Push(L, key);
  lua_rawget(L, -2);
  std::optional<V> out;
  try {
    out = LuaValue<V>::Check(L, -1);
  } catch (const TypeError&) {
  }
  lua_settop(L, top);
  return out;
}

template <class K, class V>
bool LuaTable::Set(const K& key, const V& value) const {
  lua_State* L = state();
  if (!L) return false;
  const int top = lua_gettop(L);
  Push(L);
  bool ok = detail::PushArgs(L, key, value);
  ok = ok && !lua_isnil(L, -2);
  if (ok) lua_rawset(L, -3);
  lua_settop(L, top);
  return ok;
}

}  // namespace lua
