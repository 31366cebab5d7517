#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "foundation/ArrayPool.h"
#include "foundation/CachePool.h"
#include "foundation/Callbacker.h"
#include "foundation/Countor.h"
#include "foundation/FowPool.h"
#include "foundation/ObjectPool.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

struct LoadRequest : ICache {
  int status = 0;
  std::string path;
  int resets = 0;
  void Reset() override {
    status = 0;
    path.clear();
    ++resets;
  }
};
struct OtherUnit : ICache {
  void Reset() override {}
};

using PoolTest = testsupport::EngineTest;

TEST_F(PoolTest, CacheHandsBackTheLastReturnedObjectReset) {
  auto& pool = CachePool::Instance();
  auto* a = pool.GetCache<LoadRequest>();
  auto* b = pool.GetCache<LoadRequest>();
  ASSERT_NE(a, b);
  a->status = 3;
  a->path = "x";
  pool.SetCache<LoadRequest>(a);
  EXPECT_EQ(a->status, 0);  // reset on the way in
  EXPECT_EQ(a->resets, 1);
  pool.SetCache<LoadRequest>(b);
  EXPECT_EQ(pool.GetCache<LoadRequest>(), b);  // last in, first out
  EXPECT_EQ(pool.GetCache<LoadRequest>(), a);
  auto* fresh = pool.GetCache<LoadRequest>();
  EXPECT_NE(fresh, a);
  EXPECT_NE(fresh, b);
  EXPECT_EQ(fresh->resets, 0);  // not reset on the way out
  // Stacks are per type.
  pool.SetCache<LoadRequest>(a);
  auto* other = pool.GetCache<OtherUnit>();
  EXPECT_NE(static_cast<void*>(other), static_cast<void*>(a));
  delete b;
  delete fresh;
  delete other;
}

TEST_F(PoolTest, CacheRefusesNullAndClearDropsEverything) {
  auto& pool = CachePool::Instance();
  pool.SetCache<LoadRequest>(nullptr);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Cache is null!"), 1);
  auto* a = pool.GetCache<LoadRequest>();
  pool.SetCache<LoadRequest>(a);
  pool.Clear();
  auto* b = pool.GetCache<LoadRequest>();
  EXPECT_EQ(b->resets, 0);  // a new object: the pooled one went with Clear
  delete b;
}

TEST_F(PoolTest, ArraysAreHandedOutByExactLength) {
  auto& pool = ArrayPool::Instance();
  std::vector<int> four{1, 2, 3, 4};
  const int* storage = four.data();
  pool.SetArrayCache(std::move(four));
  auto eight = pool.GetArray<int>(8);
  EXPECT_EQ(eight.size(), 8u);
  auto again = pool.GetArray<int>(4);
  ASSERT_EQ(again.size(), 4u);
  EXPECT_EQ(again.data(), storage);  // the pooled array itself
  EXPECT_EQ(again, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(pool.GetArray<int>(4).data() == storage, false);
  // Per element type.
  pool.SetArrayCache(std::vector<float>(4, 2.0f));
  EXPECT_EQ(pool.GetArray<double>(4), std::vector<double>(4));
  EXPECT_EQ(pool.GetArray<float>(4), std::vector<float>(4, 0.0f));
  EXPECT_TRUE(pool.GetArray<int>(-1).empty());
  EXPECT_EQ(log_->Count(engine::LogType::Error), 1);
}

TEST_F(PoolTest, ObjectPoolStartsWithTheTemplate) {
  auto* parent = engine::GameObject::Create("Parent");
  auto* cell = engine::GameObject::Create("Cell");
  cell->transform()->SetParent(parent->transform(), false);
  std::vector<std::string> calls;
  ObjectPool pool(
      cell, [&](engine::GameObject* go) { calls.push_back("get:" + go->name()); go->SetActive(true); },
      [&](engine::GameObject* go) { calls.push_back("release:" + go->name()); go->SetActive(false); });
  EXPECT_EQ(calls, (std::vector<std::string>{"release:Cell"}));
  EXPECT_FALSE(cell->activeSelf());

  EXPECT_EQ(pool.Get(), cell);
  EXPECT_TRUE(cell->activeSelf());
  engine::GameObject* copy = pool.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, cell);
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_EQ(calls, (std::vector<std::string>{"release:Cell", "get:Cell", "get:Cell(Clone)"}));

  pool.Release(copy);
  EXPECT_EQ(pool.Get(), copy);
}

