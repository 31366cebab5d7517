#include "lua/LuaState.h"

#include <stdexcept>

#include "lua/LuaFrameCall.h"
#include "lua/LuaInternal.h"
#include "lua/LuaLog.h"
#include "lua/LuaRef.h"

namespace lua {
namespace {

char kStateKey;  // registry key of the owning LuaState

// Error handler of every protected call: the message (or its __tostring) plus a traceback.
int Traceback(lua_State* L) {
  const char* msg = lua_tostring(L, 1);
  if (!msg) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_isstring(L, -1)) msg = lua_tostring(L, -1);
    else msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
  }
  luaL_traceback(L, L, msg, 1);
  return 1;
}

std::string ModuleFileName(std::string name) {
  for (char& c : name)
    if (c == '.') c = '/';
  return name + ".lua";
}

// The require searcher over the file reader. Pushes a loader function, or a "not found" text,
// and returns 1; returns -1 with an error message pushed when the source does not compile.
int SearchReader(lua_State* L, LuaState* s) {
  try {
    size_t n = 0;
    const char* m = lua_tolstring(L, 1, &n);
    const std::string module(m, n);
    const std::string file = ModuleFileName(module);
    std::optional<std::string> text = s->data().reader(file);
    if (!text) {
      lua_pushfstring(L, "\n\tno file '%s' in the script reader", file.c_str());
      return 1;
    }
    const std::string chunk = "@" + file;
    if (luaL_loadbuffer(L, text->data(), text->size(), chunk.c_str()) != 0) {
      lua_pushfstring(L, "error loading module '%s' from file '%s':\n\t%s", module.c_str(), file.c_str(),
                      lua_tostring(L, -1));
      return -1;
    }
    return 1;
  } catch (const std::exception& e) {
    lua_pushfstring(L, "error reading module '%s': %s", lua_tostring(L, 1), e.what());
    return -1;
  }
}

int Searcher(lua_State* L) {
  LuaState* s = LuaState::From(L);
  if (!s || !s->data().reader || lua_type(L, 1) != LUA_TSTRING) {
    lua_pushliteral(L, "\n\tno script reader");
    return 1;
  }
  const int n = SearchReader(L, s);
  if (n < 0) return lua_error(L);
  return n;
}

void InstallSearcher(lua_State* L) {
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaders");
  if (lua_istable(L, -1)) {
    const int n = static_cast<int>(lua_objlen(L, -1));
    for (int i = n; i >= 2; --i) {  // make room at position 2, after package.preload
      lua_rawgeti(L, -1, i);
      lua_rawseti(L, -2, i + 1);
    }
    lua_pushcfunction(L, Searcher);
    lua_rawseti(L, -2, 2);
  }
  lua_pop(L, 2);
}

}  // namespace

namespace detail {

StateData* DataOf(lua_State* L) {
  LuaState* s = LuaState::From(L);
  return s ? &s->data() : nullptr;
}

void LogScriptError(const std::string& text) { lua::LogError(text); }

void PushTraceback(lua_State* L) {
  LuaState* s = LuaState::From(L);
  if (s && s->life()->traceback != LUA_NOREF) lua_rawgeti(L, LUA_REGISTRYINDEX, s->life()->traceback);
  else lua_pushcfunction(L, Traceback);
}

bool ProtectedCall(lua_State* L, int nargs, int nresults) {
  const int base = lua_gettop(L) - nargs;  // the function
  PushTraceback(L);
  lua_insert(L, base);
  if (lua_pcall(L, nargs, nresults, base) != 0) {
    LogScriptError(lua_isstring(L, -1) ? lua_tostring(L, -1) : "(error object is not a string)");
    lua_settop(L, base - 1);
    return false;
  }
  lua_remove(L, base);
  return true;
}

}  // namespace detail

LuaState::LuaState() {
  L_ = luaL_newstate();
  if (!L_) throw std::runtime_error("cannot create a Lua state");
  luaL_openlibs(L_);
  life_ = std::make_shared<StateLife>();
  life_->L = L_;
  data_ = std::make_unique<detail::StateData>();

  lua_pushlightuserdata(L_, &kStateKey);
  lua_pushlightuserdata(L_, this);
  lua_rawset(L_, LUA_REGISTRYINDEX);

  lua_pushcfunction(L_, Traceback);
  life_->traceback = luaL_ref(L_, LUA_REGISTRYINDEX);

  lua_newtable(L_);
  lua_createtable(L_, 0, 1);
  lua_pushliteral(L_, "v");
  lua_setfield(L_, -2, "__mode");
  lua_setmetatable(L_, -2);
  data_->cacheRef = luaL_ref(L_, LUA_REGISTRYINDEX);

  detail::LoadMetaFactories(L_, *data_);
  InstallSearcher(L_);
  data_->frameCallFactory = detail::NewFrameCallFactory(L_);
}

