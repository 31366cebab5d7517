/*
 * Casts rays at box, sphere, capsule and mesh colliders and compares the hits with values worked
 * out by hand. Most shape tests place one collider, state its world extents and hand a table of
 * rays to Check, which compares point, normal and distance within 0.001. Later tests cover layer
 * masks, the order of several hits, which colliders take part, and adding colliders by type name.
 * Changes to a transform or collider are followed directly by the next ray, with no frame run in
 * between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using PhysicsTest = testsupport::EngineTest;

// One ray and its expected result. When hits is false, point and normal are not read, so the
// tables leave them empty.
struct RayCase {
  const char* what;
  Vector3 origin, direction;
  float maxDistance;
  bool hits;
  Vector3 point, normal;
};

// ASSERT_EQ leaves this function at the first wrong hit or miss, so the remaining rows of that
// table are skipped while the calling test goes on.
void Check(const std::vector<RayCase>& cases, const std::string& shape) {
  for (const RayCase& c : cases) {
    RaycastHit hit;
    const bool got = Physics::Raycast(Ray(c.origin, c.direction), hit, c.maxDistance, Physics::AllLayers);
    ASSERT_EQ(got, c.hits) << shape << ": " << c.what;
    if (!got) continue;
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f) << shape << ": " << c.what;
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f) << shape << ": " << c.what;
    EXPECT_NEAR(hit.point.z, c.point.z, 1e-3f) << shape << ": " << c.what;
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f) << shape << ": " << c.what;
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f) << shape << ": " << c.what;
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3f) << shape << ": " << c.what;
    // The distance must be in world units from the ray's origin, whatever the collider's scale or
    // the length of the direction given.
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.origin, hit.point), 1e-3f) << shape << ": " << c.what;
    ASSERT_NE(hit.collider(), nullptr);
  }
}

TEST_F(PhysicsTest, BoxesAreOrientedAndScaledByTheirTransform) {
  auto* go = GameObject::Create("box");
  go->transform()->set_position({0, 1, 0});
  go->transform()->set_localScale({2, 1, 1});
  auto* box = go->AddComponent<BoxCollider>();
  box->set_size({1, 2, 1});  // world extents x -1..1, y 0..2, z -0.5..0.5
  // The side at x 1 is 4 away from x 5, so a limit of 3.9 misses and 4.0 hits: the limit is
  // inclusive. A ray that starts inside gets no hit, not even on the far wall.
  Check({
            {"from above", {0, 10, 0}, {0, -1, 0}, 100, true, {0, 2, 0}, {0, 1, 0}},
            {"the scaled side", {5, 1, 0}, {-1, 0, 0}, 100, true, {1, 1, 0}, {1, 0, 0}},
            {"beyond the max distance", {5, 1, 0}, {-1, 0, 0}, 3.9f, false, {}, {}},
            {"exactly at the max distance", {5, 1, 0}, {-1, 0, 0}, 4.0f, true, {1, 1, 0}, {1, 0, 0}},
            {"pointing away", {5, 1, 0}, {1, 0, 0}, 100, false, {}, {}},
            {"passing beside", {5, 3, 0}, {-1, 0, 0}, 100, false, {}, {}},
            {"from inside", {0, 1, 0}, {1, 0, 0}, 100, false, {}, {}},
            {"negative max distance", {5, 1, 0}, {-1, 0, 0}, -1, false, {}, {}},
        },
        "box");
  go->transform()->set_eulerAngles({0, 90, 0});  // now x -0.5..0.5, z -1..1
  // Without the rotation the face would be met at z -0.5, so the expected -1 shows that the turn
  // is counted.
  Check({{"rotated", {0, 1, -5}, {0, 0, 1}, 100, true, {0, 1, -1}, {0, 0, -1}}}, "rotated box");
}

TEST_F(PhysicsTest, SpheresAndCapsules) {
  auto* s = GameObject::Create("sphere");
  s->transform()->set_position({0, 0, 10});
  s->transform()->set_localScale({1, 3, 1});  // the radius takes the largest scale
  auto* sphere = s->AddComponent<SphereCollider>();
  sphere->set_radius(1);
  // Radius 1 times the largest scale 3 gives 3, although that scale is on y and the ray runs along
  // z. The near side is thus at z 10 - 3 = 7, and a parallel ray at x 3.1 passes by.
  Check({
            {"centre", {0, 0, 0}, {0, 0, 1}, 100, true, {0, 0, 7}, {0, 0, -1}},
            {"from inside", {0, 0, 10}, {0, 0, 1}, 100, false, {}, {}},
            {"tangent miss", {3.1f, 0, 0}, {0, 0, 1}, 100, false, {}, {}},
        },
        "sphere");
  Object::DestroyImmediate(s);

  auto* c = GameObject::Create("capsule");
  auto* capsule = c->AddComponent<CapsuleCollider>();
  capsule->set_radius(0.5f);
  // The height includes both caps: 4 minus two radii of 0.5 leaves 3 for the cylinder.
  capsule->set_height(4);  // along y: cylinder -1.5..1.5, caps to -2..2
  Check({
            {"the cylinder side", {5, 1, 0}, {-1, 0, 0}, 100, true, {0.5f, 1, 0}, {1, 0, 0}},
            {"the top cap", {0, 10, 0}, {0, -1, 0}, 100, true, {0, 2, 0}, {0, 1, 0}},
            {"the bottom cap", {0, -10, 0}, {0, 1, 0}, 100, true, {0, -2, 0}, {0, -1, 0}},
            {"above the top", {5, 2.1f, 0}, {-1, 0, 0}, 100, false, {}, {}},
            {"from inside", {0, 0, 0}, {1, 0, 0}, 100, false, {}, {}},
        },
        "capsule");
  capsule->set_direction(0);  // along x
  // Along y the same ray would stop at the side, x 0.5; the hit at 2 shows that the axis has
  // changed.
  Check({{"along x", {10, 0, 0}, {-1, 0, 0}, 100, true, {2, 0, 0}, {1, 0, 0}}}, "capsule along x");
  capsule->set_direction(7);  // refused
  // An axis out of range leaves the former value in place, here 0 from the call before.
  EXPECT_EQ(capsule->direction(), 0);
}

TEST_F(PhysicsTest, MeshesAreHitOnTheirFrontFaces) {
  // A quad in the plane y = 0 facing up (clockwise seen from above).
  auto* mesh = ObjectStore::New<Mesh>();
  mesh->set_vertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
  mesh->set_triangles({0, 1, 2, 0, 2, 3});
  auto* go = GameObject::Create("ground");
  go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
  go->transform()->set_position({0, 2, 0});
  auto* mc = go->AddComponent<MeshCollider>();
  // No mesh was given to the collider. The filter already had one when the collider was added.
  EXPECT_EQ(mc->sharedMesh(), mesh);  // taken from the filter
  // The slanted direction has length sqrt(2), and the ray meets the quad 4 * sqrt(2) = 5.66 from
  // its origin. Check measures that true distance, so a result counted in multiples of the
  // direction would fail.
  Check({
            {"front", {0.5f, 10, 0.2f}, {0, -1, 0}, 100, true, {0.5f, 2, 0.2f}, {0, 1, 0}},
            {"back face", {0.5f, -10, 0.2f}, {0, 1, 0}, 100, false, {}, {}},
            {"outside the quad", {1.5f, 10, 0}, {0, -1, 0}, 100, false, {}, {}},
            {"slanted", {-4, 6, 0}, {1, -1, 0}, 100, true, {0, 2, 0}, {0, 1, 0}},
        },
        "mesh");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0.5f, 10, -0.2f}, {0, -1, 0}), hit));
  // At x 0.5, z -0.2 the point lies on the side of the diagonal where z is less than x, which
  // belongs to the second triangle.
  EXPECT_EQ(hit.triangleIndex, 1);
  go->transform()->set_localScale({1, -1, 1});  // mirrored: the normal maps to -y, so the face turns down
  EXPECT_FALSE(Physics::Raycast(Ray({0.5f, 10, 0.2f}, {0, -1, 0}), hit));
  // The ray from below now meets the front side, the reverse of the table above.
  ASSERT_TRUE(Physics::Raycast(Ray({0.5f, -10, 0.2f}, {0, 1, 0}), hit));
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
}

TEST_F(PhysicsTest, MasksOrderAndParticipation) {
  auto make = [](const char* name, float z, int layer) {
    auto* go = GameObject::Create(name);
    go->transform()->set_position({0, 0, z});
    go->set_layer(layer);
    return go->AddComponent<BoxCollider>();
  };
  // The farther box is added first, so a result in adding order would fail the nearest-first
  // checks below.
  BoxCollider* far = make("far", 10, 0);
  BoxCollider* near = make("near", 5, 8);
  BoxCollider* ignored = make("ignored", 2, 2);  // Ignore Raycast
  const Ray ray({0, 0, 0}, {0, 0, 1});

  std::vector<RaycastHit> all = Physics::RaycastAll(ray);
  ASSERT_EQ(all.size(), 2u);  // the default mask leaves out layer 2
  EXPECT_EQ(all[0].collider(), near);
  EXPECT_EQ(all[1].collider(), far);
  // With every layer allowed, the box at z 2 joins in and is the nearest.
  EXPECT_EQ(Physics::RaycastAll(ray, Physics::kInfinity, Physics::AllLayers).front().collider(), ignored);

  RaycastHit one[1];
  // Two boxes are in the ray's way, but the returned count is limited by the array's single slot.
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, one), 1);
  EXPECT_EQ(one[0].collider(), near);  // the nearest fills the one slot
  // The mask is applied before the slot is filled: the nearer box on layer 8 does not take the
  // place of the one on layer 0.
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, one, Physics::kInfinity, 1 << 0), 1);
  EXPECT_EQ(one[0].collider(), far);
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, one, Physics::kInfinity, 1 << 9), 0);

  near->set_enabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider(), far);
  near->set_enabled(true);
  // Switching off the object must work like disabling the collider, so the collider is enabled
  // again first to test this alone.
  near->gameObject()->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider(), far);
  Object::DestroyImmediate(far->gameObject());
  // Nothing is left to hit: one box is destroyed, one is inactive, and the default mask leaves out
  // the third.
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  // The box on layer 2 is still active and inside this mask, yet a zero direction gives no hit.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0}), hit, 100, Physics::AllLayers));  // no direction
}

TEST_F(PhysicsTest, CollidersAreAddedByTypeName) {
  auto* go = GameObject::Create("x");
  // Types are looked up by string at run time, so each name must match the registered one exactly.
  // All four go on the same object, which may therefore carry several colliders.
  for (const char* name : {"engine.BoxCollider", "engine.SphereCollider", "engine.CapsuleCollider", "engine.MeshCollider"})
    EXPECT_NE(go->AddComponent(name), nullptr) << name;
}

}  // namespace
