#pragma once
// An agent that walks the navigation mesh: SetDestination plans a path from the agent's position and
// every frame moves the object along its corners at `speed` (game time), stopping `stoppingDistance`
// short of the end.
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ObstacleAvoidanceType {
  NoObstacleAvoidance = 0,
  LowQualityObstacleAvoidance = 1,
  MedQualityObstacleAvoidance = 2,
  GoodQualityObstacleAvoidance = 3,
  HighQualityObstacleAvoidance = 4,
};

class NavMeshAgent : public Behaviour {
  ENGINE_TYPE("engine.NavMeshAgent")
 public:
  float speed() const { return speed_; }
  void set_speed(float v) { speed_ = v; }
  float stoppingDistance() const { return stoppingDistance_; }
  void set_stoppingDistance(float v) { stoppingDistance_ = v; }
  // The agent's size as recorded state (paths use the mesh's build settings).
  float radius() const { return radius_; }
  void set_radius(float v) { radius_ = v; }
  float height() const { return height_; }
  void set_height(float v) { height_ = v; }
  int areaMask() const { return areaMask_; }
  void set_areaMask(int m) { areaMask_ = m; }
  bool isStopped() const { return isStopped_; }
  void set_isStopped(bool on) { isStopped_ = on; }
  // With auto re-path on, an agent walking a path plans it again to the same target when the
  // navigation mesh changed (a carving obstacle moved); off, it keeps walking the old corners.
  bool autoRepath() const { return autoRepath_; }
  void set_autoRepath(bool on) { autoRepath_ = on; }
  // Recorded for scenes: agents here do not steer round each other.
  ObstacleAvoidanceType obstacleAvoidanceType() const { return avoidance_; }
  void set_obstacleAvoidanceType(ObstacleAvoidanceType t) { avoidance_ = t; }
  // The agent's simulated position (its object's); setting it moves the object, keeping the path.
  Vector3 nextPosition() const;
  void set_nextPosition(Vector3 p);

  // Plans a path to the point; false (keeping no path) when there is none.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  void set_destination(Vector3 target) { SetDestination(target); }
  // A path from the agent's position to the target across the agent's areas (NavMesh::CalculatePath).
  bool CalculatePath(Vector3 target, NavMeshPath& path) const;
  bool SetPath(const NavMeshPath& path);
  void ResetPath();
  const NavMeshPath& path() const { return path_; }
  bool hasPath() const { return hasPath_; }
  NavMeshPathStatus pathStatus() const { return path_.status(); }
  // Distance left along the path's corners; 0 without a path.
  float remainingDistance() const;
  // The corner the agent walks towards (its position without a path).
  Vector3 steeringTarget() const;
  Vector3 velocity() const { return velocity_; }
  // Whether the agent stands on the navigation mesh (within a small distance).
  bool isOnNavMesh() const;
  // Moves the agent to the mesh point nearest `position` and drops its path.
  bool Warp(Vector3 position);

  void Fields(FieldArchive& a) override;

 protected:
  void Update() override;

 private:
  float speed_ = 3.5f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int areaMask_ = NavMesh::AllAreas;
  bool isStopped_ = false;
  bool autoRepath_ = true;
  ObstacleAvoidanceType avoidance_ = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  Vector3 target_;            // what SetDestination was asked for
  bool repathable_ = false;   // the path came from SetDestination
  int meshVersion_ = 0;       // navigation mesh the path was planned on
  Vector3 destination_;
  NavMeshPath path_;
  size_t corner_ = 0;  // next corner of path_
  bool hasPath_ = false;
  Vector3 velocity_;
};

}  // namespace engine
