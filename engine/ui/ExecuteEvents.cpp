/*
 * Defines the functors that link each handler interface to its method, and the event data members
 * that need the full EventSystem and ray caster types. ExecuteEvents::Execute picks the
 * components, then calls a functor with the handler and the data as BaseEventData; the functor
 * casts the data back to the type the method takes. The caller therefore has to pair each functor
 * with the right data type.
 */
#include "engine/ui/ExecuteEvents.h"

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Raycaster.h"

namespace engine::ui {

// Defined here so that the Execute template in the header needs only a declaration.
void LogHandlerException(const std::exception& e) { Debug::LogException(e); }

namespace {
// An unchecked cast: every functor that uses it must be given a PointerEventData, since a plain
// BaseEventData here is undefined behaviour.
PointerEventData& P(BaseEventData& d) { return static_cast<PointerEventData&>(d); }
// The same rule for AxisEventData, used by moveHandler alone.
AxisEventData& A(BaseEventData& d) { return static_cast<AxisEventData&>(d); }
}  // namespace

// These objects are built during static initialisation, so static initialisers in other source
// files cannot count on them being ready.
const ExecuteEvents::Functor<IPointerEnterHandler> ExecuteEvents::pointerEnterHandler =
    [](IPointerEnterHandler* h, BaseEventData& d) { h->OnPointerEnter(P(d)); };
const ExecuteEvents::Functor<IPointerExitHandler> ExecuteEvents::pointerExitHandler =
    [](IPointerExitHandler* h, BaseEventData& d) { h->OnPointerExit(P(d)); };
const ExecuteEvents::Functor<IPointerDownHandler> ExecuteEvents::pointerDownHandler =
    [](IPointerDownHandler* h, BaseEventData& d) { h->OnPointerDown(P(d)); };
const ExecuteEvents::Functor<IPointerUpHandler> ExecuteEvents::pointerUpHandler =
    [](IPointerUpHandler* h, BaseEventData& d) { h->OnPointerUp(P(d)); };
const ExecuteEvents::Functor<IPointerClickHandler> ExecuteEvents::pointerClickHandler =
    [](IPointerClickHandler* h, BaseEventData& d) { h->OnPointerClick(P(d)); };
const ExecuteEvents::Functor<IInitializePotentialDragHandler> ExecuteEvents::initializePotentialDrag =
    [](IInitializePotentialDragHandler* h, BaseEventData& d) { h->OnInitializePotentialDrag(P(d)); };
const ExecuteEvents::Functor<IBeginDragHandler> ExecuteEvents::beginDragHandler =
    [](IBeginDragHandler* h, BaseEventData& d) { h->OnBeginDrag(P(d)); };
const ExecuteEvents::Functor<IDragHandler> ExecuteEvents::dragHandler =
    [](IDragHandler* h, BaseEventData& d) { h->OnDrag(P(d)); };
const ExecuteEvents::Functor<IEndDragHandler> ExecuteEvents::endDragHandler =
    [](IEndDragHandler* h, BaseEventData& d) { h->OnEndDrag(P(d)); };
const ExecuteEvents::Functor<IDropHandler> ExecuteEvents::dropHandler =
    [](IDropHandler* h, BaseEventData& d) { h->OnDrop(P(d)); };
const ExecuteEvents::Functor<IScrollHandler> ExecuteEvents::scrollHandler =
    [](IScrollHandler* h, BaseEventData& d) { h->OnScroll(P(d)); };
// Passes the data on without a cast, so any event data will do, as with select, deselect, submit
// and cancel.
const ExecuteEvents::Functor<IUpdateSelectedHandler> ExecuteEvents::updateSelectedHandler =
    [](IUpdateSelectedHandler* h, BaseEventData& d) { h->OnUpdateSelected(d); };
const ExecuteEvents::Functor<ISelectHandler> ExecuteEvents::selectHandler =
    [](ISelectHandler* h, BaseEventData& d) { h->OnSelect(d); };
const ExecuteEvents::Functor<IDeselectHandler> ExecuteEvents::deselectHandler =
    [](IDeselectHandler* h, BaseEventData& d) { h->OnDeselect(d); };
const ExecuteEvents::Functor<IMoveHandler> ExecuteEvents::moveHandler =
    [](IMoveHandler* h, BaseEventData& d) { h->OnMove(A(d)); };
const ExecuteEvents::Functor<ISubmitHandler> ExecuteEvents::submitHandler =
    [](ISubmitHandler* h, BaseEventData& d) { h->OnSubmit(d); };
const ExecuteEvents::Functor<ICancelHandler> ExecuteEvents::cancelHandler =
    [](ICancelHandler* h, BaseEventData& d) { h->OnCancel(d); };

// ---- event data ---------------------------------------------------------------------------------

bool RaycastResult::isValid() const { return module.alive() && gameObject.alive(); }

BaseEventData::BaseEventData(EventSystem* es) : eventSystem_(es) {}
EventSystem* BaseEventData::eventSystem() const { return eventSystem_.get(); }
// Read from the event system at each call, not stored at creation; null without a system.
GameObject* BaseEventData::selectedObject() const {
  EventSystem* es = eventSystem_.get();
  return es ? es->currentSelectedGameObject() : nullptr;
}
// Hands this event over as the data, so the select and deselect handlers receive this very object.
// Without an event system nothing happens.
void BaseEventData::set_selectedObject(GameObject* go) {
  if (EventSystem* es = eventSystem_.get()) es->SetSelectedGameObject(go, this);
}

GameObject* PointerEventData::pointerPress() const { return pointerPress_.get(); }

// Setting the same object again changes nothing, so lastPress is kept. Going from A to null makes
// lastPress A; going on from null to B makes it null.
void PointerEventData::set_pointerPress(GameObject* go) {
  if (pointerPress_.get() == go) return;
  lastPress = pointerPress_;
  pointerPress_ = Ref<GameObject>(go);
}

// The camera of the ray caster under the pointer now; it can change while the pointer moves.
Camera* PointerEventData::enterEventCamera() const {
  BaseRaycaster* m = pointerCurrentRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}
// The camera of the ray caster hit at the press, which suits drags that leave the pressed object.
Camera* PointerEventData::pressEventCamera() const {
  BaseRaycaster* m = pointerPressRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}

}  // namespace engine::ui
