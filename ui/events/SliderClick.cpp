/*
 * Start caches the Slider on the same object, and each click then writes one end value to it.
 */
#include "ui/events/SliderClick.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"

namespace Vorkelgame {

void SliderClick::Start() { slider = engine::Ref<engine::ui::Slider>(GetComponent<engine::ui::Slider>()); }

void SliderClick::OnPointerClick(engine::ui::PointerEventData&) {
  engine::ui::Slider* s = slider.get();
  if (!s) return;
  // A value in between, such as 0.4, goes to 1.
  s->set_value(s->value() == 1.0f ? 0.0f : 1.0f);
}

}  // namespace Vorkelgame
