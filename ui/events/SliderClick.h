#pragma once
// A click on its object flips the slider between its ends: 0 when exactly 1, else 1.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {
class Slider;
}

namespace Vorkelgame {

class SliderClick : public engine::Behaviour, public engine::ui::IPointerClickHandler {
  ENGINE_TYPE("SliderClick")
 public:
  engine::Ref<engine::ui::Slider> slider;
  void OnPointerClick(engine::ui::PointerEventData& e) override;

 protected:
  void Start() override;
};

}  // namespace Vorkelgame
