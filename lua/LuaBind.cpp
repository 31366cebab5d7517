/*
 * Builds the Lua side of registered C++ classes, functions, enums and value types, and turns C++
 * exceptions into script errors. DefineClass records a class and either installs it at once or
 * leaves a loader in package.preload that installs it on the first require. Members are recorded
 * on the class first and written to its Lua tables only if it is installed; otherwise InstallClass
 * replays the records later. LoadMetaFactories has to run before a class is installed, because the
 * class metamethods come from the factories it stores in the registry.
 */
#include "lua/LuaBind.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/core/TypeRegistry.h"
#include "lua/LuaInternal.h"

namespace lua::detail {
namespace {

// The entry travels as the closure's only upvalue, where EntryOf reads it back. Lua does not own
// that pointer, so the entry must outlive every closure made from it.
void PushEntry(lua_State* L, FunctionEntry* e) {
  lua_pushlightuserdata(L, e);
  lua_pushcclosure(L, e->thunk, 1);
}

// The class and instance metamethods, in Lua so that the JIT compiles the lookups. Each factory
// returns a closure over the tables of one class.
const char kMetaFactories[] = R"(
local error, format, tostring, rawset = error, string.format, tostring, rawset
local M = {}
-- instance __index: methods and statics (bases through the class table), then property getters
function M.instanceIndex(classTable, getters, name)
  return function(self, key)
    local v = classTable[key]
    if v ~= nil then return v end
    local get = getters[key]
    if get ~= nil then return get(self) end
    error(format("'%s' is not a member of %s", tostring(key), name), 2)
  end
end
function M.instanceNewIndex(setters, getters, name)
  return function(self, key, value)
    local set = setters[key]
    if set ~= nil then set(self, value) return end
    if getters[key] ~= nil then error(format("property '%s' of %s is read-only", tostring(key), name), 2) end
    error(format("%s has no property '%s'", name, tostring(key)), 2)
  end
end
-- class table __index: static property getters, then the base class table
function M.staticIndex(staticGetters, base)
  return function(t, key)
    local get = staticGetters[key]
    if get ~= nil then return get() end
    if base ~= nil then return base[key] end
  end
end
-- class table __newindex: static property setters; other names are stored in the class table
function M.staticNewIndex(staticSetters, staticGetters, name)
  return function(t, key, value)
    local set = staticSetters[key]
    if set ~= nil then set(value) return end
    if staticGetters[key] ~= nil then error(format("property '%s' of %s is read-only", tostring(key), name), 2) end
    rawset(t, key, value)
  end
end
return M
)";

// Calls factory `name` with the registry values `refs` (LUA_NOREF pushes nil) and the text
// `label`; leaves the closure on the stack.
void PushMeta(lua_State* L, const char* name, std::initializer_list<int> refs, const std::string* label) {
  StateData* d = DataOf(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, d->metaFactories);
  lua_getfield(L, -1, name);
  lua_remove(L, -2);
  // A missing base still has to occupy its argument position: staticIndex then receives nil as
  // base and its closure stops after the static getters.
  for (int r : refs) {
    if (r == LUA_NOREF) lua_pushnil(L);
    else lua_rawgeti(L, LUA_REGISTRYINDEX, r);
  }
  int n = static_cast<int>(refs.size());
  if (label) {
    lua_pushlstring(L, label->data(), label->size());
    ++n;
  }
  lua_call(L, n, 1);
}

// Lua frees userdata memory without running C++ destructors, so the box has to be destroyed here
// to release the reference it holds.
int BoxGc(lua_State* L) {
  if (Box* b = ToBox(L, 1)) {
    b->magic = 0;
    b->~Box();
  }
  return 0;
}

int BoxToString(lua_State* L) {
  Box* b = ToBox(L, 1);
  if (!b) {
    lua_pushliteral(L, "userdata");
  } else if (b->cls->engineObject) {
    engine::Object* o = b->ref.get();
    if (!o) lua_pushliteral(L, "null");
    else lua_pushfstring(L, "%s (%s)", o->name().c_str(), b->cls->fullName.c_str());
  } else {
    lua_pushfstring(L, "%s: %p", b->cls->fullName.c_str(), b->shared.get());
  }
  return 1;
}

// Runs when require first asks for the key; require then caches the returned class table. Guard
// names the class in the error if installing throws.
int PreloadLoader(lua_State* L) {
  auto* c = static_cast<ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  return Guard(L, c->fullName.c_str(), [L, c]() -> int {
    InstallClass(L, c);
    lua_rawgeti(L, LUA_REGISTRYINDEX, c->classTable);
    return 1;
  });
}

// A new table whose misses fall back to the table of baseRef; returns its registry reference.
int NewChainedTable(lua_State* L, int baseRef) {
  lua_newtable(L);
  if (baseRef != LUA_NOREF) {
    lua_createtable(L, 0, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, baseRef);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
  }
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

// The raw write matters for class tables: an ordinary assignment would go through __newindex,
// which calls a static setter or raises the read-only error when the name is a static property.
void SetField(lua_State* L, int tableRef, const std::string& name, FunctionEntry* e) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, tableRef);
  lua_pushlstring(L, name.data(), name.size());
  PushEntry(L, e);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

void ApplyProperty(lua_State* L, ClassInfo* c, const PropertyInfo& p) {
  SetField(L, p.isStatic ? c->staticGetters : c->getters, p.name, p.getter);
  if (p.setter) SetField(L, p.isStatic ? c->staticSetters : c->setters, p.name, p.setter);
}

// Publishes the constructor twice. Class(...) arrives through __call with the class table as
// argument 1, so that entry reads its arguments from index 2, while New reads from index 1. The
// class table must already have its metatable.
void ApplyConstructor(lua_State* L, ClassInfo* c) {
  SetField(L, c->classTable, "New", c->constructor);
  lua_rawgeti(L, LUA_REGISTRYINDEX, c->classTable);
  lua_getmetatable(L, -1);
  lua_pushliteral(L, "__call");
  PushEntry(L, c->callConstructor);
  lua_rawset(L, -3);
  lua_pop(L, 2);
}

// Stops a registration call with lua::Error before it touches the stack of a closed state.
lua_State* StateOf(LuaState& s) {
  RequireAlive(s);
  return s.L();
}

void Record(LuaState& s, ApiItem item) { s.data().items.push_back(std::move(item)); }

}  // namespace

