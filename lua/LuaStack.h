#pragma once
// Value marshalling between C++ and the Lua stack.
//
// LuaValue<T> is the one trait every conversion goes through:
//   static void Push(lua_State*, const T&);       pushes exactly one value
//   static T Check(lua_State*, int idx);          converts, or throws lua::TypeError
//   static std::string Name(lua_State*);          script type name ("number", "Vector3", ...)
// Provided here: bool, integers and enums (numbers), float/double, std::string (bytes, embedded
// zeros kept), std::string_view and const char* (views valid while the value is on the stack),
// std::nullptr_t (nil), std::optional<T> (nil <-> nullopt), std::vector<T> (array tables),
// std::map<std::string, T> (string-keyed tables), value types (ValueType<T>, below) and native
// objects: T* / engine::Ref<T> for engine objects, std::shared_ptr<T> for plain classes.
// LuaRef.h adds the handles, LuaBind.h adds std::function (delegates).
//
// Conversions follow Lua's own rules and no further: numbers accept numeric strings, strings
// accept numbers, nothing else converts. Tables are read raw (no metamethods run while converting).
#include <lua.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "lua/LuaObject.h"

namespace lua {

template <class T>
struct LuaValue;  // specialise to make T cross the boundary

namespace detail {

inline int AbsIndex(lua_State* L, int idx) {
  return (idx > 0 || idx <= LUA_REGISTRYINDEX) ? idx : lua_gettop(L) + idx + 1;
}

inline TypeError Mismatch(lua_State* L, int idx, std::string expected) {
  return TypeError{std::move(expected), TypeNameAt(L, idx), {}};
}

// Number to integer: truncates toward zero, clamps to the range, NaN gives 0.
template <class T>
T NumberTo(double d) {
  if (std::isnan(d)) return T{};
  if (d <= static_cast<double>(std::numeric_limits<T>::lowest())) return std::numeric_limits<T>::lowest();
  if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(d);
}

// A number argument; numeric strings convert, as in Lua itself.
inline lua_Number CheckNumber(lua_State* L, int idx) {
  int ok = 0;
  const lua_Number n = lua_tonumberx(L, idx, &ok);
  if (!ok) throw Mismatch(L, idx, "number");
  return n;
}

template <class T>
struct IsTuple : std::false_type {};
template <class... A>
struct IsTuple<std::tuple<A...>> : std::true_type {};

}  // namespace detail

template <class T>
concept LuaPushable = requires(lua_State* L, const T& v) { LuaValue<T>::Push(L, v); };

// Pushes each value (one stack slot each).
template <class... A>
void Push(lua_State* L, const A&... values) {
  (LuaValue<A>::Push(L, values), ...);
}

template <>
struct LuaValue<bool> {
  static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
  // Booleans; nil reads as false.
  static bool Check(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    if (t == LUA_TBOOLEAN || t == LUA_TNIL) return lua_toboolean(L, idx) != 0;
    throw detail::Mismatch(L, idx, "boolean");
  }
  static std::string Name(lua_State*) { return "boolean"; }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct LuaValue<T> {
  static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
  static T Check(lua_State* L, int idx) { return detail::NumberTo<T>(detail::CheckNumber(L, idx)); }
  static std::string Name(lua_State*) { return "integer"; }
};

template <class T>
  requires std::is_floating_point_v<T>
struct LuaValue<T> {
  static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
  static T Check(lua_State* L, int idx) { return static_cast<T>(detail::CheckNumber(L, idx)); }
  static std::string Name(lua_State*) { return "number"; }
};

template <class T>
  requires std::is_enum_v<T>
struct LuaValue<T> {
  using U = std::underlying_type_t<T>;
  static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(static_cast<U>(v))); }
  static T Check(lua_State* L, int idx) { return static_cast<T>(detail::NumberTo<U>(detail::CheckNumber(L, idx))); }
  static std::string Name(lua_State*) { return "integer"; }
};

// Strings and numbers are accepted (a number reads as its text, as in Lua itself).
template <>
struct LuaValue<std::string_view> {
  static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
  static std::string_view Check(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    if (t != LUA_TSTRING && t != LUA_TNUMBER) throw detail::Mismatch(L, idx, "string");
    size_t n = 0;
    const char* s = lua_tolstring(L, idx, &n);
    return {s, n};
  }
  static std::string Name(lua_State*) { return "string"; }
};

template <>
struct LuaValue<std::string> {
  static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
  static std::string Check(lua_State* L, int idx) { return std::string(LuaValue<std::string_view>::Check(L, idx)); }
  static std::string Name(lua_State*) { return "string"; }
};

// const char*: nil <-> null.
template <>
struct LuaValue<const char*> {
  static void Push(lua_State* L, const char* v) {
    if (v) lua_pushstring(L, v);
    else lua_pushnil(L);
  }
  static const char* Check(lua_State* L, int idx) {
    if (lua_isnoneornil(L, idx)) return nullptr;
    return LuaValue<std::string_view>::Check(L, idx).data();
  }
  static std::string Name(lua_State*) { return "string"; }
};
template <>
struct LuaValue<char*> : LuaValue<const char*> {};
template <size_t N>
struct LuaValue<char[N]> {
  static void Push(lua_State* L, const char* v) { lua_pushstring(L, v); }
  static std::string Name(lua_State*) { return "string"; }
};

