#pragma once
// Pooled completion callback of a script (scene loads and unloads): calls a script function with
// its table. Taken from CachePool, initialised, then either called with release or released
// without a call; either way it goes back to the pool with both handles disposed. Main thread only.
#include "foundation/Callbacker.h"
#include "lua/LuaRef.h"

namespace Vorkelgame {

class LuaCallbacker : public Callbacker {
 public:
  // A callbacker from the shared pool (fresh or reset).
  static LuaCallbacker* Get();

  // Stores both handles (an object from the pool holds none).
  void Init(lua::LuaTable table, lua::LuaFunction luaFunc);
  // Calls the function with the table as its only argument when the function is present; then,
  // with `andRelease`, releases, also when the script raised (the error is logged).
  void Call(bool andRelease) override;
  // Back to the shared pool, which resets the object.
  void Release() override;
  // Disposes both handles. Calls into scripts are complete when they return, so no call is ever
  // left open on the function.
  void Reset() override;

  const lua::LuaTable& table() const { return mLuaTable; }
  const lua::LuaFunction& function() const { return mLuaFunc; }

 private:
  lua::LuaTable mLuaTable;
  lua::LuaFunction mLuaFunc;
};

}  // namespace Vorkelgame
