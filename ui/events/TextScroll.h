#pragma once
// A marquee on a horizontal scroll view: the horizontal position advances by 0.1 per second; past
// the end it waits 5 seconds, jumps back to the start and scrolls again.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class ScrollRect;
}

namespace Vorkelgame {

class TextScroll : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.TextScroll")
 public:
  engine::Ref<engine::ui::ScrollRect> rect;
  bool isScroll = true;

  // Back to the start, scrolling.
  void SetScroll();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Vorkelgame
