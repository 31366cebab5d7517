#pragma once
// Per-state data of the binding layer, shared by its .cpp files only.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lua/LuaObject.h"
#include "lua/LuaState.h"

namespace lua::detail {

// A module-level registration, kept for the API reference.
struct ApiItem {
  enum Kind { kModule, kFunction, kEnum, kDelegate, kValueType };
  Kind kind = kModule;
  std::string module;
  std::string name;
  FunctionEntry* function = nullptr;                       // kFunction, kDelegate
  std::vector<std::pair<std::string, long long>> values;   // kEnum
  std::vector<std::string> fields;                          // kValueType
};

// Chunk name of the metamethods the layer writes in Lua (errors report their caller instead).
inline constexpr const char* kBindingChunk = "=[binding]";

struct StateData {
  int cacheRef = LUA_NOREF;  // weak-valued table: instance id / object address -> userdata
  int metaFactories = LUA_NOREF;  // table of the metamethod factories (LuaBind.cpp)
  int frameCallFactory = LUA_NOREF;  // maker of frame-call closures (LuaFrameCall.cpp)
  std::unordered_map<std::type_index, ClassInfo*> classByType;
  std::vector<std::unique_ptr<ClassInfo>> classes;  // registration order
  std::vector<std::unique_ptr<FunctionEntry>> functions;
  std::vector<ApiItem> items;
  LuaState::FileReader reader;
};

StateData* DataOf(lua_State* L);
// Loads the metamethod factories into a new state.
void LoadMetaFactories(lua_State* L, StateData& d);
// Creates the Lua side of a class (and of its bases) when it does not exist yet.
void InstallClass(lua_State* L, ClassInfo* c);
// Pushes the table at a dotted module path below the globals ("" = the globals), creating the
// missing tables. Throws lua::Error when a part of the path is not a table.
void PushModule(lua_State* L, const std::string& path);

}  // namespace lua::detail
