#pragma once
// Native objects as script userdata: the per-state class records, the userdata box and the
// typed access the binding templates use. Scripts never see a raw pointer: a box holds either an
// engine::Ref (reads as null once the object is destroyed) or a std::shared_ptr (shared ownership).
#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace lua {

// Thrown by bound code to raise a script error with exactly this message.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value of the wrong type: "number expected, got string"; `detail` replaces that text when set.
struct TypeError {
  std::string expected;
  std::string got;
  std::string detail;
  std::string Text() const { return detail.empty() ? expected + " expected, got " + got : detail; }
};

namespace detail {

struct ClassInfo;

// One bound function: the callable, the name used in error messages and its signature for the
// API reference. Owned by the state; Lua closures point at it through a light userdata upvalue.
struct FunctionEntry {
  std::string name;
  ClassInfo* owner = nullptr;                   // class of instance methods and properties
  lua_CFunction thunk = nullptr;
  std::shared_ptr<void> callable;               // the bound C++ callable (F)
  std::string (*signature)(lua_State*) = nullptr;
  std::vector<std::string (*)(lua_State*)> forms;  // every form of an overload set (lua::Overload)
  int firstArg = 1;                             // stack index of the first script argument
};

struct PropertyInfo {
  std::string name;
  FunctionEntry* getter = nullptr;
  FunctionEntry* setter = nullptr;
  bool isStatic = false;
};

// A registered class of one state.
struct ClassInfo {
  std::string name;        // "FrameCollector"
  std::string module;      // "Vorkelgame.Core.Runtime"; "" for the global table and for preloads
  std::string fullName;    // "Vorkelgame.Core.Runtime.FrameCollector", or the preload key
  std::string preloadKey;  // set for classes loaded through require
  std::type_index type = typeid(void);
  bool engineObject = false;
  ClassInfo* base = nullptr;
  void* (*toBase)(void*) = nullptr;  // plain classes: pointer as this class -> pointer as base

  std::vector<FunctionEntry*> methods;
  std::vector<FunctionEntry*> statics;
  std::vector<PropertyInfo> properties;
  FunctionEntry* constructor = nullptr;      // "New"
  FunctionEntry* callConstructor = nullptr;  // the class table's __call

  // Registry references of the Lua side; valid once installed.
  bool installed = false;
  int classTable = LUA_NOREF;
  int metatable = LUA_NOREF;
  int getters = LUA_NOREF;
  int setters = LUA_NOREF;
  int staticGetters = LUA_NOREF;
  int staticSetters = LUA_NOREF;

  bool IsA(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->base)
      if (c == other) return true;
    return false;
  }
};

inline constexpr std::uint32_t kBoxMagic = 0x564c4f42;  // "VLOB"

// The userdata of a native object.
struct Box {
  std::uint32_t magic = kBoxMagic;
  ClassInfo* cls = nullptr;
  engine::Ref<engine::Object> ref;  // engine objects
  std::shared_ptr<void> shared;     // plain objects, pointing at the object as `cls`
};

inline constexpr std::uint32_t kDelegateMagic = 0x564c4447;  // "VLDG"

// Leading part of the userdata of a native delegate (LuaBind.h): a std::function of `sig`.
struct DelegateHeader {
  std::uint32_t magic = kDelegateMagic;
  const std::type_info* sig = nullptr;
};

// The box at idx, or null. (Light userdata have length 0, so two API calls suffice.)
inline Box* ToBox(lua_State* L, int idx) {
  auto* b = static_cast<Box*>(lua_touserdata(L, idx));
  if (!b || lua_objlen(L, idx) != sizeof(Box)) return nullptr;
  return b->magic == kBoxMagic ? b : nullptr;
}

template <class T>
inline constexpr bool kIsEngineObject = std::is_base_of_v<engine::Object, T>;

// Class record of `type` in the state of L (installing its Lua side on first use); null when the
// type is not registered.
ClassInfo* FindClass(lua_State* L, std::type_index type);
// Registered name of a type, or "userdata" when it is not registered in this state.
std::string ClassName(lua_State* L, std::type_index type);
// Script-facing name of the value at idx: the Lua type name, a class name, or "no value".
std::string TypeNameAt(lua_State* L, int idx);

// Pushes an engine object (nil when null or destroyed). The same object always yields the same
// userdata while scripts hold it. Throws lua::Error when no class of it is registered.
void PushEngineObject(lua_State* L, engine::Object* o, std::type_index staticType);
// Pushes a plain object shared with scripts; `dynamicType`/`dynamicPtr` name its most derived
// type when that is known (polymorphic types), else they equal the static ones.
void PushSharedObject(lua_State* L, std::shared_ptr<void> p, std::type_index staticType,
                      void* dynamicPtr, std::type_index dynamicType);

inline void* UpCast(const ClassInfo* from, const ClassInfo* to, void* p) {
  for (const ClassInfo* c = from; c != to && c; c = c->base) p = c->toBase ? c->toBase(p) : p;
  return p;
}

// The object at idx as a T, or throws TypeError. `nullable`: nil and destroyed objects give null.
template <class T>
T* ObjectAt(lua_State* L, int idx, bool nullable, ClassInfo* target = nullptr) {
  Box* b = ToBox(L, idx);
  if (!b) {
    if (nullable && lua_isnoneornil(L, idx)) return nullptr;
    throw TypeError{ClassName(L, typeid(T)), TypeNameAt(L, idx), {}};
  }
  if (!target) target = FindClass(L, typeid(T));
  if (!target || !b->cls->IsA(target)) throw TypeError{ClassName(L, typeid(T)), b->cls->fullName, {}};
  if constexpr (kIsEngineObject<T>) {
    engine::Object* o = b->ref.get();
    if (!o && !nullable) throw TypeError{{}, {}, "the " + b->cls->fullName + " object was destroyed"};
    return static_cast<T*>(o);
  } else {
    return static_cast<T*>(UpCast(b->cls, target, b->shared.get()));
  }
}

// Raised for the receiver of an instance method.
struct SelfError {
  TypeError error;
};

// The receiver of a method of class `owner` (stack index 1): a live object, else throws.
template <class T>
T* SelfAt(lua_State* L, ClassInfo* owner) {
  Box* b = ToBox(L, 1);
  if (!b || !b->cls->IsA(owner)) {
    throw SelfError{TypeError{owner->fullName, b ? b->cls->fullName : TypeNameAt(L, 1), {}}};
  }
  if constexpr (kIsEngineObject<T>) {
    engine::Object* o = b->ref.get();
    if (!o) throw SelfError{TypeError{{}, {}, "the " + b->cls->fullName + " object was destroyed"}};
    return static_cast<T*>(o);
  } else {
    return static_cast<T*>(UpCast(b->cls, owner, b->shared.get()));
  }
}

}  // namespace detail
}  // namespace lua
