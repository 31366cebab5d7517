/*
 * Stores local poses and hierarchy links, and works out world values on demand by walking up the
 * parents, with nothing cached. Setters of world values convert into the parent's space, store the
 * local value and call Changed, which runs through the whole subtree and feeds the counters and
 * the tracked log. A transform without a parent is listed by its scene instead of in a parent's
 * child list, so hierarchy edits have two paths.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr size_t kTrackedLogSize = 4096;

// Never destroyed: transforms may still change while statics are torn down at exit.
std::vector<Ref<Transform>>& TrackedLog() {
  static auto* log = new std::vector<Ref<Transform>>();
  return *log;
}
bool gTrackedLogFull = false;

}  // namespace

bool Transform::TakeTrackedLog(std::vector<Ref<Transform>>& out) {
  out.clear();
  // The swap also hands the caller's emptied buffer to the log, so its capacity is used again.
  // After an overflow, out is empty and the result is false.
  out.swap(TrackedLog());
  const bool complete = !gTrackedLogFull;
  gTrackedLogFull = false;
  return complete;
}

void Transform::NoteTrackedChange() {
  if (!physicsTracked_ || gTrackedLogFull) return;
  std::vector<Ref<Transform>>& log = TrackedLog();
  // The 4097th entry drops the whole log, since the reader must then look at everything anyway.
  // Later changes are ignored until TakeTrackedLog lowers the flag. One transform may be in the
  // log several times.
  if (log.size() == kTrackedLogSize) {
    log.clear();
    gTrackedLogFull = true;
    return;
  }
  log.emplace_back(this);
}

void Transform::Changed() {
  hasChanged = true;
  ++changes_;
  if (physicsTracked_) {
    ++trackedChanges_;
    NoteTrackedChange();
  }
  if (renderTracked_) ++renderTrackedChanges_;
  OnTransformChanged();
  // A child's world pose depends on this one, so descendants count as changed even though their
  // local values stay the same.
  for (Transform* c : children_) c->Changed();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Takes one path part per round and follows the first live child of that name, without going back
// to try its namesakes: with two children "a", the path "a/b" looks only under the first.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (!c->IsDestroyed() && c->gameObject()->name() == part) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// The walk starts at this transform, so it counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    auto roots = gameObject()->scene() ? gameObject()->scene()->RootTransforms() : std::vector<Transform*>{};
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& v = parent_->children_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    if (gameObject()->scene()) gameObject()->scene()->SetRootIndex(this, index);
    return;
  }
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  // Clamped after the erase, so index is a position in the list without this child: moving A to 2
  // in [A, B, C] gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
  parent_->OnChildrenChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Searched from the back: a hierarchy being destroyed detaches its children last first.
void Transform::DetachChild(Transform* child) {
  auto it = std::find(children_.rbegin(), children_.rend(), child);
  if (it == children_.rend()) return;
  // The base of a reverse iterator lies one past its element, so stepping on first yields the
  // forward iterator of the child itself.
  children_.erase(std::next(it).base());
  OnChildrenChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  Vector3 wp;
  Quaternion wr;
  Vector3 ws;
  // World values must be read while parent_ still names the old parent, because they are computed
  // through it.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  const bool wasActive = gameObject()->activeInHierarchy();
  Scene* oldScene = gameObject()->scene();
  if (parent_) parent_->DetachChild(this);
  else if (oldScene) oldScene->RemoveRoot(this);
  parent_ = parent;
  gameObject()->RefreshActiveInHierarchy();
  if (parent_) {
    parent_->children_.push_back(this);
    Scene* newScene = parent_->gameObject()->scene();
    if (newScene != oldScene && newScene) newScene->MoveHierarchy(gameObject(), oldScene);
  } else if (oldScene) {
    oldScene->AddRoot(this);
  }
  if (worldPositionStays) {
    set_position(wp);
    set_rotation(wr);
    // World scale divided by the new parent's: 6 under a parent of 3 gives a local 2. Where the
    // parent's scale is 0, the world value is kept to avoid a division by zero. The Changed call
    // below covers this direct write.
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
    localScale_ = Vector3(safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z));
  }
  Changed();
  gameObject()->PropagateActive(wasActive);
  if (Transform* p = parent_) p->OnChildrenChanged();
  if (!IsDestroyed()) OnParentChanged();
}

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::set_position(const Vector3& world) {
  localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(world) : world;
  Changed();
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::set_rotation(const Quaternion& world) {
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
  Changed();
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vector3 p = parent_->lossyScale();
  return Vector3(p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}
// Applies the rotation only, so scale does not alter the result; TransformVector applies scale
// too, and neither adds the position.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return Quaternion::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return worldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& d, Space space) {
  if (space == Space::World) set_position(position() + d);
  else set_position(position() + TransformDirection(d));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  // Multiplying on the right turns about the transform's own axes, on the left about the world
  // axes.
  if (space == Space::Self) set_localRotation(localRotation_ * q);
  else set_rotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 dir = worldPoint - position();
  // Compares squared lengths, so a target nearer than 1e-6 leaves the rotation as it is, for want
  // of a usable direction.
  if (dir.sqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  set_position(p);
  set_rotation(q);
}

void Transform::OnComponentDestroy() {}

}  // namespace engine
