/*
 * Coroutine bodies that wait on the engine's awaitables and then call a script function or native
 * callback. Parameters are taken by value so that they live in the coroutine frame across the
 * waits.
 */
#include "foundation/CoreCoroutines.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Vorkelgame {

engine::Routine CoreCoroutines::AfterOneFrame(lua::LuaFunction func) {
  co_await engine::NextFrame{};
  func.Call();
}

// A count of 3 waits three times before the call; zero or a negative count skips the loop and
// calls without waiting.
engine::Routine CoreCoroutines::AfterFrames(int num, lua::LuaFunction func) {
  int remaining = num;
  while (remaining > 0) {
    --remaining;
    co_await engine::NextFrame{};
  }
  func.Call();
}

engine::Routine CoreCoroutines::AfterSeconds(float sec, lua::LuaFunction func) {
  co_await engine::Seconds{sec};
  func.Call();
}

engine::Routine CoreCoroutines::AfterSeconds(float sec, std::function<void()> callback) {
  co_await engine::Seconds{sec};
  if (callback) callback();
}

engine::Routine CoreCoroutines::UpdateLayout(engine::Ref<engine::GameObject> target, lua::LuaFunction func) {
  // The layout is rebuilt before the first wait, so it happens as soon as the routine starts.
  if (engine::GameObject* go = target.get()) {
    if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->ForceUpdateRectTransforms();
  }
  co_await engine::EndOfFrame{};
  if (func) func.Call();
}

engine::Routine CoreCoroutines::ScriptSteps(lua::LuaFunction step) {
  for (;;) {
    auto wait = step.Call<lua::LuaRef>();
    if (!wait || !*wait) co_return;  // error, nil
    lua_State* L = wait->state();
    wait->Push(L);
    // The exact type decides, without Lua's conversions: the text "5" is a string, not a wait of
    // five seconds, and ends the routine.
    const int type = lua_type(L, -1);
    std::optional<double> seconds;
    bool endOfFrame = false, nextFrame = false;
    if (type == LUA_TBOOLEAN) nextFrame = lua_toboolean(L, -1) != 0;
    else if (type == LUA_TNUMBER) seconds = lua_tonumber(L, -1);
    else if (type == LUA_TSTRING) endOfFrame = std::string(lua_tostring(L, -1)) == "EndOfFrame";
    // The value is popped before any wait, so the Lua stack is balanced while the routine is
    // suspended.
    lua_pop(L, 1);
    if (seconds) co_await engine::Seconds{static_cast<float>(*seconds)};
    else if (endOfFrame) co_await engine::EndOfFrame{};
    else if (nextFrame) co_await engine::NextFrame{};
    else co_return;
  }
}

}  // namespace Vorkelgame