// Yields an empty string for a free function, which has neither owner nor receiver; CallForm then
// leaves out the "who: " prefix.
std::string CallerText(const ClassInfo* owner, const engine::Object* self) {
  if (self) return engine::ShortTypeName(self->TypeName()) + " \"" + self->name() + "\"";
  return owner ? owner->fullName : std::string();
}

bool DescribeException(const char* fn, ErrorText& out) {
  if (!std::current_exception()) return false;  // not a C++ exception: a Lua error unwinding
  char* t = out.text;
  const size_t n = sizeof out.text;
  try {
    // Rethrowing the exception in flight lets the handlers below sort it by type. The specific
    // types stand before std::exception, whose handler would put "exception in" before the message
    // of any type derived from it. Texts longer than the buffer are cut by snprintf.
    throw;
  } catch (const ArgError& e) {
    std::snprintf(t, n, "bad argument #%d to '%s' (%s)", e.argn, fn, e.error.Text().c_str());
  } catch (const SelfError& e) {
    // A detail is a complete statement, such as the one about a destroyed object, so it leads the
    // message; without one the type mismatch text is used.
    if (e.error.detail.empty()) std::snprintf(t, n, "calling '%s' on bad self (%s)", fn, e.error.Text().c_str());
    else std::snprintf(t, n, "%s (calling '%s')", e.error.detail.c_str(), fn);
  } catch (const TypeError& e) {
    std::snprintf(t, n, "bad value in '%s' (%s)", fn, e.Text().c_str());
  } catch (const Error& e) {
    std::snprintf(t, n, "%s", e.what());
  } catch (const std::exception& e) {
    std::snprintf(t, n, "exception in '%s': %s", fn, e.what());
  } catch (...) {
    std::snprintf(t, n, "unknown exception in '%s'", fn);
  }
  return true;
}

