// Capsule overlap queries against every collider shape.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using PhysicsOverlapTest = testsupport::EngineTest;

struct OverlapCase {
  const char* what;
  Vector3 p0, p1;
  float radius;
  bool touches;
};

void Check(const Collider* c, const std::vector<OverlapCase>& cases, const std::string& shape) {
  for (const OverlapCase& k : cases) {
    const std::vector<Collider*> got = Physics::OverlapCapsule(k.p0, k.p1, k.radius);
    const bool found = got.size() == 1 && got[0] == c;
    EXPECT_EQ(found, k.touches) << shape << ": " << k.what << " (" << got.size() << " colliders)";
  }
}

// A unit square at y 0 from (0, 0) to (1, 1) in x and z, two triangles facing up.
Mesh* FlatSquare() {
  Mesh* m = ObjectStore::New<Mesh>();
  m->set_vertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
  m->set_triangles({0, 1, 2, 0, 2, 3});
  return m;
}

TEST_F(PhysicsOverlapTest, SpheresAndCapsulesTouchWithinTheSumOfTheRadii) {
  {
    auto* go = GameObject::Create("sphere");
    go->transform()->set_position({5, 0, 0});
    go->transform()->set_localScale({2, 2, 2});
    auto* s = go->AddComponent<SphereCollider>();  // world radius 1
    Check(s,
          {{"segment passing at 1.4", {4, 1.4f, -3}, {4, 1.4f, 3}, 0.5f, false},
           {"segment passing at 1.4, radius 0.45", {5, 1.4f, -3}, {5, 1.4f, 3}, 0.45f, true},
           {"end cap just short", {0, 0, 0}, {3.5f, 0, 0}, 0.45f, false},
           {"end cap reaching", {0, 0, 0}, {3.5f, 0, 0}, 0.55f, true},
           {"a point (sphere query) inside", {5, 0, 0}, {5, 0, 0}, 0.0f, true}},
          "sphere");
    Object::DestroyImmediate(go);
  }
  {
    auto* go = GameObject::Create("capsule");
    auto* c = go->AddComponent<CapsuleCollider>();  // along y, radius 0.5, height 2: segment y -0.5..0.5
    Check(c,
          {{"parallel at 1.1", {1.1f, -5, 0}, {1.1f, 5, 0}, 0.5f, false},
           {"parallel at 0.9", {0.9f, -5, 0}, {0.9f, 5, 0}, 0.5f, true},
           {"crossing above the top cap", {-3, 1.6f, 0}, {3, 1.6f, 0}, 0.5f, false},
           {"crossing at the top cap", {-3, 1.4f, 0}, {3, 1.4f, 0}, 0.5f, true}},
          "capsule");
  }
}

TEST_F(PhysicsOverlapTest, BoxesCountTheirRotationAndScale) {
  auto* go = GameObject::Create("box");
  go->transform()->set_position({0, 0, 0});
  go->transform()->set_eulerAngles({0, 45, 0});
  go->transform()->set_localScale({2, 1, 1});
  auto* box = go->AddComponent<BoxCollider>();  // 2 x 1 x 1 turned 45 degrees about y
  const float d = std::sqrt(0.5f);              // unit along the box's long axis: (d, 0, -d)
  Check(box,
        {{"beyond the long end", {2.2f * d, -5, -2.2f * d}, {2.2f * d, 5, -2.2f * d}, 1.0f, false},
         {"touching the long end", {1.8f * d, -5, -1.8f * d}, {1.8f * d, 5, -1.8f * d}, 1.0f, true},
         {"beside the short side", {1.2f * d, -5, 1.2f * d}, {1.2f * d, 5, 1.2f * d}, 0.6f, false},
         {"through the box", {-5, 0, 0}, {5, 0, 0}, 0.0f, true},
         {"above, radius reaching down", {0, 1.4f, 0}, {0, 3, 0}, 1.0f, true},
         {"above, radius short", {0, 1.6f, 0}, {0, 3, 0}, 1.0f, false}},
        "box");
}

TEST_F(PhysicsOverlapTest, MeshCollidersTouchThroughTheirTrianglesFromEitherSide) {
  auto* go = GameObject::Create("mesh");
  go->transform()->set_position({10, 0, 0});
  go->transform()->set_localScale({2, 1, 2});  // the square spans x 10..12, z 0..2
  auto* mc = go->AddComponent<MeshCollider>();
  mc->set_sharedMesh(FlatSquare());
  Check(mc,
        {{"vertical through the middle", {11, 20, 1}, {11, -20, 1}, 0.1f, true},
         {"vertical beside, radius short", {12.5f, 20, 1}, {12.5f, -20, 1}, 0.4f, false},
         {"vertical beside, radius reaching", {12.5f, 20, 1}, {12.5f, -20, 1}, 0.6f, true},
         {"off the corner diagonally", {12.5f, 20, 2.5f}, {12.5f, -20, 2.5f}, 0.7f, false},
         {"at the corner diagonally", {12.5f, 20, 2.5f}, {12.5f, -20, 2.5f}, 0.72f, true},
         {"below, not reaching up", {11, -0.6f, 1}, {11, -5, 1}, 0.5f, false},
         {"below, reaching the back face", {11, -0.4f, 1}, {11, -5, 1}, 0.5f, true}},
        "mesh");
}

TEST_F(PhysicsOverlapTest, FiltersByLayerAndParticipationAndKeepsTheAddingOrder) {
  std::vector<Collider*> spheres;
  for (int i = 0; i < 4; ++i) {
    auto* go = GameObject::Create("s" + std::to_string(i));
    go->transform()->set_position({static_cast<float>(i), 0, 0});
    spheres.push_back(go->AddComponent<SphereCollider>());
  }
  spheres[1]->gameObject()->set_layer(8);
  spheres[2]->set_isTrigger(true);
  const Vector3 a(-1, 0, 0), b(4, 0, 0);
  EXPECT_EQ(Physics::OverlapCapsule(a, b, 0.1f), spheres);
  EXPECT_EQ(Physics::OverlapCapsule(a, b, 0.1f, 1 << 8), std::vector<Collider*>{spheres[1]});
  EXPECT_EQ(Physics::OverlapCapsule(a, b, 0.1f, ~(1 << 8)), (std::vector<Collider*>{spheres[0], spheres[2], spheres[3]}));
  spheres[0]->set_enabled(false);
  spheres[3]->gameObject()->SetActive(false);
  EXPECT_EQ(Physics::OverlapCapsule(a, b, 0.1f), (std::vector<Collider*>{spheres[1], spheres[2]}));
  EXPECT_TRUE(Physics::OverlapCapsule(a, b, -1.0f).empty());
  EXPECT_TRUE(Physics::OverlapCapsule(a, b, std::numeric_limits<float>::quiet_NaN()).empty());
  Object::DestroyImmediate(spheres[1]->gameObject());
  EXPECT_EQ(Physics::OverlapCapsule(a, b, 0.1f), std::vector<Collider*>{spheres[2]});
}

}  // namespace
