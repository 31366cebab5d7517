/*
 * Walks up from the parent, skipping the component's own object, and remembers the first ancestor
 * with a Mask or RectMask2D; otherwise the reference stays null.
 */
#include "ui/ParticleMask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Mask.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<ParticleMask>(), true);
}

void ParticleMask::Awake() {
  for (engine::Transform* t = transform()->parent(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<engine::ui::Mask>() || t->gameObject()->GetComponent<engine::ui::RectMask2D>()) {
      mMask = engine::Ref<engine::GameObject>(t->gameObject());
      return;
    }
  }
}

}  // namespace Vorkelgame
