/*
 * Declares two widgets with the same structure: a public setter feeds a private Set, which updates
 * the visuals and optionally raises the change event. Pointer handlers override or add to those of
 * Selectable and end in the same setter. Each class keeps a drag offset between the press and the
 * following drag events, so the order press, then drag matters.
 */
#pragma once
// Slider (a value between a minimum and a maximum, shown by a fill and a handle) and Scrollbar (a
// 0..1 position and a handle size), both set by pointer drags.
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// minValue_ and maxValue_ may be in either order, and the stored value is kept in the slider's own
// units, not as a fraction.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  ENGINE_TYPE("engine.UI.Slider")
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  using SliderEvent = Event<float>;

  RectTransform* fillRect() const;
  void set_fillRect(RectTransform* r);
  RectTransform* handleRect() const;
  void set_handleRect(RectTransform* r);
  Direction direction() const { return direction_; }
  void set_direction(Direction d);
  float minValue() const { return minValue_; }
  void set_minValue(float v);
  float maxValue() const { return maxValue_; }
  void set_maxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void set_wholeNumbers(bool on);
  float value() const;
  void set_value(float v) { Set(v, true); }
  // Clamps, stores and redraws like set_value but raises no event, which suits code that mirrors a
  // value from elsewhere and must not trigger its own listener.
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void set_normalizedValue(float v);
  SliderEvent& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnMove(AxisEventData& e) override;
  void Fields(FieldArchive& a) override;

 protected:
  void OnEnable() override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool sendCallback);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e, Camera* cam);
  // Serves as an index into Vector2: 0 for x, 1 for y.
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  // True where the value grows against the coordinate axis. TopToBottom counts because the minimum
  // is then at the upper edge, while y grows upward.
  bool reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  ComponentRef<RectTransform> fillRect_;
  ComponentRef<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  // Where the handle was grabbed, in the handle's local coordinates; zero after a press outside
  // it.
  Vector2 offset_;
  SliderEvent onValueChanged_;
};

// Unlike Slider, it does not override OnPointerDown, so pressing the track does not move the value
// from here; the grab point is taken in OnBeginDrag.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
  ENGINE_TYPE("engine.UI.Scrollbar")
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  using ScrollEvent = Event<float>;

  RectTransform* handleRect() const;
  void set_handleRect(RectTransform* r);
  Direction direction() const { return direction_; }
  void set_direction(Direction d);
  float value() const;
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void set_size(float s);
  int numberOfSteps() const { return steps_; }
  void set_numberOfSteps(int n);
  ScrollEvent& onValueChanged() { return onValueChanged_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void Fields(FieldArchive& a) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool sendCallback);
  void UpdateVisuals();
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  ComponentRef<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  // The raw 0..1 position, without step snapping; value() applies the steps.
  float value_ = 0.0f;
  float size_ = 0.2f;
  // Values below 2 mean no snapping.
  int steps_ = 0;
  // The grab point measured from the handle's center, where Slider uses the handle's local origin.
  Vector2 offset_;
  ScrollEvent onValueChanged_;
};

}  // namespace engine::ui
