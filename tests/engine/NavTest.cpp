#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A flat rectangle at height y facing up.
NavMeshBuildSource Quad(float x0, float z0, float x1, float z1, float y = 0, int area = 0) {
  NavMeshBuildSource s;
  s.vertices = {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}};
  s.indices = {0, 1, 2, 0, 2, 3};
  s.area = area;
  return s;
}

float Length(const std::vector<Vector3>& c) {
  float d = 0;
  for (size_t i = 1; i < c.size(); ++i) d += Vector3::Distance(c[i - 1], c[i]);
  return d;
}

class NavTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A U: two arms joined at the bottom, plus a separate island, plus a bridge of area 3 from
    // the right arm to a far platform.
    ASSERT_TRUE(NavMesh::Build({Quad(0, 0, 2, 10), Quad(8, 0, 10, 10), Quad(0, 0, 10, 2), Quad(20, 0, 22, 2),
                                Quad(10, 8, 14, 10, 0, 3), Quad(14, 6, 18, 12)}));
  }
};

TEST_F(NavTest, PathsGoAroundTheGapAndEndWhereAsked) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 1}, {1, 0, 9}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  ASSERT_EQ(path.corners().size(), 2u);  // a straight walk up the left arm
  EXPECT_NEAR(path.corners().back().z, 9.0f, 0.2f);

  ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 9}, {9, 0, 9}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  EXPECT_GE(path.corners().size(), 4u);  // down, across and up again
  EXPECT_GT(Length(path.corners()), 20.0f);  // not the 8 straight across the gap
  EXPECT_NEAR(path.corners().front().x, 1.0f, 0.2f);
  EXPECT_NEAR(path.corners().back().x, 9.0f, 0.2f);
  for (const Vector3& c : path.corners()) EXPECT_TRUE(c.z <= 2.0f || c.x <= 2.0f || c.x >= 8.0f) << ToText(c);
}

TEST_F(NavTest, UnreachableOffMeshAndMaskedGoals) {
  NavMeshPath path;
  // The island cannot be reached: the path ends at the nearest reachable point.
  ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 1}, {21, 0, 1}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  // That is on the far platform (x up to 17.5, eroded by the radius), not on the island.
  EXPECT_NEAR(path.corners().back().x, 17.5f, 0.3f);
  EXPECT_NEAR(path.corners().back().z, 6.5f, 0.3f);

  // Off the mesh.
  EXPECT_FALSE(NavMesh::CalculatePath({1, 0, 1}, {5, 0, 6}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners().empty());
  EXPECT_FALSE(NavMesh::CalculatePath({1, 50, 1}, {1, 0, 9}, NavMesh::AllAreas, path));

  // The platform lies behind the bridge of area 3.
  ASSERT_TRUE(NavMesh::CalculatePath({9, 0, 9}, {16, 0, 9}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  ASSERT_TRUE(NavMesh::CalculatePath({9, 0, 9}, {16, 0, 9}, 1 << 3 | 1 << 0, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  // Without area 3 the platform is off limits (its polygons are not even found from the walkable areas).
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({12, 0, 9}, hit, 0.5f, 1 << 0));
  EXPECT_TRUE(NavMesh::SamplePosition({12, 0, 9}, hit, 0.5f, 1 << 3));
  EXPECT_EQ(hit.mask, 1 << 3);
  EXPECT_FALSE(NavMesh::CalculatePath({9, 0, 9}, {12, 0, 9}, 1 << 0, path));

  // Sampling finds the mesh below a point, within the distance asked for.
  ASSERT_TRUE(NavMesh::SamplePosition({1, 1, 5}, hit, 2, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.3f);
  EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 6}, hit, 1, NavMesh::AllAreas));
}

TEST_F(NavTest, BuildFailuresLeaveNoMesh) {
  EXPECT_FALSE(NavMesh::Build({}));
  EXPECT_FALSE(NavMesh::IsBuilt());
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({1, 0, 1}, {1, 0, 9}, NavMesh::AllAreas, path));
  NavMeshBuildSource bad = Quad(0, 0, 1, 1);
  bad.indices.push_back(7);
  bad.indices.push_back(0);
  bad.indices.push_back(1);
  EXPECT_FALSE(NavMesh::Build({bad}));
  EXPECT_FALSE(NavMesh::Build({Quad(0, 0, 10, 10, 0, NavMesh::NotWalkableArea)}));
  // A wall is too steep to walk.
  NavMeshBuildSource wall;
  wall.vertices = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
  wall.indices = {0, 1, 2, 0, 2, 3};
  EXPECT_FALSE(NavMesh::Build({wall}));
  // From a mesh placed in the world.
  Mesh* m = ObjectStore::New<Mesh>();
  m->set_vertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
  m->set_triangles({0, 1, 2, 0, 2, 3});
  ASSERT_TRUE(NavMesh::Build({NavMeshBuildSource::FromMesh(*m, Matrix4x4::TRS({0, 5, 0}, Quaternion::identity(), {10, 1, 10}))}));
  ASSERT_TRUE(NavMesh::CalculatePath({1, 5, 1}, {9, 5, 9}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavTest, AgentsWalkTheirPathOnTicks) {
  auto* go = GameObject::Create("agent");
  go->transform()->set_position({1, 0, 1});
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->set_speed(2);
  EXPECT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({1, 0, 9}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->remainingDistance(), 8.0f, 0.3f);

  Tick(10, 0.1f);  // 1 s at 2 units per second
  EXPECT_NEAR(go->transform()->position().z, 3.0f, 0.3f);
  EXPECT_NEAR(agent->remainingDistance(), 6.0f, 0.3f);
  EXPECT_NEAR(agent->velocity().magnitude(), 2.0f, 1e-3f);

  agent->set_isStopped(true);
  Tick(10, 0.1f);
  EXPECT_NEAR(go->transform()->position().z, 3.0f, 0.3f);
  agent->set_isStopped(false);
  Tick(40, 0.1f);  // more than enough
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(go->transform()->position().z, 9.0f, 0.2f);
  EXPECT_EQ(agent->remainingDistance(), 0.0f);

  // Round the U with a stopping distance.
  agent->set_stoppingDistance(1);
  ASSERT_TRUE(agent->SetDestination({9, 0, 9}));
  const float planned = agent->remainingDistance();
  EXPECT_GT(planned, 20.0f);
  Tick(200, 0.1f);
  EXPECT_FALSE(agent->hasPath());
  const Vector3 end = go->transform()->position();
  EXPECT_NEAR(Vector3::Distance(end, {9, 0, 9}), 1.0f, 0.3f);
  EXPECT_GE(end.x, 7.5f);  // it went round, along the right arm

  EXPECT_FALSE(agent->SetDestination({5, 0, 6}));  // off the mesh
  EXPECT_FALSE(agent->hasPath());
  EXPECT_TRUE(agent->Warp({1, 1, 5}));
  EXPECT_NEAR(go->transform()->position().y, 0.0f, 0.3f);
}

}  // namespace
