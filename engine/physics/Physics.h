#pragma once
// Physics ray casts against the colliders of every scene. A collider is tested when it participates
// (enabled, object active) and its object's layer bit is in the layer mask. Hits come nearest first;
// hits at equal distance keep the order the colliders were added in.
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"

namespace engine {

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance (a negative or NaN distance, or a zero direction, hits nothing).
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  // Every hit (one per collider), nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers);
  // The nearest hits that fit into `results`; returns how many were stored.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                             int layerMask = DefaultRaycastLayers);

  // The colliders touching the capsule of `radius` around the segment point0-point1 (a sphere when
  // the points coincide), triggers included, each once in the order they were added; none for a
  // negative or NaN radius. Mesh colliders count when the capsule touches one of their triangles.
  static std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                               int layerMask = AllLayers);
  // Whether one participating collider touches that capsule (layers not tested).
  static bool CapsuleTouches(const Collider* collider, Vector3 point0, Vector3 point1, float radius);
};

}  // namespace engine
