#pragma once
// The call of a script function without arguments or results that native code makes every frame,
// at the cost of one push and one lua_pcall.
//
// LuaFunction::Call pushes the state's traceback handler, the function, calls and pops the
// handler: two more calls into the Lua library on every call. A FrameCall holds instead a small
// script closure made once ("local ok, e = xpcall(f, handler) if not ok then report(e) end"), so
// the native side pushes that closure and calls it. What a script and the log see is the same as
// with LuaFunction::Call: the error is logged with its traceback (which leaves the closure's own
// two frames out, so it reads exactly as before), after the function returned, and the next call
// calls the function again.
//
// The closure is referenced in the registry but is no handle of the state: RefCount and
// LuaRef::LiveCount do not count it. Movable, not copyable; Dispose releases it once; inert once the
// state closed.
#include <memory>

#include "lua/LuaRef.h"

namespace lua {

class LuaFrameCall {
 public:
  LuaFrameCall() = default;
  // Empty when `f` is not present.
  explicit LuaFrameCall(const LuaFunction& f);
  ~LuaFrameCall() { Dispose(); }
  LuaFrameCall(LuaFrameCall&& o) noexcept : life_(std::move(o.life_)), ref_(o.ref_) { o.ref_ = LUA_NOREF; }
  LuaFrameCall& operator=(LuaFrameCall&& o) noexcept;
  LuaFrameCall(const LuaFrameCall&) = delete;
  LuaFrameCall& operator=(const LuaFrameCall&) = delete;

  bool IsAlive() const { return ref_ != LUA_NOREF && life_ && life_->L; }
  explicit operator bool() const { return IsAlive(); }
  // Calls the function; false when it raised (logged) or the call is not present.
  bool Call() const { return IsAlive() && CallIn(life_->L); }
  void Dispose();

 private:
  bool CallIn(lua_State* L) const;
  std::shared_ptr<StateLife> life_;
  int ref_ = LUA_NOREF;
};

namespace detail {
// Made once per state (LuaState's constructor): the factory of frame-call closures.
int NewFrameCallFactory(lua_State* L);
}  // namespace detail

}  // namespace lua
