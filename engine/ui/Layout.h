/*
 * Declares the layout components, the size queries and the rebuild entry points. Each group stores
 * minimum, preferred and flexible totals per axis, index 0 for width and 1 for height, and reports
 * them through the same element interface a plain LayoutElement uses, so groups can nest. Values
 * flow up through the CalculateLayoutInput methods and back down through the SetLayout methods.
 * Setters on elements and groups compare first and call SetDirty only on a real change.
 */
#pragma once
// Automatic layout: elements report minimum, preferred and flexible sizes; groups place their children
// by them and fitters size their own rectangle. A change that can move or resize a layout marks its
// layout root (the topmost of a chain of layout groups above the changed rectangle) for rebuild; the
// canvas update of every frame (UI phase) rebuilds the marked roots only, and a rebuild that changed
// something is checked once more on the next frame. ForceRebuildLayoutImmediate does it at once for
// one tree.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// Axis 0 asks for width and axis 1 for height, as the named wrappers pass them. Code that treats
// both directions alike can call the axis forms with its own axis value instead of branching.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
};

// All members are static and the class has no data, so the set of marked roots is kept outside it
// and shared by all callers.
class LayoutRebuilder {
 public:
  // Sizes first across (inputs bottom-up, then placement top-down), then down, for the whole tree.
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // The layout that `rect` takes part in is rebuilt with the next canvas update: the topmost of the
  // active layout groups above it in a row, or `rect` itself when it has a layout controller.
  static void MarkLayoutForRebuild(RectTransform* rect);
  // As MarkLayoutForRebuild, and everything below `rect` too (its size, children, components or
  // activation changed).
  static void MarkSubtreeForRebuild(RectTransform* rect);
  // Rebuilds the marked layouts under active canvases (the canvas update does this every frame).
  static void RebuildMarked();
  // True while RebuildMarked runs.
  static bool IsRebuildingLayout();

 private:
  static int Kinds(RectTransform* rt);
  static bool HasActive(RectTransform* rt, int kind);
  static void Queue(RectTransform* rt);
};

// Lets an object state sizes by hand. It is an element and an ignorer but no controller, so it
// supplies numbers and places nothing itself.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
  ENGINE_TYPE("engine.UI.LayoutElement")
 public:
  bool ignoreLayout() const override { return ignoreLayout_; }
  void set_ignoreLayout(bool on) { Set(ignoreLayout_, on); }
  float minWidth() const override { return minWidth_; }
  void set_minWidth(float v) { Set(minWidth_, v); }
  float minHeight() const override { return minHeight_; }
  void set_minHeight(float v) { Set(minHeight_, v); }
  float preferredWidth() const override { return preferredWidth_; }
  void set_preferredWidth(float v) { Set(preferredWidth_, v); }
  float preferredHeight() const override { return preferredHeight_; }
  void set_preferredHeight(float v) { Set(preferredHeight_, v); }
  float flexibleWidth() const override { return flexibleWidth_; }
  void set_flexibleWidth(float v) { Set(flexibleWidth_, v); }
  float flexibleHeight() const override { return flexibleHeight_; }
  void set_flexibleHeight(float v) { Set(flexibleHeight_, v); }
  int layoutPriority() const override { return layoutPriority_; }
  void set_layoutPriority(int p) { Set(layoutPriority_, p); }
  void Fields(FieldArchive& a) override;

 private:
  // The comparison keeps code that assigns the same value every frame from causing a rebuild every
  // frame: setting minWidth to 100 twice marks once. It is exact, and a NaN never equals itself,
  // so storing one marks the layout on each call.
  template <class T>
  void Set(T& field, T v) {
    if (field == v) return;
    field = v;
    // Comes after the store, so whatever runs from here already reads the new value.
    SetDirty();
  }
  void SetDirty();
  bool ignoreLayout_ = false;
  // Starts at -1 rather than 0 because 0 is a real size. The setters do not clamp, so assigning -1
  // again withdraws a value.
  float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  // One above the interface default of 0, which LayoutGroup keeps because it does not override
  // layoutPriority.
  int layoutPriority_ = 1;
};

// Both sides of the protocol in one class: an element towards the group above, a controller
// towards its children. The SetLayout methods stay pure here, so a concrete group has to supply
// them.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
  ENGINE_ABSTRACT_TYPE("engine.UI.LayoutGroup")
 public:
  RectOffset padding() const { return padding_; }
  void set_padding(RectOffset p) { SetProperty(padding_, p); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void set_childAlignment(TextAnchor a) { SetProperty(childAlignment_, a); }

  void CalculateLayoutInputHorizontal() override;
  // These getters return the totals last stored and compute nothing, so they are current only
  // after the input pass for their axis. Before the first pass a group reports 0, not the -1 that
  // means no opinion.
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  void Fields(FieldArchive& a) override;

 protected:
  void OnAttached() override;
  // A setting changed: the layout is rebuilt with the next canvas update.
  template <class T>
  void SetProperty(T& field, T v) {
    // Uses the equality of T. For padding that is RectOffset's defaulted comparison, so a change
    // to one of the four offsets is enough to mark the layout.
    if (field == v) return;
    field = v;
    SetDirty();
  }
  void SetDirty();
  RectTransform* rectTransform() const;
  // Returns the group's own list without a copy, so iterators into it do not survive a refill.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  // The axis indexes a two-element array unchecked: pass 0 or 1 only.
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  // The totals are private, so a derived group stores its results through this call, one axis at a
  // time.
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // Three arguments select this overload, which takes no size; a fourth selects the one below.
  // Adding or dropping the size argument therefore changes which function runs.
  static void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
  static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scale = 1.0f);

  RectOffset padding_;
  // TextAnchor counts row by row in threes, so value % 3 is the column and value / 3 the row:
  // MiddleRight is 5, column 2 and row 1.
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;

 private:
  // Raw pointers keep no child alive, so an entry is good only for as long as the child itself
  // exists.
  std::vector<RectTransform*> rectChildren_;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

// Shared base of the row and column groups. The paired settings are arrays by axis, so one routine
// can serve width and height.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  ENGINE_ABSTRACT_TYPE("engine.UI.HorizontalOrVerticalLayoutGroup")
 public:
  float spacing() const { return spacing_; }
  void set_spacing(float s) { SetProperty(spacing_, s); }
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  void set_childForceExpandWidth(bool on) { SetProperty(forceExpand_[0], on); }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void set_childForceExpandHeight(bool on) { SetProperty(forceExpand_[1], on); }
  bool childControlWidth() const { return control_[0]; }
  void set_childControlWidth(bool on) { SetProperty(control_[0], on); }
  bool childControlHeight() const { return control_[1]; }
  void set_childControlHeight(bool on) { SetProperty(control_[1], on); }
  bool childScaleWidth() const { return scale_[0]; }
  void set_childScaleWidth(bool on) { SetProperty(scale_[0], on); }
  bool childScaleHeight() const { return scale_[1]; }
  void set_childScaleHeight(bool on) { SetProperty(scale_[1], on); }
  bool reverseArrangement() const { return reverse_; }
  void set_reverseArrangement(bool on) { SetProperty(reverse_, on); }
  void Fields(FieldArchive& a) override;

 protected:
  // The axis says which dimension is handled, isVertical which way the children run. The width of
  // a vertical group is axis 0 with isVertical true, across the run; its height is axis 1, along
  // it.
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  // Hands back three results through the reference parameters and, being const, leaves the group's
  // own settings and totals alone.
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
  float spacing_ = 0.0f;
  // Plain bool arrays matter here: SetProperty binds a bool&, which the packed std::vector<bool>
  // could not provide.
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {true, true};
  bool scale_[2] = {false, false};
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_TYPE("engine.UI.HorizontalLayoutGroup")
 public:
  // Replaces LayoutGroup's override for virtual calls, so the base version runs only where it is
  // called explicitly.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

// Differs from the horizontal group in the direction its children run; settings and helpers come
// from the same base.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_TYPE("engine.UI.VerticalLayoutGroup")
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

// Derives from LayoutGroup directly, so it has one cellSize for its cells and none of the
// per-child control, expand or scale switches.
class GridLayoutGroup : public LayoutGroup {
  ENGINE_TYPE("engine.UI.GridLayoutGroup")
 public:
  // Odd values are the right corners and values from 2 up the lower ones, so value % 2 and value /
  // 2 split a corner by axis: LowerLeft is 2, giving 0 and 1.
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vector2 cellSize() const { return cellSize_; }
  void set_cellSize(Vector2 v) { SetProperty(cellSize_, v); }
  Vector2 spacing() const { return spacing_; }
  void set_spacing(Vector2 v) { SetProperty(spacing_, v); }
  Corner startCorner() const { return startCorner_; }
  void set_startCorner(Corner c) { SetProperty(startCorner_, c); }
  Axis startAxis() const { return startAxis_; }
  void set_startAxis(Axis a) { SetProperty(startAxis_, a); }
  Constraint constraint() const { return constraint_; }
  void set_constraint(Constraint c) { SetProperty(constraint_, c); }
  int constraintCount() const { return constraintCount_; }
  // Clamped before the comparison, so 0 or -3 becomes 1, and passing 0 when the count is already 1
  // marks nothing.
  void set_constraintCount(int n) { SetProperty(constraintCount_, n < 1 ? 1 : n); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }
  void Fields(FieldArchive& a) override;

 private:
  void SetCellsAlongAxis(int axis);
  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_{0.0f, 0.0f};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

// Controls its own rectangle and is not a layout element, so it reports no sizes of its own.
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
  ENGINE_TYPE("engine.UI.ContentSizeFitter")
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit() const { return fit_[0]; }
  void set_horizontalFit(FitMode m) { SetFit(0, m); }
  FitMode verticalFit() const { return fit_[1]; }
  void set_verticalFit(FitMode m) { SetFit(1, m); }
  // Width and height are separate steps because a preferred height can depend on the width already
  // set, as with wrapped text.
  void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
  void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }
  void Fields(FieldArchive& a) override;

 protected:
  void OnAttached() override;

 private:
  void SetFit(int axis, FitMode m);
  void HandleSelfFittingAlongAxis(int axis);
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
