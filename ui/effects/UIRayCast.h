#pragma once
// An invisible graphic that only serves as a UI ray-cast target: it takes part in ray casts over its
// rectangle but builds no mesh, so nothing is drawn.
#include "engine/ui/Graphic.h"

namespace Vorkelgame {

class UIRayCast : public engine::ui::Graphic {
  ENGINE_TYPE("Vorkelgame.UIRayCast")
 protected:
  void OnPopulateMesh(engine::ui::VertexHelper& vh) override;
};

}  // namespace Vorkelgame
