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

// One query and its expected answer. p0 and p1 are the ends of the capsule's inner segment, and
// equal ends turn the query into a sphere. The text in what identifies the case when it fails.
struct OverlapCase {
  const char* what;
  Vector3 p0, p1;
  float radius;
  bool touches;
};

// A case counts as found when the query returns exactly one collider and it is c. The scene must
// therefore hold no other collider that a case could reach, which is why each block or test builds
// its own shape alone.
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
  // Both triangles run clockwise seen from above, which makes up their front side. They share the
  // diagonal from (0, 0) to (1, 1).
  m->set_triangles({0, 1, 2, 0, 2, 3});
  return m;
}

TEST_F(PhysicsOverlapTest, SpheresAndCapsulesTouchWithinTheSumOfTheRadii) {
  {
    auto* go = GameObject::Create("sphere");
    go->transform()->set_position({5, 0, 0});
    go->transform()->set_localScale({2, 2, 2});
    auto* s = go->AddComponent<SphereCollider>();  // world radius 1
    // Contact means a distance of at most 1 plus the query radius. The first segment is sqrt(1 +
    // 1.96) = 1.72 from the centre, beyond 1.5; the second is 1.4 away, within 1.45. The end cap
    // stops 1.5 short of the centre, so radius 0.45 misses and 0.55 reaches.
    Check(s,
          {{"segment passing at 1.4", {4, 1.4f, -3}, {4, 1.4f, 3}, 0.5f, false},
           {"segment passing at 1.4, radius 0.45", {5, 1.4f, -3}, {5, 1.4f, 3}, 0.45f, true},
           {"end cap just short", {0, 0, 0}, {3.5f, 0, 0}, 0.45f, false},
           {"end cap reaching", {0, 0, 0}, {3.5f, 0, 0}, 0.55f, true},
           {"a point (sphere query) inside", {5, 0, 0}, {5, 0, 0}, 0.0f, true}},
          "sphere");
    // Check accepts a single result, so the sphere goes before the capsule comes.
    Object::DestroyImmediate(go);
  }
  {
    auto* go = GameObject::Create("capsule");
    auto* c = go->AddComponent<CapsuleCollider>();  // along y, radius 0.5, height 2: segment y -0.5..0.5
    // Both radii are 0.5, so the inner segments must come within 1. Side by side that splits 1.1
    // from 0.9. Above the cap the distance runs from the segment's end at y 0.5, so heights 1.6
    // and 1.4 give 1.1 and 0.9.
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
  // Distances are along the box's own axes, with half sizes 1, 0.5 and 0.5. At 2.2 along the long
  // axis the gap is 1.2, too far for radius 1; at 1.8 it is 0.8. The short side leaves 1.2 - 0.5 =
  // 0.7 against radius 0.6. That case would touch if the rotation were ignored, and "touching the
  // long end" would miss if the scale were.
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
  // Beside the edge at x 12 the gap is 0.5, between the radii 0.4 and 0.6. Off the corner it is
  // sqrt(0.5) = 0.707, so 0.7 misses and 0.72 touches; a test against a widened bounding box would
  // get the first of these wrong. The last case comes from below, so the overlap test must not
  // drop back faces.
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
  // Neither the other layer nor the trigger flag keeps a sphere out of an overlap query with the
  // default mask, as the first expectation below shows.
  spheres[2]->set_isTrigger(true);
  const Vector3 a(-1, 0, 0), b(4, 0, 0);
  EXPECT_EQ(Physics::OverlapCapsule(a, b, 0.1f), spheres);
  EXPECT_EQ(Physics::OverlapCapsule(a, b, 0.1f, 1 << 8), std::vector<Collider*>{spheres[1]});
  // The inverted mask takes every layer but 8, and the three spheres left keep the order in which
  // they were added.
  EXPECT_EQ(Physics::OverlapCapsule(a, b, 0.1f, ~(1 << 8)), (std::vector<Collider*>{spheres[0], spheres[2], spheres[3]}));
  spheres[0]->set_enabled(false);
  spheres[3]->gameObject()->SetActive(false);
  EXPECT_EQ(Physics::OverlapCapsule(a, b, 0.1f), (std::vector<Collider*>{spheres[1], spheres[2]}));
  // The segment runs through the spheres' centres, so the empty answers come from the radius
  // alone: negative and NaN radii are refused.
  EXPECT_TRUE(Physics::OverlapCapsule(a, b, -1.0f).empty());
  EXPECT_TRUE(Physics::OverlapCapsule(a, b, std::numeric_limits<float>::quiet_NaN()).empty());
  Object::DestroyImmediate(spheres[1]->gameObject());
  EXPECT_EQ(Physics::OverlapCapsule(a, b, 0.1f), std::vector<Collider*>{spheres[2]});
}

}  // namespace

