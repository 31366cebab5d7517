#pragma once
// Clips the particles below it to the stencil mask of the scroll view around it. The mask it clips
// to is read when the component is added.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace Vorkelgame {

class ParticleMask : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.ParticleMask")
 public:
  // The nearest object above with a mask (the scroll view's viewport), or null.
  engine::GameObject* maskObject() const { return mMask.get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::GameObject> mMask;
};

}  // namespace Vorkelgame
