#pragma once
// Host component of the delayed routines started through CoroutineUtil. It lives on the hidden
// object "COROUTINES" (kept across scene loads); destroying it ends every routine it runs.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "lua/LuaRef.h"

namespace engine {
class GameObject;
}

namespace Vorkelgame {

class CoreCoroutines : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.CoreCoroutines")

 public:
  // The routine kinds. Script functions are called without arguments; a routine owns the
  // handles it was given, so they are released when it ends or is stopped.
  static engine::Routine AfterOneFrame(lua::LuaFunction func);
  static engine::Routine AfterFrames(int num, lua::LuaFunction func);
  static engine::Routine AfterSeconds(float sec, lua::LuaFunction func);
  static engine::Routine AfterSeconds(float sec, std::function<void()> callback);
  // Rebuilds the layout of the object's rectangle at once (an object without one is only
  // waited on), then calls the function, when there is one, at the end of the frame.
  static engine::Routine UpdateLayout(engine::Ref<engine::GameObject> target, lua::LuaFunction func);
  // A routine built by a script: `step` runs once per step and answers what it waits for:
  // nil or false ends the routine, true waits for the next frame, a number waits that many
  // seconds of game time, and the text "EndOfFrame" waits for the end of the frame.
  static engine::Routine ScriptSteps(lua::LuaFunction step);
};

}  // namespace Vorkelgame
