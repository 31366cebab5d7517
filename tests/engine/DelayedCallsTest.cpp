// Delayed calls by name, delayed destroy, instantiate at a pose, find by tag.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Delayed.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Spawn.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by all instances, so a call on a destroyed Caller can be noticed without reading that
// object. It isn't reset between tests; compare it with a value taken earlier, not with zero.
int gInvoked = 0;  // calls of every Caller

class Caller : public Behaviour, public Invokable {
  ENGINE_TYPE("Tests.DelayedCaller")
 public:
  std::vector<std::pair<std::string, double>> calls;
  Vector3 awakePosition;
  void Awake() override { awakePosition = transform()->position(); }
  // Counts and records the call before acting on its name, so a call that throws or is refused
  // still shows up in `calls`. Returning false for "Missing" is what leads to the "has no method"
  // log line.
  bool OnInvoke(const std::string& method) override {
    ++gInvoked;
    calls.emplace_back(method, Time::time());
    if (method == "Throw") throw std::runtime_error("bad call");
    if (method == "CancelOther") Delayed::CancelInvoke(this, "Other");
    return method != "Missing";
  }
};

// Not an Invokable, so there is no OnInvoke to reach it through; used for the refusal case.
class Plain : public Behaviour {};

class DelayedCallsTest : public testsupport::EngineTest {};

}  // namespace

TEST_F(DelayedCallsTest, CallsRunOnScaledTimeWhileInactiveAndNeverAfterDestroy) {
  GameObject* go = GameObject::Create("a");
  auto* c = go->AddComponent<Caller>();
  Delayed::Invoke(c, "Show", 1.0f);
  Delayed::Invoke(c, "Later", 2.0f);
  EXPECT_TRUE(Delayed::IsInvoking(c, "Show"));
  EXPECT_FALSE(Delayed::IsInvoking(c, "Nope"));
  go->SetActive(false);  // an inactive object still gets its calls
  // 3 x 0.25 = 0.75 s, still short of the 1.0 s due time; the next frame lands on 1.0 exactly,
  // since 0.25 has no rounding error in binary.
  Tick(3, 0.25f);
  EXPECT_TRUE(c->calls.empty());
  Tick(1, 0.25f);
  ASSERT_EQ(c->calls.size(), 1u);
  EXPECT_EQ(c->calls[0].first, "Show");
  EXPECT_DOUBLE_EQ(c->calls[0].second, 1.0);
  // Scaled time: at half speed the second call needs two more seconds of frames.
  Time::set_timeScale(0.5f);
  // At half scale a 0.25 s frame adds 0.125 s: seven frames bring the clock from 1.0 to 1.875, and
  // the eighth reaches 2.0, when "Later" is due.
  Tick(7, 0.25f);
  EXPECT_EQ(c->calls.size(), 1u);
  Tick(1, 0.25f);
  ASSERT_EQ(c->calls.size(), 2u);
  EXPECT_EQ(c->calls[1].first, "Later");
  Time::set_timeScale(1.0f);
  // Both calls have run, and a call that has run is no longer pending: Invoke is one-shot.
  EXPECT_FALSE(Delayed::IsInvoking(c));

  // Cancel one name, all names; a pending call of a destroyed component never runs.
  Delayed::Invoke(c, "X", 0.5f);
  Delayed::Invoke(c, "Y", 0.5f);
  Delayed::CancelInvoke(c, "X");
  // Three frames add 0.75 s, past the 0.5 s delay, so "X" had its chance to run and is absent
  // because of the cancel, not because it was early.
  Tick(3, 0.25f);
  ASSERT_EQ(c->calls.size(), 3u);
  EXPECT_EQ(c->calls[2].first, "Y");
  Delayed::Invoke(c, "X", 0.5f);
  Delayed::CancelInvoke(c);
  Tick(3, 0.25f);
  EXPECT_EQ(c->calls.size(), 3u);
  GameObject* other = GameObject::Create("b");
  auto* d = other->AddComponent<Caller>();
  Delayed::Invoke(d, "Gone", 0.25f);
  Object::Destroy(d);
  // The count is taken after Destroy, and the frames that follow cover the 0.25 s delay three
  // times over.
  const int before = gInvoked;
  Tick(3, 0.25f);
  EXPECT_EQ(gInvoked, before);  // the destroyed component's call never ran
  EXPECT_FALSE(Delayed::IsInvoking(d));
}

