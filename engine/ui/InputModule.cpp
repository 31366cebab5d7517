/*
 * Turns polled mouse, touch, axis and button input into calls on UI event handlers. Process serves
 * the selected object first, then navigation, then either the touches or the mouse. Every pointer
 * has one PointerEventData, kept by id between frames, which carries position, hover, press and
 * drag from one step to the next: a raycast finds what lies under it, the press code sets the
 * targets, the drag code uses them, and the release code clears them. The steps share this state,
 * so their order matters.
 */
#include "engine/ui/InputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::ui {

// ---- BaseInputModule -----------------------------------------------------------------------------

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

void BaseInputModule::OnEnable() {
  if (EventSystem* es = eventSystem()) es->UpdateModules();
}

void BaseInputModule::OnDisable() {
  if (EventSystem* es = eventSystem()) es->UpdateModules();
}

// Takes the first candidate that still has an object, so the caller's list must be ordered front
// to back. With none it returns an empty result, which later steps read as nothing under the
// pointer.
RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
  for (const RaycastResult& r : candidates)
    if (r.gameObject) return r;
  return RaycastResult{};
}

// Compares squared lengths to avoid a root. The longer axis wins and a tie goes to the vertical:
// (0.5, 0.5) has square 0.5, above 0.36 for a dead zone of 0.6, and gives Up.
MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
  if (Vector2(x, y).sqrMagnitude() < deadZone * deadZone) return MoveDirection::None;
  if (std::fabs(x) > std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

// Climbs from a and, at each step, from b, so the first match is the nearest shared ancestor,
// which can be a or b itself. Separate trees give null.
GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t1 = a->transform(); t1; t1 = t1->parent())
    for (Transform* t2 = b->transform(); t2; t2 = t2->parent())
      if (t1 == t2) return t1->gameObject();
  return nullptr;
}

// Moves the hover from the old object to the new one, up both parent chains but not into their
// common ancestor. Going from child C to its sibling D under B sends exit to C and enter to D,
// while B and everything above it stay hovered.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
  if (!newEnterTarget || !data.pointerEnter) {
    // A copy, since a handler can reach the event data and change hovered while the loop runs.
    std::vector<Ref<GameObject>> hovered = data.hovered;
    for (auto& h : hovered) ExecuteEvents::Execute<IPointerExitHandler>(h.get(), data, ExecuteEvents::pointerExitHandler);
    data.hovered.clear();
    if (!newEnterTarget) {
      data.pointerEnter.reset();
      return;
    }
  }
  if (data.pointerEnter.get() == newEnterTarget && newEnterTarget) return;
  GameObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnterTarget);
  if (GameObject* old = data.pointerEnter.get()) {
    for (Transform* t = old->transform(); t; t = t->parent()) {
      if (commonRoot && commonRoot->transform() == t) break;
      // The handler may destroy the object. The Ref then tests empty, and the walk stops before t
      // is used to find a parent.
      Ref<GameObject> go(t->gameObject());
      ExecuteEvents::Execute<IPointerExitHandler>(go.get(), data, ExecuteEvents::pointerExitHandler);
      std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return h.get() == go.get() || !h; });
      if (!go) break;
    }
  }
  data.pointerEnter = Ref<GameObject>(newEnterTarget);
  for (Transform* t = newEnterTarget->transform(); t && t->gameObject() != commonRoot; t = t->parent()) {
    Ref<GameObject> go(t->gameObject());
    ExecuteEvents::Execute<IPointerEnterHandler>(go.get(), data, ExecuteEvents::pointerEnterHandler);
    if (!go) break;
    data.hovered.push_back(go);
  }
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float deadZone) {
  // One event object serves every call and is reset each time, so a used mark does not carry over.
  // The next call overwrites it, so results must not be kept.
  if (!axis_) axis_ = std::make_unique<AxisEventData>(eventSystem());
  *axis_ = AxisEventData(eventSystem());
  axis_->moveVector = Vector2(x, y);
  axis_->moveDir = DetermineMoveDirection(x, y, deadZone);
  return *axis_;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
  // Shared in the same way by the update, submit and selection steps; each must read used() before
  // another asks for the object again.
  if (!base_) base_ = std::make_unique<BaseEventData>(eventSystem());
  *base_ = BaseEventData(eventSystem());
  return *base_;
}

// ---- PointerInputModule ---------------------------------------------------------------------------

bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
  // Returns true only for a new entry, which callers take as the pointer's first frame. The data
  // lives behind a unique_ptr, so the pointers handed out stay valid when the map grows, until the
  // entry is removed.
  auto it = pointerData_.find(id);
  if (it != pointerData_.end()) {
    data = it->second.get();
    return false;
  }
  if (!create) {
    data = nullptr;
    return false;
  }
  auto p = std::make_unique<PointerEventData>(eventSystem());
  p->pointerId = id;
  data = p.get();
  pointerData_[id] = std::move(p);
  return true;
}

void PointerInputModule::RemovePointerData(int id) { pointerData_.erase(id); }

PointerEventData* PointerInputModule::GetLastPointerEventData(int id) const {
  auto it = pointerData_.find(id);
  return it == pointerData_.end() ? nullptr : it->second.get();
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
  PointerEventData* p = GetLastPointerEventData(pointerId);
  return p && p->pointerEnter;
}

PointerEventData* PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released) {
  PointerEventData* data = nullptr;
  const bool created = GetPointerData(touch.fingerId, data, true);
  data->Reset();
  // A finger seen for the first time counts as pressed even if its Began phase was missed.
  pressed = created || touch.phase == TouchPhase::Began;
  released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
  if (created) data->position = touch.position;
  data->delta = pressed ? Vector2::zero() : touch.position - data->position;
  data->position = touch.position;
  data->button = PointerEventData::InputButton::Left;
  // A canceled touch gets an empty raycast, so its release finds no object under it to click or
  // drop on, while a running drag still gets its end.
  if (touch.phase == TouchPhase::Canceled) {
    data->pointerCurrentRaycast = RaycastResult{};
  } else {
    eventSystem()->RaycastAll(*data, raycastResultCache_);
    data->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
    raycastResultCache_.clear();
  }
  return data;
}

PointerEventData::FramePressState PointerInputModule::StateForMouseButton(int button) {
  const bool pressed = Input::GetMouseButtonDown(button);
  const bool released = Input::GetMouseButtonUp(button);
  if (pressed && released) return PointerEventData::FramePressState::PressedAndReleased;
  if (pressed) return PointerEventData::FramePressState::Pressed;
  if (released) return PointerEventData::FramePressState::Released;
  return PointerEventData::FramePressState::NotChanged;
}

std::vector<PointerInputModule::ButtonState> PointerInputModule::GetMousePointerEventData() {
  PointerEventData* left = nullptr;
  // Left comes first in the result, and ProcessMouseEvent relies on that. The mouse is raycast
  // once, for the left button; right and middle copy position, delta, scroll and target, but keep
  // their own press and drag state.
  const bool created = GetPointerData(kMouseLeftId, left, true);
  left->Reset();
  const Vector3 mp = Input::mousePosition();
  const Vector2 pos(mp.x, mp.y);
  if (created) left->position = pos;
  left->delta = pos - left->position;
  left->position = pos;
  left->scrollDelta = Input::mouseScrollDelta();
  left->button = PointerEventData::InputButton::Left;
  eventSystem()->RaycastAll(*left, raycastResultCache_);
  left->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
  raycastResultCache_.clear();
  std::vector<ButtonState> out;
  out.push_back({PointerEventData::InputButton::Left, StateForMouseButton(0), left});
  const int ids[2] = {kMouseRightId, kMouseMiddleId};
  const PointerEventData::InputButton buttons[2] = {PointerEventData::InputButton::Right,
                                                     PointerEventData::InputButton::Middle};
  for (int i = 0; i < 2; ++i) {
    PointerEventData* d = nullptr;
    GetPointerData(ids[i], d, true);
    d->Reset();
    d->position = left->position;
    d->delta = left->delta;
    d->scrollDelta = left->scrollDelta;
    d->pointerCurrentRaycast = left->pointerCurrentRaycast;
    d->pointerEnter = left->pointerEnter;
    d->button = buttons[i];
    out.push_back({buttons[i], StateForMouseButton(i + 1), d});
  }
  return out;
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold) {
  if (!useDragThreshold) return true;
  // Squares on both sides: a move of (6, 8) with threshold 10 gives 100 against 100 and starts the
  // drag.
  return (pressPos - currentPos).sqrMagnitude() >= threshold * threshold;
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
  // An object that is both pressed and dragged keeps its press, so releasing over it can still
  // click; a separate drag target, such as a scroll area around a button, cancels it below.
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  EventSystem* es = eventSystem();
  if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, static_cast<float>(es->pixelDragThreshold()),
                                        data.useDragThreshold)) {
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), data, ExecuteEvents::beginDragHandler);
    data.dragging = true;
  }
  if (data.dragging) {
    // A drag takes the press away: the pressed object gets its up and no click.
    if (data.pointerPress() != data.pointerDrag.get()) {
      ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress(), data, ExecuteEvents::pointerUpHandler);
      data.eligibleForClick = false;
      data.set_pointerPress(nullptr);
      data.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), data, ExecuteEvents::dragHandler);
  }
}

