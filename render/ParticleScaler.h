#pragma once
// Rescales an effect: its particle systems, legacy emitters and animators and trails, in the object
// and its children, relative to the scale applied last. The effect sort-order helpers also shift the
// root's own renderer only when it carries this component.
#include "engine/scene/Component.h"

namespace Vorkelgame {

class ParticleScaler : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.ParticleScaler")
 public:
  float particleScale = 1.0f;
  bool alsoScaleGameobject = true;
  float prevScale = 1.0f;  // the scale applied last

  // Multiplies every size, speed, force, gravity modifier and trail width by particleScale /
  // prevScale. A particleScale of 0 or less (or not finite) is refused with a log: it would make the
  // next factor infinite.
  void Once();
  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame
