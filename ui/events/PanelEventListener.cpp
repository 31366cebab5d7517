/*
 * Hands each drag event to the callable assigned for it, if there is one.
 */
#include "ui/events/PanelEventListener.h"

#include "foundation/Logman.h"

namespace Vorkelgame {

void PanelEventListener::Relay(const VoidDragDelegate& fn, PointerEventData& e) {
  if (!fn) return;
  const VoidDragDelegate call = fn;  // the callee may replace the field
  // The event is copied to the heap, so a script may keep it after the handler returns.
  call(gameObject(), std::make_shared<PointerEventData>(e));
}

void PanelEventListener::OnScroll(const PointerEventData*) { Logman::Log("OnScroll"); }
void PanelEventListener::OnSelect(const PointerEventData*) { Logman::Log("OnSelect"); }

}  // namespace Vorkelgame
