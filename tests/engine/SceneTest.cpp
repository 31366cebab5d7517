/*
 * Checks the scene layer by building small object trees, ticking frames and comparing what
 * happened with literal expectations. The Probe component writes its callbacks as "tag.Event"
 * strings through one global pointer into a list owned by the fixture, so the order of callbacks
 * can be compared as a plain vector. Tests clear that list between phases to look at one phase
 * alone. The remaining cases read state directly: handles turning null, scene membership, lookups,
 * transform maths and sibling order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Points at the running fixture's list, since components are created by the engine and have no
// other way to reach it. Null outside a test body's lifetime, which makes Rec a no-op.
std::vector<std::string>* gCalls = nullptr;

class Probe : public Behaviour {
  ENGINE_TYPE("Tests.Probe")
 public:
  std::string tagName = "p";
  int counter = 0;
  // Names the state that Instantiate carries over to a copy. A field left out here would keep its
  // default in the clone.
  void Fields(FieldArchive& a) override {
    a("tagName", tagName);
    a("counter", counter);
  }
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void Update() override { Rec("Update"); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void FixedUpdate() override { Rec("FixedUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
  void OnApplicationPause(bool p) override { Rec(p ? "Pause" : "Resume"); }
  // The return value tells the sender whether the message was handled: any name but OnLogin gives
  // false and records nothing.
  bool OnMessage(const std::string& m, const std::string& t) override {
    if (m != "OnLogin") return false;
    Rec("OnLogin:" + t);
    return true;
  }
  // The tag is read at the moment of the call, so a recorded prefix also shows which value tagName
  // had by then.
  void Rec(const std::string& s) {
    if (gCalls) gCalls->push_back(tagName + "." + s);
  }
};

// Throws on each update so that a test can see whether the frame carries on around it.
class Thrower : public Behaviour {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

class SceneTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gCalls = &calls;
  }
  // The base teardown runs first, while the pointer is still set, so callbacks fired by it land in
  // a live vector. The pointer is then cleared before that vector is destroyed with the fixture.
  void TearDown() override {
    EngineTest::TearDown();
    gCalls = nullptr;
  }
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(SceneTest, LifecycleOrder) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Probe>();
  // On an active object Awake and OnEnable run inside AddComponent, before any frame; Start waits
  // for the first tick.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  calls.clear();
  Time::set_fixedDeltaTime(0.02f);
  // A frame of 0.03 over a fixed step of 0.02 holds one whole step, so FixedUpdate is expected
  // once, ahead of Update.
  Tick(1, 0.03f);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
  calls.clear();
  go->SetActive(false);
  Tick(1, 0.01f);
  go->SetActive(true);
  Object::Destroy(go);
  EXPECT_FALSE(go->IsDestroyed());  // deferred to the end of the frame
  Tick(1, 0.01f);
  // The tick spent inactive adds nothing, and switching back on repeats OnEnable but neither Awake
  // nor Start. Destroy leaves the object running for the rest of the frame, hence one more Update
  // and LateUpdate before OnDisable and OnDestroy.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable", "p.Update", "p.LateUpdate", "p.OnDisable",
                                             "p.OnDestroy"}));
}

TEST_F(SceneTest, AwakeWaitsForActivationAndDestroyedHandlesReadNull) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child");
  // The child is active itself but sits under an inactive parent, which is enough to hold back
  // Awake when the component is added.
  child->transform()->SetParent(parent->transform());
  Ref<Probe> probe = child->AddComponent<Probe>();
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Ref<GameObject> childRef = child;
  // Destroying the parent takes the child and its component along at once, with no tick, so both
  // handles read null straight away.
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(probe.get(), nullptr);
  EXPECT_EQ(calls.back(), "p.OnDestroy");
}

TEST_F(SceneTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject::Create("a")->AddComponent<Probe>();
  Tick(2);
  // Two frames give two log entries and two Probe updates: a throwing component is neither
  // switched off nor able to stop the others.
  EXPECT_EQ(log_->Count(LogType::Exception, "boom"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.Update"), 2);
}

TEST_F(SceneTest, PersistentSetSurvivesSingleSceneLoad) {
  GameObject* kept = GameObject::Create("kept");
  GameObject::DontDestroyOnLoad(kept);
  Ref<GameObject> gone = GameObject::Create("gone");
  SceneManager::CreateScene("next", "", LoadSceneMode::Single);
  EXPECT_FALSE(gone);
  // The kept object stays reachable by name after the load, although it belongs to the persistent
  // scene and not to "next".
  EXPECT_EQ(GameObject::Find("kept"), kept);
  EXPECT_EQ(kept->scene(), SceneManager::Persistent());
}

// Objects leave a scene in any order (destroyed, or moved to the persistent set, which takes them
// out of the scene's storage): the scene keeps exactly the others, and a single load clears them.
TEST_F(SceneTest, ObjectsLeavingInAnyOrderKeepTheSceneStorageExact) {
  Scene* scene = SceneManager::CreateScene("many");
  std::vector<Ref<GameObject>> objects;
  for (int i = 0; i < 40; ++i) objects.emplace_back(GameObject::Create("o" + std::to_string(i), scene));
  std::vector<std::string> kept;
  for (int i : {0, 39, 17, 5, 38, 21, 1}) {  // first, last and middle slots
    GameObject::DontDestroyOnLoad(objects[static_cast<size_t>(i)].get());
    kept.push_back("o" + std::to_string(i));
  }
  // Together with the moved ones these indices form three disjoint sets, so the counts below can
  // be subtracted. Slots such as 2, 3, 36 and 37 border on ones already vacated.
  for (int i : {2, 37, 20, 3, 36}) Object::DestroyImmediate(objects[static_cast<size_t>(i)].get());
  for (int i : {4, 35, 19}) Object::Destroy(objects[static_cast<size_t>(i)].get());
  // The three objects passed to Destroy leave only at the end of a frame, so counting before this
  // tick would still find them.
  Tick();
  size_t inScene = 0;
  for (const auto& o : objects)
    if (o && o->scene() == scene) ++inScene;
  // 40 objects less 7 moved, 5 destroyed at once and 3 deferred leaves 25. The scene's own list
  // must agree, which rules out both stale and lost entries.
  EXPECT_EQ(inScene, 40u - 7 - 5 - 3);
  EXPECT_EQ(scene->AllObjects().size(), inScene);
  SceneManager::CreateScene("next", "", LoadSceneMode::Single);
  size_t alive = 0;
  for (const auto& o : objects)
    if (o) {
      ++alive;
      EXPECT_EQ(o->scene(), SceneManager::Persistent()) << o->name();
    }
  EXPECT_EQ(alive, kept.size());
  for (const auto& name : kept) EXPECT_NE(GameObject::Find(name), nullptr) << name;
}

TEST_F(SceneTest, FindByNameTypeAndPath) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A");
  a->transform()->SetParent(root->transform());
  Probe* p = a->AddComponent<Probe>();
  EXPECT_EQ(GameObject::Find("A"), a);
  EXPECT_EQ(GameObject::Find("Root/A"), a);
  EXPECT_EQ(root->transform()->Find("A"), a->transform());
  EXPECT_EQ(SceneManager::FindObjectOfType<Probe>(), p);
  a->SetActive(false);
  // Name and type lookups skip inactive objects by default; passing true to the type lookup
  // includes them.
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  EXPECT_EQ(SceneManager::FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(SceneManager::FindObjectOfType<Probe>(true), p);
}

TEST_F(SceneTest, SendMessageReachesHandlers) {
  GameObject* go = GameObject::Create("VorkelGameSDK");
  go->AddComponent<Probe>();
  EXPECT_TRUE(GameObject::SendMessageTo("VorkelGameSDK", "OnLogin", "{}"));
  EXPECT_FALSE(GameObject::SendMessageTo("VorkelGameSDK", "Unknown", ""));
  // The unknown message came last but left no entry, so the OnLogin one is still at the back.
  EXPECT_EQ(calls.back(), "p.OnLogin:{}");
}

TEST_F(SceneTest, InstantiateCopiesHierarchyAndFields) {
  TypeRegistry::Register<Probe>();
  GameObject* src = GameObject::Create("src");
  Probe* p = src->AddComponent<Probe>();
  // Set after AddComponent, so the source has already recorded its Awake under the default "p";
  // the clear further down drops those entries.
  p->tagName = "q";
  p->counter = 7;
  GameObject* child = GameObject::Create("kid");
  child->transform()->SetParent(src->transform());
  child->transform()->set_localPosition(Vector3(1, 2, 3));
  child->AddComponent<Probe>()->tagName = "k";
  calls.clear();
  GameObject* copy = GameObject::Instantiate(src);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "src(Clone)");
  Probe* cp = copy->GetComponent<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_NE(cp, p);
  EXPECT_EQ(cp->counter, 7);
  // Fields are in place before Awake, which runs once the whole tree exists, parent first.
  EXPECT_EQ(calls, (std::vector<std::string>{"q.Awake", "q.OnEnable", "k.Awake", "k.OnEnable"}));
  ASSERT_EQ(copy->transform()->childCount(), 1);
  EXPECT_EQ(copy->transform()->GetChild(0)->localPosition(), Vector3(1, 2, 3));
}

TEST_F(SceneTest, TransformCases) {
  // Scale applies first, then rotation, then translation. In the fifth case (0,0,1) is unchanged
  // by scale (2,1,1), turns to (1,0,0) under 90 degrees about y, and moves by 5 to (6,0,0);
  // rotating before scaling would give 7.
  struct Case {
    Vector3 parentPos, parentEuler, parentScale, childLocal, expectWorld;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
      {{10, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {11, 0, 0}},
      {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}, {2, 2, 2}, {1, 1, 1}, {2, 2, 2}},
      {{5, 0, 0}, {0, 90, 0}, {2, 1, 1}, {0, 0, 1}, {6, 0, 0}},
      {{0, 1, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->set_localPosition(c.parentPos);
    parent->transform()->set_localEulerAngles(c.parentEuler);
    parent->transform()->set_localScale(c.parentScale);
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->set_localPosition(c.childLocal);
    Vector3 w = child->transform()->position();
    EXPECT_NEAR(w.x, c.expectWorld.x, 1e-4f);
    EXPECT_NEAR(w.y, c.expectWorld.y, 1e-4f);
    EXPECT_NEAR(w.z, c.expectWorld.z, 1e-4f);
    // The inverse must lead back to the local point, which covers all three steps undone in
    // reverse.
    Vector3 back = parent->transform()->InverseTransformPoint(w);
    EXPECT_NEAR((back - c.childLocal).magnitude(), 0, 1e-4f);
    // Re-parenting with world position kept leaves the world position unchanged.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR((child->transform()->position() - c.expectWorld).magnitude(), 0, 1e-4f);
  }
}

TEST_F(SceneTest, SiblingOrderAndCycleRefused) {
  GameObject* root = GameObject::Create("r");
  std::vector<GameObject*> kids;
  for (auto n : {"a", "b", "c"}) {
    kids.push_back(GameObject::Create(n));
    kids.back()->transform()->SetParent(root->transform());
  }
  kids[2]->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "c");
  // With c moved to the front the order is c, a, b, so a slides from index 0 to 1.
  EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 1);
  root->transform()->SetParent(kids[0]->transform());  // would be a cycle
  EXPECT_EQ(root->transform()->parent(), nullptr);
  Object::DestroyImmediate(root->transform());  // a transform only goes with its object
  EXPECT_FALSE(root->transform()->IsDestroyed());
}
