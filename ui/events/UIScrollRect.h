#pragma once
// A scroll view that reports, once per drag, where its content came to rest: after the end of a
// drag, the first content move with a vertical speed below 10 and a step below 2 units raises
// onConentMovementEnd (spelled so) with the position instead of moving.
#include "engine/math/Vector2.h"
#include "engine/ui/Event.h"
#include "engine/ui/ScrollRect.h"

namespace Vorkelgame {

class UIScrollRect : public engine::ui::ScrollRect {
  ENGINE_TYPE("UIScrollRect")
 public:
  using MovementEndEvent = engine::ui::Event<engine::Vector2>;

  // The event itself: listeners are added to and removed from it.
  MovementEndEvent& onConentMovementEnd() { return m_OnConentMovementEnd; }
  bool armed() const { return m_OnEventCallback != nullptr; }

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

 protected:
  void SetContentAnchoredPosition(engine::Vector2 position) override;

 private:
  engine::Vector2 _lastPosition;
  MovementEndEvent m_OnConentMovementEnd;
  MovementEndEvent* m_OnEventCallback = nullptr;  // the event while armed
};

}  // namespace Vorkelgame
