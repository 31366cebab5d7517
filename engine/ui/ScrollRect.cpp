/*
 * Moves a content rectangle inside a view rectangle and reports the result to scrollbars and
 * listeners. Drag and wheel handlers set the content's position at once, while LateUpdate adds
 * spring-back and inertia and then sends the change notification. Positions are judged from
 * contentBounds_ and viewBounds_, both in the view's local space, so UpdateBounds has to run
 * before CalculateOffset or any normalized position is worked out. Scrollbars feed back through
 * SetNormalizedPosition, and the values sent to them are set without notifying, which keeps the
 * two from driving each other.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIObject.h"

namespace engine::ui {
namespace {

// Turns a distance pulled past the edge into a smaller visible one that approaches viewSize but
// never reaches it. A pull of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The
// sign of the pull is kept.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize == 0) return 0;
  return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
         (overStretching >= 0 ? 1.0f : -1.0f);
}

// Moves current toward target like a damped spring, carrying the speed between calls in velocity.
// deltaTime must be above zero because the overshoot branch divides by it; LateUpdate checks that
// first.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step reached or passed the target from the side it started on. The value then
  // lands exactly on the target and the speed becomes zero, so the spring does not swing back.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}

// Grows a content smaller than the view to the view's size, keeping the edge its pivot lies on in
// place. With a view of 100, a content of 60 and pivot 0, the centre moves right by 20 and the
// left edge stays where it was. Without this, a short content would count as having a gap on one
// side.
void AdjustBounds(const Bounds& view, Vector2 contentPivot, Vector3& contentSize, Vector3& contentPos) {
  const Vector3 excess = view.size() - contentSize;
  if (excess.x > 0) {
    contentPos.x -= excess.x * (contentPivot.x - 0.5f);
    contentSize.x = view.size().x;
  }
  if (excess.y > 0) {
    contentPos.y -= excess.y * (contentPivot.y - 0.5f);
    contentSize.y = view.size().y;
  }
}

bool SameBounds(const Bounds& a, const Bounds& b) { return a == b; }

}  // namespace

RectTransform* ScrollRect::content() const { return content_.get(this); }
void ScrollRect::set_content(RectTransform* r) { content_.set(r); }
RectTransform* ScrollRect::viewport() const { return viewport_.get(this); }
void ScrollRect::set_viewport(RectTransform* r) { viewport_.set(r); }
RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport()) return v;
  return dynamic_cast<RectTransform*>(transform());
}
Scrollbar* ScrollRect::horizontalScrollbar() const { return hScrollbar_.get(this); }
void ScrollRect::set_horizontalScrollbar(Scrollbar* s) {
  hScrollbar_.set(s);
  HookScrollbars();
}
Scrollbar* ScrollRect::verticalScrollbar() const { return vScrollbar_.get(this); }
void ScrollRect::set_verticalScrollbar(Scrollbar* s) {
  vScrollbar_.set(s);
  HookScrollbars();
}

// Unhooks by hHooked_ and vHooked_, since the setters have already replaced the scrollbar fields
// by the time this runs. While the component is not active it hooks nothing; OnEnable calls it
// again.
void ScrollRect::HookScrollbars() {
  if (Scrollbar* old = hHooked_.get()) old->onValueChanged().RemoveListener(hListener_);
  if (Scrollbar* old = vHooked_.get()) old->onValueChanged().RemoveListener(vListener_);
  hHooked_.reset();
  vHooked_.reset();
  if (!isActiveAndEnabled()) return;
  Ref<ScrollRect> self(this);
  if (Scrollbar* h = horizontalScrollbar()) {
    hListener_ = h->onValueChanged().AddListener([self](float v) {
      if (ScrollRect* s = self.get()) s->SetNormalizedPosition(v, 0);
    });
    hHooked_ = Ref<Scrollbar>(h);
  }
  if (Scrollbar* v = verticalScrollbar()) {
    vListener_ = v->onValueChanged().AddListener([self](float value) {
      if (ScrollRect* s = self.get()) s->SetNormalizedPosition(value, 1);
    });
    vHooked_ = Ref<Scrollbar>(v);
  }
}

// The rectangle is ensured first because viewRect falls back to this object's own transform when
// no viewport is set.
void ScrollRect::OnAttached() {
  GetOrAddRectTransform(gameObject());
  Behaviour::OnAttached();
}

void ScrollRect::OnEnable() { HookScrollbars(); }

// Ends a drag in progress and drops the speed, so the view is at rest when it is enabled again.
void ScrollRect::OnDisable() {
  if (Scrollbar* old = hHooked_.get()) old->onValueChanged().RemoveListener(hListener_);
  if (Scrollbar* old = vHooked_.get()) old->onValueChanged().RemoveListener(vListener_);
  hHooked_.reset();
  vHooked_.reset();
  dragging_ = scrolling_ = false;
  velocity_ = Vector2::zero();
}

// Measures the content as an axis-aligned box in the view's space, so a rotated or scaled content
// gets the box that encloses its four corners.
Bounds ScrollRect::GetBounds() const {
  RectTransform* c = content();
  RectTransform* view = viewRect();
  if (!c || !view) return Bounds();
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  const Matrix4x4 toView = view->worldToLocalMatrix();
  Vector3 mn(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  Vector3 mx = -mn;
  for (const Vector3& w : corners) {
    const Vector3 p = toView.MultiplyPoint3x4(w);
    mn = Vector3::Min(p, mn);
    mx = Vector3::Max(p, mx);
  }
  // Starting from a zero-size box at the minimum corner keeps the view's origin out of the result.
  Bounds b(mn, Vector3::zero());
  b.Encapsulate(mx);
  return b;
}

// After this, contentBounds_ is at least as large as viewBounds_ on both axes when there is a
// content, so it can differ from the content's real rectangle.
void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  if (!view) return;
  const Rect vr = view->rect();
  viewBounds_ = Bounds(Vector3(vr.center().x, vr.center().y, 0), Vector3(vr.width, vr.height, 0));
  contentBounds_ = GetBounds();
  RectTransform* c = content();
  if (!c) return;
  Vector3 size = contentBounds_.size();
  Vector3 pos = contentBounds_.center;
  const Vector2 pivot = c->pivot();
  AdjustBounds(viewBounds_, pivot, size, pos);
  contentBounds_.SetSize(size);
  contentBounds_.center = pos;
}

// Returns the correction that closes the gap left if the content moved by delta. With a view from
// -50 to 50 and a content from -100 to 100, a delta of 70 puts the left edge at -30 and gives -20.
// A switched-off axis gets no correction, and the 0.001 margin ignores rounding noise.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Vector3 mn = contentBounds_.min(), mx = contentBounds_.max();
  if (horizontal_) {
    mn.x += delta.x;
    mx.x += delta.x;
    const float maxOffset = viewBounds_.max().x - mx.x;
    const float minOffset = viewBounds_.min().x - mn.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical_) {
    mn.y += delta.y;
    mx.y += delta.y;
    const float maxOffset = viewBounds_.max().y - mx.y;
    const float minOffset = viewBounds_.min().y - mn.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

// A switched-off axis keeps its present position whatever the caller asks. The bounds are reread
// only after a real move.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content();
  if (!c) return;
  if (!horizontal_) position.x = c->anchoredPosition().x;
  if (!vertical_) position.y = c->anchoredPosition().y;
  const Vector2 cur = c->anchoredPosition();
  if (position.x != cur.x || position.y != cur.y) {
    c->set_anchoredPosition(position);
    UpdateBounds();
  }
}

// A press alone stops a gliding content, before any drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  velocity_ = Vector2::zero();
}

// Records where the pointer and the content started; OnDrag works from these two points, so small
// errors do not add up from event to event.
void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content()) return;
  UpdateBounds();
  pointerStartLocalCursor_ = Vector2::zero();
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                           pointerStartLocalCursor_);
  contentStartPosition_ = content()->anchoredPosition();
  dragging_ = true;
}

// The speed is kept here, and LateUpdate carries it on as inertia.
void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content()) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
    return;
  UpdateBounds();
  const Vector2 pointerDelta = local - pointerStartLocalCursor_;
  Vector2 position = contentStartPosition_ + pointerDelta;
  // The move is given relative to the current position because contentBounds_ was measured there.
  const Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
  position += offset;
  // The position now sits on the edge, and Elastic gives back a damped part of the overshoot.
  // Being 50 past the edge of a view of 100 shows as about 21.6.
  if (movementType_ == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content()) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  // Wheel up moves the content down.
  delta.y *= -1;
  // A view that scrolls on one axis takes the stronger of the two wheel directions, so a sideways
  // wheel also moves a vertical list.
  if (vertical_ && !horizontal_) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (e.IsScrolling()) scrolling_ = true;
  Vector2 position = content()->anchoredPosition();
  position += delta * scrollSensitivity_;
  // Clamped stops at the edge here; Elastic may pass it and is pulled back in LateUpdate.
  if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content()->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

// Runs once the frame's input has moved the content. Unscaled time keeps the motion going when
// game time is slowed or stopped.
void ScrollRect::LateUpdate() {
  RectTransform* c = content();
  if (!c) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (dt > 0.0f) {
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
      Vector2 position = c->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        // An axis past its edge springs back even with inertia off; otherwise it glides or stops.
        if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
          float speed = velocity_[axis];
          float smoothTime = elasticity_;
          // Wheel input in this frame makes the spring softer, so it works less against the wheel.
          if (scrolling_) smoothTime *= 3.0f;
          position[axis] = SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis], speed,
                                      smoothTime, dt);
          if (std::fabs(speed) < 1) speed = 0;
          velocity_[axis] = speed;
        } else if (inertia_) {
          // decelerationRate_ is the share of speed left after one second, whatever the frame
          // rate: at 0.135 a speed of 1000 falls to about 135. Speeds below 1 are cut to zero to
          // end the long tail.
          velocity_[axis] *= std::pow(decelerationRate_, dt);
          if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
          position[axis] += velocity_[axis] * dt;
        } else {
          velocity_[axis] = 0;
        }
      }
      if (movementType_ == MovementType::Clamped) {
        offset = CalculateOffset(position - c->anchoredPosition());
        position += offset;
      }
      SetContentAnchoredPosition(position);
    }
    // Blends the drag's speed in over several frames, about a sixth of the way at 60 frames per
    // second. A pointer held still gives a new speed of zero, so a pause before release lets the
    // glide fade. This must come before UpdatePrevData overwrites prevPosition_.
    if (dragging_ && inertia_) {
      const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
      velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
  }
  // A resized view or content counts as a change as well as a move, and hasPrev_ makes the first
  // pass notify.
  if (!hasPrev_ || !SameBounds(viewBounds_, prevViewBounds_) || !SameBounds(contentBounds_, prevContentBounds_) ||
      c->anchoredPosition() != prevPosition_) {
    UpdateScrollbars(offset);
    onValueChanged_.Invoke(normalizedPosition());
    UpdatePrevData();
  }
  scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
  if (RectTransform* c = content()) prevPosition_ = c->anchoredPosition();
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

// The handle shows the visible share of the content and shrinks while the content is past its
// edge: a view of 100 over 400 gives 0.25, and 0.2 with an offset of 20.
void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* h = horizontalScrollbar()) {
    const float cs = contentBounds_.size().x;
    h->set_size(cs > 0 ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / cs) : 1.0f);
    // Notifying here would call back into SetNormalizedPosition, which can zero the speed and cut
    // inertia short.
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = verticalScrollbar()) {
    const float cs = contentBounds_.size().y;
    v->set_size(cs > 0 ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / cs) : 1.0f);
    v->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

// With the view starting at -50 and 100 wide, and the content starting at -125 and 400 wide, the
// result is 75 / 300 = 0.25. Content past its edge gives values outside 0 to 1.
float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  const float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
  // A content that just fits has no hidden part to divide by, so the answer is one end or the
  // other.
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
  return (viewBounds_.min().x - contentBounds_.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  const float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
  return (viewBounds_.min().y - contentBounds_.min().y) / (cs - vs);
}

Vector2 ScrollRect::normalizedPosition() {
  return Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition());
}

void ScrollRect::set_normalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

// Reverses the normalized getters: value 0.25 with 300 hidden and a view minimum of -50 puts the
// content's minimum at -125. It writes localPosition directly, so it also moves a switched-off
// axis and does not pass through SetContentAnchoredPosition. Listeners hear of the move from the
// next LateUpdate.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content();
  if (!c) return;
  UpdateBounds();
  const float hidden = (axis == 0 ? contentBounds_.size().x - viewBounds_.size().x
                                  : contentBounds_.size().y - viewBounds_.size().y);
  const float viewMin = axis == 0 ? viewBounds_.min().x : viewBounds_.min().y;
  const float contentMin = axis == 0 ? contentBounds_.min().x : contentBounds_.min().y;
  const float contentBoundsMinPosition = viewMin - value * hidden;
  Vector3 local = c->localPosition();
  const float newPos = local[axis] + contentBoundsMinPosition - contentMin;
  // Tiny differences are ignored, which also leaves the speed alone. A real move zeroes the speed
  // on this axis so inertia does not carry the content away from the requested place.
  if (std::fabs(local[axis] - newPos) > 0.01f) {
    local[axis] = newPos;
    c->set_localPosition(local);
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

// Settings go through the archive; drag state, speed and measured bounds do not.
void ScrollRect::Fields(FieldArchive& a) {
  content_.Field(a, "content", this);
  viewport_.Field(a, "viewport", this);
  hScrollbar_.Field(a, "horizontalScrollbar", this);
  vScrollbar_.Field(a, "verticalScrollbar", this);
  a("horizontal", horizontal_);
  a("vertical", vertical_);
  a("movementType", movementType_);
  a("elasticity", elasticity_);
  a("inertia", inertia_);
  a("decelerationRate", decelerationRate_);
  a("scrollSensitivity", scrollSensitivity_);
}

}  // namespace engine::ui