template <>
struct LuaValue<std::nullptr_t> {
  static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
  static std::nullptr_t Check(lua_State*, int) { return nullptr; }
  static std::string Name(lua_State*) { return "nil"; }
};

template <class T>
struct LuaValue<std::optional<T>> {
  static void Push(lua_State* L, const std::optional<T>& v) {
    if (v) LuaValue<T>::Push(L, *v);
    else lua_pushnil(L);
  }
  static std::optional<T> Check(lua_State* L, int idx) {
    if (lua_isnoneornil(L, idx)) return std::nullopt;
    return LuaValue<T>::Check(L, idx);
  }
  static std::string Name(lua_State* L) { return LuaValue<T>::Name(L) + "?"; }
};

// Array tables, 1-based.
template <class T, class A>
struct LuaValue<std::vector<T, A>> {
  static void Push(lua_State* L, const std::vector<T, A>& v) {
    lua_createtable(L, static_cast<int>(v.size()), 0);
    int i = 0;
    for (const auto& e : v) {
      LuaValue<T>::Push(L, e);
      lua_rawseti(L, -2, ++i);
    }
  }
  static std::vector<T, A> Check(lua_State* L, int idx) {
    idx = detail::AbsIndex(L, idx);
    if (lua_type(L, idx) != LUA_TTABLE) throw detail::Mismatch(L, idx, Name(L));
    const int n = static_cast<int>(lua_objlen(L, idx));
    std::vector<T, A> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
      lua_rawgeti(L, idx, i);
      try {
        out.push_back(LuaValue<T>::Check(L, -1));
      } catch (const TypeError& e) {
        lua_pop(L, 1);
        throw TypeError{{}, {}, e.Text() + " at index " + std::to_string(i)};
      }
      lua_pop(L, 1);
    }
    return out;
  }
  static std::string Name(lua_State* L) { return "{" + LuaValue<T>::Name(L) + "}"; }
};

// String-keyed tables.
template <class T, class C, class A>
struct LuaValue<std::map<std::string, T, C, A>> {
  using Map = std::map<std::string, T, C, A>;
  static void Push(lua_State* L, const Map& m) {
    lua_createtable(L, 0, static_cast<int>(m.size()));
    for (const auto& [k, v] : m) {
      lua_pushlstring(L, k.data(), k.size());
      LuaValue<T>::Push(L, v);
      lua_rawset(L, -3);
    }
  }
  static Map Check(lua_State* L, int idx) {
    idx = detail::AbsIndex(L, idx);
    if (lua_type(L, idx) != LUA_TTABLE) throw detail::Mismatch(L, idx, Name(L));
    Map out;
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
      if (lua_type(L, -2) != LUA_TSTRING) {
        std::string got = lua_typename(L, lua_type(L, -2));
        lua_pop(L, 2);
        throw TypeError{{}, {}, "string key expected, got " + got};
      }
      size_t n = 0;
      const char* k = lua_tolstring(L, -2, &n);
      std::string key(k, n);
      try {
        out.emplace(key, LuaValue<T>::Check(L, -1));
      } catch (const TypeError& e) {
        lua_pop(L, 2);
        throw TypeError{{}, {}, e.Text() + " at key '" + key + "'"};
      }
      lua_pop(L, 1);
    }
    return out;
  }
  static std::string Name(lua_State* L) { return "{[string]: " + LuaValue<T>::Name(L) + "}"; }
};

// ---------------------------------------------------------------------------------------------
// Value types: plain structs that cross as tables {field = value, ...}. Every table of one type
// shares one metatable (its __index is the metatable itself, so functions stored in it act as
// methods; Module::ValueType publishes it with a New(...) constructor). Specialise ValueType:
//
//   template <> struct lua::ValueType<engine::Vector3> {
//     static constexpr const char* kName = "Vector3";
//     static constexpr auto kFields = std::make_tuple(lua::Field{"x", &engine::Vector3::x}, ...);
//   };
template <class T>
struct ValueType;

template <class T, class M>
struct Field {
  const char* name;
  M T::*member;
};
template <class T, class M>
Field(const char*, M T::*) -> Field<T, M>;

template <class T>
concept IsValueType = requires {
  { ValueType<T>::kName } -> std::convertible_to<const char*>;
  ValueType<T>::kFields;
};

namespace detail {
// Pushes the shared metatable of a value type, creating it on first use.
void PushValueMetatable(lua_State* L, const void* key, const char* name, const std::vector<const char*>& fields);

template <class T>
struct ValueKey {
  static inline const char key = 0;
};

template <class T>
void PushValueMetatable(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&ValueKey<T>::key));
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (!lua_isnil(L, -1)) return;
  lua_pop(L, 1);
  std::vector<const char*> names;
  std::apply([&](const auto&... f) { (names.push_back(f.name), ...); }, ValueType<T>::kFields);
  PushValueMetatable(L, &ValueKey<T>::key, ValueType<T>::kName, names);
}
}  // namespace detail

}  // namespace lua