// Does not return: lua_error leaves this frame, so no C++ object that needs its destructor may be
// alive here or in the calling Guard. The text sits in a plain char array for that reason and is
// copied by lua_pushstring.
int RaiseError(lua_State* L, const char* text) {
  // Position of the nearest calling script function: a property accessor runs below the
  // layer's own __index metamethod, so look past C levels and that chunk.
  lua_Debug ar;
  bool placed = false;
  // Level 0 is the bound C function itself. For obj.value = "x" level 1 is the __newindex closure
  // from the binding chunk, which is skipped, and level 2 is the script line to report.
  for (int level = 1; level <= 4 && lua_getstack(L, level, &ar); ++level) {
    lua_getinfo(L, "Sl", &ar);
    if (*ar.what == 'C' || std::strcmp(ar.source, kBindingChunk) == 0) continue;
    if (ar.currentline > 0) {
      lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
      placed = true;
    }
    // The first script frame decides even when it has no line number; going further up would blame
    // a caller that is not at fault.
    break;
  }
  // lua_concat below joins exactly two values, so an empty prefix stands in when no position was
  // found.
  if (!placed) lua_pushliteral(L, "");
  lua_pushstring(L, text);
  lua_concat(L, 2);
  return lua_error(L);
}

void LoadMetaFactories(lua_State* L, StateData& d) {
  // The size leaves out the terminating zero of the array, which is not part of the Lua source.
  if (luaL_loadbuffer(L, kMetaFactories, sizeof kMetaFactories - 1, kBindingChunk) != 0) {
    throw Error(std::string("binding metamethods: ") + lua_tostring(L, -1));
  }
  lua_call(L, 0, 1);
  d.metaFactories = luaL_ref(L, LUA_REGISTRYINDEX);
}

void RequireAlive(const LuaState& s) {
  if (!s.IsAlive()) throw Error("the script state is closed");
}

// Leaves exactly one table on the stack, or throws with the stack as it was. Access is raw because
// a part of the path may be a class table, whose metamethods would otherwise look in static
// getters and base classes.
void PushModule(lua_State* L, const std::string& path) {
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  if (path.empty()) return;
  size_t start = 0;
  while (true) {
    // "Vorkelgame.Core" has its dot at 10, so the first round takes "Vorkelgame" and moves start
    // to 11; the second finds no dot, takes "Core" and returns.
    const size_t dot = path.find('.', start);
    const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    lua_pushlstring(L, part.data(), part.size());
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushlstring(L, part.data(), part.size());
      lua_pushvalue(L, -2);
      lua_rawset(L, -4);
    } else if (!lua_istable(L, -1)) {
      lua_pop(L, 2);
      throw Error("module path " + path + ": '" + part + "' is not a table");
    }
    // Drops the parent, so the stack does not grow with the depth of the path.
    lua_remove(L, -2);
    if (dot == std::string::npos) return;
    start = dot + 1;
  }
}

