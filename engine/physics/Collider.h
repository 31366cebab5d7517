#pragma once
// Physics colliders: shapes that physics rays hit. A collider takes part while it is enabled and its
// object is active in the hierarchy; its object's layer is the layer that ray masks test.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
class Transform;

// One ray hit: the world point, the surface normal there, the distance along the ray and the
// collider hit (triangleIndex is the hit triangle of a mesh collider, -1 for other shapes).
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  int triangleIndex = -1;
  Ref<Collider> colliderRef;

  Collider* collider() const { return colliderRef.get(); }
  Transform* transform() const;
};

class Collider : public Component {
  ENGINE_ABSTRACT_TYPE("engine.Collider")
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool on) { enabled_ = on; }
  // Enabled, on a live object that is active in the hierarchy.
  bool participates() const;
  // A trigger is not solid for contacts: it reports other colliders entering and leaving its
  // bounds to the ITriggerHandler behaviours of both objects (see TriggerEvents.h).
  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool on);
  // The shape's world-space axis-aligned bounds.
  Bounds bounds() const;

  // The nearest hit of the ray with this collider's surface no farther than maxDistance. A ray whose
  // origin lies inside a solid shape does not hit it; mesh colliders are hit on their front faces.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  void Fields(FieldArchive& a) override;

  // Live colliders (participating or not), in the order they were added.
  static std::vector<Collider*> All();
  // Live colliders added after `last` (a live collider; every one when it is null), in the order
  // they were added; false when `last` is not among the live colliders.
  static bool AddedAfter(const Collider* last, std::vector<Collider*>& out);
  // Colliders added so far, and changes of any collider's shape: with Transform::trackedChanges
  // and the meshes' geometry versions they tell spatial indexes when to rebuild.
  static uint64_t attachedCount();
  static uint64_t shapeChanges();
  // Changes of this collider's shape.
  uint32_t shapeVersion() const { return shapeVersion_; }
  // The collider's place in the physics index (kNoSlot when it has none), kept by the index.
  static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
  uint32_t indexSlot() const { return indexSlot_; }
  void set_indexSlot(uint32_t slot) { indexSlot_ = slot; }

 protected:
  void OnAttached() override;
  // Shapes call this whenever a field that moves or resizes them changes.
  void ShapeChanged();
  // Shape test in world space: the entry distance along the (unit) ray, at most maxDistance.
  virtual bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

 private:
  bool enabled_ = true;
  bool isTrigger_ = false;
  uint32_t shapeVersion_ = 0;
  uint32_t indexSlot_ = kNoSlot;
};

}  // namespace engine
