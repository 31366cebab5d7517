#pragma once
// The navigation mesh of the running game, built with Recast from world triangles and queried with
// Detour: paths between points, the nearest point on the mesh. One mesh at a time; an engine reset
// drops it. Main thread only.
//
// Areas: every source triangle carries an area number 0..15 (0 walkable, 1 not walkable, 2 and up
// free for the game); an area mask selects the areas a query may cross (bit n for area n).
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A computed path: its corner points from start to end and how far it got.
class NavMeshPath {
 public:
  const std::vector<Vector3>& corners() const { return corners_; }
  std::vector<Vector3> GetCorners() const { return corners_; }
  NavMeshPathStatus status() const { return status_; }
  void ClearCorners() {
    corners_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
  }

 private:
  friend class NavMesh;
  std::vector<Vector3> corners_;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

struct NavMeshHit {
  Vector3 position;
  float distance = 0.0f;
  int mask = 0;  // area bit of the polygon found
  bool hit = false;
};

// World triangles for a build.
struct NavMeshBuildSource {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  int area = 0;
  // The mesh's triangles placed by `localToWorld`.
  static NavMeshBuildSource FromMesh(const Mesh& mesh, const Matrix4x4& localToWorld, int area = 0);
};

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;  // degrees
  float cellSize = 0.0f;     // 0: a third of the radius
  float cellHeight = 0.0f;   // 0: half the cell size
  int minRegionArea = 2;     // cells (square root); smaller islands are dropped
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;
  static constexpr int WalkableArea = 0;
  static constexpr int NotWalkableArea = 1;

  // Replaces the navigation mesh by one built from the sources; false (logged, no mesh) when the
  // sources hold no walkable surface.
  static bool Build(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings = {});
  static void Clear();
  static bool IsBuilt();
  // Builds again from the sources and settings of the last Build, with the current boxes of the
  // carving obstacles (NavMeshObstacle) cut out; false when nothing was built yet.
  static bool Rebuild();
  // Changes with every build, rebuild and clear (agents that re-path notice it).
  static int version();
  static NavMeshBuildSettings settings();

  // A path from the mesh point nearest `from` to the one nearest `to` across the areas of the mask.
  // True with PathComplete when it reaches `to`'s polygon, true with PathPartial when it ends at the
  // reachable point nearest to it; false with PathInvalid and no corners when either end is off the
  // mesh (farther than twice the agent radius sideways or the agent height vertically) or there is no mesh.
  static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
  // The nearest mesh point within maxDistance of the position.
  static bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask);
};

}  // namespace engine