// Calling it again does nothing. The base goes first because the derived class chains to the
// base's registry references, which exist only after its installation; requiring a preloaded class
// therefore installs its bases as well.
void InstallClass(lua_State* L, ClassInfo* c) {
  if (c->installed) return;
  if (c->base) InstallClass(L, c->base);
  const int top = lua_gettop(L);
  ClassInfo* b = c->base;

  if (c->preloadKey.empty()) {
    PushModule(L, c->module);
    lua_pushlstring(L, c->name.data(), c->name.size());
    lua_rawget(L, -2);
    if (!lua_istable(L, -1)) {  // a table already there (opened as a module path) is kept
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushlstring(L, c->name.data(), c->name.size());
      lua_pushvalue(L, -2);
      lua_rawset(L, -4);
    }
    lua_remove(L, -2);
  } else {
    lua_newtable(L);
  }
  const int ct = lua_gettop(L);
  // luaL_ref pops the value it stores, so a copy is pushed and the table itself stays at ct.
  lua_pushvalue(L, ct);
  c->classTable = luaL_ref(L, LUA_REGISTRYINDEX);
  // Chaining each accessor table to the base's means that one lookup in the metamethods finds
  // inherited properties, including those added to the base later.
  c->getters = NewChainedTable(L, b ? b->getters : LUA_NOREF);
  c->setters = NewChainedTable(L, b ? b->setters : LUA_NOREF);
  c->staticGetters = NewChainedTable(L, b ? b->staticGetters : LUA_NOREF);
  c->staticSetters = NewChainedTable(L, b ? b->staticSetters : LUA_NOREF);

  lua_createtable(L, 0, 3);  // metatable of the class table
  // The base class table gives inheritance for methods and statics: a miss in this class indexes
  // the base table, which in turn tries its own static getters and base.
  PushMeta(L, "staticIndex", {c->staticGetters, b ? b->classTable : LUA_NOREF}, nullptr);
  lua_setfield(L, -2, "__index");
  PushMeta(L, "staticNewIndex", {c->staticSetters, c->staticGetters}, &c->fullName);
  lua_setfield(L, -2, "__newindex");
  lua_setmetatable(L, ct);

  lua_createtable(L, 0, 5);  // metatable of the instances
  // Indexing the class table from here runs its own __index, so instances also reach base methods
  // and static properties; the instance getters come last.
  PushMeta(L, "instanceIndex", {c->classTable, c->getters}, &c->fullName);
  lua_setfield(L, -2, "__index");
  PushMeta(L, "instanceNewIndex", {c->setters, c->getters}, &c->fullName);
  lua_setfield(L, -2, "__newindex");
  lua_pushcfunction(L, BoxGc);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, BoxToString);
  lua_setfield(L, -2, "__tostring");
  lua_pushstring(L, c->fullName.c_str());
  lua_setfield(L, -2, "__name");
  c->metatable = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_settop(L, top);

  c->installed = true;
  // Replays what was recorded before installation. For a class under a module the lists are still
  // empty here, as DefineClass installs it before its builder adds anything; for a preloaded class
  // they hold the registrations made up to the first require.
  for (FunctionEntry* e : c->methods) SetField(L, c->classTable, e->name, e);
  for (FunctionEntry* e : c->statics) SetField(L, c->classTable, e->name, e);
  for (const PropertyInfo& p : c->properties) ApplyProperty(L, c, p);
  if (c->constructor) ApplyConstructor(L, c);
}

ClassInfo* DefineClass(LuaState& s, ClassDef def) {
  lua_State* L = StateOf(s);
  StateData& d = s.data();
  auto c = std::make_unique<ClassInfo>();
  c->name = std::move(def.name);
  c->module = std::move(def.module);
  c->preloadKey = std::move(def.preloadKey);
  // A preload key wins as it stands. Otherwise "Counter" in module "Vorkelgame.Core" becomes
  // "Vorkelgame.Core.Counter", and in the global table it stays "Counter".
  c->fullName = !c->preloadKey.empty() ? c->preloadKey : c->module.empty() ? c->name : c->module + "." + c->name;
  c->type = def.type;
  c->engineObject = def.engineObject;
  c->toBase = def.toBase;
  // The checks down to the name test throw before the class enters the state's lists, so a
  // rejected registration leaves no record behind.
  if (d.classByType.count(def.type)) throw Error("class " + c->fullName + " is registered twice");
  if (def.baseType != typeid(void)) {
    auto it = d.classByType.find(def.baseType);
    if (it == d.classByType.end()) throw Error("the base class of " + c->fullName + " must be registered first");
    c->base = it->second;
  }
  if (c->preloadKey.empty()) {  // a table already at the name is kept only when it is no class
    const int top = lua_gettop(L);
    PushModule(L, c->module);
    lua_pushlstring(L, c->name.data(), c->name.size());
    lua_rawget(L, -2);
    // A metatable marks a table as a class or value type already published there; a plain table,
    // left by opening a module path through that name, may still become the class table.
    // lua_getmetatable pushes only on success, which is why the stack is reset to top.
    const bool taken = !lua_isnil(L, -1) && (!lua_istable(L, -1) || lua_getmetatable(L, -1));
    lua_settop(L, top);
    if (taken) throw Error("the name " + c->fullName + " is taken");
  }
  // The list owns the class from here on. Growing the list moves the owning pointers but not the
  // class, so the raw pointer kept in the type map, the builder and the loader stays valid.
  ClassInfo* raw = c.get();
  d.classes.push_back(std::move(c));
  d.classByType[raw->type] = raw;
  if (raw->preloadKey.empty()) {
    InstallClass(L, raw);
  } else {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushstring(L, raw->preloadKey.c_str());
    lua_pushlightuserdata(L, raw);
    lua_pushcclosure(L, PreloadLoader, 1);
    lua_rawset(L, -3);
    lua_pop(L, 2);
  }
  return raw;
}

