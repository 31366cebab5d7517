/*
 * Tests a pooled quadtree of ints and the manager that uses it to tell which elements a camera
 * sees. The tree keeps a value in a branch's leaf list, splits the branch once the split count is
 * reached, and searches in pre-order. The manager projects the camera's view onto the ground as a
 * rectangle, caches it and compares elements with it. Pools and counters are static and the
 * managers are singletons, so tests compare counter differences and the culling fixture destroys
 * its managers after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"
#include "world/camera/CameraManager.h"
#include "world/spatial/QuadTree.h"
#include "world/spatial/QuadTreeManager.h"

using QuadTree::Quad;
using Tree = QuadTree::QuadTree<int>;
using Vorkelgame::Core::QuadTree::Runtime::QuadTreeManager;

namespace {

// Every value stored in the tree's leaf lists, with the branch depth it sits at.
void Collect(const Tree::Branch* b, std::vector<int>& values) {
  // Children are created on demand, so null entries are normal and skipped in the recursion.
  for (const Tree::Leaf* l : b->Leaves) values.push_back(l->Value);
  for (const Tree::Branch* c : b->Branches)
    if (c) Collect(c, values);
}

// The pre-order search of every branch, no child skipped: the reference order.
void Reference(const Tree::Branch* b, const Quad& q, std::vector<int>& out) {
  // Tests each leaf directly and does not look at branch bounds, so an error in the tree's child
  // skipping cannot hide here.
  for (const Tree::Leaf* l : b->Leaves)
    if (q.Intersects(l->Quad_)) out.push_back(l->Value);
  for (const Tree::Branch* c : b->Branches)
    if (c) Reference(c, q, out);
}

TEST(QuadTreeTest, QuadComparesStrictlyForOverlapAndPoints) {
  const Quad a(0, 0, 2, 2);
  EXPECT_FALSE(a.Intersects(Quad(2, 0, 4, 2)));  // shared edge
  EXPECT_TRUE(a.Intersects(Quad(1.9f, 0, 4, 2)));
  EXPECT_TRUE(a.Contains(Quad(0, 0, 2, 2)));  // inclusive
  EXPECT_FALSE(a.Contains(Quad(0, 0, 2.1f, 2)));
  // Points are strict on the edge although containment of a quad is inclusive; the two overloads
  // differ on purpose-relevant borders such as x = 0.
  EXPECT_FALSE(a.Contains(0.0f, 1.0f));  // on the edge
  EXPECT_TRUE(a.Contains(0.1f, 1.0f));
  // The lowest float in all fields; Delete and Update return this quad for an unknown value.
  EXPECT_EQ(Quad::Min.MinX, -3.4028235e38f);
  EXPECT_EQ(Quad::Min.MaxY, -3.4028235e38f);
  EXPECT_TRUE(Quad(1, 2, 3, 4).Equals(Quad(1, 2, 3, 4)));
  EXPECT_NE(Quad(1, 2, 3, 4), Quad(1, 2, 3, 5));
  EXPECT_EQ(Quad(1, 2, 3, 4).GetHashCode(), Quad(1, 2, 3, 4).GetHashCode());
}

TEST(QuadTreeTest, SplitsAtTheSplitCountAndKeepsStraddlersAbove) {
  Tree t(4, 0, 0, 100, 100);
  t.Insert(1, 10, 10, 5, 5);   // child 0
  t.Insert(2, 60, 10, 5, 5);   // child 1
  t.Insert(3, 45, 45, 10, 10);  // across both middle lines
  EXPECT_FALSE(t.root->Split);
  EXPECT_EQ(t.CountBranches(), 1);
  // On the split, 1, 2 and 4 move into the children that contain them whole. Value 3 fits in none
  // and stays in the root.
  t.Insert(4, 60, 60, 5, 5);  // the fourth leaf splits the root
  EXPECT_TRUE(t.root->Split);
  ASSERT_EQ(t.root->Leaves.size(), 1u);
  EXPECT_EQ(t.root->Leaves[0]->Value, 3);
  ASSERT_TRUE(t.root->Branches[0] && t.root->Branches[1] && t.root->Branches[2]);
  // A child is made once a leaf falls into it; nothing lies at low x and high y, so the count is
  // the root plus three.
  EXPECT_EQ(t.root->Branches[3], nullptr);
  EXPECT_EQ(t.CountBranches(), 4);
  // Child 1 covers (50, 0)-(100, 50), and its own first quarter is half of that on each axis.
  EXPECT_EQ(t.root->Branches[1]->Quads[0], Quad(50, 0, 75, 25));

  t.Insert(5, 50, 50, 0, 0);  // zero size at the centre: child 0 (inclusive containment, order 0-3)
  EXPECT_EQ(t.leafLookup.at(5)->Branch_, t.root->Branches[0]);
  t.Insert(6, 150, 150, 10, 10);  // outside the region: kept in the root, still found
  EXPECT_EQ(t.leafLookup.at(6)->Branch_, t.root);
  std::vector<int> found;
  EXPECT_TRUE(t.SearchArea(140, 140, 20, 20, found));
  EXPECT_EQ(found, std::vector<int>{6});

  // Touching rectangles and edge points do not match.
  EXPECT_FALSE(t.SearchArea(Quad(15, 10, 20, 15), found));
  // A search replaces the list's content: the 6 found before is gone even though nothing matched.
  EXPECT_TRUE(found.empty());
  EXPECT_FALSE(t.SearchPoint(10, 12, found));
  EXPECT_TRUE(t.SearchPoint(12, 12, found));
  EXPECT_EQ(found, std::vector<int>{1});

  // Pre-order: this branch's leaves, then children 0 to 3.
  EXPECT_TRUE(t.SearchArea(Quad(0, 0, 100, 100), found));
  // The root gives 3, child 0 gives 1 and 5 in insertion order, then come 2 and 4. Value 6 is in
  // the root as well but lies outside the query.
  EXPECT_EQ(found, (std::vector<int>{3, 1, 5, 2, 4}));

  // A null list is created.
  std::unique_ptr<std::vector<int>> none;
  EXPECT_TRUE(t.SearchArea(Quad(0, 0, 20, 20), none));
  ASSERT_TRUE(none);
  EXPECT_EQ(*none, std::vector<int>{1});

  std::vector<int> collisions;
  // The value itself is left out of its own collisions.
  EXPECT_TRUE(t.FindCollisions(3, collisions));  // the straddler holds the zero-size centre value
  EXPECT_EQ(collisions, std::vector<int>{5});
  EXPECT_FALSE(t.FindCollisions(99, collisions));
}

TEST(QuadTreeTest, DeleteUpdateMissingValuesAndClearReuse) {
  Tree t(2, 0, 0, 100, 100);
  t.Insert(1, 10, 10, 5, 5);
  t.Insert(2, 60, 60, 5, 5);
  t.Insert(3, 70, 70, 5, 5);
  EXPECT_EQ(t.Delete(42), Quad::Min);
  EXPECT_EQ(t.Update(42, 1, 1, 1, 1), Quad::Min);
  // Looking up a missing value must not create an entry for it.
  EXPECT_EQ(t.leafLookup.count(42), 0u);
  // Update returns the new rectangle, (80 + 2, 10 + 2) at its far corner, while Delete returns the
  // one that was stored.
  EXPECT_EQ(t.Update(1, 80, 10, 2, 2), Quad(80, 10, 82, 12));
  std::vector<int> found;
  t.SearchPoint(81, 11, found);
  EXPECT_EQ(found, std::vector<int>{1});
  EXPECT_EQ(t.Delete(2), Quad(60, 60, 65, 65));
  EXPECT_FALSE(t.SearchPoint(61, 61, found));

  // Inserting a stored value again moves it: it sits in one leaf list only.
  t.Insert(3, Quad(5, 5, 6, 6));
  std::vector<int> all;
  Collect(t.root, all);
  EXPECT_EQ(std::count(all.begin(), all.end(), 3), 1);
  EXPECT_TRUE(t.SearchPoint(5.5f, 5.5f, found));

  // The pools are shared by all trees of this type and may already hold objects, so the sizes are
  // noted before Clear.
  const int branches = t.CountBranches(), leafPool = Tree::LeafPoolCount(), branchPool = Tree::BranchPoolCount();
  t.Clear();
  EXPECT_EQ(t.CountBranches(), 1);
  // The root is kept for reuse, so one branch fewer than the total goes back to the pool.
  EXPECT_EQ(Tree::BranchPoolCount(), branchPool + branches - 1);
  // Value 2 was deleted earlier, which leaves the leaves of 1 and 3 to return.
  EXPECT_EQ(Tree::LeafPoolCount(), leafPool + 2);
  EXPECT_TRUE(t.leafLookup.empty());
  t.Insert(7, 90, 90, 1, 1);  // same region, values again
  EXPECT_TRUE(t.SearchPoint(90.5f, 90.5f, found));
  EXPECT_EQ(t.root->Quads[2], Quad(50, 50, 100, 100));
  Tree::ClearPools();
  EXPECT_EQ(Tree::LeafPoolCount(), 0);
  EXPECT_EQ(Tree::BranchPoolCount(), 0);
}

// Identical quads can never be separated by splitting, so kMaxDepth has to stop it. The branches
// then form a single chain: the root plus at most one per level.
TEST(QuadTreeTest, SplittingEndsForCoincidingZeroSizeAndTinySplitCounts) {
  struct Case {
    int splitCount;
    Quad q;
  };
  const Case cases[] = {{4, Quad(10, 10, 12, 12)}, {1, Quad(10, 10, 12, 12)}, {0, Quad(10, 10, 12, 12)},
                        {1, Quad(30, 30, 30, 30)}, {2, Quad(25, 25, 25, 25)}};
  for (const Case& c : cases) {
    Tree t(c.splitCount, 0, 0, 100, 100);
    // Inserts splitCount + 2 values, enough to go past the threshold; a split count of 4 gives
    // six.
    for (int i = 0; i <= c.splitCount + 1; ++i) t.Insert(i, c.q);
    EXPECT_LE(t.CountBranches(), Tree::kMaxDepth + 1) << c.splitCount;
    std::vector<int> found;
    t.SearchArea(Quad(0, 0, 100, 100), found);
    // The number found is checked just for quads with a width; the zero-size cases test that
    // splitting ends.
    if (c.q.MaxX > c.q.MinX) EXPECT_EQ(found.size(), static_cast<size_t>(c.splitCount + 2)) << c.splitCount;
  }
}

TEST(QuadTreeTest, SkippingChildrenKeepsThePreOrderOfAFullWalk) {
  std::mt19937 rng(7);
  // Positions reach beyond the 0 to 100 region, so some values stay in the root because no child
  // can hold them.
  std::uniform_real_distribution<float> pos(-10, 110), size(0, 15);
  for (int splitCount : {1, 3, 8}) {
    Tree t(splitCount, 0, 0, 100, 100);
    for (int i = 0; i < 400; ++i) t.Insert(i, pos(rng), pos(rng), size(rng), size(rng));
    // Moving a quarter of the values also brings relocated leaves into the order being compared.
    for (int i = 0; i < 100; ++i) t.Update(i, pos(rng), pos(rng), size(rng), size(rng));
    for (int i = 0; i < 200; ++i) {
      // Holds one random corner, so both sides of the query below are measured from the same
      // point.
      const Quad q(pos(rng), pos(rng), 0, 0);
      const Quad query(q.MinX, q.MinY, q.MinX + size(rng) * 3, q.MinY + size(rng) * 3);
      std::vector<int> got, want;
      t.SearchArea(query, got);
      Reference(t.root, query, want);
      // Compares vectors, so a wrong order fails as well as a missing or extra value.
      ASSERT_EQ(got, want) << splitCount;
    }
  }
}

TEST(QuadTreeTest, WarmPoolsMakeNoBranchLeafOrList) {
  auto churn = [](Tree& t) {
    // Seeded anew on each call, so the second run repeats the same operations and needs no more
    // objects at once than the first.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(0, 95);
    std::vector<int> found;
    for (int i = 0; i < 300; ++i) t.Insert(i, pos(rng), pos(rng), 4, 4);
    for (int frame = 0; frame < 20; ++frame) {
      for (int i = 0; i < 300; i += 3) t.Update(i, pos(rng), pos(rng), 4, 4);
      t.SearchArea(Quad(20, 20, 60, 60), found);
      t.Delete(frame);
      t.Insert(frame, pos(rng), pos(rng), 4, 4);
    }
  };
  Tree t(4, 0, 0, 100, 100);
  churn(t);
  // Returns the first run's branches and leaves to the pools; without this the second run would
  // have to make new ones.
  t.Clear();
  const long branches = Tree::BranchesMade(), leaves = Tree::LeavesMade(), lists = Tree::ListsMade();
  churn(t);
  EXPECT_EQ(Tree::BranchesMade(), branches);
  EXPECT_EQ(Tree::LeavesMade(), leaves);
  EXPECT_EQ(Tree::ListsMade(), lists);
}

// Sets a camera 10 above the ground, looking straight down with a 90 degree view and aspect 2,
// which gives footprints that can be worked out by hand.
class CullingTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* go = engine::GameObject::Create("Main Camera");
    cam = go->AddComponent<engine::Camera>();
    cam->set_fieldOfView(90);
    cam->set_aspect(2);
    cam->set_nearClipPlane(0.5f);
    go->transform()->set_position({0, 10, 0});
    go->transform()->set_eulerAngles({90, 0, 0});  // straight down, screen up = +z
    Vorkelgame::CameraManager::Instance().RegistCamera(Vorkelgame::CameraManager::ECameraType::Main, cam);
  }
  // Both singletons outlive a test unless destroyed; the next test expects a manager on which Init
  // has not run.
  void TearDown() override {
    QuadTreeManager::Destroy();
    Vorkelgame::CameraManager::Destroy();
    EngineTest::TearDown();
  }
  // The border is passed twice, once for each ground axis; half of it is added on each side of the
  // visible area.
  void Init(QuadTreeManager& m, float border = 4) { m.Init(4, 0, 1, 0, 0, 0, 0, 200, 200, border, 0, border); }
  engine::Camera* cam = nullptr;
};

TEST_F(CullingTest, StraightDownFootprintWidenedByHalfTheBorder) {
  QuadTreeManager& m = QuadTreeManager::Instance();
  Init(m);
  const Quad a = m.CameraVisualArea();
  EXPECT_NEAR(a.MinX, -22, 1e-3);  // 10 x tan 45 x aspect 2, plus 4 / 2
  EXPECT_NEAR(a.MaxX, 22, 1e-3);
  // The field of view is vertical, so z has no aspect factor: 10 x tan 45 + 2 = 12.
  EXPECT_NEAR(a.MinY, -12, 1e-3);
  EXPECT_NEAR(a.MaxY, 12, 1e-3);
  auto [x, z] = m.GetCameraVisualAreaLeftBottom();
  EXPECT_NEAR(x, -22, 1e-3);
  EXPECT_NEAR(z, -12, 1e-3);
  const engine::Vector3 c = m.CameraVisualAreaCenter();
  EXPECT_NEAR(c.x, 0, 1e-4);
  EXPECT_NEAR(c.z, 0, 1e-4);
  EXPECT_NEAR(m.CalcElementYRate(5), 2.0f, 1e-5);

  // Edge contact is not visible; overlap is.
  EXPECT_EQ(m.AddElement(1, 23, 0, 0, 2, 2), 0);  // x 22..24 touches MaxX
  // The position is the element's centre: x 21.5..23.5 reaches inside MaxX = 22, and the result 1
  // means visible.
  EXPECT_EQ(m.AddElement(2, 22.5f, 0, 0, 2, 2), 1);
  EXPECT_EQ(m.AddElement(3, 50, 0, 50, 2, 2), 0);
  EXPECT_EQ(m.SearchElementByMainCamera(), std::vector<int>{2});
  EXPECT_EQ(m.UpdateElement(3, 0, 0, 0, 2, 2), 1);
  EXPECT_EQ(m.UpdateElement(77, 0, 0, 0, 2, 2), 0);  // unknown: not added
  EXPECT_EQ(m.DeleteElement(77), 0);
  EXPECT_EQ(m.tree()->leafLookup.count(77), 0u);
  EXPECT_EQ(m.DeleteElement(2), 1);
  EXPECT_TRUE(m.DeleteElement(90, 90, 4, 4).empty());
  // Deleting by area returns each removed id with its visibility: 1 touches the edge and gives 0,
  // 3 was moved to the origin and gives 1.
  const std::map<int, int> deleted = m.DeleteElement(0, 0, 60, 60);
  EXPECT_EQ(deleted, (std::map<int, int>{{1, 0}, {3, 1}}));
}

TEST_F(CullingTest, TheAreaIsCachedFromTheFirstAddUntilTheNextCameraQuery) {
  QuadTreeManager& m = QuadTreeManager::Instance();
  Init(m, 0);
  EXPECT_EQ(m.AddElement(1, 0, 0, 0, 2, 2), 1);  // computes and caches the area
  // Moving the camera does not refresh the cached area by itself, so the add below is still judged
  // against x -20..20.
  cam->transform()->set_position({100, 10, 0});
  EXPECT_EQ(m.AddElement(2, 100, 0, 0, 2, 2), 0);  // still the old area
  EXPECT_NEAR(m.CameraVisualArea().MinX, -20, 1e-3);
  // The query recomputes the area as x 80..120, which takes in element 2 and leaves out element 1.
  EXPECT_EQ(m.SearchElementByMainCamera(), std::vector<int>{2});
  EXPECT_NEAR(m.CameraVisualArea().MinX, 80, 1e-3);
  EXPECT_EQ(m.UpdateElement(1, 0, 0, 0, 2, 2), 0);

  m.Clear();
  EXPECT_EQ(m.CameraVisualAreaCenter(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(m.listCache().empty());
  EXPECT_TRUE(m.tree()->leafLookup.empty());
}

TEST_F(CullingTest, ParallelRaysGiveAFiniteEmptyAreaAndCallsBeforeInitFail) {
  // Before Init the working calls throw, while the plain getters answer with null and a zero
  // vector.
  QuadTreeManager& m = QuadTreeManager::Instance();
  EXPECT_THROW(m.AddElement(1, 0, 0, 0, 1, 1), std::logic_error);
  EXPECT_THROW(m.SearchElementByMainCamera(), std::logic_error);
  EXPECT_THROW(m.Clear(), std::logic_error);
  EXPECT_EQ(m.tree(), nullptr);
  EXPECT_EQ(m.CameraVisualAreaCenter(), engine::Vector3(0, 0, 0));  // not initialised

  // A camera looking along the ground with an almost closed view: every corner ray is parallel.
  cam->transform()->set_eulerAngles({0, 0, 0});
  cam->set_fieldOfView(1e-5f);
  Init(m);
  // Large enough to reach over the camera's own position, so the empty search result comes from
  // the area and not from a distant element.
  m.AddElement(1, 0, 0, 50, 400, 400);
  const Quad a = m.CameraVisualArea();
  for (float v : {a.MinX, a.MinY, a.MaxX, a.MaxY}) EXPECT_TRUE(std::isfinite(v));
  EXPECT_TRUE(m.SearchElementByMainCamera().empty());
  const engine::Vector3 c = m.CameraVisualAreaCenter();
  EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z));
}

}  // namespace
