#pragma once
// Frame counter text of the debug panel, plus three keys that change the engine's time scale:
// "=" doubles it, "-" halves it, "0" sets it back to 1.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

class FpsUI : public engine::Behaviour {
  ENGINE_TYPE("FpsUI")
 public:
  void Awake() override;
  void Start() override;
  void Update() override;

  static constexpr float fpsMeasurePeriod = 0.5f;

  engine::Ref<engine::ui::Text> m_Num;
  int m_FpsAccumulator = 0;
  double m_FpsNextPeriod = 0;
  int m_CurrentFps = 0;
};