void PointerInputModule::ClearSelection() {
  BaseEventData& base = GetBaseEventData();
  for (auto& [id, p] : pointerData_) HandlePointerExitAndEnter(*p, nullptr);
  pointerData_.clear();
  if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(nullptr, &base);
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
  // The selection survives only if the object pressed belongs to it. A press on empty space, or on
  // something else, clears it; choosing a new selection is left to the handlers.
  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
  EventSystem* es = eventSystem();
  if (es && selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &data);
}

// ---- StandaloneInputModule ------------------------------------------------------------------------

bool StandaloneInputModule::IsModuleSupported() const {
  return forceModuleActive_ || Input::mousePresent() || Input::touchSupported();
}

bool StandaloneInputModule::ShouldActivateModule() const {
  if (!BaseInputModule::ShouldActivateModule()) return false;
  bool should = forceModuleActive_;
  should |= Input::GetButtonDown(submitButton_);
  should |= Input::GetButtonDown(cancelButton_);
  should |= !Mathf::Approximately(Input::GetAxisRaw(horizontalAxis_), 0.0f);
  should |= !Mathf::Approximately(Input::GetAxisRaw(verticalAxis_), 0.0f);
  const Vector3 mp = Input::mousePosition();
  // mousePosition_ is from the latest UpdateModule or ActivateModule, so this asks whether the
  // mouse has moved since then.
  should |= (Vector2(mp.x, mp.y) - mousePosition_).sqrMagnitude() > 0.0f;
  should |= Input::GetMouseButtonDown(0);
  should |= Input::touchCount() > 0;
  return should;
}

void StandaloneInputModule::UpdateModule() {
  lastMousePosition_ = mousePosition_;
  const Vector3 mp = Input::mousePosition();
  mousePosition_ = Vector2(mp.x, mp.y);
}

void StandaloneInputModule::ActivateModule() {
  const Vector3 mp = Input::mousePosition();
  mousePosition_ = lastMousePosition_ = Vector2(mp.x, mp.y);
  EventSystem* es = eventSystem();
  if (!es) return;
  GameObject* toSelect = es->currentSelectedGameObject();
  if (!toSelect) toSelect = es->firstSelectedGameObject();
  es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() { ClearSelection(); }

void StandaloneInputModule::Process() {
  if (!eventSystem()) return;
  // Update-selected, then navigation (move, then submit and cancel), then the pointers: touches when
  // any exist (the mouse is also driven by the first touch), else the mouse.
  bool usedEvent = SendUpdateEventToSelectedObject();
  if (eventSystem()->sendNavigationEvents()) {
    // A used update event shuts out navigation: a focused text field uses it, so the keys it edits
    // with do not also move the selection or submit. A used move in turn shuts out submit.
    if (!usedEvent) usedEvent |= SendMoveEventToSelectedObject();
    if (!usedEvent) SendSubmitEventToSelectedObject();
  }
  if (!ProcessTouchEvents() && Input::mousePresent()) ProcessMouseEvent();
}

bool StandaloneInputModule::ProcessTouchEvents() {
  const std::vector<Touch> touches = Input::touches();
  for (const Touch& touch : touches) {
    if (touch.type == TouchType::Indirect) continue;
    bool pressed = false, released = false;
    PointerEventData* data = GetTouchPointerEventData(touch, pressed, released);
    ProcessTouchPress(*data, pressed, released);
    if (!released) {
      ProcessMove(*data);
      ProcessDrag(*data);
    } else {
      // Dropping the entry makes the next touch with this finger id start as new.
      RemovePointerData(data->pointerId);
    }
  }
  // Indirect touches are skipped above but still counted here, so they too keep the mouse from
  // being processed.
  return !touches.empty();
}

// A press starts: the event's press state is fresh and the selection follows the pointer.
void StandaloneInputModule::BeginPress(PointerEventData& e, GameObject* currentOverGo) {
  e.eligibleForClick = true;
  e.delta = Vector2::zero();
  e.dragging = false;
  // Set before PressOn, whose potential-drag handler may switch the threshold off for this one
  // drag.
  e.useDragThreshold = true;
  e.pressPosition = e.position;
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  // Deselection comes before the down event, so a handler that selects its object there is not
  // undone.
  DeselectIfSelectionChanged(currentOverGo, e);
}

// The press lands on the object under the pointer: down, click count, click and drag targets.
void StandaloneInputModule::PressOn(PointerEventData& e, GameObject* currentOverGo) {
  // Down goes to the nearest object up the hierarchy that handles it. An object that handles only
  // clicks becomes the pressed one instead, so it too takes part in the click count.
  GameObject* newPressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOverGo, e, ExecuteEvents::pointerDownHandler);
  GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
  if (!newPressed) newPressed = newClick;
  const float time = static_cast<float>(Time::unscaledTime());
  // Presses of the same object less than 0.3 seconds apart add up: presses at 10.0, 10.2 and 10.6
  // give counts 1, 2 and 1, each measured from the press before it.
  if (newPressed && newPressed == e.lastPress.get()) {
    e.clickCount = time - e.clickTime < 0.3f ? e.clickCount + 1 : 1;
  } else {
    e.clickCount = 1;
  }
  e.set_pointerPress(newPressed);
  e.rawPointerPress = Ref<GameObject>(currentOverGo);
  // Remembered for the release, which clicks only if the same handler is found under the pointer
  // then.
  e.pointerClick = Ref<GameObject>(newClick);
  e.clickTime = time;
  e.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo));
  if (e.pointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(e.pointerDrag.get(), e, ExecuteEvents::initializePotentialDrag);
}

