#pragma once
// The transform of a UI object: a rectangle placed relative to its parent's rectangle.
//
//   size of the rect    = parent size * (anchorMax - anchorMin) + sizeDelta
//   rect (local space)  = (-pivot * size, size)
//   localPosition.xy    = parent rect min + parent size * (anchorMin + (anchorMax - anchorMin) * pivot)
//                         + anchoredPosition
// anchoredPosition is the stored value: when the parent's rectangle changes, the local position
// follows; moving the transform directly (localPosition, position, Translate) updates
// anchoredPosition instead. Without a parent rectangle the parent counts as a zero rectangle at 0.
//
// Adding a RectTransform to an object that has a plain Transform replaces that Transform (keeping
// its parent, children and pose), as the engine does.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace ui {
class LayoutRebuilder;
}

class RectTransform : public Transform {
 public:
  const char* TypeName() const override { return "engine.RectTransform"; }
  static const char* StaticTypeName() { return "engine.RectTransform"; }
  RectTransform() { isRectTransform_ = true; }
  // The transform as a RectTransform, or null.
  static RectTransform* Of(Transform* t) { return t && t->isRectTransform() ? static_cast<RectTransform*>(t) : nullptr; }
  static const RectTransform* Of(const Transform* t) {
    return t && t->isRectTransform() ? static_cast<const RectTransform*>(t) : nullptr;
  }

  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vector2 v);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void set_anchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const;
  void set_anchoredPosition3D(Vector3 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  // Keeps anchoredPosition, so the rectangle moves around the new pivot.
  void set_pivot(Vector2 v);
  // Lower-left corner relative to the lower-left anchor; upper-right corner relative to the upper-right
  // anchor.
  Vector2 offsetMin() const;
  void set_offsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void set_offsetMax(Vector2 v);

  // The rectangle in local space.
  Rect rect() const;
  // Corners clockwise from the lower left: bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 corners[4]) const;
  void GetWorldCorners(Vector3 corners[4]) const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one parent edge at `inset` from it, with `size` along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Re-places this rectangle and every rectangle below it from the current parent rectangles.
  void ForceUpdateRectTransforms();

  // The parent's rectangle, or a zero rectangle when the parent is not a RectTransform.
  Rect parentRect() const;

  void Fields(FieldArchive& a) override;

 protected:
  void OnAttached() override;
  void OnTransformChanged() override;
  void OnChildrenChanged() override;
  void OnParentChanged() override;
  void OnComponentsChanged() override;
  void OnActiveChanged(bool activeInHierarchy) override;
  bool CanDestroy() const override { return duplicate_; }

 private:
  friend class ui::LayoutRebuilder;
  Vector2 AnchorReference() const;
  // The rectangle changed: its layouts are marked, then it and everything below are re-placed.
  void RectChanged();
  void Replace();
  void ApplyPosition();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector3 lastLocal_;
  Vector3 lastScale_ = Vector3::one();
  int layoutKinds_ = -1;       // the layout components on the object (LayoutRebuilder), -1: not known
  bool layoutQueued_ = false;  // a layout root waiting for the canvas update
  bool syncing_ = false;
  bool positionFromFields_ = false;
  bool duplicate_ = false;
};

}  // namespace engine
