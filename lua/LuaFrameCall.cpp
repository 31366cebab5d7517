#include "lua/LuaFrameCall.h"

#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "lua/LuaInternal.h"

namespace lua {
namespace {

// Chunk name of the closures: their frames are recognised by it and left out of tracebacks.
constexpr const char* kFrameChunk = "=[frame call]";

// The factory, called once per state with the state's own xpcall (before any script could replace
// it), the error handler and the reporter.
constexpr const char* kFactorySource =
    "local xpcall, handler, report = ...\n"
    "return function(f) return function() local ok, e = xpcall(f, handler) if not ok then report(e) end end end\n";

// LuaJIT's luaL_traceback numbers levels from the top of the stack: it prints levels 1 to 11, and
// at level 12, when more than 11 levels remain, "\n\t..." and then the last 10 levels. A stack of
// up to 22 levels is printed whole.
constexpr int kFirstLevels = 11;
constexpr int kLastLevels = 10;
constexpr const char* kElision = "\n\t...";
constexpr const char* kHeader = "stack traceback:";

// The traceback lines of the stack, level by level, as luaL_traceback writes them.
class Levels {
 public:
  explicit Levels(lua_State* L) : L_(L) {
    lua_Debug ar;
    while (lua_getstack(L_, count_ + 1, &ar)) ++count_;
  }
  int count() const { return count_; }

  // The line of one level (with its leading "\n\t").
  std::string Line(int level) const {
    // From a level below 12, or one of the last 11, luaL_traceback prints the level and, after it,
    // exactly what it prints from the next level on.
    if (level < kFirstLevels + 1 || level >= count_ - kLastLevels) {
      const std::string from = From(level);
      const std::string next = From(level + 1);
      return from.substr(0, from.size() - next.size());
    }
    return Format(level);
  }

 private:
  // luaL_traceback from `level` on, after its header.
  std::string From(int level) const {
    luaL_traceback(L_, L_, nullptr, level);
    size_t n = 0;
    const char* s = lua_tolstring(L_, -1, &n);
    std::string text(s + std::strlen(kHeader), n - std::strlen(kHeader));
    lua_pop(L_, 1);
    return text;
  }

  // A level luaL_traceback leaves out of every traceback of this stack, written as it writes a
  // level. (An unnamed built-in function shows the address of its function object here, where
  // luaL_traceback would show that of its native code, which no API gives.)
  std::string Format(int level) const {
    lua_Debug ar;
    if (!lua_getstack(L_, level, &ar) || !lua_getinfo(L_, "Snlf", &ar)) return {};
    const bool named = ar.namewhat && *ar.namewhat;
    const lua_CFunction cf = lua_tocfunction(L_, -1);
    const bool builtin = std::strcmp(ar.what, "C") == 0 && !cf;
    const void* address = cf ? reinterpret_cast<const void*>(cf) : lua_topointer(L_, -1);
    const int top = lua_gettop(L_);
    if (builtin && !named) lua_pushfstring(L_, "\n\t[builtin#%d]:", BuiltinId(top));
    else lua_pushfstring(L_, "\n\t%s:", ar.short_src);
    if (ar.currentline > 0) lua_pushfstring(L_, "%d:", ar.currentline);
    if (named) lua_pushfstring(L_, " in function '%s'", ar.name);
    else if (*ar.what == 'm') lua_pushliteral(L_, " in main chunk");
    else if (*ar.what == 'C') lua_pushfstring(L_, " at %p", address);
    else lua_pushfstring(L_, " in function <%s:%d>", ar.short_src, ar.linedefined);
    lua_concat(L_, lua_gettop(L_) - top);
    std::string text = lua_tostring(L_, -1);
    lua_settop(L_, top - 1);
    return text;
  }

  // The built-in function's number (jit.util.funcinfo), 0 when it cannot be read.
  int BuiltinId(int fn) const {
    int id = 0;
    lua_getfield(L_, LUA_REGISTRYINDEX, "_LOADED");
    lua_getfield(L_, -1, "jit.util");
    if (lua_istable(L_, -1)) {
      lua_getfield(L_, -1, "funcinfo");
      lua_pushvalue(L_, fn);
      if (lua_pcall(L_, 1, 1, 0) == 0 && lua_istable(L_, -1)) {
        lua_getfield(L_, -1, "ffid");
        id = static_cast<int>(lua_tointeger(L_, -1));
        lua_pop(L_, 1);
      }
      lua_pop(L_, 1);
    }
    lua_pop(L_, 2);
    return id;
  }

