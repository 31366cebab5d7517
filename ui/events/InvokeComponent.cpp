/*
 * luaInvoke stores the pair and starts the After routine, which waits and then has invokeAgent
 * make the call.
 */
#include "ui/events/InvokeComponent.h"

#include "engine/core/Routine.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

engine::Routine After(float seconds, engine::Ref<InvokeComponent> target) {
  co_await engine::Seconds{seconds};
  // The component may be gone by the end of the wait, hence the Ref and this test.
  if (InvokeComponent* c = target.get()) c->invokeAgent();
}

}  // namespace

void InvokeComponent::luaInvoke(lua::LuaTable table, lua::LuaFunction func, float time) {
  if (m_Caller || m_Func) {
    Logman::LogError("InvokeComponent already assignment");
    table.Dispose();
    func.Dispose();
    return;
  }
  m_Caller = std::move(table);
  m_Func = std::move(func);
  routine_ = StartRoutine(After(time, engine::Ref<InvokeComponent>(this)));
}

void InvokeComponent::invokeAgent() {
  // Cleared before the call, so that luaCancelInvoke from inside the script function does not stop
  // the routine that is running it.
  routine_ = 0;
  if (m_Func) m_Func.Call(m_Caller, gameObject());
}

// The stored pair is kept, so luaInvoke is refused even after a cancel.
void InvokeComponent::luaCancelInvoke() {
  if (routine_) StopRoutine(routine_);
  routine_ = 0;
}

void InvokeComponent::Release() { engine::Object::Destroy(this); }

void InvokeComponent::OnDestroy() {
  m_Caller.Dispose();
  m_Func.Dispose();
}

}  // namespace Vorkelgame