void StandaloneInputModule::ProcessTouchPress(PointerEventData& e, bool pressed, bool released) {
  GameObject* currentOverGo = e.pointerCurrentRaycast.gameObject.get();
  if (pressed) {
    BeginPress(e, currentOverGo);
    // A touch is pressed before ProcessMove runs, so the enter is sent here to come ahead of the
    // down.
    if (e.pointerEnter.get() != currentOverGo) {
      HandlePointerExitAndEnter(e, currentOverGo);
      e.pointerEnter = Ref<GameObject>(currentOverGo);
    }
    PressOn(e, currentOverGo);
  }
  if (released) {
    ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress(), e, ExecuteEvents::pointerUpHandler);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    if (e.pointerClick && e.pointerClick.get() == clickHandler && e.eligibleForClick)
      ExecuteEvents::Execute<IPointerClickHandler>(e.pointerClick.get(), e, ExecuteEvents::pointerClickHandler);
    // Drop goes to what lies under the finger, before the dragged object hears of the end. Then
    // the press state is cleared, but pointerDrag and dragging stay until the end event has been
    // sent.
    if (e.pointerDrag && e.dragging)
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, e, ExecuteEvents::dropHandler);
    e.eligibleForClick = false;
    e.set_pointerPress(nullptr);
    e.rawPointerPress.reset();
    e.pointerClick.reset();
    if (e.pointerDrag && e.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.get(), e, ExecuteEvents::endDragHandler);
    e.dragging = false;
    e.pointerDrag.reset();
    // A lifted finger leaves what it was over.
    ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(e.pointerEnter.get(), e, ExecuteEvents::pointerExitHandler);
    e.pointerEnter.reset();
  }
}

void StandaloneInputModule::ProcessMouseEvent() {
  std::vector<ButtonState> buttons = GetMousePointerEventData();
  const ButtonState& left = buttons[0];
  // The left button goes first and its data alone tracks hovering, so right and middle get no
  // ProcessMove of their own.
  ProcessMousePress(left);
  ProcessMove(*left.data);
  ProcessDrag(*left.data);
  for (size_t i = 1; i < buttons.size(); ++i) {
    ProcessMousePress(buttons[i]);
    ProcessDrag(*buttons[i].data);
  }
  if (!Mathf::Approximately(left.data->scrollDelta.sqrMagnitude(), 0.0f)) {
    GameObject* scrollHandler =
        ExecuteEvents::GetEventHandler<IScrollHandler>(left.data->pointerCurrentRaycast.gameObject.get());
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(scrollHandler, *left.data, ExecuteEvents::scrollHandler);
  }
}

void StandaloneInputModule::ProcessMousePress(const ButtonState& state) {
  PointerEventData& e = *state.data;
  GameObject* currentOverGo = e.pointerCurrentRaycast.gameObject.get();
  // Press before release, so a click that began and ended within one frame still gets down, up and
  // click in order.
  if (state.PressedThisFrame()) {
    BeginPress(e, currentOverGo);
    PressOn(e, currentOverGo);
  }
  if (state.ReleasedThisFrame()) ReleaseMouse(e, currentOverGo);
}

