#pragma once
// Click-through for overlays: a pointer press, release and click on its object are passed on to
// every other UI element under the pointer (only the handlers on those objects themselves run).
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace Vorkelgame {

class PassEvent : public engine::Behaviour,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler,
                  public engine::ui::IPointerClickHandler {
  ENGINE_TYPE("PassEvent")
 public:
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  // Logs, then passes the click on as submit, then as click.
  void OnPointerClick(engine::ui::PointerEventData& e) override;
};

}  // namespace Vorkelgame
