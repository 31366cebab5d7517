#pragma once
// Relays begin-drag, drag and end-drag of its object to callables that scripts assign.
#include <functional>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace Vorkelgame {

class PanelEventListener : public engine::Behaviour,
                           public engine::ui::IBeginDragHandler,
                           public engine::ui::IDragHandler,
                           public engine::ui::IEndDragHandler {
  ENGINE_TYPE("Vorkelgame.PanelEventListener")
 public:
  using PointerEventData = engine::ui::PointerEventData;
  // (obj, data): the listener's own object and a copy of the event.
  using VoidDragDelegate = std::function<void(engine::GameObject* obj, std::shared_ptr<PointerEventData> data)>;

  // Stored and readable; no event calls it.
  VoidDragDelegate initializePotentialDragHandler;
  VoidDragDelegate beginDragHandler;
  VoidDragDelegate dragHandler;
  VoidDragDelegate endDragHandler;

  void OnBeginDrag(PointerEventData& e) override { Relay(beginDragHandler, e); }
  void OnDrag(PointerEventData& e) override { Relay(dragHandler, e); }
  void OnEndDrag(PointerEventData& e) override { Relay(endDragHandler, e); }
  // Script-visible only: they write "OnScroll" and "OnSelect" to the info channel.
  void OnScroll(const PointerEventData* e);
  void OnSelect(const PointerEventData* e);

 private:
  void Relay(const VoidDragDelegate& fn, PointerEventData& e);
};

}  // namespace Vorkelgame
