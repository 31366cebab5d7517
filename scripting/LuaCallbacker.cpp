/*
 * Carries a script function and its table through a pooled object, from Get and Init to Call and
 * Release.
 */
#include "scripting/LuaCallbacker.h"

#include "foundation/CachePool.h"

namespace Vorkelgame {

LuaCallbacker* LuaCallbacker::Get() { return CachePool::Instance().GetCache<LuaCallbacker>(); }

void LuaCallbacker::Init(lua::LuaTable table, lua::LuaFunction luaFunc) {
  mLuaTable = std::move(table);
  mLuaFunc = std::move(luaFunc);
}

void LuaCallbacker::Call(bool andRelease) {
  if (mLuaFunc) mLuaFunc.Call(mLuaTable);
  // Must come last: releasing resets the object and disposes the handles the call uses.
  if (andRelease) Release();
}

void LuaCallbacker::Release() { CachePool::Instance().SetCache(this); }

void LuaCallbacker::Reset() {
  mLuaTable.Dispose();
  mLuaFunc.Dispose();
}

}  // namespace Vorkelgame
