// Template listeners: their form in documents, targets resolved in the owner's own hierarchy (also in
// a copy), the invoker that calls them, and script-function tags on event listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Event.h"
#include "engine/ui/PersistentCalls.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Carries a list of template calls as its field "m_OnDone".
class Caller : public Behaviour {
  ENGINE_TYPE("Tests.PersistentCalls.Caller")
 public:
  PersistentCalls calls;
  void Fields(FieldArchive& a) override { calls.Field(a, "m_OnDone", this); }
};

class Target : public Behaviour {
  ENGINE_TYPE("Tests.PersistentCalls.Target")
};

class PersistentCallsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Register<Caller>();
    TypeRegistry::Register<Target>();
  }
  void TearDown() override {
    PersistentCalls::SetInvoker({});
    EngineTest::TearDown();
  }
};

TEST_F(PersistentCallsTest, CallsResolveInTheirOwnHierarchyAndRunInOrderThroughTheInvoker) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A");
  a->transform()->SetParent(root->transform(), false);
  auto* caller = a->AddComponent<Caller>();
  GameObject* b = GameObject::Create("B");
  b->transform()->SetParent(root->transform(), false);
  b->AddComponent<Target>();
  FieldArchive in = FieldArchive::Reader(nlohmann::json::parse(R"({"m_OnDone": {"m_PersistentCalls": [
      {"m_Target": {"path": "../B", "type": "Tests.PersistentCalls.Target"}, "m_MethodName": "First"},
      {"m_Target": {"path": ".", "type": "Tests.PersistentCalls.Caller"}, "m_MethodName": "Second"},
      {"m_Target": {"path": "../B", "type": "Tests.PersistentCalls.Target"}},
      {"m_MethodName": "NoTarget"}]}})"));
  caller->Fields(in);
  ASSERT_EQ(caller->calls.size(), 3u);  // an entry without a method name is left out

  std::vector<std::string> seen;
  PersistentCalls::SetInvoker([&](Component* t, const std::string& m, const std::vector<PersistentArgument>& args)
                                  -> std::optional<PersistentArgument> {
    seen.push_back(t->gameObject()->name() + "." + m + "(" + std::get<std::string>(args[0]) + ")");
    return PersistentArgument(static_cast<double>(seen.size()));
  });
  auto r = caller->calls.Invoke(caller, {std::string("x")});
  EXPECT_EQ(seen, (std::vector<std::string>{"B.First(x)", "A.Second(x)"}));
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(std::get<double>(*r), 2.0);  // the last result
  EXPECT_EQ(log_->Count("The target of NoTarget is missing"), 1);

  // A copy calls into its own hierarchy; the document form is the one read.
  GameObject* copy = GameObject::Instantiate(root);
  auto* copied = copy->transform()->Find("A")->gameObject()->GetComponent<Caller>();
  EXPECT_EQ(copied->calls.target(0, copied), copy->transform()->Find("B")->gameObject()->GetComponent<Target>());
  FieldArchive out = FieldArchive::Writer();
  copied->Fields(out);
  EXPECT_EQ(out.json()["m_OnDone"]["m_PersistentCalls"][0]["m_Target"]["path"], "../B");
  EXPECT_EQ(out.json()["m_OnDone"]["m_PersistentCalls"][1]["m_MethodName"], "Second");

  // Without an invoker nothing is called, and that is logged.
  PersistentCalls::SetInvoker({});
  seen.clear();
  EXPECT_FALSE(caller->calls.Invoke(caller, {std::string("y")}).has_value());
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(log_->Count("No script state to call Tests.PersistentCalls.Target.First"), 1);
}

TEST_F(PersistentCallsTest, TaggedListenersAreRemovedTogetherAndTemplateListenersStay) {
  Event<int> e;
  std::vector<std::string> seen;
  int tagA = 0, tagB = 0;
  e.AddTemplateListener([&](int v) { seen.push_back("template" + std::to_string(v)); });
  e.AddListener([&](int v) { seen.push_back("a" + std::to_string(v)); }, &tagA);
  e.AddListener([&](int v) { seen.push_back("b" + std::to_string(v)); }, &tagB);
  e.AddListener([&](int v) { seen.push_back("a'" + std::to_string(v)); }, &tagA);
  e.RemoveTaggedListeners(&tagA);
  e.RemoveTaggedListeners(nullptr);  // no tag: nothing
  e.Invoke(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"template1", "b1"}));
  EXPECT_EQ(e.GetListenerCount(), 1);
}

}  // namespace