void StandaloneInputModule::ReleaseMouse(PointerEventData& e, GameObject* currentOverGo) {
  ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress(), e, ExecuteEvents::pointerUpHandler);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
  if (e.pointerClick && e.pointerClick.get() == clickHandler && e.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(e.pointerClick.get(), e, ExecuteEvents::pointerClickHandler);
  if (e.pointerDrag && e.dragging)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, e, ExecuteEvents::dropHandler);
  e.eligibleForClick = false;
  e.set_pointerPress(nullptr);
  e.rawPointerPress.reset();
  e.pointerClick.reset();
  if (e.pointerDrag && e.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.get(), e, ExecuteEvents::endDragHandler);
  e.dragging = false;
  e.pointerDrag.reset();
  // ProcessMove has not run yet this frame, so the entered object may be out of date. Exiting
  // everything and entering the current target rebuilds the hover chain.
  if (currentOverGo != e.pointerEnter.get()) {
    HandlePointerExitAndEnter(e, nullptr);
    HandlePointerExitAndEnter(e, currentOverGo);
  }
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
  EventSystem* es = eventSystem();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  if (!selected) return false;
  BaseEventData& data = GetBaseEventData();
  ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, ExecuteEvents::updateSelectedHandler);
  return data.used();
}

Vector2 StandaloneInputModule::GetRawMoveVector() const {
  Vector2 move(Input::GetAxisRaw(horizontalAxis_), Input::GetAxisRaw(verticalAxis_));
  // An axis may have barely risen on the frame of the press: 0.2 would fail the 0.6 dead zone of
  // the move event, so it is snapped to a full 1.
  if (Input::GetButtonDown(horizontalAxis_)) {
    if (move.x < 0) move.x = -1.0f;
    if (move.x > 0) move.x = 1.0f;
  }
  if (Input::GetButtonDown(verticalAxis_)) {
    if (move.y < 0) move.y = -1.0f;
    if (move.y > 0) move.y = 1.0f;
  }
  return move;
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
  const double time = Time::unscaledTime();
  const Vector2 movement = GetRawMoveVector();
  if (Mathf::Approximately(movement.x, 0.0f) && Mathf::Approximately(movement.y, 0.0f)) {
    // Back at rest, the repeat count starts over, so the next move is again followed by the
    // first-repeat delay.
    consecutiveMoveCount_ = 0;
    return false;
  }
  const bool similarDir = Vector2::Dot(movement, lastMoveVector_) > 0;
  // A direction pressed this frame moves at once; a held one repeats after the delay, then at the rate.
  const bool pressed = Input::GetButtonDown(horizontalAxis_) || Input::GetButtonDown(verticalAxis_);
  if (!pressed) {
    // With a delay of 0.5 and 10 actions per second, a held direction moves at 0, then after 0.5,
    // then about every 0.1 seconds. The count is 1 only after the first move, and a turn away from
    // the last direction waits just the short interval.
    if (similarDir && consecutiveMoveCount_ == 1) {
      if (time <= prevActionTime_ + repeatDelay_) return false;
    } else if (time <= prevActionTime_ + 1.0 / inputActionsPerSecond_) {
      return false;
    }
  }
  AxisEventData& data = GetAxisEventData(movement.x, movement.y, 0.6f);
  if (data.moveDir != MoveDirection::None) {
    if (EventSystem* es = eventSystem())
      ExecuteEvents::Execute<IMoveHandler>(es->currentSelectedGameObject(), data, ExecuteEvents::moveHandler);
    if (!similarDir) consecutiveMoveCount_ = 0;
    ++consecutiveMoveCount_;
    prevActionTime_ = time;
    lastMoveVector_ = movement;
  } else {
    consecutiveMoveCount_ = 0;
  }
  return data.used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
  EventSystem* es = eventSystem();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  if (!selected) return false;
  BaseEventData& data = GetBaseEventData();
  if (Input::GetButtonDown(submitButton_))
    ExecuteEvents::Execute<ISubmitHandler>(selected, data, ExecuteEvents::submitHandler);
  if (Input::GetButtonDown(cancelButton_))
    ExecuteEvents::Execute<ICancelHandler>(selected, data, ExecuteEvents::cancelHandler);
  return data.used();
}

// The axis names are looked up both as axes and as buttons, so each must be known to Input in both
// roles.
void StandaloneInputModule::Fields(FieldArchive& a) {
  a("horizontalAxis", horizontalAxis_);
  a("verticalAxis", verticalAxis_);
  a("submitButton", submitButton_);
  a("cancelButton", cancelButton_);
  a("inputActionsPerSecond", inputActionsPerSecond_);
  a("repeatDelay", repeatDelay_);
  a("forceModuleActive", forceModuleActive_);
}

}  // namespace engine::ui