#include "lua/LuaMath.h"  // the engine math types are value types everywhere

namespace lua {

template <class T>
  requires IsValueType<T>
struct LuaValue<T> {
  static void Push(lua_State* L, const T& v) {
    constexpr size_t n = std::tuple_size_v<std::remove_const_t<decltype(ValueType<T>::kFields)>>;
    lua_createtable(L, 0, static_cast<int>(n));
    std::apply(
        [&](const auto&... f) {
          ((LuaValue<std::remove_cvref_t<decltype(v.*(f.member))>>::Push(L, v.*(f.member)), lua_setfield(L, -2, f.name)),
           ...);
        },
        ValueType<T>::kFields);
    detail::PushValueMetatable<T>(L);
    lua_setmetatable(L, -2);
  }
  static T Check(lua_State* L, int idx) {
    idx = detail::AbsIndex(L, idx);
    if (lua_type(L, idx) != LUA_TTABLE) throw detail::Mismatch(L, idx, ValueType<T>::kName);
    T out{};
    std::apply([&](const auto&... f) { (ReadField(L, idx, out, f), ...); }, ValueType<T>::kFields);
    return out;
  }
  static std::string Name(lua_State*) { return ValueType<T>::kName; }

 private:
  template <class M>
  static void ReadField(lua_State* L, int idx, T& out, const Field<T, M>& f) {
    lua_pushstring(L, f.name);
    lua_rawget(L, idx);
    try {
      out.*(f.member) = LuaValue<M>::Check(L, -1);
    } catch (const TypeError& e) {
      lua_pop(L, 1);
      throw TypeError{{}, {}, std::string(ValueType<T>::kName) + " expected, got table (field '" + f.name + "': " +
                                  e.Text() + ")"};
    }
    lua_pop(L, 1);
  }
};

// ---------------------------------------------------------------------------------------------
// Native objects. Engine objects cross as T* or engine::Ref<T> (nil <-> null; a destroyed object
// reads as null); plain classes cross as std::shared_ptr<T> (scripts share ownership). A raw
// pointer to a plain class cannot be pushed: hand a shared_ptr (an aliasing shared_ptr with an
// empty owner for objects that outlive the state, such as singletons).
template <class T>
  requires(std::is_class_v<T> && detail::kIsEngineObject<T>)
struct LuaValue<T*> {
  static void Push(lua_State* L, T* v) { detail::PushEngineObject(L, v, typeid(T)); }
  static T* Check(lua_State* L, int idx) { return detail::ObjectAt<T>(L, idx, true); }
  static std::string Name(lua_State* L) { return detail::ClassName(L, typeid(T)); }
};
template <class T>
  requires(std::is_class_v<T> && !detail::kIsEngineObject<T>)
struct LuaValue<T*> {
  // Push is left out on purpose (see above).
  static T* Check(lua_State* L, int idx) { return detail::ObjectAt<T>(L, idx, true); }
  static std::string Name(lua_State* L) { return detail::ClassName(L, typeid(T)); }
};
template <class T>
  requires std::is_class_v<T>
struct LuaValue<const T*> {
  static void Push(lua_State* L, const T* v)
    requires detail::kIsEngineObject<T>
  {
    LuaValue<T*>::Push(L, const_cast<T*>(v));
  }
  static const T* Check(lua_State* L, int idx) { return detail::ObjectAt<T>(L, idx, true); }
  static std::string Name(lua_State* L) { return detail::ClassName(L, typeid(T)); }
};

template <class T>
struct LuaValue<engine::Ref<T>> {
  static void Push(lua_State* L, const engine::Ref<T>& v) { detail::PushEngineObject(L, v.get(), typeid(T)); }
  static engine::Ref<T> Check(lua_State* L, int idx) { return engine::Ref<T>(detail::ObjectAt<T>(L, idx, true)); }
  static std::string Name(lua_State* L) { return detail::ClassName(L, typeid(T)); }
};

template <class T>
  requires(!detail::kIsEngineObject<T>)
struct LuaValue<std::shared_ptr<T>> {
  static void Push(lua_State* L, const std::shared_ptr<T>& v) {
    if (!v) {
      lua_pushnil(L);
      return;
    }
    using M = std::remove_const_t<T>;
    std::shared_ptr<void> p(v, const_cast<M*>(v.get()));
    if constexpr (std::is_polymorphic_v<T>) {
      detail::PushSharedObject(L, std::move(p), typeid(M), dynamic_cast<void*>(const_cast<M*>(v.get())), typeid(*v));
    } else {
      detail::PushSharedObject(L, std::move(p), typeid(M), const_cast<M*>(v.get()), typeid(M));
    }
  }
  static std::shared_ptr<T> Check(lua_State* L, int idx) {
    using M = std::remove_const_t<T>;
    M* p = detail::ObjectAt<M>(L, idx, true);
    if (!p) return nullptr;
    return std::shared_ptr<T>(detail::ToBox(L, idx)->shared, p);
  }
  static std::string Name(lua_State* L) { return detail::ClassName(L, typeid(std::remove_const_t<T>)); }
};

}  // namespace lua
