/*
 * Turns pointer drags and move events into values, and values into anchor positions for the fill
 * and handle. In both widgets input ends in set_value, whose Set stores the value, redraws through
 * UpdateVisuals and then notifies listeners, in that order. Anchors are fractions of the parent
 * rectangle, so the visuals follow a resized parent with no work here. A press records offset_,
 * which later drag events subtract so that the handle keeps its place under the pointer.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

// Gives null both for a null argument and for a parent that is not a RectTransform, so callers
// need one check.
RectTransform* ParentRect(RectTransform* r) { return r ? dynamic_cast<RectTransform*>(r->parent()) : nullptr; }

// Calls a setter only for a corner that differs, so repeated UpdateVisuals calls with an unchanged
// value write nothing.
void SetAnchors(RectTransform* r, Vector2 mn, Vector2 mx) {
  if (!r) return;
  if (r->anchorMin() != mn) r->set_anchorMin(mn);
  if (r->anchorMax() != mx) r->set_anchorMax(mx);
}

}  // namespace

// ---- Slider ---------------------------------------------------------------------------------------

RectTransform* Slider::fillRect() const { return fillRect_.get(this); }
// The new rectangle still has its own anchors, so it must be placed at the current value at once.
void Slider::set_fillRect(RectTransform* r) {
  fillRect_.set(r);
  UpdateVisuals();
}
RectTransform* Slider::handleRect() const { return handleRect_.get(this); }
void Slider::set_handleRect(RectTransform* r) {
  handleRect_.set(r);
  UpdateVisuals();
}
void Slider::set_direction(Direction d) {
  direction_ = d;
  UpdateVisuals();
}
// Set clamps the stored value to the new range but returns early if it did not change. The
// explicit UpdateVisuals is still needed, because the same value now lies at another fraction: 5
// in 0..10 is 0.5, but in 4..10 about 0.17.
void Slider::set_minValue(float v) {
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::set_maxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::set_wholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

// The bounds are ordered first because std::clamp requires low <= high, and minValue_ may be set
// above maxValue_.
float Slider::ClampValue(float v) const {
  float c = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) c = std::round(c);
  return c;
}

float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

// An empty range would make the fraction a division by zero, so it reads as 0. Otherwise 15 in
// 10..30 gives 0.25.
float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

// Goes through set_value, so the result is clamped, rounded if needed and notified. With whole
// numbers in 0..10, 0.26 becomes 2.6 and is stored as 3.
void Slider::set_normalizedValue(float v) { set_value(Mathf::Lerp(minValue_, maxValue_, v)); }

// The value is stored and drawn before listeners run, so they see the new state. The equality test
// also ends recursion when a listener sets the same value again.
void Slider::Set(float v, bool sendCallback) {
  const float n = ClampValue(v);
  if (value_ == n) return;
  value_ = n;
  UpdateVisuals();
  if (sendCallback) onValueChanged_.Invoke(n);
}

// Fields stores a loaded value as it is, so it is brought into range here without notifying.
// UpdateVisuals runs again because Set skips it for an unchanged value.
void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int ax = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect()) {
    Vector2 mn = Vector2::zero(), mx = Vector2::one();
    auto* img = fill->gameObject()->GetComponent<Image>();
    // A filled image shows the fraction by its fill amount, so its rectangle keeps the full 0..1
    // anchors. Other fills are resized: at 0.25 they span 0..0.25, or 0.75..1 when reversed.
    if (img && img->type() == Image::Type::Filled) {
      img->set_fillAmount(n);
    } else if (reverse()) {
      mn[ax] = 1.0f - n;
    } else {
      mx[ax] = n;
    }
    SetAnchors(fill, mn, mx);
  }
  if (RectTransform* handle = handleRect()) {
    Vector2 mn = Vector2::zero(), mx = Vector2::one();
    // Equal anchors on the slider's axis make the handle a point there; across it, the handle
    // stretches over the whole parent.
    mn[ax] = mx[ax] = reverse() ? 1.0f - n : n;
    SetAnchors(handle, mn, mx);
  }
}

// Measures along the handle's parent, or the fill's parent if there is no handle. Without either,
// or with a rectangle of no length, the value stays as it is.
void Slider::UpdateDrag(const PointerEventData& e, Camera* cam) {
  RectTransform* clickRect = ParentRect(handleRect());
  if (!clickRect) clickRect = ParentRect(fillRect());
  if (!clickRect) return;
  const int ax = axis();
  const float size = ax == 0 ? clickRect->rect().width : clickRect->rect().height;
  if (size <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, e.position, cam, local)) return;
  // Moves the origin to the rectangle's minimum corner. With width 200 and corner x -100, a local
  // x of -50 becomes 50, which gives 0.25, or 0.75 when reversed.
  local -= clickRect->rect().position();
  const float v = Mathf::Clamp01((local - offset_)[ax] / size);
  set_normalizedValue(reverse() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  Selectable::OnPointerDown(e);
  // Cleared on each accepted press, so an offset from an earlier grab does not shift a jump made
  // by pressing the track.
  offset_ = Vector2::zero();
  RectTransform* handle = handleRect();
  // A press on the handle only records where it was grabbed and leaves the value alone; a press
  // elsewhere moves the value there immediately.
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position, e.enterEventCamera())) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, e.pressEventCamera(), local))
      offset_ = local;
  } else {
    UpdateDrag(e, e.pressEventCamera());
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(e, e.pressEventCamera());
}

// Lets dragging begin without the threshold distance, so small movements count.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

// Moves along the slider's axis change the value; moves across it, and all moves while not
// interactable, go to the base class. Reversal flips the sign: right to left over 0..10, Left adds
// 1.
void Slider::OnMove(AxisEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  const float step = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
  const bool horizontal = axis() == 0;
  auto nudge = [&](float sign) { set_value(value() + sign * (reverse() ? -step : step)); };
  switch (e.moveDir) {
    case MoveDirection::Left: if (horizontal) nudge(-1); else Selectable::OnMove(e); break;
    case MoveDirection::Right: if (horizontal) nudge(1); else Selectable::OnMove(e); break;
    case MoveDirection::Up: if (!horizontal) nudge(1); else Selectable::OnMove(e); break;
    case MoveDirection::Down: if (!horizontal) nudge(-1); else Selectable::OnMove(e); break;
    case MoveDirection::None: break;
  }
}

void Slider::Fields(FieldArchive& a) {
  Selectable::Fields(a);
  fillRect_.Field(a, "fillRect", this);
  handleRect_.Field(a, "handleRect", this);
  a("direction", direction_);
  a("minValue", minValue_);
  a("maxValue", maxValue_);
  a("wholeNumbers", wholeNumbers_);
  a("value", value_);
}

// ---- Scrollbar ------------------------------------------------------------------------------------

RectTransform* Scrollbar::handleRect() const { return handleRect_.get(this); }
void Scrollbar::set_handleRect(RectTransform* r) {
  handleRect_.set(r);
  UpdateVisuals();
}
// The value stays; only the edge it is measured from changes.
void Scrollbar::set_direction(Direction d) {
  direction_ = d;
  UpdateVisuals();
}
void Scrollbar::set_size(float s) {
  size_ = Mathf::Clamp01(s);
  UpdateVisuals();
}
// Up to 11 positions; 0 and 1 both leave the value continuous. The redraw is needed because
// value() snaps differently even when value_ is unchanged.
void Scrollbar::set_numberOfSteps(int n) {
  steps_ = std::clamp(n, 0, 11);
  Set(value_, true);
  UpdateVisuals();
}

// Snaps on reading and leaves value_ unrounded. With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25.
float Scrollbar::value() const {
  if (steps_ > 1) return std::round(value_ * (steps_ - 1)) / (steps_ - 1);
  return value_;
}

// Compares the raw position, so with steps a listener can receive the same snapped value more than
// once during a drag.
void Scrollbar::Set(float v, bool sendCallback) {
  const float old = value_;
  value_ = Mathf::Clamp01(v);
  if (old == value_) return;
  UpdateVisuals();
  if (sendCallback) onValueChanged_.Invoke(value());
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect();
  if (!handle) return;
  const int ax = axis();
  Vector2 mn = Vector2::zero(), mx = Vector2::one();
  // The handle can travel only the part it does not cover. With size 0.2 and value 0.25, movement
  // is 0.2 and the handle spans 0.2..0.4, or 0.6..0.8 when reversed. The clamp covers a value
  // loaded by Fields without one.
  const float movement = Mathf::Clamp01(value()) * (1.0f - size_);
  if (reverse()) {
    mn[ax] = 1.0f - movement - size_;
    mx[ax] = 1.0f - movement;
  } else {
    mn[ax] = movement;
    mx[ax] = movement + size_;
  }
  SetAnchors(handle, mn, mx);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  offset_ = Vector2::zero();
  RectTransform* handle = handleRect();
  // Tests the position of the press, not the current one, since the pointer may have moved before
  // the drag began.
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.pointerPressRaycast.screenPosition,
                                                                   e.enterEventCamera())) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.pointerPressRaycast.screenPosition,
                                                                 e.pressEventCamera(), local))
      offset_ = local - handle->rect().center();
  }
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  RectTransform* handle = handleRect();
  RectTransform* container = ParentRect(handle);
  if (!handle || !container) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, e.position, e.pressEventCamera(), local))
    return;
  const int ax = axis();
  const Vector2 rel = local - offset_ - container->rect().position();
  // Subtracting sizeDelta leaves the part of the handle's size that comes from its anchors; half
  // of it leads from the center to the corner. In a container 100 long with size 0.2, a center at
  // 50 gives corner 40, and 40 / 80 is 0.5.
  const Vector2 handleCorner = rel - (handle->rect().size() - handle->sizeDelta()) * 0.5f;
  const float parentSize = ax == 0 ? container->rect().width : container->rect().height;
  const float remaining = parentSize * (1.0f - size_);
  // A handle that fills the container has nowhere to go, and the division below needs a positive
  // length. Positions beyond the ends are clamped by Set.
  if (remaining <= 0) return;
  const float v = handleCorner[ax] / remaining;
  set_value(reverse() ? 1.0f - v : v);
}

void Scrollbar::Fields(FieldArchive& a) {
  Selectable::Fields(a);
  handleRect_.Field(a, "handleRect", this);
  a("direction", direction_);
  a("value", value_);
  a("size", size_);
  a("numberOfSteps", steps_);
}

}  // namespace engine::ui
