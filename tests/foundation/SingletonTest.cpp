#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/scene/Scene.h"
#include "foundation/EditorSingleton.h"
#include "foundation/GameObjectSingleton.h"
#include "foundation/Singleton.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

std::atomic<int> gPlainCreated{0};
struct Plain {
  Plain() { ++gPlainCreated; }
  int value = 1;
};

struct Leaf {
  int v = 3;
};
// Its constructor reaches another singleton, which reaches back into a third on the same thread.
struct Outer {
  Outer() : v(Singleton<Leaf>::Instance().v + 1) {}
  int v;
};
struct SelfReach {
  SelfReach() { Singleton<SelfReach>::Instance(); }
};

class Service : public GameObjectSingleton<Service> {
  ENGINE_TYPE("Vorkelgame.Tests.Service")
 public:
  int destroyedHooks = 0;
  static int gHooks;
  void onDestroy() override { ++gHooks; }
};
int Service::gHooks = 0;

struct Tool : com::vorkelgame::tools::Singleton<Tool> {
  int inits = 0;
  static int gInits;
  void Init() override { ++gInits; }
  void Dispose() override {}
};
int Tool::gInits = 0;

using SingletonTest = testsupport::EngineTest;

}  // namespace

TEST_F(SingletonTest, PlainSingletonIsCreatedOnceAcrossThreads) {
  gPlainCreated = 0;
  std::vector<std::thread> ts;
  std::vector<Plain*> seen(8);
  for (int i = 0; i < 8; ++i) ts.emplace_back([&, i] { seen[i] = &Singleton<Plain>::Instance(); });
  for (auto& t : ts) t.join();
  EXPECT_EQ(gPlainCreated.load(), 1);
  for (auto* p : seen) EXPECT_EQ(p, seen[0]);
}

TEST_F(SingletonTest, CreationLockIsReentrantAndSelfReachFails) {
  EXPECT_EQ(Singleton<Outer>::Instance().v, 4);
  EXPECT_THROW(Singleton<SelfReach>::Instance(), std::logic_error);
  EXPECT_FALSE(Singleton<SelfReach>::Exists());
}

TEST_F(SingletonTest, GameObjectSingletonCreatesNamedPersistentObject) {
  EXPECT_EQ(Service::getInstance(), nullptr);
  Service* s = Service::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->name(), "(singleton) Vorkelgame.Tests.Service");
  EXPECT_EQ(s->gameObject()->scene(), engine::SceneManager::Persistent());
  EXPECT_EQ(Service::Instance(), s);
  engine::SceneManager::CreateScene("other", "", engine::LoadSceneMode::Single);
  EXPECT_EQ(Service::Instance(), s);
}

TEST_F(SingletonTest, PlacedComponentsAreFoundNotCreated) {
  engine::GameObject* a = engine::GameObject::Create("a");
  Service* first = a->AddComponent<Service>();
  engine::GameObject::Create("b")->AddComponent<Service>();
  EXPECT_EQ(Service::getInstance(), nullptr);  // never searches
  EXPECT_EQ(Service::Instance(), first);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Service>().size(), 2u);
  EXPECT_EQ(first->gameObject()->scene()->isPersistent(), false);
  EXPECT_EQ(log_->Lines().size(), 0u);
}

TEST_F(SingletonTest, DestroyedThenRecreated) {
  Service::gHooks = 0;
  engine::GameObject* a = engine::GameObject::Create("placed");
  a->AddComponent<Service>();
  Service::Instance();
  EXPECT_FALSE(Service::IsDestroy());
  engine::SceneManager::CreateScene("next", "", engine::LoadSceneMode::Single);  // the placed one goes
  EXPECT_TRUE(Service::IsDestroy());
  EXPECT_EQ(Service::gHooks, 1);
  Service* again = Service::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject()->name(), "(singleton) Vorkelgame.Tests.Service");
  EXPECT_TRUE(Service::IsDestroy());  // stays true for the rest of the run
}

TEST_F(SingletonTest, EditorSingletonReleaseAndInitAgain) {
  Tool::gInits = 0;
  Tool* first = &Tool::I();
  EXPECT_EQ(&Tool::I(), first);
  Tool::I().StartUp();
  EXPECT_EQ(Tool::gInits, 1);
  Tool::Release();
  Tool::I();
  EXPECT_EQ(Tool::gInits, 2);
  Tool::Release();
}
