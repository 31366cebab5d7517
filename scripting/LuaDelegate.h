#pragma once
// A script callback held by a component for one widget or event: a function handle and an
// optional table handle (the script object). The holder does not insert the table: a caller that
// has one passes it itself as the first argument. Main thread only.
#include "lua/LuaRef.h"

namespace Vorkelgame {

class LuaDelegate {
 public:
  explicit LuaDelegate(lua::LuaFunction func) : func(std::move(func)) {}
  LuaDelegate(lua::LuaFunction func, lua::LuaTable self) : func(std::move(func)), self(std::move(self)) {}
  virtual ~LuaDelegate() { Dispose(); }
  LuaDelegate(const LuaDelegate&) = delete;
  LuaDelegate& operator=(const LuaDelegate&) = delete;

  // Calls the function with exactly these arguments (protected: an error is logged with its
  // traceback) and returns its first result; an empty handle when there is none, on error, or
  // when the function is not present.
  template <class A1>
  lua::LuaRef Call(const A1& args1) const {
    return First(func.Call<lua::LuaRef>(args1));
  }
  template <class A1, class A2>
  lua::LuaRef Call(const A1& args1, const A2& args2) const {
    return First(func.Call<lua::LuaRef>(args1, args2));
  }
  template <class A1, class A2, class A3>
  lua::LuaRef Call(const A1& args1, const A2& args2, const A3& args3) const {
    return First(func.Call<lua::LuaRef>(args1, args2, args3));
  }

  // Disposes the function handle, then the table handle (each when present). A second call does
  // nothing.
  virtual void Dispose();

  lua::LuaFunction func;
  lua::LuaTable self;

 private:
  static lua::LuaRef First(std::optional<lua::LuaRef> r) { return r ? std::move(*r) : lua::LuaRef(); }
};

}  // namespace Vorkelgame
