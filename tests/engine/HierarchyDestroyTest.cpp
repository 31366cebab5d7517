// Destroying a hierarchy: children before their parent, the last child first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Points at the running test's local log, and is set back to null before that vector goes out of
// scope. While it is null the probes record nothing.
std::vector<std::string>* gDestroyed = nullptr;

class DestroyProbe : public Behaviour {
 public:
  void OnDestroy() override {
    // Writes the name and the parent's child count at the time of the call, or -1 for a root. The
    // object still counts itself: destroying b among three children logs "b:3".
    if (gDestroyed) gDestroyed->push_back(gameObject()->name() + ":" + std::to_string(transform()->parent() ? transform()->parent()->childCount() : -1));
  }
};

using HierarchyDestroyTest = testsupport::EngineTest;

TEST_F(HierarchyDestroyTest, ChildrenGoLastFirstBeforeTheirParent) {
  std::vector<std::string> log;
  gDestroyed = &log;
  GameObject* root = GameObject::Create("root");
  root->AddComponent<DestroyProbe>();
  for (const char* n : {"a", "b", "c"}) {
    GameObject* c = GameObject::Create(n);
    c->transform()->SetParent(root->transform(), false);
    c->AddComponent<DestroyProbe>();
  }
  GameObject* keep = GameObject::Create("keep");
  Object::DestroyImmediate(root->transform()->GetChild(1)->gameObject());  // one child alone
  EXPECT_EQ(root->transform()->childCount(), 2);
  // With b gone, c moves from index 2 to index 1.
  EXPECT_EQ(root->transform()->GetChild(1)->gameObject()->name(), "c");
  Object::DestroyImmediate(root);
  gDestroyed = nullptr;
  // Each child still sees its siblings not yet destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"b:3", "c:2", "a:1", "root:-1"}));
  EXPECT_EQ(keep->transform()->childCount(), 0);
}

}  // namespace
