// Script binding of CoroutineUtil and its host CoreCoroutines.
#include "foundation/CoroutineUtilLua.h"

#include <functional>
#include <optional>

#include "engine/scene/GameObject.h"
#include "foundation/CoreCoroutines.h"
#include "foundation/CoroutineUtil.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {
namespace {

// RunAfterSeconds(sec, f): a script function takes the script form, a native delegate the
// native one.
int RunAfterSeconds(lua_State* L) {
  // Chooses the overload by the Lua type of the second argument, then pushes the handle from
  // whichever one ran as the single result.
  return lua::detail::Guard(L, "RunAfterSeconds", [L]() -> int {
    const float sec = lua::detail::ReadArg<float>(L, 1, 1);
    int handle;
    // Nil or a missing argument also takes this branch, so RunAfterSeconds(2) goes through
    // FromStack and is not read as a std::function.
    if (lua_type(L, 2) == LUA_TFUNCTION || lua_isnoneornil(L, 2)) {
      handle = CoroutineUtil::RunAfterSeconds(sec, lua::LuaFunction::FromStack(L, 2));
    } else {
      // Everything else is read as a std::function, which is moved on because this scope has no
      // further use for it.
      auto callback = lua::detail::ReadArg<std::function<void()>>(L, 2, 2);
      handle = CoroutineUtil::RunAfterSeconds(sec, std::move(callback));
    }
    lua_pushinteger(L, handle);
    return 1;
  });
}

}  // namespace

// Adds both classes to one script module. RunAfterSeconds is bound to the hand-written function
// above because one script name covers two callback types; the other entries take a
// lua::LuaFunction or no callback.
void RegisterCoroutineUtil(lua::LuaState& state) {
  lua::Module m(state, "Vorkelgame");
  // Gets no members here; the calls are made through the statics of CoroutineUtil.
  m.Class<CoreCoroutines>("CoreCoroutines");
  m.Class<CoroutineUtil>("CoroutineUtil")
      .StaticProperty("instance", [] { return CoroutineUtil::instance(); })
      .Static("Run", [](lua::LuaFunction step) { return CoroutineUtil::Run(CoreCoroutines::ScriptSteps(std::move(step))); })
      .Static("RunAfterOneFrame", [](lua::LuaFunction f) { return CoroutineUtil::RunAfterOneFrame(std::move(f)); })
      .Static("RunAfterFrames", [](int num, lua::LuaFunction f) { return CoroutineUtil::RunAfterFrames(num, std::move(f)); })
      .Static("RunAfterSeconds", &RunAfterSeconds)
      .Static("RunUpdateLayout", [](engine::GameObject* obj, lua::LuaFunction f) {
        return CoroutineUtil::RunUpdateLayout(obj, std::move(f));
      })
      .Static("Stop", [](int handle) { CoroutineUtil::Stop(handle); })
      .Static("StopAll", [] { CoroutineUtil::StopAll(); });
}

}  // namespace Vorkelgame
