/*
 * Lends out copies of a template and takes them back, reusing the most recently released first.
 * Idle objects sit on a stack of references, and objects in use are not tracked, so each must come
 * back through Release to be reused.
 */
#include "foundation/ObjectPool.h"

#include <algorithm>

#include "foundation/Logman.h"

namespace Vorkelgame {

ObjectPool::ObjectPool(engine::GameObject* template_, Action actionOnGet, Action actionOnRelease)
    : cloneGo(template_), m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {
  // Going through Release runs the release callback on the template too, so the callbacks must be
  // initialised before this.
  Release(template_);
}

engine::GameObject* ObjectPool::Get() {
  engine::GameObject* obj = nullptr;
  while (!obj && !m_Stack.empty()) {
    obj = m_Stack.back().get();  // null when destroyed meanwhile: skipped
    m_Stack.pop_back();
  }
  if (!obj) {
    engine::GameObject* original = cloneGo.get();
    if (!original) {
      Logman::LogError("ObjectPool: the template object was destroyed");
      return nullptr;
    }
    obj = engine::GameObject::Instantiate(original, original->transform()->parent());
    if (!obj) return nullptr;
  }
  if (m_ActionOnGet) m_ActionOnGet(obj);
  return obj;
}

void ObjectPool::Release(engine::GameObject* obj) {
  if (!obj || obj->IsDestroyed()) return;
  const bool idle = std::any_of(m_Stack.begin(), m_Stack.end(), [obj](const auto& r) { return r.get() == obj; });
  if (idle) {
    // Pushing it again would hand the same object to two users.
    Logman::LogError("Internal error. Trying to destroy object that is already released to pool.");
    return;
  }
  // The callback runs before the push, so a Get made inside it cannot hand out this object.
  if (m_ActionOnRelease) m_ActionOnRelease(obj);
  m_Stack.emplace_back(obj);
}

}  // namespace Vorkelgame