// Releasing an idle object again logs and is not taken a second time, so it never goes to two users.
TEST_F(PoolTest, ObjectPoolDoubleReleaseIsRefused) {
  auto* cell = engine::GameObject::Create("Cell");
  int releases = 0;
  ObjectPool pool(cell, {}, [&](engine::GameObject*) { ++releases; });
  engine::GameObject* a = pool.Get();
  engine::GameObject* b = pool.Get();
  pool.Release(a);
  pool.Release(b);
  pool.Release(a);  // not on top: still idle
  pool.Release(b);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Internal error. Trying to destroy object that is already released to pool."), 2);
  EXPECT_EQ(releases, 3);  // the template, a, b
  engine::GameObject* first = pool.Get();
  engine::GameObject* second = pool.Get();
  engine::GameObject* third = pool.Get();
  EXPECT_EQ(first, b);
  EXPECT_EQ(second, a);
  EXPECT_NE(third, a);
  EXPECT_NE(third, b);
}

TEST_F(PoolTest, ObjectPoolSkipsDestroyedIdleObjects) {
  auto* cell = engine::GameObject::Create("Cell");
  ObjectPool pool(cell);
  engine::GameObject* copy = pool.Get();
  copy = pool.Get();
  pool.Release(copy);
  engine::Object::DestroyImmediate(copy);
  engine::GameObject* next = pool.Get();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->IsDestroyed());
}

struct Counted : Countor {
  int clears = 0;
  void Clear() override { ++clears; }
};

TEST_F(PoolTest, CountorClearsAtZeroAndOnEveryFurtherRelease) {
  Counted c;
  EXPECT_FALSE(c.IsAlive());
  c.Reference();
  c.Reference();
  EXPECT_EQ(c.ReferenceCount(), 2);
  EXPECT_TRUE(c.IsAlive());
  EXPECT_FALSE(c.Release());
  EXPECT_EQ(c.clears, 0);
  EXPECT_TRUE(c.Release());
  EXPECT_EQ(c.clears, 1);
  EXPECT_FALSE(c.IsAlive());
  EXPECT_TRUE(c.Release());
  EXPECT_EQ(c.clears, 2);
  EXPECT_EQ(c.ReferenceCount(), -1);
}

// A callbacker that releases itself into the cache pool, the way script callbacks do.
struct TestCallbacker : Callbacker {
  std::vector<std::string>* log = nullptr;
  void Call(bool andRelease) override {
    if (log) log->push_back("call");
    if (andRelease) Release();
  }
  void Release() override { CachePool::Instance().SetCache<TestCallbacker>(this); }
  void Reset() override {
    if (log) log->push_back("reset");
    log = nullptr;
  }
};

TEST_F(PoolTest, CallbackerReleasesItselfIntoThePool) {
  std::vector<std::string> calls;
  auto* cb = CachePool::Instance().GetCache<TestCallbacker>();
  cb->log = &calls;
  cb->Call(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"call", "reset"}));
  auto* again = CachePool::Instance().GetCache<TestCallbacker>();
  EXPECT_EQ(again, cb);
  EXPECT_EQ(again->log, nullptr);
  delete again;
}

struct Bullet : FOW::PooledClassObject {
  static int disposed;
  int inits = 0, releases = 0;
  void OnInit() override { ++inits; }
  void OnRelease() override { ++releases; }
  void Dispose() override { ++disposed; }
};
int Bullet::disposed = 0;

TEST_F(PoolTest, ClassObjectPoolIsFirstInFirstOut) {
  using Pool = FOW::ClassObjPool<Bullet>;
  FOW::ClassObjPoolBase::Dispose();
  Bullet::disposed = 0;
  Bullet* a = Pool::Get();
  Bullet* b = Pool::Get();
  EXPECT_EQ(a->holder, &Pool::instance());
  EXPECT_LT(a->usingSeq, b->usingSeq);
  EXPECT_EQ(a->inits, 1);
  a->Release();
  b->Release();
  EXPECT_EQ(a->usingSeq, 0u);
  EXPECT_EQ(a->releases, 1);
  b->Release();  // already idle: refused
  EXPECT_EQ(b->releases, 1);
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Internal error"), 1);
  Bullet* c = Pool::Get();
  EXPECT_EQ(c, a);  // oldest idle first
  EXPECT_EQ(c->inits, 2);
  EXPECT_GT(c->usingSeq, b->usingSeq);

  FOW::ClassObjPoolBase::Dispose();
  EXPECT_EQ(Bullet::disposed, 1);  // b was idle
  EXPECT_EQ(FOW::ClassObjPoolBase::InstanceCount(), 0u);
  EXPECT_EQ(Pool::instance().IdleCount(), 0u);  // the pool stays reachable
  c->Release();
  EXPECT_EQ(Pool::instance().IdleCount(), 1u);
}

}  // namespace
