#pragma once
// A box obstacle for navigation agents. With `carving` on, its world box (grown by the agent
// radius) is cut out of the navigation mesh: enabling, disabling, moving or resizing it rebuilds
// the mesh from the sources of the last build, so paths go round it. Main thread only.
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class NavMeshObstacleShape { Capsule = 0, Box = 1 };

class NavMeshObstacle : public Behaviour {
  ENGINE_TYPE("engine.NavMeshObstacle")
 public:
  NavMeshObstacleShape shape() const { return NavMeshObstacleShape::Box; }
  Vector3 center() const { return center_; }
  void set_center(Vector3 c) { center_ = c; }
  Vector3 size() const { return size_; }
  void set_size(Vector3 s) { size_ = s; }
  bool carving() const { return carving_; }
  void set_carving(bool on) { carving_ = on; }

  // The obstacle's world-space axis-aligned box.
  Bounds worldBounds() const;
  // The boxes of the carving obstacles that take part now (used by NavMesh builds).
  static std::vector<Bounds> CarvingBoxes();

  void Fields(FieldArchive& a) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Rebuilds the mesh when what this obstacle cuts out differs from the last build.
  void Sync();

  Vector3 center_;
  Vector3 size_ = Vector3::one();
  bool carving_ = false;
  bool active_ = false;       // between OnEnable and OnDisable
  bool carved_ = false;       // cut out of the current mesh
  Bounds carvedBounds_;
};

}  // namespace engine
