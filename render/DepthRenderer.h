#pragma once
// Camera component that renders the depth map: while it is enabled, the camera on its object
// renders a depth texture (the camera's depth texture mode gains Depth); disabling it takes the mode
// back off.
#include "engine/scene/Component.h"

namespace Vorkelgame {

class DepthRenderer : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.DepthRenderer")
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(bool on);
};

}  // namespace Vorkelgame
