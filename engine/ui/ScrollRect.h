#pragma once
// A scroll view: dragging (or the scroll wheel) moves the content inside the viewport, with elastic or
// clamped edges and inertia after a drag, as the engine's scroll view does.
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class Scrollbar;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  ENGINE_TYPE("engine.UI.ScrollRect")
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  using ScrollRectEvent = Event<Vector2>;

  RectTransform* content() const;
  void set_content(RectTransform* r);
  RectTransform* viewport() const;
  void set_viewport(RectTransform* r);
  // The viewport, or this object's rectangle without one.
  RectTransform* viewRect() const;
  bool horizontal() const { return horizontal_; }
  // Switching an axis off (also during a drag) stops its movement at once: its speed is dropped.
  void set_horizontal(bool on) {
    horizontal_ = on;
    if (!on) velocity_.x = 0;
  }
  bool vertical() const { return vertical_; }
  void set_vertical(bool on) {
    vertical_ = on;
    if (!on) velocity_.y = 0;
  }
  MovementType movementType() const { return movementType_; }
  void set_movementType(MovementType m) { movementType_ = m; }
  float elasticity() const { return elasticity_; }
  void set_elasticity(float v) { elasticity_ = v; }
  bool inertia() const { return inertia_; }
  void set_inertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return decelerationRate_; }
  void set_decelerationRate(float v) { decelerationRate_ = v; }
  float scrollSensitivity() const { return scrollSensitivity_; }
  void set_scrollSensitivity(float v) { scrollSensitivity_ = v; }
  Scrollbar* horizontalScrollbar() const;
  void set_horizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const;
  void set_verticalScrollbar(Scrollbar* s);
  Vector2 velocity() const { return velocity_; }
  void set_velocity(Vector2 v) { velocity_ = v; }
  ScrollRectEvent& onValueChanged() { return onValueChanged_; }

  // 0 at the left / bottom end, 1 at the right / top end.
  Vector2 normalizedPosition();
  void set_normalizedPosition(Vector2 v);
  float horizontalNormalizedPosition();
  void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition();
  void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  void StopMovement() { velocity_ = Vector2::zero(); }
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  void Fields(FieldArchive& a) override;

 protected:
  void OnAttached() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Hooks of derived scroll views. Every move of the content by a drag, the wheel or inertia goes
  // through SetContentAnchoredPosition; UpdateBounds rereads the content and view bounds.
  virtual void SetContentAnchoredPosition(Vector2 position);
  virtual void UpdateBounds();

 private:
  Bounds GetBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetNormalizedPosition(float value, int axis);
  void UpdateScrollbars(Vector2 offset);
  void UpdatePrevData();
  void HookScrollbars();

  ComponentRef<RectTransform> content_;
  ComponentRef<RectTransform> viewport_;
  ComponentRef<Scrollbar> hScrollbar_;
  ComponentRef<Scrollbar> vScrollbar_;
  int hListener_ = 0, vListener_ = 0;
  Ref<Scrollbar> hHooked_, vHooked_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1.0f;
  ScrollRectEvent onValueChanged_;

  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Bounds contentBounds_;
  Bounds viewBounds_;
  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 prevPosition_;
  Bounds prevContentBounds_;
  Bounds prevViewBounds_;
  bool hasPrev_ = false;
};

}  // namespace engine::ui
