#pragma once
// Clone pool of scene objects made from one template. The template itself is the first idle object.
// Main thread only.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace Vorkelgame {

class ObjectPool {
 public:
  using Action = std::function<void(engine::GameObject*)>;

  // Stores the template and the callbacks, then releases the template into the pool.
  ObjectPool(engine::GameObject* cloneGo, Action actionOnGet = {}, Action actionOnRelease = {});
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // The last released object that still exists, else a copy of the template under the template's
  // parent; the get callback runs on it. Null (logged) when the template no longer exists.
  engine::GameObject* Get();
  // Runs the release callback and keeps the object. An object already idle in the pool is not taken
  // twice: "Internal error. Trying to destroy object that is already released to pool." is logged.
  void Release(engine::GameObject* obj);

 private:
  std::vector<engine::Ref<engine::GameObject>> m_Stack;
  engine::Ref<engine::GameObject> cloneGo;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
};

}  // namespace Vorkelgame