// Hands ownership to the state and returns a stable address, which closures, classes and API items
// then share.
FunctionEntry* AddEntry(LuaState& s, std::unique_ptr<FunctionEntry> e) {
  FunctionEntry* raw = e.get();
  s.data().functions.push_back(std::move(e));
  return raw;
}

// On a preloaded class not yet required only the record is made. After installation the table is
// updated too, so a method may be added at any time.
void AddMethod(LuaState& s, ClassInfo* c, FunctionEntry* e) {
  lua_State* L = StateOf(s);
  c->methods.push_back(e);
  if (c->installed) SetField(L, c->classTable, e->name, e);
}

void AddStatic(LuaState& s, ClassInfo* c, FunctionEntry* e) {
  lua_State* L = StateOf(s);
  c->statics.push_back(e);
  if (c->installed) SetField(L, c->classTable, e->name, e);
}

void AddProperty(LuaState& s, ClassInfo* c, PropertyInfo p) {
  lua_State* L = StateOf(s);
  c->properties.push_back(std::move(p));
  // Reads the property back from the list because the parameter has been moved from.
  if (c->installed) ApplyProperty(L, c, c->properties.back());
}

// A later call replaces the earlier constructor instead of adding a form; several forms need one
// Overload.
void SetConstructor(LuaState& s, ClassInfo* c, FunctionEntry* asNew, FunctionEntry* asCall) {
  lua_State* L = StateOf(s);
  c->constructor = asNew;
  c->callConstructor = asCall;
  if (c->installed) ApplyConstructor(L, c);
}

void OpenModule(LuaState& s, const std::string& path) {
  lua_State* L = StateOf(s);
  PushModule(L, path);
  lua_pop(L, 1);
  // Several Module objects may open one path; only the first leaves a record.
  for (const ApiItem& i : s.data().items)
    if (i.kind == ApiItem::kModule && i.module == path) return;
  Record(s, ApiItem{ApiItem::kModule, path, {}, nullptr, {}, {}});
}

void AddFunction(LuaState& s, const std::string& module, FunctionEntry* e, bool delegate) {
  lua_State* L = StateOf(s);
  PushModule(L, module);
  lua_pushlstring(L, e->name.data(), e->name.size());
  PushEntry(L, e);
  // Replaces whatever the module held under that name. The raw write also keeps static setters out
  // of it when the module path is a class table.
  lua_rawset(L, -3);
  lua_pop(L, 1);
  Record(s, ApiItem{delegate ? ApiItem::kDelegate : ApiItem::kFunction, module, e->name, e, {}, {}});
}

void AddEnum(LuaState& s, const std::string& module, const std::string& name,
             std::vector<std::pair<std::string, long long>> values) {
  lua_State* L = StateOf(s);
  PushModule(L, module);
  lua_pushlstring(L, name.data(), name.size());
  lua_rawget(L, -2);
  // An existing table under the name is extended, so names from an earlier registration remain and
  // equal names take the new value.
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  for (const auto& [n, v] : values) {
    lua_pushlstring(L, n.data(), n.size());
    // Lua numbers are doubles here, which hold integers exactly up to 2^53 in magnitude.
    lua_pushnumber(L, static_cast<lua_Number>(v));
    lua_rawset(L, -3);
  }
  lua_pop(L, 2);
  Record(s, ApiItem{ApiItem::kEnum, module, name, nullptr, std::move(values), {}});
}

void AddValueType(LuaState& s, const std::string& module, const std::string& name, std::vector<std::string> fields) {
  lua_State* L = StateOf(s);
  PushModule(L, module);
  lua_pushlstring(L, name.data(), name.size());
  // The stack holds the caller's metatable, the module and the name, so -3 is the metatable. A
  // copy is stored, and the final pop removes the module and the caller's original.
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 2);
  Record(s, ApiItem{ApiItem::kValueType, module, name, nullptr, {}, std::move(fields)});
}

}  // namespace lua::detail
