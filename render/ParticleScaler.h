#pragma once
// Marks an effect root whose particle systems, emitters and trails are scaled with it; the effect
// sort-order helpers shift the root's own renderer only when it carries this component.
#include "engine/scene/Component.h"

namespace Vorkelgame {

class ParticleScaler : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.ParticleScaler")
 public:
  float scale = 1.0f;

  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame
