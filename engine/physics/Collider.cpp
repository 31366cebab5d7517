/*
 * Keeps the list of attached colliders, wraps each shape's ray test in the shared checks and works
 * out world bounds. OnAttached appends to the list, All drops the dead entries from it, and
 * AddedAfter reads its tail; both readers rely on the list staying in adding order. Attaching and
 * shape changes also bump global counters, which let a caller notice changes by comparing
 * remembered values.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerEvents.h"
#include "engine/render/Mesh.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The list is created on first use, so it exists however early a collider attaches. Entries of
// destroyed colliders yield null and stay until All runs.
std::vector<Ref<Collider>>& Registry() {
  static std::vector<Ref<Collider>> all;
  return all;
}
uint64_t gAttached = 0;
uint64_t gShapeChanges = 0;

}  // namespace

Transform* RaycastHit::transform() const {
  Collider* c = collider();
  return c ? c->transform() : nullptr;
}

bool Collider::participates() const {
  return enabled_ && !IsDestroyed() && gameObject() && gameObject()->activeInHierarchy();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // The negated comparison also turns away a NaN distance.
  if (!participates() || !(maxDistance >= 0.0f) || ray.direction().sqrMagnitude() == 0.0f) return false;
  // The shape fills a local, so the caller's `hit` is left as it was on a miss, even if the shape
  // wrote to it.
  RaycastHit h;
  if (!IntersectRay(ray, maxDistance, h) || !(h.distance >= 0.0f) || h.distance > maxDistance) return false;
  h.colliderRef = Ref<Collider>(const_cast<Collider*>(this));
  hit = h;
  return true;
}

void Collider::Fields(FieldArchive& a) {
  // Only reading changes the shape; writing must not bump the versions.
  if (a.reading()) ShapeChanged();
  a("enabled", enabled_);
  a("isTrigger", isTrigger_);
  // Reading sets the flag directly rather than through set_isTrigger, so Ensure is called here as
  // well.
  if (a.reading() && isTrigger_) TriggerEvents::Ensure();
}

void Collider::set_isTrigger(bool on) {
  isTrigger_ = on;
  if (on) TriggerEvents::Ensure();
}

Bounds Collider::bounds() const {
  const Transform* t = transform();
  Bounds local;
  if (auto* box = dynamic_cast<const BoxCollider*>(this)) {
    local = Bounds(box->center(), box->size());
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(this)) {
    local = Bounds(sphere->center(), Vector3::one() * (sphere->radius() * 2.0f));
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(this)) {
    Vector3 size = Vector3::one() * (capsule->radius() * 2.0f);
    // A height below the diameter counts as the diameter: radius 0.5 with height 0.6 gives 1.
    const float h = std::max(capsule->height(), capsule->radius() * 2.0f);
    if (capsule->direction() == 0) size.x = h;
    else if (capsule->direction() == 2) size.z = h;
    else size.y = h;
    local = Bounds(capsule->center(), size);
  } else if (auto* mesh = dynamic_cast<const MeshCollider*>(this)) {
    if (const Mesh* m = mesh->sharedMesh()) local = m->bounds();
  }
  if (!t) return local;
  // The eight corners placed in the world.
  const Matrix4x4 m = t->localToWorldMatrix();
  const Vector3 mn = local.min(), mx = local.max();
  // Starts from a real corner, so that no point outside the shape's box is enclosed.
  Bounds out(m.MultiplyPoint3x4(mn), Vector3::zero());
  // The bits of i choose max or min for x, y and z: i = 5 is (max x, min y, max z). Corner 0 is
  // already in.
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(m.MultiplyPoint3x4({i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z}));
  return out;
}

std::vector<Collider*> Collider::All() {
  auto& reg = Registry();
  std::vector<Collider*> out;
  size_t keep = 0;
  // Compacts in place: `keep` never passes i, so no unread entry is overwritten and the order
  // survives.
  for (size_t i = 0; i < reg.size(); ++i) {
    if (Collider* c = reg[i].get()) {
      out.push_back(c);
      reg[keep++] = reg[i];
    }
  }
  reg.resize(keep);
  return out;
}

bool Collider::AddedAfter(const Collider* last, std::vector<Collider*>& out) {
  out.clear();
  const auto& reg = Registry();
  size_t from = 0;
  if (last) {
    // Searches from the end and stops one past `last`: found at index 2 of 5, it gives from = 3
    // and entries 3 and 4 are returned. Reaching 0 means it is not listed.
    from = reg.size();
    while (from > 0 && reg[from - 1].get() != last) --from;
    if (from == 0) return false;
  }
  for (size_t i = from; i < reg.size(); ++i)
    if (Collider* c = reg[i].get()) out.push_back(c);
  return true;
}

void Collider::OnAttached() {
  Registry().emplace_back(this);
  // Counts additions and is not lowered when a collider dies, so a removal cannot hide an
  // addition.
  ++gAttached;
  if (Transform* t = transform()) t->set_physicsTracked(true);
}

uint64_t Collider::attachedCount() { return gAttached; }
uint64_t Collider::shapeChanges() { return gShapeChanges; }
void Collider::ShapeChanged() {
  ++shapeVersion_;
  ++gShapeChanges;
  if (Transform* t = transform()) t->NoteTrackedChange();
}

}  // namespace engine
