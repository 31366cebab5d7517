// Trigger contacts, the rigid body's pose, navigation agents' re-pathing and carving obstacles, and
// the 3D text label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerEvents.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using PhysicsNavAdditionsTest = testsupport::EngineTest;

// Each contact event becomes one string: own name, event, other's name, width of the other's
// bounds. "walker enter zone 4" means the walker met a zone 4 wide. Add writes straight through
// log, so the pointer must be set before the first contact is reported.
class Listener : public Behaviour, public ITriggerHandler {
  ENGINE_TYPE("test.TriggerListener")
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider* other) override { Add("enter", other); }
  void OnTriggerExit(Collider* other) override { Add("exit", other); }

 private:
  void Add(const char* what, Collider* other) {
    const Vector3 size = other->bounds().size();
    // The width is cut to a whole number so that the tests can compare exact strings.
    log->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name() + " " +
                   std::to_string(static_cast<int>(size.x)));
  }
};

TEST_F(PhysicsNavAdditionsTest, TriggersReportEnterAndExitWithTheOtherColliderAndItsBounds) {
  std::vector<std::string> log;
  auto* zone = GameObject::Create("zone");
  auto* box = zone->AddComponent<BoxCollider>();
  box->set_size({4, 2, 4});
  box->set_isTrigger(true);
  zone->AddComponent<Listener>()->log = &log;
  auto* walker = GameObject::Create("walker");
  walker->AddComponent<SphereCollider>();
  walker->AddComponent<Listener>()->log = &log;
  // The walker is created at the origin, inside the zone, so it has to move away before the first
  // Tick; otherwise that Tick would find the two touching.
  walker->transform()->set_position({10, 0, 0});
  Tick();
  EXPECT_TRUE(log.empty());
  walker->transform()->set_position({2.2f, 0, 0});  // the sphere's bounds reach x = 1.7
  Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"zone enter walker 1", "walker enter zone 4"}));
  log.clear();
  Tick(3);
  EXPECT_TRUE(log.empty());  // staying inside reports nothing
  // At x = 3 the sphere spans 2.5 to 3.5 while the box ends at 2, so the contact is over.
  walker->transform()->set_position({3, 0, 0});
  Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"zone exit walker 1", "walker exit zone 4"}));
  log.clear();
  // A contact ends when a collider stops taking part; non-trigger pairs never report.
  walker->transform()->set_position({0, 0, 0});
  Tick();
  // Drops the enter lines of the walk back to the centre, so the next comparison sees just the
  // exits.
  log.clear();
  walker->GetComponent<SphereCollider>()->set_enabled(false);
  Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"zone exit walker 1", "walker exit zone 4"}));
  // The flag goes off while the sphere is still disabled. When the sphere returns to the same
  // spot, the pair overlaps with no trigger in it.
  box->set_isTrigger(false);
  walker->GetComponent<SphereCollider>()->set_enabled(true);
  log.clear();
  Tick();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(TriggerEvents::contactCount(), 0u);
  // Bounds follow the transform's scale.
  zone->transform()->set_localScale({2, 1, 1});
  // Size 4 times scale 2 gives 8, read here without a Tick in between.
  EXPECT_FLOAT_EQ(box->bounds().size().x, 8.0f);
}

