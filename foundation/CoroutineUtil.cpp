/*
 * Starts and stops routines on one shared host component, which is looked up on each call and
 * rebuilt when it is gone. The Run variants build a routine and pass it to Run, which returns the
 * host's handle.
 */
#include "foundation/CoroutineUtil.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "foundation/CoreCoroutines.h"

namespace Vorkelgame {
namespace {

engine::Ref<CoreCoroutines>& Host() {
  static engine::Ref<CoreCoroutines> host;
  return host;
}

}  // namespace

CoreCoroutines* CoroutineUtil::instance() {
  CoreCoroutines* host = Host().get();
  // The object is checked as well as the component, so a host whose object is already destroyed is
  // replaced.
  if (host && host->gameObject() && !host->gameObject()->IsDestroyed()) return host;
  engine::GameObject* go = engine::GameObject::Create("COROUTINES");
  engine::GameObject::DontDestroyOnLoad(go);
  host = go->AddComponent<CoreCoroutines>();
  Host() = host;
  return host;
}

int CoroutineUtil::Run(engine::Routine routine) { return instance()->StartRoutine(std::move(routine)); }

int CoroutineUtil::RunAfterOneFrame(lua::LuaFunction luafunc) {
  return Run(CoreCoroutines::AfterOneFrame(std::move(luafunc)));
}

int CoroutineUtil::RunAfterFrames(int num, lua::LuaFunction luafunc) {
  return Run(CoreCoroutines::AfterFrames(num, std::move(luafunc)));
}

int CoroutineUtil::RunAfterSeconds(float sec, lua::LuaFunction luafunc) {
  return Run(CoreCoroutines::AfterSeconds(sec, std::move(luafunc)));
}

int CoroutineUtil::RunAfterSeconds(float sec, std::function<void()> callback) {
  return Run(CoreCoroutines::AfterSeconds(sec, std::move(callback)));
}

std::optional<int> CoroutineUtil::RunUpdateLayout(engine::GameObject* obj, lua::LuaFunction luafunc) {
  // An empty result means that nothing was started and the function will not be called.
  if (!obj || obj->IsDestroyed()) return std::nullopt;
  return Run(CoreCoroutines::UpdateLayout(engine::Ref<engine::GameObject>(obj), std::move(luafunc)));
}

void CoroutineUtil::Stop(int handle) {
  // Zero is filtered out before instance(), which would otherwise create a host just to stop
  // nothing.
  if (handle != 0) instance()->StopRoutine(handle);
}

// The host is shared, so this also ends routines that other callers started.
void CoroutineUtil::StopAll() { instance()->StopAllRoutines(); }

}  // namespace Vorkelgame
