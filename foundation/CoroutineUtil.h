#pragma once
// Runs work later without a scene object of one's own: after one frame, after a number of
// frames, after seconds of game time, or after a forced layout pass at the end of the frame.
// Starting a routine runs its first step inside the call (so a count of 0 calls at once); later
// steps run in the frame loop's routine pass. Handles are routine ids; 0 names a routine that
// already ended. Main thread only.
#include <functional>
#include <optional>

#include "engine/core/Routine.h"
#include "lua/LuaRef.h"

namespace engine {
class GameObject;
}

namespace Vorkelgame {

class CoreCoroutines;

class CoroutineUtil {
 public:
  // The host, created on first use (again after it was destroyed).
  static CoreCoroutines* instance();

  static int Run(engine::Routine routine);
  static int RunAfterOneFrame(lua::LuaFunction luafunc);
  static int RunAfterFrames(int num, lua::LuaFunction luafunc);
  static int RunAfterSeconds(float sec, lua::LuaFunction luafunc);
  static int RunAfterSeconds(float sec, std::function<void()> callback);
  // Nothing when the object is absent or destroyed.
  static std::optional<int> RunUpdateLayout(engine::GameObject* obj, lua::LuaFunction luafunc);

  static void Stop(int handle);
  static void StopAll();
};

}  // namespace Vorkelgame