namespace {

// Every participating collider in the mask touching the capsule, by the shape test alone.
std::vector<Collider*> BruteForce(Vector3 a, Vector3 b, float r, int mask = Physics::AllLayers) {
  std::vector<Collider*> out;
  // This is the reference for the grid tests: it walks the colliders one by one and uses no grid.
  // Results are compared as vectors, so OverlapCapsule has to match this order as well as the set.
  for (Collider* c : Collider::All())
    if (((mask >> c->gameObject()->layer()) & 1) && Physics::CapsuleTouches(c, a, b, r)) out.push_back(c);
  return out;
}

// Each step changes the scene in a different way and then compares every probe with BruteForce. A
// kind of change that the grid fails to notice shows up as a stale answer, labelled with the
// step's text.
TEST_F(PhysicsOverlapTest, ManyCollidersGiveTheSameAnswersThroughTheGridAfterEveryKindOfChange) {
  // A 30 x 30 field of flat tiles sharing one mesh, some spheres and one large box.
  Mesh* tile = FlatSquare();
  std::vector<MeshCollider*> tiles;
  GameObject* field = GameObject::Create("field");
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 30; ++j) {
      auto* go = GameObject::Create("t");
      go->transform()->SetParent(field->transform(), false);
      go->transform()->set_localPosition({static_cast<float>(i), 0, static_cast<float>(j)});
      auto* mc = go->AddComponent<MeshCollider>();
      mc->set_sharedMesh(tile);
      tiles.push_back(mc);
    }
  std::vector<SphereCollider*> spheres;
  for (int i = 0; i < 10; ++i) {
    auto* go = GameObject::Create("s");
    go->transform()->set_position({3.0f * i, 2, 5});
    spheres.push_back(go->AddComponent<SphereCollider>());
  }
  auto* big = GameObject::Create("big")->AddComponent<BoxCollider>();
  big->set_size({200, 1, 200});
  // The box lies at y -10.5..-9.5 under the whole field, so every vertical probe crosses it, even
  // the ones beside the tiles.
  big->transform()->set_position({0, -10, 0});

  // Each entry is a centre and a radius: inside the field, at its corner, with radius zero,
  // outside it, on one of the spheres and far away.
  const std::vector<std::pair<Vector3, float>> probes = {{{5.5f, 0, 5.5f}, 2.0f}, {{29.9f, 0, 0.1f}, 0.3f},
                                                         {{15, 0, 15}, 0.0f},     {{-3, 0, -3}, 1.0f},
                                                         {{6, 2, 5}, 0.6f},       {{40, 0, 40}, 1.0f}};
  auto checkAll = [&](const char* when) {
    for (int pass = 0; pass < 3; ++pass)  // linear first, then built, then from the grid
      for (const auto& [p, r] : probes) {
        const Vector3 top(p.x, p.y + 20, p.z), bottom(p.x, p.y - 20, p.z);
        EXPECT_EQ(Physics::OverlapCapsule(top, bottom, r), BruteForce(top, bottom, r)) << when << " pass " << pass;
        EXPECT_EQ(Physics::OverlapCapsule(top, bottom, r, 1 << 8), BruteForce(top, bottom, r, 1 << 8)) << when;
      }
  };
  checkAll("at first");
  // The tiles' local positions stay as they are, so the change has to be picked up through the
  // parent.
  field->transform()->set_position({4, 0, 0});  // a parent moves every tile
  checkAll("after the field moved");
  // Only the shape changes here; the transform is not touched.
  spheres[2]->set_radius(3);
  checkAll("after a sphere grew");
  std::vector<Vector3> v = tile->vertices();
  for (Vector3& x : v) x = x * 0.25f;
  tile->set_vertices(v);
  // One mesh serves all 900 tiles, so this edit shrinks every tile without touching a collider or
  // a transform. The bounds are renewed to match the new vertices before the queries run.
  tile->RecalculateBounds();
  checkAll("after the shared mesh shrank");
  tiles[100]->gameObject()->SetActive(false);
  tiles[101]->set_enabled(false);
  tiles[102]->gameObject()->set_layer(8);
  checkAll("after deactivating, disabling and a layer change");
  Object::DestroyImmediate(tiles[200]->gameObject());
  auto* late = GameObject::Create("late")->AddComponent<SphereCollider>();
  late->transform()->set_position({9, 0, 3});
  checkAll("after a destruction and a new collider");
  // Results follow the adding order, so the newest collider comes last, after the box and any tile
  // at that spot.
  EXPECT_EQ(Physics::OverlapCapsule({9, 20, 3}, {9, -20, 3}, 0.1f).back(), late);
}

