#include <gtest/gtest.h>

#include "engine/scene/ComponentRef.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Marker : public Behaviour {
  ENGINE_TYPE("Tests.Refs.Marker")
 public:
  int id = 0;
  void Fields(FieldArchive& a) override { a("id", id); }
};

class Holder : public Behaviour {
  ENGINE_TYPE("Tests.Refs.Holder")
 public:
  GameObjectRef stage;
  ComponentRef<Marker> marker;
  ComponentRef<Transform> root;
  ComponentRefList<Marker> markers;
  void Fields(FieldArchive& a) override {
    stage.Field(a, "stage", this);
    marker.Field(a, "marker", this);
    root.Field(a, "root", this);
    markers.Field(a, "markers", this);
  }
};

class ComponentRefTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Register<Marker>();
    TypeRegistry::Register<Holder>();
  }
};

// A prefab's references to objects, components and lists of components resolve inside each copy.
TEST_F(ComponentRefTest, PrefabReferencesResolveIntoEachCopy) {
  const auto doc = nlohmann::json::parse(R"({"format": 1, "root": {
    "name": "Model",
    "components": [{"type": "Tests.Refs.Holder", "fields": {
      "stage": {"path": "Stage", "type": "engine.GameObject"},
      "marker": {"path": "Stage/Body", "type": "Tests.Refs.Marker"},
      "root": {"path": ".", "type": ""},
      "markers": [{"path": "Stage/Body", "type": "Tests.Refs.Marker"}, null,
                  {"path": "Missing", "type": "Tests.Refs.Marker"}, {"path": "#1", "type": "Tests.Refs.Marker"}]}}],
    "children": [
      {"name": "Stage", "children": [{"name": "Body", "components": [{"type": "Tests.Refs.Marker", "fields": {"id": 1}}]}]},
      {"name": "Other", "components": [{"type": "Tests.Refs.Marker", "fields": {"id": 2}}]}]}})");
  Prefab* prefab = Prefab::Parse(doc.dump(), "Model");
  ASSERT_NE(prefab, nullptr) << log_->Dump();
  GameObject* a = prefab->Instantiate();
  GameObject* b = prefab->Instantiate();
  for (GameObject* copy : {a, b}) {
    auto* h = copy->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    GameObject* stage = copy->transform()->Find("Stage")->gameObject();
    EXPECT_EQ(h->stage.get(h), stage);
    ASSERT_NE(h->marker.get(h), nullptr);
    EXPECT_EQ(h->marker.get(h)->id, 1);
    EXPECT_EQ(h->marker.get(h)->gameObject()->transform()->parent()->gameObject(), stage);
    EXPECT_EQ(h->root.get(h), copy->transform());
    ASSERT_EQ(h->markers.size(), 4u);
    EXPECT_EQ(h->markers.get(0, h), h->marker.get(h));
    EXPECT_EQ(h->markers.get(1, h), nullptr);
    EXPECT_EQ(h->markers.get(2, h), nullptr);
    ASSERT_NE(h->markers.get(3, h), nullptr);
    EXPECT_EQ(h->markers.get(3, h)->id, 2);
  }
  EXPECT_NE(a->GetComponent<Holder>()->stage.get(a->GetComponent<Holder>()),
            b->GetComponent<Holder>()->stage.get(b->GetComponent<Holder>()));
}

// Instantiate of a live object copies references set in code: inside the hierarchy they follow the copy,
// outside it they keep the same target.
TEST_F(ComponentRefTest, InstantiateKeepsInnerReferencesInsideAndOuterOnesShared) {
  GameObject* outside = GameObject::Create("Outside");
  auto* shared = outside->AddComponent<Marker>();
  GameObject* model = GameObject::Create("Model");
  GameObject* stage = GameObject::Create("Stage");
  stage->transform()->SetParent(model->transform(), false);
  auto* inner = stage->AddComponent<Marker>();
  auto* h = model->AddComponent<Holder>();
  h->stage.set(stage);
  h->marker.set(shared);
  h->markers.assign({inner, shared});

  GameObject* copy = GameObject::Instantiate(model);
  ASSERT_NE(copy, nullptr);
  auto* hc = copy->GetComponent<Holder>();
  GameObject* copyStage = copy->transform()->Find("Stage")->gameObject();
  EXPECT_EQ(hc->stage.get(hc), copyStage);
  EXPECT_EQ(hc->marker.get(hc), shared);
  ASSERT_EQ(hc->markers.size(), 2u);
  EXPECT_EQ(hc->markers.get(0, hc), copyStage->GetComponent<Marker>());
  EXPECT_EQ(hc->markers.get(1, hc), shared);

  // A destroyed target reads as absent.
  Object::DestroyImmediate(outside);
  EXPECT_EQ(hc->marker.get(hc), nullptr);
  EXPECT_EQ(hc->markers.get(1, hc), nullptr);
}

}  // namespace
