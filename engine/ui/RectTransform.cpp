/*
 * Computes a rectangle from its parent's rectangle, anchors, size delta and pivot, and keeps the
 * local position in step with the anchored position. Setters that alter the rectangle go through
 * RectChanged, which marks layouts and re-places everything below; a plain move only re-places
 * this object. Changes made directly to the transform come back through OnTransformChanged, which
 * compares against lastLocal_ to tell a move from a parent change. The syncing_ flag keeps the
 * class's own position writes from being taken for outside moves. When attached to an object with
 * a plain Transform, it takes over that transform's place in the hierarchy.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

// GameObject has no call that gives an object another kind of transform yet, so the swap reaches the
// few members it needs through explicit template instantiation (which may name private members).
// Replace this with that call once GameObject offers one.
template <class Tag, typename Tag::type M>
struct Reach {
  // Each explicit instantiation below defines Member for one tag. The friend declaration inside
  // the tag struct is what lets a call such as Member(TParent{}) find it by argument-dependent
  // lookup.
  friend typename Tag::type Member(Tag) { return M; }
};
struct GoTransform {
  using type = Transform* GameObject::*;
  friend type Member(GoTransform);
};
struct GoComponents {
  using type = std::vector<std::unique_ptr<Component>> GameObject::*;
  friend type Member(GoComponents);
};
struct TParent {
  using type = Transform* Transform::*;
  friend type Member(TParent);
};
struct TChildren {
  using type = std::vector<Transform*> Transform::*;
  friend type Member(TChildren);
};
struct SceneRoots {
  using type = std::vector<Transform*> Scene::*;
  friend type Member(SceneRoots);
};
struct ObjMarkDestroyed {
  using type = void (Object::*)();
  friend type Member(ObjMarkDestroyed);
};
// The member types must match the tags' type aliases exactly; changing one of these private
// members stops the build here.
template struct Reach<GoTransform, &GameObject::transform_>;
template struct Reach<GoComponents, &GameObject::components_>;
template struct Reach<TParent, &Transform::parent_>;
template struct Reach<TChildren, &Transform::children_>;
template struct Reach<SceneRoots, &Scene::roots_>;
template struct Reach<ObjMarkDestroyed, &Object::MarkDestroyed>;

// Puts `replacement` (already attached to go) in the place of go's current transform.
void AdoptTransform(GameObject* go, Transform* replacement) {
  Transform* old = go->transform();
  Transform* parent = old->*Member(TParent{});
  replacement->*Member(TParent{}) = parent;
  // A root's siblings are the scene's roots. With neither parent nor scene, the replacement's own
  // child list stands in, and the replace below finds nothing to change in it.
  std::vector<Transform*>& siblings = parent ? parent->*Member(TChildren{})
                                     : go->scene() ? go->scene()->*Member(SceneRoots{})
                                                   : replacement->*Member(TChildren{});
  // Swapping in place keeps the sibling index, and with it the order among siblings.
  std::replace(siblings.begin(), siblings.end(), old, replacement);
  replacement->*Member(TChildren{}) = std::move(old->*Member(TChildren{}));
  (old->*Member(TChildren{})).clear();
  old->*Member(TParent{}) = nullptr;
  // The children still point at the old transform until this loop runs.
  for (Transform* child : replacement->children()) child->*Member(TParent{}) = replacement;
  go->*Member(GoTransform{}) = replacement;

  auto& comps = go->*Member(GoComponents{});
  auto oldIt = std::find_if(comps.begin(), comps.end(), [&](auto& c) { return c.get() == old; });
  auto newIt = std::find_if(comps.begin(), comps.end(), [&](auto& c) { return c.get() == replacement; });
  // The new transform moves into the old one's slot, so the transform keeps its position in the
  // component list. Both lookups are dereferenced unchecked: both components must be in the list.
  std::unique_ptr<Component> oldPtr = std::move(*oldIt);
  *oldIt = std::move(*newIt);
  comps.erase(newIt);
  (oldPtr.get()->*Member(ObjMarkDestroyed{}))();
  // Ownership passes to Lifecycle with the old transform already detached and marked destroyed, so
  // it does not end with this scope.
  Lifecycle::Bury(std::move(oldPtr));
}

}  // namespace

// Runs in three cases: nothing to replace, a RectTransform already in place, or a plain Transform
// to take over.
void RectTransform::OnAttached() {
  GameObject* go = gameObject();
  Transform* old = go->transform();
  if (!old || old == this) return;
  if (auto* existing = dynamic_cast<RectTransform*>(old)) {
    // A second RectTransform (a prefab listing it after a component that required one) hands its
    // values to the object's RectTransform and goes at the end of the frame.
    existing->anchorMin_ = anchorMin_;
    existing->anchorMax_ = anchorMax_;
    existing->sizeDelta_ = sizeDelta_;
    existing->pivot_ = pivot_;
    // Copied only when the fields gave a position; otherwise the default of zero would overwrite
    // the existing one.
    if (positionFromFields_) existing->anchoredPosition_ = anchoredPosition_;
    existing->RectChanged();
    // Must be set before Destroy, since CanDestroy returns this flag and otherwise refuses.
    duplicate_ = true;
    Object::Destroy(this);
    return;
  }
  // The pose is read before the swap, because the old transform is given up there.
  const Vector3 pos = old->localPosition();
  const Quaternion rot = old->localRotation();
  const Vector3 scale = old->localScale();
  AdoptTransform(go, this);
  syncing_ = true;
  set_localRotation(rot);
  set_localScale(scale);
  set_localPosition(pos);
  syncing_ = false;
  lastLocal_ = pos;
  // A position read from the fields wins over the old pose. Otherwise the anchored position is
  // derived so that the object stays where it was.
  if (positionFromFields_) {
    ApplyPosition();
  } else {
    const Vector2 ref = AnchorReference();
    anchoredPosition_ = Vector2(pos.x - ref.x, pos.y - ref.y);
  }
  positionFromFields_ = false;
}

Rect RectTransform::parentRect() const {
  if (const RectTransform* p = Of(parent())) return p->rect();
  return Rect();
}

// Nothing is cached: each call walks up through the parent rectangles. With a parent width of 800,
// anchors 0 to 1, size delta -20 and pivot 0.5, the width is 780 and x is -390.
Rect RectTransform::rect() const {
  const Rect pr = parentRect();
  const Vector2 size(pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                     pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y);
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

// The point in the parent's space from which anchoredPosition is measured. For a parent with x
// -400 and width 800, anchors 0 to 0.5 and pivot 0.5, ax is 0.25 and the reference x is -200.
Vector2 RectTransform::AnchorReference() const {
  const Rect pr = parentRect();
  const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return Vector2(pr.x + pr.width * ax, pr.y + pr.height * ay);
}

void RectTransform::ApplyPosition() {
  const Vector2 ref = AnchorReference();
  const Vector3 cur = localPosition();
  const Vector3 want(ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, cur.z);
  // Recorded even when nothing moves, so that the next OnTransformChanged compares against the
  // right place. The z value is kept as it is.
  lastLocal_ = want;
  if (cur.x == want.x && cur.y == want.y) return;
  syncing_ = true;
  set_localPosition(want);
  syncing_ = false;
}

void RectTransform::RectChanged() {
  ++changes_;
  // A RectTransform that is not the object's transform, such as one not yet attached or a
  // duplicate, marks no layouts.
  if (gameObject() && gameObject()->transform() == this) ui::LayoutRebuilder::MarkSubtreeForRebuild(this);
  Replace();
}

// What lies below this rectangle is rebuilt with it: only the top of a change marks layouts.
void RectTransform::Replace() {
  ApplyPosition();
  // Stops at a plain Transform: rectangles under it have a zero parent rectangle, so this change
  // does not affect their placement.
  for (Transform* child : children())
    if (RectTransform* rt = Of(child)) rt->Replace();
}

void RectTransform::ForceUpdateRectTransforms() { RectChanged(); }

void RectTransform::OnTransformChanged() {
  // Ignores the class's own writes, and calls that arrive before this is the object's transform.
  if (syncing_ || gameObject() == nullptr || gameObject()->transform() != this) return;
  const Vector3 cur = localPosition();
  if (localScale() != lastScale_) {
    // Scaled: a layout group that uses child scales places it again.
    lastScale_ = localScale();
    ui::LayoutRebuilder::MarkLayoutForRebuild(this);
  }
  // Only x and y are compared. A move in z alone takes the other branch, where ApplyPosition
  // leaves z untouched.
  if (cur.x != lastLocal_.x || cur.y != lastLocal_.y) {
    // Moved directly: the anchored position follows the new place (and a layout group over it
    // places it again).
    const Vector2 ref = AnchorReference();
    anchoredPosition_ = Vector2(cur.x - ref.x, cur.y - ref.y);
    lastLocal_ = cur;
    ui::LayoutRebuilder::MarkLayoutForRebuild(this);
  } else {
    // The parent moved or changed: keep the anchored position.
    ApplyPosition();
  }
}

void RectTransform::OnChildrenChanged() { ui::LayoutRebuilder::MarkSubtreeForRebuild(this); }
void RectTransform::OnParentChanged() { ui::LayoutRebuilder::MarkSubtreeForRebuild(this); }
void RectTransform::OnComponentsChanged() {
  // The set of layout components may have changed, so the cached value goes back to unknown.
  layoutKinds_ = -1;
  ui::LayoutRebuilder::MarkSubtreeForRebuild(this);
}
void RectTransform::OnActiveChanged(bool) {
  if (gameObject() && gameObject()->transform() == this) ui::LayoutRebuilder::MarkSubtreeForRebuild(this);
}

void RectTransform::set_anchorMin(Vector2 v) {
  anchorMin_ = v;
  RectChanged();
}
void RectTransform::set_anchorMax(Vector2 v) {
  anchorMax_ = v;
  RectChanged();
}
// Does not go through RectChanged: the size stays the same, and children are placed relative to
// this rectangle, so their local positions still hold.
void RectTransform::set_anchoredPosition(Vector2 v) {
  ++changes_;
  anchoredPosition_ = v;
  ApplyPosition();
  ui::LayoutRebuilder::MarkLayoutForRebuild(this);
}
Vector3 RectTransform::anchoredPosition3D() const {
  return Vector3(anchoredPosition_.x, anchoredPosition_.y, localPosition().z);
}
// Writes the position itself because ApplyPosition would keep the old z. lastLocal_ and syncing_
// are set first, as they are there.
void RectTransform::set_anchoredPosition3D(Vector3 v) {
  anchoredPosition_ = Vector2(v.x, v.y);
  const Vector2 ref = AnchorReference();
  const Vector3 want(ref.x + v.x, ref.y + v.y, v.z);
  lastLocal_ = want;
  syncing_ = true;
  set_localPosition(want);
  syncing_ = false;
  ui::LayoutRebuilder::MarkLayoutForRebuild(this);
}
void RectTransform::set_sizeDelta(Vector2 v) {
  sizeDelta_ = v;
  RectChanged();
}
void RectTransform::set_pivot(Vector2 v) {
  pivot_ = v;
  RectChanged();
}

Vector2 RectTransform::offsetMin() const {
  return Vector2(anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y);
}
Vector2 RectTransform::offsetMax() const {
  return Vector2(anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
                 anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y));
}
// Moves the lower-left corner and leaves offsetMax alone. From size delta 100, pivot 0.5 and
// position 0, changing offsetMin from -50 to -30 gives size delta 80 and position 10, so offsetMax
// stays 10 + 40 = 50.
void RectTransform::set_offsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2(offset.x * (1.0f - pivot_.x), offset.y * (1.0f - pivot_.y));
  RectChanged();
}
// The mirror case: from the same start, changing offsetMax from 50 to 70 gives size delta 120 and
// position 10, and offsetMin stays 10 - 60 = -50.
void RectTransform::set_offsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2(offset.x * pivot_.x, offset.y * pivot_.y);
  RectChanged();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  corners[0] = Vector3(r.xMin(), r.yMin(), 0.0f);
  corners[1] = Vector3(r.xMin(), r.yMax(), 0.0f);
  corners[2] = Vector3(r.xMax(), r.yMax(), 0.0f);
  corners[3] = Vector3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  const Matrix4x4 m = localToWorldMatrix();
  for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Rect pr = parentRect();
  const float parentSize = i == 0 ? pr.width : pr.height;
  sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  RectChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  // At the far edge inward is negative. Right edge, inset 10, size 100 and pivot 0.5 give -10 - 50
  // = -60, which puts the rectangle's right side at -10.
  anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  RectChanged();
}

void RectTransform::Fields(FieldArchive& a) {
  a("anchorMin", anchorMin_);
  a("anchorMax", anchorMax_);
  a("anchoredPosition", anchoredPosition_);
  a("sizeDelta", sizeDelta_);
  a("pivot", pivot_);
  if (a.reading()) {
    // Notes whether the data held a position, since a stored zero looks the same as the default;
    // OnAttached uses this to choose between the fields and the old pose.
    if (a.json().contains("anchoredPosition")) positionFromFields_ = true;
    if (gameObject() && gameObject()->transform() == this) RectChanged();
  }
}

}  // namespace engine