TEST_F(PhysicsOverlapTest, AnswersStayExactWhileCollidersAreAddedMovedAndDestroyedBetweenQueries) {
  // The pattern of opening a map: a large settled field, then between every two queries a collider
  // is added, one moves or one goes.
  Mesh* tile = FlatSquare();
  std::vector<GameObject*> tiles;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 30; ++j) {
      auto* go = GameObject::Create("t");
      go->transform()->set_position({static_cast<float>(i), 0, static_cast<float>(j)});
      go->AddComponent<MeshCollider>()->set_sharedMesh(tile);
      tiles.push_back(go);
    }
  auto* big = GameObject::Create("big")->AddComponent<BoxCollider>();
  // The size makes the box touch every probe, so leaving it out of an answer would fail each
  // comparison.
  big->set_size({1e6f, 1, 1e6f});  // too large for the grid's cells
  big->transform()->set_position({0, -10, 0});
  std::vector<GameObject*> added;
  const std::vector<Vector3> probes = {{4.5f, 0, 4.5f}, {12.2f, 0, 20.7f}, {29.5f, 0, 0.5f}, {-2, 0, -2}};
  auto check = [&](int step) {
    for (const Vector3 p : probes) {
      const Vector3 top(p.x, 20, p.z), bottom(p.x, -20, p.z);
      // ASSERT_EQ inside a lambda returns from the lambda alone, so after a failure the later
      // steps still run.
      ASSERT_EQ(Physics::OverlapCapsule(top, bottom, 0.4f), BruteForce(top, bottom, 0.4f)) << "step " << step;
    }
  };
  check(-1);
  // Repeated queries on an unchanged scene let the grid settle before the changes begin.
  check(-1);
  for (int step = 0; step < 60; ++step) {
    switch (step % 4) {
      case 0: {  // a new collider where a query goes
        auto* go = GameObject::Create("node");
        // The target probe advances once per round of four steps and wraps after the fourth. The
        // offset stays within the reach of 0.3 + 0.4, so the new sphere must appear in that
        // probe's answer.
        go->transform()->set_position(probes[static_cast<size_t>(step / 4) % probes.size()] + Vector3(0.1f, 0.5f, 0));
        go->AddComponent<SphereCollider>()->set_radius(0.3f);
        added.push_back(go);
        break;
      }
      case 1:  // a tile moves under a probe
        // Step 1 takes tile 13, step 5 tile 65, and so on. The tile then covers x and z from 4.2
        // to 5.2, which includes the first probe at 4.5.
        tiles[static_cast<size_t>(step * 13) % tiles.size()]->transform()->set_position({4.2f, 0, 4.2f});
        break;
      case 2:  // an added collider moves away; a tile's parent changes
        // The new place is 0.28 from the second probe, within the reach of 0.7, so the sphere must
        // turn up there as well as leave its old spot.
        if (!added.empty()) added.back()->transform()->set_position({12.0f, 0, 20.5f});
        tiles[static_cast<size_t>(step) % tiles.size()]->transform()->SetParent(big->transform(), true);
        break;
      default:  // the newest collider goes, so the next one added follows a destroyed one
        if (!added.empty()) {
          // The object is destroyed while the list still names it; only then is the entry dropped.
          Object::DestroyImmediate(added.back());
          added.pop_back();
        }
        break;
    }
    check(step);
  }
  // One tile moves more times than the log of changed transforms holds: every collider is looked at.
  for (int k = 0; k <= 5000; ++k) tiles[7]->transform()->set_position({12.0f + k * 1e-4f, 0, 20.4f});
  // The tile ends at x 12.5, a gap of 0.3 from the second probe, so radius 0.4 still touches it.
  check(99);
  // Most of the field moves at once: answers stay exact while the grid gives way.
  for (size_t i = 0; i < tiles.size(); i += 2) tiles[i]->transform()->set_position({-5.0f, 0, -5.0f});
  // Half of the 900 tiles have just gone to one spot. The first check runs right after that, and
  // the second repeats the queries on the unchanged scene.
  check(100);
  check(101);
}

}  // namespace
