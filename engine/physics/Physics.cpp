/*
 * Answers ray queries by testing the live colliders one after another. RaycastAll filters,
 * collects and sorts the hits; the other queries take the front of its list, so they share its
 * order and its handling of unusable input.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

bool InMask(const Collider* c, int layerMask) {
  const int layer = c->gameObject()->layer();
  // The range check must come before the shift, since shifting a 32-bit value by 32 or more is
  // undefined. Unsigned arithmetic lets layer 31 use the top bit. With DefaultRaycastLayers, layer
  // 2 gives 0 and is left out.
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << static_cast<unsigned>(layer))) != 0;
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  if (!(maxDistance >= 0.0f) || ray.direction().sqrMagnitude() == 0.0f) return hits;
  for (Collider* c : Collider::All()) {
    if (!c->participates() || !InMask(c, layerMask)) continue;
    RaycastHit h;
    if (c->Raycast(ray, h, maxDistance)) hits.push_back(h);
  }
  // The sort must be stable so that ties keep the adding order All delivers.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
  // On a miss the caller's `hit` is left untouched.
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask) {
  const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
  // Extra hits are dropped from the far end; an empty span stores nothing and returns 0.
  const size_t n = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), n, results.begin());
  return static_cast<int>(n);
}

}  // namespace engine
