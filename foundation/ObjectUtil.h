#pragma once
// Destruction that tolerates absent and already destroyed objects.
#include "engine/core/Object.h"

namespace Vorkelgame {

struct ObjectUtil {
  static void Destroy(engine::Object* obj) {
    if (obj && !obj->IsDestroyed()) engine::Object::Destroy(obj);
  }
  template <class T>
  static void Destroy(const engine::Ref<T>& obj) {
    Destroy(static_cast<engine::Object*>(obj.get()));
  }
};

}  // namespace Vorkelgame
