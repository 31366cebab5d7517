#pragma once
// Data marker of a march: the curves of the outward and the return movement, read by scripts.
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace Vorkelgame {

class WarCurve : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.WarCurve")
 public:
  engine::AnimationCurve curveGO;
  engine::AnimationCurve curveBack;
  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame
