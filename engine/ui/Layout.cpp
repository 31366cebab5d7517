/*
 * Measures and places UI rectangles. A change marks a layout root in a shared queue; RebuildMarked
 * later drains that queue and runs four passes on the chosen roots: measure widths from the leaves
 * up, apply widths from the root down, then the same for heights. Groups depend on this order,
 * since the horizontal measure collects the children that the later passes reuse. Marks made
 * during a rebuild wait for the next drain. The queue works together with two values kept on the
 * rectangles, layoutQueued_ against double entries and layoutKinds_ as a cache of component kinds.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/PlayerHooks.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

namespace engine::ui {
namespace {

// Layout roots waiting for the canvas update, and those marked while it rebuilds (for the next
// frame: a rebuild that changed a rectangle is checked once more).
struct LayoutQueue {
  // A rectangle can disappear between its mark and the rebuild, so the loops over these refs test
  // get() for null first.
  std::vector<Ref<RectTransform>> roots;
  std::vector<Ref<RectTransform>> next;
  // While set, Queue sends marks to next, and a nested RebuildMarked returns at once.
  bool rebuilding = false;
};

LayoutQueue& Q() { return RunState<LayoutQueue>(); }

// Bits that Kinds combines into one mask. A layout group counts as a controller too, so it yields
// 3, and 7 with a canvas on the same object.
enum LayoutKind : int { kGroup = 1, kController = 2, kCanvas = 4 };

// Also turns away a rectangle that is no longer the transform its object reports, so a stale one
// cannot enter the queue.
bool IsObjectTransform(const RectTransform* rt) {
  return rt && !rt->IsDestroyed() && rt->gameObject() && rt->gameObject()->transform() == rt;
}


// A component that is not a Behaviour has no enabled state to ask for, so the activity of its
// object decides.
bool Active(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
  return c->gameObject() && c->gameObject()->activeInHierarchy();
}

// Returns the matches in component order as a separate list, so the callers' loops do not walk the
// live component list while they call into the components. The pointers are not owned.
template <class I>
std::vector<I*> Interfaces(const GameObject* go) {
  std::vector<I*> out;
  for (const auto& c : go->components()) {
    if (c->IsDestroyed() || !Active(c.get())) continue;
    if (auto* i = dynamic_cast<I*>(c.get())) out.push_back(i);
  }
  return out;
}

// The highest layoutPriority wins, and among equals the largest value. With priority 1 giving 100,
// priority 1 giving 120 and priority 2 giving -1, the result is 120. defaultValue remains when no
// element supplies a value.
float LayoutProperty(const RectTransform* rect, float (ILayoutElement::*prop)() const, float defaultValue) {
  if (!rect) return 0.0f;
  float value = defaultValue;
  int maxPriority = INT_MIN;
  for (ILayoutElement* e : Interfaces<ILayoutElement>(rect->gameObject())) {
    const int priority = e->layoutPriority();
    if (priority < maxPriority) continue;
    const float v = (e->*prop)();
    // A negative value means the element has no say. It is skipped before maxPriority changes, so
    // an element of lower priority can still decide.
    if (v < 0) continue;
    if (priority > maxPriority) {
      value = v;
      maxPriority = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

// Children go before their parent, because a group's totals are built from the measures of its
// children. An inactive object ends the descent and keeps its earlier measures.
void Calculate(RectTransform* rt, bool horizontal) {
  if (!rt || !rt->gameObject()->activeInHierarchy()) return;
  // Walks a copy, so a callback that adds or reorders children cannot invalidate this loop.
  // Control does the same.
  for (Transform* child : std::vector<Transform*>(rt->children()))
    if (RectTransform* c = RectTransform::Of(child)) Calculate(c, horizontal);
  for (ILayoutElement* e : Interfaces<ILayoutElement>(rt->gameObject())) {
    if (horizontal) e->CalculateLayoutInputHorizontal();
    else e->CalculateLayoutInputVertical();
  }
}

// The reverse order of Calculate: the parent acts first, so a child that is itself a group divides
// the size it has just been given.
void Control(RectTransform* rt, bool horizontal) {
  if (!rt || !rt->gameObject()->activeInHierarchy()) return;
  auto controllers = Interfaces<ILayoutController>(rt->gameObject());
  // Self controllers first: a group then sees its own final size.
  std::stable_partition(controllers.begin(), controllers.end(),
                        [](ILayoutController* c) { return dynamic_cast<ILayoutSelfController*>(c) != nullptr; });
  for (ILayoutController* c : controllers) {
    if (horizontal) c->SetLayoutHorizontal();
    else c->SetLayoutVertical();
  }
  for (Transform* child : std::vector<Transform*>(rt->children()))
    if (RectTransform* c = RectTransform::Of(child)) Control(c, horizontal);
}

// Calls the setter only when a component differs, by exact comparison. Writing equal values could
// count as a change and mark the layout again, so it might not settle.
void SetIf(RectTransform* rt, Vector2 (RectTransform::*get)() const, void (RectTransform::*set)(Vector2), Vector2 v) {
  const Vector2 cur = (rt->*get)();
  if (cur.x != v.x || cur.y != v.y) (rt->*set)(v);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return LayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f);
}

// Priorities are resolved separately for the two properties, so preferred can come out below min.
// The max corrects that: min 80 and preferred 50 give 80.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  return std::max(LayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f),
                  LayoutProperty(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return LayoutProperty(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f);
}

// Widths must be final before heights are measured, because a height can depend on the width: a
// flexible grid counts its columns from the actual width. This runs at once and does not itself
// consult or clear the queue.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  Calculate(root, true);
  Control(root, true);
  Calculate(root, false);
  Control(root, false);
}

// The enabled layout groups, layout controllers and canvases of the object, found again after its
// components changed.
int LayoutRebuilder::Kinds(RectTransform* rt) {
  // A negative value means not computed yet. The mask is correct only while components and their
  // enabled flags stay the same, so a change to either has to reset it.
  if (rt->layoutKinds_ < 0) {
    int kinds = 0;
    for (const auto& c : rt->gameObject()->components()) {
      if (c->IsDestroyed()) continue;
      // Tests enabled() and not isActiveAndEnabled(), because activity in the hierarchy can change
      // without a component change. HasActive checks that part live.
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
      if (dynamic_cast<ILayoutGroup*>(c.get())) kinds |= kGroup | kController;
      else if (dynamic_cast<ILayoutController*>(c.get())) kinds |= kController;
      if (dynamic_cast<Canvas*>(c.get())) kinds |= kCanvas;
    }
    rt->layoutKinds_ = kinds;
  }
  return rt->layoutKinds_;
}

// The gameObject test has to come first, since Kinds dereferences the object without a check.
bool LayoutRebuilder::HasActive(RectTransform* rt, int kind) {
  return rt->gameObject() && (Kinds(rt) & kind) && rt->gameObject()->activeInHierarchy();
}


// The flag makes repeated marks cheap and keeps a rectangle from being queued twice. It stays set
// until RebuildMarked takes the batch that holds the rectangle.
void LayoutRebuilder::Queue(RectTransform* rt) {
  if (rt->layoutQueued_) return;
  rt->layoutQueued_ = true;
  LayoutQueue& q = Q();
  (q.rebuilding ? q.next : q.roots).emplace_back(rt);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!IsObjectTransform(rect)) return;
  RectTransform* root = rect;
  // Climbs while the direct parent is an active group, since a child's new size can change that
  // group's total and so the next one up. For a label in a row in a column on a plain panel, the
  // column becomes the root.
  for (RectTransform* p = RectTransform::Of(rect->parent()); p && HasActive(p, kGroup); p = RectTransform::Of(p->parent()))
    root = p;
  // No group above and no controller on the rectangle itself means there is nothing to arrange, so
  // no mark is made.
  if (root == rect && !HasActive(rect, kController)) return;
  Queue(root);
}

// Queues the rectangle itself even when it has no controller, so that layouts further down are
// reached. If the first call queued a root above it, RebuildMarked can drop the inner mark as
// covered.
void LayoutRebuilder::MarkSubtreeForRebuild(RectTransform* rect) {
  if (!IsObjectTransform(rect)) return;
  MarkLayoutForRebuild(rect);
  Queue(rect);
}

bool LayoutRebuilder::IsRebuildingLayout() { return Q().rebuilding; }

// A marked root is rebuilt when a canvas update would reach it (an active canvas at or above it
// over rectangles only) and no marked rectangle above it, inside that reach, is rebuilt instead.
void LayoutRebuilder::RebuildMarked() {
  LayoutQueue& q = Q();
  if (q.roots.empty() || q.rebuilding) return;
  std::vector<Ref<RectTransform>> batch = std::move(q.roots);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  q.roots.clear();
  std::vector<Ref<RectTransform>> todo;
  for (const Ref<RectTransform>& r : batch) {
    RectTransform* rt = r.get();
    if (!rt) continue;
    // Levels count upward from the rectangle at 0, and -1 means none found. With a marked ancestor
    // at level 1 and the top canvas at 2, the rectangle is covered; with the mark at 3 and the
    // canvas at 2, it is rebuilt by itself.
    int level = 0, firstMarkedAbove = -1, topCanvas = -1;
    for (RectTransform* p = rt; p; p = RectTransform::Of(p->parent()), ++level) {
      if (p != rt && p->layoutQueued_ && firstMarkedAbove < 0) firstMarkedAbove = level;
      if (HasActive(p, kCanvas)) topCanvas = level;
    }
    const bool covered = firstMarkedAbove >= 0 && firstMarkedAbove <= topCanvas;
    // A rectangle without an active canvas at or above it is dropped, not kept for later; its flag
    // is cleared below, and a new mark is needed to bring it back.
    if (topCanvas >= 0 && !covered) todo.push_back(r);
  }
  // Must follow the loop above, which reads the flags of ancestors, and precede the rebuild, so
  // that a rectangle changed during it can be queued again into next.
  for (const Ref<RectTransform>& r : batch)
    if (RectTransform* rt = r.get()) rt->layoutQueued_ = false;
  q.rebuilding = true;
  // Tests the refs again, as an earlier rebuild in this loop may have destroyed a later root.
  for (const Ref<RectTransform>& r : todo)
    if (RectTransform* rt = r.get()) ForceRebuildLayoutImmediate(rt);
  q.rebuilding = false;
  // Marks made during the rebuild become the roots of the next call. One call therefore makes a
  // single round, and layouts that keep marking one another cannot trap it in a loop.
  q.roots = std::move(q.next);
  q.next.clear();
}

// ---- LayoutElement ------------------------------------------------------------------------------

void LayoutElement::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(transform())); }

void LayoutElement::Fields(FieldArchive& a) {
  a("ignoreLayout", ignoreLayout_);
  a("minWidth", minWidth_);
  a("minHeight", minHeight_);
  a("preferredWidth", preferredWidth_);
  a("preferredHeight", preferredHeight_);
  a("flexibleWidth", flexibleWidth_);
  a("flexibleHeight", flexibleHeight_);
  a("layoutPriority", layoutPriority_);
  // Reading overwrites the fields directly, so the layout is marked here; writing them out changes
  // nothing.
  if (a.reading()) SetDirty();
}

// ---- LayoutGroup --------------------------------------------------------------------------------

void LayoutGroup::OnAttached() {
  // The rectangle is ensured before the base hook runs, so whatever that hook triggers already
  // finds one.
  GetOrAddRectTransform(gameObject());
  Behaviour::OnAttached();
}

void ContentSizeFitter::OnAttached() {
  GetOrAddRectTransform(gameObject());
  Behaviour::OnAttached();
}

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(transform()); }

void LayoutGroup::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

// Rebuilds rectChildren_ in child order, leaving out inactive, non-rectangle and ignored children.
// The later passes reuse the list, so this has to run first and again after the children change.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  RectTransform* rt = rectTransform();
  if (!rt) return;
  for (Transform* child : rt->children()) {
    RectTransform* c = RectTransform::Of(child);
    if (!c || !c->gameObject()->activeInHierarchy()) continue;
    bool ignored = false;
    // One active ignorer that answers true is enough; a disabled one has no effect, since
    // Interfaces leaves it out.
    for (ILayoutIgnorer* i : Interfaces<ILayoutIgnorer>(c->gameObject()))
      if (i->ignoreLayout()) ignored = true;
    if (!ignored) rectChildren_.push_back(c);
  }
}

// Reads the enum as a 3 by 3 table stored row by row and returns 0, 0.5 or 1. Value 5 gives 5 % 3
// = 2, so 1.0 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment_);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Shares out the leftover space by alignment. With width 200, padding 10 on both sides, content
// 100 and centre alignment, the surplus is 80 and the start is 10 + 40 = 50. Content that is too
// large gives a negative surplus and, unless aligned to the start, begins before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  RectTransform* rt = rectTransform();
  const float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0.0f;
  const float surplus = available - required;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
  if (!rect) return;
  // The scale of -1 tells the full overload to leave sizeDelta alone; the size is passed just to
  // work out the position.
  SetChildAlongAxis(rect, axis, pos, rect->sizeDelta()[axis], -1.0f);
}

// pos is the distance from the parent's left or top edge to the child's near edge, growing
// rightward or downward. A negative scale means keep the size and treat the scale as 1.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scale) {
  if (!rect) return;
  const bool keepSize = scale < 0.0f;
  if (keepSize) scale = 1.0f;
  // Both anchors go to the parent's top left corner, so that anchoredPosition is measured from
  // there and sizeDelta is the plain size, not a difference from the parent's.
  SetIf(rect, &RectTransform::anchorMin, &RectTransform::set_anchorMin, Vector2(0, 1));
  SetIf(rect, &RectTransform::anchorMax, &RectTransform::set_anchorMax, Vector2(0, 1));
  if (!keepSize) {
    Vector2 sd = rect->sizeDelta();
    sd[axis] = size;
    SetIf(rect, &RectTransform::sizeDelta, &RectTransform::set_sizeDelta, sd);
  }
  Vector2 ap = rect->anchoredPosition();
  // Turns the near edge into the pivot position; y is negated because it points up. With pos 10,
  // size 40, pivot 0.5 and scale 1, x becomes 30 and y becomes -30.
  ap[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scale : -pos - size * (1.0f - rect->pivot()[axis]) * scale;
  SetIf(rect, &RectTransform::anchoredPosition, &RectTransform::set_anchoredPosition, ap);
}

void LayoutGroup::Fields(FieldArchive& a) {
  a("paddingLeft", padding_.left);
  a("paddingRight", padding_.right);
  a("paddingTop", padding_.top);
  a("paddingBottom", padding_.bottom);
  a("childAlignment", childAlignment_);
  if (a.reading()) SetDirty();
}

// ---- HorizontalOrVerticalLayoutGroup -------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
  // An uncontrolled child keeps its own size, so min and preferred are equal and it does not
  // stretch by itself.
  if (!controlSize) {
    min = child->sizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Applies to uncontrolled children too: their cell grows although they do not, and
  // SetChildrenAlongAxis then aligns them inside it.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const bool controlSize = control_[axis];
  const bool useScale = scale_[axis];
  const bool forceExpand = forceExpand_[axis];
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  // True when the axis runs across the group's direction: axis 1 of a horizontal group or axis 0
  // of a vertical one. Across, the largest child sets the totals; along, the children add up.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (useScale) {
      const float s = child->localScale()[axis];
      min *= s;
      preferred *= s;
      flexible *= s;
    }
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop adds spacing after the last child as well, so one is taken back. Three children of 50
  // with spacing 5 and padding 20 give 20 + 165 - 5 = 180.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // Keeps preferred from falling below min, which the interpolation in SetChildrenAlongAxis relies
  // on.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Uses the totals from the measuring pass on the same axis, so it must follow that pass with the
// same children and settings.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const float size = axis == 0 ? rt->rect().width : rt->rect().height;
  const bool controlSize = control_[axis];
  const bool useScale = scale_[axis];
  const bool forceExpand = forceExpand_[axis];
  const float alignment = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  // Reverses a copy; reversing rectChildren_ itself would flip the order again in the other pass.
  std::vector<RectTransform*> children = rectChildren();
  if (reverse_) std::reverse(children.begin(), children.end());
  if (alongOtherAxis) {
    const float innerSize = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      const float scale = useScale ? child->localScale()[axis] : 1.0f;
      // A flexible child may fill the inner space, others stop at preferred, and neither goes
      // below min. With inner 100, min 20 and preferred 60, the result is 100 if flexible and 60
      // if not; with inner 10 it is 20, which overflows.
      const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
      const float start = GetStartOffset(axis, required * scale);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required, scale);
      } else {
        // The cell can be larger than a child that keeps its size: a child of 60 in a cell of 100,
        // centred, moves by 20.
        const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float itemFlexibleMultiplier = 0.0f;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // Without flexible children the whole row shifts by the alignment. GetStartOffset adds the
    // padding itself, so it is subtracted here. Otherwise the surplus goes to the children by
    // weight: a surplus of 100 with weights 1 and 3 gives a multiplier of 25, so 25 and 75 extra.
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
    else if (GetTotalFlexibleSize(axis) > 0)
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0.0f;
  // Places the children between min and preferred when space is short: size 150 with totals 100
  // and 200 gives 0.5, half way for them all. Equal totals are left out to avoid dividing by zero.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float scale = useScale ? child->localScale()[axis] : 1.0f;
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize, scale);
    } else {
      const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // The step uses the scaled size, as the totals did; spacing is not scaled.
    pos += childSize * scale + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldArchive& a) {
  // When reading, the base call marks the layout before the fields below are loaded. That is
  // enough, because the mark just queues a rebuild.
  LayoutGroup::Fields(a);
  a("spacing", spacing_);
  a("childForceExpandWidth", forceExpand_[0]);
  a("childForceExpandHeight", forceExpand_[1]);
  a("childControlWidth", control_[0]);
  a("childControlHeight", control_[1]);
  a("childScaleWidth", scale_[0]);
  a("childScaleHeight", scale_[1]);
  a("reverseArrangement", reverse_);
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The base call has to come first, as CalcAlongAxis goes through the list it fills. The vertical
  // measure below relies on that same list.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- GridLayoutGroup ----------------------------------------------------------------------------

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren().size());
  int minColumns, preferredColumns;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // Rounds up to whole columns; the 0.001 stops float error from adding one. Seven children in 3
    // rows need 3 columns, six need 2.
    minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
  } else {
    // With no fixed count the grid can shrink to one column and prefers a near square: 10 children
    // ask for 4 columns.
    minColumns = 1;
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  // n columns have n - 1 gaps, hence the one spacing taken off: three cells of 100 with spacing 10
  // need 320 plus padding. The flexible value of -1 makes LayoutProperty pass over it.
  SetLayoutInputForAxis(padding_.horizontal() + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                        padding_.horizontal() + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren().size());
  int minRows;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // Reads the width already applied by the horizontal pass; measuring heights earlier would
    // count columns from an old width.
    const float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
    // One spacing is added because the last column has no gap after it: width 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The 0.001 absorbs rounding, and at least one column
    // remains.
    const int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                                   (cellSize_.x + spacing_.x))));
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
  }
  const float minSpace = padding_.vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  if (axis == 0) {
    // Sizes only; the vertical pass places the cells.
    for (RectTransform* c : children) {
      SetIf(c, &RectTransform::anchorMin, &RectTransform::set_anchorMin, Vector2(0, 1));
      SetIf(c, &RectTransform::anchorMax, &RectTransform::set_anchorMax, Vector2(0, 1));
      SetIf(c, &RectTransform::sizeDelta, &RectTransform::set_sizeDelta, cellSize_);
    }
    return;
  }
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const float width = rt->rect().width, height = rt->rect().height;
  int cellCountX = 1, cellCountY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = constraintCount_;
    // Integer division rounded up: 7 children in 3 columns make 2 full rows and one more. When
    // they fit in one row, the count stays at 1.
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = constraintCount_;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // A step of zero or less cannot be divided into the space, so INT_MAX stands for no limit; the
    // clamps below bring it down to what the children need.
    cellCountX = cellSize_.x + spacing_.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                               (cellSize_.x + spacing_.x))));
    cellCountY = cellSize_.y + spacing_.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((height - padding_.vertical() + spacing_.y + 0.001f) /
                                                               (cellSize_.y + spacing_.y))));
  }
  // Splits the corner into two flags: an odd value fills from the far side horizontally, and a
  // value of 2 or 3 does so vertically.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis_ == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Counts the cells really used, so a short grid is aligned by its own extent: 2 children where
    // 5 would fit give actualX 2.
    actualX = std::clamp(cellCountX, 1, std::max(1, count));
    actualY = std::clamp(cellCountY, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis)))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, std::max(1, count));
    actualX = std::clamp(cellCountX, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis)))));
  }
  const float requiredX = actualX * cellSize_.x + (actualX - 1) * spacing_.x;
  const float requiredY = actualY * cellSize_.y + (actualY - 1) * spacing_.y;
  const float startX = GetStartOffset(0, requiredX), startY = GetStartOffset(1, requiredY);
  for (int i = 0; i < count; ++i) {
    int px, py;
    if (startAxis_ == Axis::Horizontal) {
      // Fills along the main axis first: with 3 cells per row, child 4 lands in column 1 of row 1.
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrors the index within the used cells: with actualX 3, column 0 becomes 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    // Both axes are positioned in this pass, since the horizontal one set nothing but anchors and
    // sizes.
    SetChildAlongAxis(children[static_cast<size_t>(i)], 0, startX + (cellSize_.x + spacing_.x) * px, cellSize_.x);
    SetChildAlongAxis(children[static_cast<size_t>(i)], 1, startY + (cellSize_.y + spacing_.y) * py, cellSize_.y);
  }
}

void GridLayoutGroup::Fields(FieldArchive& a) {
  LayoutGroup::Fields(a);
  a("cellSize", cellSize_);
  a("spacing", spacing_);
  a("startCorner", startCorner_);
  a("startAxis", startAxis_);
  a("constraint", constraint_);
  a("constraintCount", constraintCount_);
}

// ---- ContentSizeFitter --------------------------------------------------------------------------

void ContentSizeFitter::SetFit(int axis, FitMode m) {
  // Setting the same mode again does not queue a rebuild.
  if (fit_[axis] == m) return;
  fit_[axis] = m;
  LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(transform()));
}

// Sizes the rectangle from the measures of its own object, so those must be up to date for this
// axis. An unconstrained axis is left untouched.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
  RectTransform* rt = RectTransform::Of(transform());
  if (!rt || fit_[axis] == FitMode::Unconstrained) return;
  const float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                     : LayoutUtility::GetPreferredSize(rt, axis);
  const Rect r = rt->rect();
  // A rectangle that already has the size is not written, so a settled fitter causes no further
  // change.
  if ((axis == 0 ? r.width : r.height) != size)
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::Fields(FieldArchive& a) {
  a("horizontalFit", fit_[0]);
  a("verticalFit", fit_[1]);
  // Reading fills fit_ without going through SetFit, so the mark that SetFit would make is made
  // here.
  if (a.reading()) LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(transform()));
}

}  // namespace engine::ui
