// The frame loop's order of Start, FixedUpdate, Update and LateUpdate over registration order,
// across enabling, activation, additions and destruction inside a frame; and the cached
// activeInHierarchy against the parent chain after every kind of change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string>* gCalls = nullptr;
void Rec(const std::string& s) {
  if (gCalls) gCalls->push_back(s);
}

// Records every hook under its name; `onStart` and `onUpdate` let a case act inside the frame.
class Rec3 : public Behaviour {
 public:
  std::string id = "?";
  std::function<void()> onStart, onUpdate;
  void Start() override {
    Rec(id + ".Start");
    if (onStart) onStart();
  }
  void Update() override {
    Rec(id + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Rec(id + ".Late"); }
  void FixedUpdate() override { Rec(id + ".Fixed"); }
};

// No per-frame hooks of its own; a type below it defines Update.
class Quiet : public Behaviour {
 public:
  std::string id = "?";
  void Start() override { Rec(id + ".Start"); }
};
class LoudBelowQuiet : public Quiet {
 public:
  void Update() override { Rec(id + ".Update"); }
};
class LateOnly : public Behaviour {
 public:
  std::string id = "?";
  void LateUpdate() override { Rec(id + ".Late"); }
};
class FixedOnly : public Behaviour {
 public:
  std::string id = "?";
  void FixedUpdate() override { Rec(id + ".Fixed"); }
};

template <class T>
T* Add(const std::string& id, GameObject* go = nullptr) {
  if (!go) go = GameObject::Create(id);
  T* b = go->AddComponent<T>();
  b->id = id;
  return b;
}

class FrameLoopTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gCalls = &calls;
    Time::set_fixedDeltaTime(1000.0f);  // no fixed step unless a case asks for one
  }
  void TearDown() override {
    EngineTest::TearDown();
    gCalls = nullptr;
  }
  std::vector<std::string> Frame(float dt = 0.1f) {
    calls.clear();
    Tick(1, dt);
    return calls;
  }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(FrameLoopTest, HooksFollowTheTypeThatDefinesThem) {
  Time::set_fixedDeltaTime(0.1f);  // one fixed step per frame
  Add<Quiet>("q1");
  Add<LateOnly>("l");
  Add<Quiet>("q2");
  Add<LoudBelowQuiet>("loud");  // its base type leaves Update empty, it does not
  Add<FixedOnly>("f");
  EXPECT_EQ(Frame(), (Calls{"q1.Start", "q2.Start", "loud.Start", "f.Fixed", "loud.Update", "l.Late"}));
  Time::set_fixedDeltaTime(0.05f);
  EXPECT_EQ(Frame(), (Calls{"f.Fixed", "f.Fixed", "loud.Update", "l.Late"}));
  Time::set_fixedDeltaTime(0.1f);
  // A later object of a type already known to leave Update empty, then one that defines it.
  Add<Quiet>("q3");
  Add<LoudBelowQuiet>("loud2");
  EXPECT_EQ(Frame(), (Calls{"q3.Start", "loud2.Start", "f.Fixed", "loud.Update", "loud2.Update", "l.Late"}));
}