LuaState::~LuaState() { Close(); }

void LuaState::Close() {
  if (!L_) return;
  lua_State* L = L_;
  // Handles released while the state closes (finalisers of script-held objects) must not touch it.
  L_ = nullptr;
  life_->L = nullptr;
  lua_close(L);
}

LuaState* LuaState::From(lua_State* L) {
  if (!L) return nullptr;
  lua_pushlightuserdata(L, &kStateKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  auto* s = static_cast<LuaState*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return s;
}

bool LuaState::DoString(std::string_view code, const std::string& chunkName) {
  if (!L_) return false;
  const int top = lua_gettop(L_);
  if (luaL_loadbuffer(L_, code.data(), code.size(), chunkName.c_str()) != 0) {
    detail::LogScriptError(lua_tostring(L_, -1));
    lua_settop(L_, top);
    return false;
  }
  const bool ok = detail::ProtectedCall(L_, 0, 0);
  lua_settop(L_, top);
  return ok;
}

bool LuaState::DoFile(const std::string& fileName) {
  if (!L_) return false;
  const int top = lua_gettop(L_);
  int status = 0;
  if (data_->reader) {
    std::optional<std::string> text;
    try {
      text = data_->reader(fileName);
    } catch (const std::exception& e) {
      detail::LogScriptError("cannot read " + fileName + ": " + e.what());
      return false;
    }
    if (!text) {
      detail::LogScriptError("cannot open " + fileName);
      return false;
    }
    const std::string chunk = "@" + fileName;
    status = luaL_loadbuffer(L_, text->data(), text->size(), chunk.c_str());
  } else {
    status = luaL_loadfile(L_, fileName.c_str());
  }
  if (status != 0) {
    detail::LogScriptError(lua_tostring(L_, -1));
    lua_settop(L_, top);
    return false;
  }
  const bool ok = detail::ProtectedCall(L_, 0, 0);
  lua_settop(L_, top);
  return ok;
}

void LuaState::SetFileReader(FileReader reader) { data_->reader = std::move(reader); }

void LuaState::AddSearchPath(const std::string& dir) {
  if (!L_) return;
  lua_getglobal(L_, "package");
  lua_getfield(L_, -1, "path");
  std::string path = lua_isstring(L_, -1) ? lua_tostring(L_, -1) : "";
  lua_pop(L_, 1);
  if (!path.empty() && path.back() != ';') path += ';';
  path += dir + "/?.lua";
  lua_pushlstring(L_, path.data(), path.size());
  lua_setfield(L_, -2, "path");
  lua_pop(L_, 1);
}

void LuaState::PushPath(const std::string& name) const {
  lua_pushvalue(L_, LUA_GLOBALSINDEX);
  size_t start = 0;
  while (true) {
    const size_t dot = name.find('.', start);
    const std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!lua_istable(L_, -1)) {
      lua_pop(L_, 1);
      lua_pushnil(L_);
      return;
    }
    lua_pushlstring(L_, part.data(), part.size());
    lua_rawget(L_, -2);
    lua_remove(L_, -2);
    if (dot == std::string::npos) return;
    start = dot + 1;
  }
}

LuaFunction LuaState::GetFunction(const std::string& name, bool logMissing) const {
  if (!L_) return {};
  PushPath(name);
  LuaFunction f = LuaFunction::FromStack(L_, -1);
  lua_pop(L_, 1);
  if (!f && logMissing) lua::LogWarning("Lua function " + name + " not exists");
  return f;
}

LuaTable LuaState::GetTable(const std::string& name, bool logMissing) const {
  if (!L_) return {};
  PushPath(name);
  LuaTable t = LuaTable::FromStack(L_, -1);
  lua_pop(L_, 1);
  if (!t && logMissing) lua::LogWarning("Lua table " + name + " not exists");
  return t;
}

LuaTable LuaState::NewTable() {
  if (!L_) return {};
  lua_newtable(L_);
  LuaTable t = LuaTable::FromStack(L_, -1);
  lua_pop(L_, 1);
  return t;
}

}  // namespace lua