  lua_State* L_;
  int count_ = 0;
};

// The error handler of the closures: the message (or its __tostring) and the traceback that the
// state's own handler gives for the same error outside the closure, that is without the levels of
// each frame-call closure and of the xpcall it made.
int FrameTraceback(lua_State* L) {
  const char* msg = lua_tostring(L, 1);
  if (!msg) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_isstring(L, -1)) msg = lua_tostring(L, -1);
    else msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
  }
  const std::string message(msg);
  const Levels levels(L);
  std::vector<bool> hidden(static_cast<size_t>(levels.count()) + 2, false);
  lua_Debug ar;
  for (int level = 1; level <= levels.count(); ++level) {
    if (!lua_getstack(L, level, &ar) || !lua_getinfo(L, "S", &ar)) continue;
    if (std::strcmp(ar.source, kFrameChunk) == 0) {
      hidden[static_cast<size_t>(level)] = true;
      if (level > 1) hidden[static_cast<size_t>(level) - 1] = true;
    }
  }
  std::vector<int> shown;
  for (int level = 1; level <= levels.count(); ++level)
    if (!hidden[static_cast<size_t>(level)]) shown.push_back(level);
  std::string out = message + "\n" + kHeader;
  const size_t m = shown.size();
  for (size_t i = 0; i < m; ++i) {
    if (m > static_cast<size_t>(2 * kFirstLevels) && i == static_cast<size_t>(kFirstLevels)) {
      out += kElision;
      i = m - kLastLevels;
    }
    out += levels.Line(shown[i]);
  }
  lua_pushlstring(L, out.data(), out.size());
  return 1;
}

// Set by the reporter; an exception of the log sink thrown inside the closure waits here until
// the call has returned.
bool gRaised = false;
std::exception_ptr gPendingException;

int ReportFrameError(lua_State* L) {
  gRaised = true;
  try {
    detail::LogScriptError(lua_isstring(L, 1) ? lua_tostring(L, 1) : "(error object is not a string)");
  } catch (...) {
    gPendingException = std::current_exception();
  }
  return 0;
}

}  // namespace

namespace detail {

int NewFrameCallFactory(lua_State* L) {
  const int top = lua_gettop(L);
  if (luaL_loadbuffer(L, kFactorySource, std::strlen(kFactorySource), kFrameChunk) != 0) {
    lua_settop(L, top);
    return LUA_NOREF;
  }
  lua_getglobal(L, "xpcall");
  lua_pushcfunction(L, FrameTraceback);
  lua_pushcfunction(L, ReportFrameError);
  if (lua_pcall(L, 3, 1, 0) != 0 || !lua_isfunction(L, -1)) {
    lua_settop(L, top);
    return LUA_NOREF;
  }
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_settop(L, top);
  return ref;
}

}  // namespace detail

LuaFrameCall::LuaFrameCall(const LuaFunction& f) {
  lua_State* L = f.state();
  if (!L) return;
  detail::StateData* data = detail::DataOf(L);
  if (!data || data->frameCallFactory == LUA_NOREF) return;
  const int top = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, data->frameCallFactory);
  f.Push(L);
  if (lua_pcall(L, 1, 1, 0) == 0 && lua_isfunction(L, -1)) {
    ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
    life_ = LuaState::From(L)->life();
  }
  lua_settop(L, top);
}

LuaFrameCall& LuaFrameCall::operator=(LuaFrameCall&& o) noexcept {
  if (this != &o) {
    Dispose();
    life_ = std::move(o.life_);
    ref_ = o.ref_;
    o.ref_ = LUA_NOREF;
  }
  return *this;
}

void LuaFrameCall::Dispose() {
  if (ref_ != LUA_NOREF && life_ && life_->L) luaL_unref(life_->L, LUA_REGISTRYINDEX, ref_);
  ref_ = LUA_NOREF;
  life_.reset();
}

// The rare ends of a call, kept out of its path.
[[gnu::noinline, gnu::cold]] static bool CallFailed(lua_State* L, bool outerRaised) {
  gRaised = outerRaised;
  detail::LogScriptError(lua_isstring(L, -1) ? lua_tostring(L, -1) : "(error object is not a string)");
  lua_pop(L, 1);
  return false;
}

[[gnu::noinline, gnu::cold]] static void RethrowPending() {
  std::rethrow_exception(std::exchange(gPendingException, nullptr));
}

bool LuaFrameCall::CallIn(lua_State* L) const {
  const bool outerRaised = gRaised;  // a call made while logging another's error
  gRaised = false;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  if (lua_pcall(L, 0, 0, 0) != 0) [[unlikely]]
    return CallFailed(L, outerRaised);
  const bool raised = gRaised;
  gRaised = outerRaised;
  if (gPendingException) [[unlikely]]
    RethrowPending();
  return !raised;
}

}  // namespace lua