TEST_F(FrameLoopTest, StartFollowsRegistrationOrderAcrossEnablingAndActivation) {
  Rec3* a = Add<Rec3>("a");
  Add<Rec3>("b");
  Rec3* c = Add<Rec3>("c");
  a->set_enabled(false);            // awake, not started
  c->gameObject()->SetActive(false);  // awake, not started
  EXPECT_EQ(Frame(), (Calls{"b.Start", "b.Update", "b.Late"}));
  EXPECT_EQ(Frame(), (Calls{"b.Update", "b.Late"}));
  c->gameObject()->SetActive(true);
  a->set_enabled(true);
  EXPECT_EQ(Frame(), (Calls{"a.Start", "c.Start", "a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
}

TEST_F(FrameLoopTest, AStartThatActivatesOthersStartsThoseLaterInOrderNowAndEarlierOnesNextFrame) {
  Rec3* early = Add<Rec3>("early");
  Rec3* starter = Add<Rec3>("starter");
  Rec3* late = Add<Rec3>("late");
  GameObject* earlyParent = GameObject::Create("earlyParent");
  early->transform()->SetParent(earlyParent->transform());
  earlyParent->SetActive(false);
  late->gameObject()->SetActive(false);
  starter->onStart = [&] {
    earlyParent->SetActive(true);
    late->gameObject()->SetActive(true);
  };
  EXPECT_EQ(Frame(), (Calls{"starter.Start", "late.Start", "starter.Update", "late.Update", "starter.Late", "late.Late"}));
  EXPECT_EQ(Frame(), (Calls{"early.Start", "early.Update", "starter.Update", "late.Update", "early.Late", "starter.Late",
                            "late.Late"}));
}

TEST_F(FrameLoopTest, BehavioursAddedOrDestroyedInsideAFrame) {
  Rec3* a = Add<Rec3>("a");
  Rec3* b = Add<Rec3>("b");
  Rec3* c = Add<Rec3>("c");
  Frame();
  Rec3* added = nullptr;
  a->onUpdate = [&] {
    if (added) return;
    added = Add<Rec3>("added");             // starts next frame, no Update or LateUpdate now
    Object::DestroyImmediate(b->gameObject());  // gone at once
    Object::Destroy(c->gameObject());           // at the end of the frame: still updated
  };
  EXPECT_EQ(Frame(), (Calls{"a.Update", "c.Update", "a.Late", "c.Late"}));
  EXPECT_EQ(Frame(), (Calls{"added.Start", "a.Update", "added.Update", "a.Late", "added.Late"}));
  // An object made inactive before its first frame starts on the frame it is active again.
  Rec3* d = Add<Rec3>("d");
  d->gameObject()->SetActive(false);
  EXPECT_EQ(Frame(), (Calls{"a.Update", "added.Update", "a.Late", "added.Late"}));
  EXPECT_EQ(Frame(), (Calls{"a.Update", "added.Update", "a.Late", "added.Late"}));
  d->gameObject()->SetActive(true);
  EXPECT_EQ(Frame(), (Calls{"d.Start", "a.Update", "added.Update", "d.Update", "a.Late", "added.Late", "d.Late"}));
}

TEST_F(FrameLoopTest, ActiveInHierarchyMatchesTheParentChainAfterEveryChange) {
  // root ─ a ─ b ─ c
  //      └ d ─ e
  // other (a second root)
  std::vector<Ref<GameObject>> all;
  auto make = [&](const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform());
    all.emplace_back(go);
    return go;
  };
  GameObject* root = make("root", nullptr);
  GameObject* a = make("a", root);
  GameObject* b = make("b", a);
  GameObject* c = make("c", b);
  GameObject* d = make("d", root);
  GameObject* e = make("e", d);
  GameObject* other = make("other", nullptr);
  auto chain = [](const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
      if (!t->gameObject()->activeSelf()) return false;
    return true;
  };
  auto check = [&](const std::string& step) {
    for (const Ref<GameObject>& r : all)
      if (GameObject* go = r.get()) {
        EXPECT_EQ(go->activeInHierarchy(), chain(go)) << step << ": " << go->name();
      }
  };
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"b off", [&] { b->SetActive(false); }},
      {"root off", [&] { root->SetActive(false); }},
      {"b on under an inactive root", [&] { b->SetActive(true); }},
      {"c to the active root other", [&] { c->transform()->SetParent(other->transform()); }},
      {"root on", [&] { root->SetActive(true); }},
      {"other off", [&] { other->SetActive(false); }},
      {"c back under b", [&] { c->transform()->SetParent(b->transform(), false); }},
      {"d under the inactive other", [&] { d->transform()->SetParent(other->transform()); }},
      {"e to the top", [&] { e->transform()->SetParent(nullptr); }},
      {"e off, under c", [&] {
         e->SetActive(false);
         e->transform()->SetParent(c->transform());
       }},
      {"e on", [&] { e->SetActive(true); }},
      {"copy of the inactive other", [&] {
         GameObject* copy = GameObject::Instantiate(other, a->transform());
         all.emplace_back(copy);
         for (Transform* t : copy->transform()->children()) all.emplace_back(t->gameObject());
       }},
      {"copy of the active a at the top", [&] {
         all.emplace_back(GameObject::Instantiate(a, nullptr));
       }},
      {"other on", [&] { other->SetActive(true); }},
      {"d destroyed at the end of a frame", [&] {
         Ref<GameObject> ref(d);
         Object::Destroy(d);
         Tick();
         EXPECT_FALSE(ref);
       }},
      {"a destroyed", [&] { Object::DestroyImmediate(a); }},
  };
  check("start");
  for (const auto& [name, step] : steps) {
    step();
    check(name);
  }
  EXPECT_FALSE(all[1]);
}