TEST_F(PhysicsNavAdditionsTest, RigidbodyPoseMovesItsObject) {
  auto* go = GameObject::Create("body");
  auto* rb = go->AddComponent<Rigidbody>();
  // The new pose is expected on the transform at once: no Tick runs between the move and the
  // checks.
  rb->MoveRotation(Quaternion::Euler({0, 90, 0}));
  EXPECT_NEAR(go->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(rb->rotation().eulerAngles().y, 90.0f, 1e-3f);
  rb->MovePosition({1, 2, 3});
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  rb->set_isKinematic(true);
  auto* copy = GameObject::Instantiate(go)->GetComponent<Rigidbody>();
  EXPECT_TRUE(copy->isKinematic());
}

NavMeshBuildSource Floor(float size) {
  NavMeshBuildSource s;
  // A square in the plane y = 0 with sides of 2 * size. The two triangles share the diagonal from
  // corner 0 to corner 2.
  s.vertices = {{-size, 0, -size}, {-size, 0, size}, {size, 0, size}, {size, 0, -size}};
  s.indices = {0, 1, 2, 0, 2, 3};
  return s;
}

// Sums the straight pieces between neighbouring corners. An empty list or a single corner gives 0,
// as the loop starts at the second one.
float Length(const std::vector<Vector3>& c) {
  float d = 0;
  for (size_t i = 1; i < c.size(); ++i) d += Vector3::Distance(c[i - 1], c[i]);
  return d;
}

TEST_F(PhysicsNavAdditionsTest, CarvingObstacleForcesADetourAndAgentsRepath) {
  ASSERT_TRUE(NavMesh::Build({Floor(10)}));
  NavMeshPath straight;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -8}, {0, 0, 8}, NavMesh::AllAreas, straight));
  EXPECT_EQ(straight.corners().size(), 2u);
  const int before = NavMesh::version();

  auto* wall = GameObject::Create("wall");
  auto* obstacle = wall->AddComponent<NavMeshObstacle>();
  // The wall covers x -6..6 of a floor that spans -10..10, so a gap of 4 stays open at either end
  // and a complete path still exists.
  obstacle->set_size({12, 2, 1});
  EXPECT_EQ(NavMesh::version(), before);  // not carving: the mesh stays
  obstacle->set_carving(true);
  Tick();
  EXPECT_NE(NavMesh::version(), before);
  NavMeshPath detour;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -8}, {0, 0, 8}, NavMesh::AllAreas, detour));
  EXPECT_EQ(detour.status(), NavMeshPathStatus::PathComplete);
  EXPECT_GT(detour.corners().size(), 2u);
  // The straight way is 16 long. Rounding an end at x = 6 costs about 20, so 16.5 separates the
  // two clearly.
  EXPECT_GT(Length(detour.corners()), 16.5f);
  // The first and last corners are the start and goal at x = 0, so they are skipped. Writing i + 1
  // < size also avoids an unsigned wrap on an empty list.
  for (size_t i = 1; i + 1 < detour.corners().size(); ++i)
    EXPECT_GE(std::abs(detour.corners()[i].x), 6.0f - 1e-2f) << i;  // round the wall's ends
  // The agent that planned before the wall was cut re-plans when auto re-path is on.
  wall->SetActive(false);
  // The Tick lets the floor become whole again, so both agents below plan a two-corner path.
  Tick();
  auto* agentGo = GameObject::Create("agent");
  agentGo->transform()->set_position({0, 0, -8});
  auto* agent = agentGo->AddComponent<NavMeshAgent>();
  auto* other = GameObject::Create("agent2")->AddComponent<NavMeshAgent>();
  other->transform()->set_position({0, 0, -8});
  other->set_autoRepath(false);
  ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
  ASSERT_TRUE(other->SetDestination({0, 0, 8}));
  EXPECT_EQ(agent->path().corners().size(), 2u);
  wall->SetActive(true);
  Tick();
  // The second Tick leaves room for the re-plan to come a frame after the cut.
  Tick();
  EXPECT_GT(agent->path().corners().size(), 2u);
  EXPECT_EQ(other->path().corners().size(), 2u);  // keeps its old corners
  // Settable next position and recorded avoidance.
  other->set_nextPosition({1, 0, -8});
  EXPECT_EQ(other->transform()->position(), Vector3(1, 0, -8));
  // Placing the agent by hand must not drop the path it already has.
  EXPECT_TRUE(other->hasPath());
  EXPECT_EQ(agent->obstacleAvoidanceType(), ObstacleAvoidanceType::HighQualityObstacleAvoidance);
  agent->set_obstacleAvoidanceType(ObstacleAvoidanceType::LowQualityObstacleAvoidance);
  EXPECT_EQ(agent->obstacleAvoidanceType(), ObstacleAvoidanceType::LowQualityObstacleAvoidance);
  // Destroying the obstacle gives the straight path back.
  Object::DestroyImmediate(wall);
  NavMeshPath again;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -8}, {0, 0, 8}, NavMesh::AllAreas, again));
  // No Tick runs after the destruction, so the next path query must already see the floor without
  // the cut.
  EXPECT_EQ(again.corners().size(), 2u);
}

TEST_F(PhysicsNavAdditionsTest, TextMeshKeepsTextAndColour) {
  auto* go = GameObject::Create("label");
  auto* t = go->AddComponent<TextMesh>();
  t->set_text("地形:3");
  t->set_color(Color(1, 0, 0, 1));
  auto* copy = GameObject::Instantiate(go)->GetComponent<TextMesh>();
  EXPECT_EQ(copy->text(), "地形:3");
  EXPECT_EQ(copy->color(), Color(1, 0, 0, 1));
}

}  // namespace
