/*
 * Finds trigger entries by event kind and invokes their callbacks.
 */
#include "engine/ui/EventTrigger.h"

namespace engine::ui {
// Entries are heap objects, so the returned reference survives later growth of the list.
EventTrigger::TriggerEvent& EventTrigger::Add(EventTriggerType id) {
  for (auto& e : triggers_)
    if (e->eventID == id) return e->callback;
  auto e = std::make_unique<Entry>();
  e->eventID = id;
  triggers_.push_back(std::move(e));
  return triggers_.back()->callback;
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData& e) {
  const size_t n = triggers_.size();
  // The second bound covers callbacks that shrink the list.
  for (size_t i = 0; i < n && i < triggers_.size(); ++i)
    if (triggers_[i]->eventID == id) triggers_[i]->callback.Invoke(e);
}

}  // namespace engine::ui