TEST_F(DelayedCallsTest, OrderCancelFromACallErrorsAndRefusals) {
  testsupport::LogCapture log;
  auto* c = GameObject::Create("a")->AddComponent<Caller>();
  Delayed::Invoke(c, "Other", 0.5f);
  Delayed::Invoke(c, "CancelOther", 0.25f);
  Delayed::Invoke(c, "Throw", 0.0f);
  Delayed::Invoke(c, "Missing", 0.0f);
  // The due times are 0, 0, 0.25 and 0.5 s, the reverse of most of the posting order. "Throw" and
  // "Missing" tie and keep the order they were posted in. "CancelOther" removes "Other" although
  // both are already due in this frame, so a cancel must still count between two calls of one
  // frame.
  Tick(1, 1.0f);  // all due in one frame: run by due time, the cancelled one skipped
  ASSERT_EQ(c->calls.size(), 3u);
  EXPECT_EQ(c->calls[0].first, "Throw");
  EXPECT_EQ(c->calls[1].first, "Missing");
  EXPECT_EQ(c->calls[2].first, "CancelOther");
  // The exception ends in the log and does not stop the calls after it: "Missing" and
  // "CancelOther" were recorded above.
  EXPECT_EQ(log.Count("bad call"), 1);
  EXPECT_EQ(log.Count("has no method Missing"), 1);
  auto* plain = GameObject::Create("p")->AddComponent<Plain>();
  Delayed::Invoke(plain, "Any", 0.0f);
  // Logged by Invoke itself, with no Tick in between, and nothing is queued.
  EXPECT_EQ(log.Count("has no methods to call by name"), 1);
  EXPECT_FALSE(Delayed::IsInvoking(plain));
}

TEST_F(DelayedCallsTest, DestroyAfterADelay) {
  GameObject* go = GameObject::Create("timed");
  // A raw pointer would dangle once the object is gone; the Ref can still be asked whether it
  // lives.
  Ref<GameObject> ref(go);
  Delayed::DestroyAfter(go, 1.0f);
  go->SetActive(false);
  // 0.75 s is too early and the fourth frame reaches 1.0 s. The object is inactive all the while,
  // which must not hold the timer back.
  Tick(3, 0.25f);
  EXPECT_TRUE(ref.alive());
  Tick(1, 0.25f);
  EXPECT_FALSE(ref.alive());
  // Destroyed earlier by hand: the timer finds nothing.
  GameObject* early = GameObject::Create("early");
  Delayed::DestroyAfter(early, 1.0f);
  Object::Destroy(early);
  // Eight frames make 2 s, well past the due time. No expectation follows: getting through these
  // frames is the check.
  Tick(8, 0.25f);
}

TEST_F(DelayedCallsTest, InstantiateAtAPoseAndFindByTag) {
  TypeRegistry::Register<Caller>();
  GameObject* src = GameObject::Create("src");
  src->AddComponent<Caller>();
  src->set_tag("Fx");
  GameObject* parent = GameObject::Create("parent");
  // The offset tells world from local: if (1, 2, 3) were taken as local, the copy would end up at
  // x = 11.
  parent->transform()->set_position(Vector3(10, 0, 0));
  const Quaternion rot = Quaternion::Euler(0, 90, 0);
  GameObject* copy = InstantiateAt(src, Vector3(1, 2, 3), rot, parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_NEAR((copy->transform()->position() - Vector3(1, 2, 3)).magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR(Quaternion::Angle(copy->transform()->rotation(), rot), 0.0f, 1e-2f);
  // Placed before it woke; a plain Instantiate afterwards keeps the source's pose.
  EXPECT_NEAR((copy->GetComponent<Caller>()->awakePosition - Vector3(1, 2, 3)).magnitude(), 0.0f, 1e-5f);
  // This copy also inherits the tag and so becomes the third "Fx" object counted below.
  EXPECT_EQ(GameObject::Instantiate(src)->transform()->position(), Vector3(0, 0, 0));

  EXPECT_EQ(FindWithTag("Fx"), src);
  // The source and its two copies. Once the source is inactive both lookups pass over it, leaving
  // 2.
  EXPECT_EQ(FindGameObjectsWithTag("Fx").size(), 3u);
  src->SetActive(false);
  EXPECT_NE(FindWithTag("Fx"), src);
  EXPECT_EQ(FindGameObjectsWithTag("Fx").size(), 2u);
  EXPECT_EQ(FindWithTag("None"), nullptr);
}
