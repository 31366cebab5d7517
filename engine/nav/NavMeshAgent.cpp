/*
 * Plans paths through NavMesh and walks the object along their corners frame by frame.
 * SetDestination plans and passes the result to SetPath, which starts the walk; Update moves the
 * transform and calls ResetPath on arrival. The navigation mesh version noted with the path lets
 * Update see that the mesh has changed since.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// How far from the mesh an agent still counts as standing on it.
constexpr float kOnMeshDistance = 0.5f;

}  // namespace

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
  return NavMesh::CalculatePath(transform()->position(), target, areaMask_, path);
}

// SetPath clears repathable_ and sets destination_ to the last corner, so target_ and repathable_
// are set after it. On a partial path destination_ is thus the reachable end, while target_ keeps
// the requested point for later planning.
bool NavMeshAgent::SetDestination(Vector3 target) {
  destination_ = target;
  NavMeshPath p;
  if (!CalculatePath(target, p)) {
    ResetPath();
    return false;
  }
  if (!SetPath(p)) return false;
  target_ = target;
  repathable_ = true;
  return true;
}

Vector3 NavMeshAgent::nextPosition() const { return transform()->position(); }

void NavMeshAgent::set_nextPosition(Vector3 p) { transform()->set_position(p); }

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  if (path.status() == NavMeshPathStatus::PathInvalid || path.corners().empty()) {
    ResetPath();
    return false;
  }
  path_ = path;
  corner_ = 1;  // corner 0 is where the path starts
  hasPath_ = true;
  repathable_ = false;
  meshVersion_ = NavMesh::version();
  destination_ = path.corners().back();
  return true;
}

void NavMeshAgent::ResetPath() {
  path_.ClearCorners();
  corner_ = 0;
  hasPath_ = false;
  velocity_ = Vector3::zero();
}

// Measures from the current position, not the last corner passed: at (1,0,0), with (4,0,0) and
// (4,0,3) still ahead, it gives 3 + 3 = 6.
float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0.0f;
  const auto& c = path_.corners();
  float d = 0.0f;
  Vector3 at = transform()->position();
  for (size_t i = corner_; i < c.size(); ++i) {
    d += Vector3::Distance(at, c[i]);
    at = c[i];
  }
  return d;
}

Vector3 NavMeshAgent::steeringTarget() const {
  if (!hasPath_ || corner_ >= path_.corners().size()) return transform()->position();
  return path_.corners()[corner_];
}

bool NavMeshAgent::isOnNavMesh() const {
  NavMeshHit hit;
  return NavMesh::SamplePosition(transform()->position(), hit, kOnMeshDistance, areaMask_);
}

bool NavMeshAgent::Warp(Vector3 position) {
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(position, hit, NavMesh::settings().agentHeight, areaMask_)) return false;
  ResetPath();
  transform()->set_position(hit.position);
  return true;
}

void NavMeshAgent::Update() {
  velocity_ = Vector3::zero();
  if (!hasPath_ || isStopped_) return;
  // SetDestination notes the new version, so one mesh change causes one new plan. If planning
  // fails the path is already dropped and the agent stays put.
  if (autoRepath_ && repathable_ && meshVersion_ != NavMesh::version() && !SetDestination(target_)) return;
  const auto& c = path_.corners();
  const float dt = Time::deltaTime();
  const Vector3 start = transform()->position();
  Vector3 at = start;
  // The frame's distance is spent across corners: speed 3.5 and a 0.1 s frame give 0.35, so a
  // corner 0.2 away leaves 0.15 for the next stretch.
  float budget = std::max(0.0f, speed_) * dt;
  while (corner_ < c.size()) {
    // The last stretch ends stoppingDistance short of the final corner.
    const bool last = corner_ + 1 == c.size();
    const float left = Vector3::Distance(at, c[corner_]);
    const float stopShort = last ? std::max(0.0f, stoppingDistance_) : 0.0f;
    if (left <= stopShort) {
      if (last) break;
      ++corner_;
      continue;
    }
    const float step = std::min(budget, left - stopShort);
    at = Vector3::MoveTowards(at, c[corner_], step);
    budget -= step;
    if (budget <= 0.0f) break;
  }
  transform()->set_position(at);
  // The small tolerance absorbs rounding in the move, which could otherwise leave the agent just
  // short of arriving.
  if (corner_ + 1 == c.size() && Vector3::Distance(at, c[corner_]) <= std::max(0.0f, stoppingDistance_) + 1e-5f)
    ResetPath();  // arrived
  // Set after ResetPath, which zeroes it, so the arrival frame still reports its movement.
  velocity_ = dt > 0.0f ? (at - start) / dt : Vector3::zero();
}

void NavMeshAgent::Fields(FieldArchive& a) {
  a("speed", speed_);
  a("stoppingDistance", stoppingDistance_);
  a("radius", radius_);
  a("height", height_);
  a("areaMask", areaMask_);
  a("isStopped", isStopped_);
  a("autoRepath", autoRepath_);
  a("obstacleAvoidanceType", avoidance_);
}

}  // namespace engine
