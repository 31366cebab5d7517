#include "engine/physics/Collider.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::vector<Ref<Collider>>& Registry() {
  static std::vector<Ref<Collider>> all;
  return all;
}

// The shapes register with the type registry whenever colliders are linked in.
const bool kRegistered = [] {
  TypeRegistry::Register<BoxCollider>();
  TypeRegistry::Register<SphereCollider>();
  TypeRegistry::Register<CapsuleCollider>();
  TypeRegistry::Register<MeshCollider>();
  return true;
}();

}  // namespace

Transform* RaycastHit::transform() const {
  Collider* c = collider();
  return c ? c->transform() : nullptr;
}

bool Collider::participates() const {
  return enabled_ && !IsDestroyed() && gameObject() && gameObject()->activeInHierarchy();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!participates() || !(maxDistance >= 0.0f) || ray.direction().sqrMagnitude() == 0.0f) return false;
  RaycastHit h;
  if (!IntersectRay(ray, maxDistance, h) || !(h.distance >= 0.0f) || h.distance > maxDistance) return false;
  h.colliderRef = Ref<Collider>(const_cast<Collider*>(this));
  hit = h;
  return true;
}

void Collider::Fields(FieldArchive& a) { a("enabled", enabled_); }

std::vector<Collider*> Collider::All() {
  auto& reg = Registry();
  std::vector<Collider*> out;
  size_t keep = 0;
  for (size_t i = 0; i < reg.size(); ++i) {
    if (Collider* c = reg[i].get()) {
      out.push_back(c);
      reg[keep++] = reg[i];
    }
  }
  reg.resize(keep);
  return out;
}

void Collider::OnAttached() { Registry().emplace_back(this); }

}  // namespace engine
