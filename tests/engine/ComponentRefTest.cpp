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

// Keeps its references as plain Ref<T>, resolved once its hierarchy is complete.
class PlainHolder : public Behaviour {
  ENGINE_TYPE("Tests.Refs.PlainHolder")
 public:
  Ref<Marker> marker;
  std::vector<Ref<Marker>> markers;
  std::optional<ComponentRef<Marker>> pendingMarker;
  std::optional<ComponentRefList<Marker>> pendingMarkers;
  Marker* markerAtAwake = nullptr;
  void Fields(FieldArchive& a) override {
    RefField(a, "marker", this, marker, pendingMarker);
    RefListField(a, "markers", this, markers, pendingMarkers);
  }
  void Awake() override {
    markerAtAwake = ResolveRef(this, marker, pendingMarker);
    ResolveRefs(this, markers, pendingMarkers);
  }
};

class ComponentRefTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Register<Marker>();
    TypeRegistry::Register<Holder>();
    TypeRegistry::Register<PlainHolder>();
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

// Plain Ref fields: the prefab's references wait until the owner resolves them in its hierarchy; a
// copy writes the resolved targets; an absent field leaves what the code set.
TEST_F(ComponentRefTest, PlainRefFieldsResolveWhenTheOwnerAsks) {
  const auto doc = nlohmann::json::parse(R"({"format": 1, "root": {"name": "Model",
    "components": [{"type": "Tests.Refs.PlainHolder", "fields": {
      "marker": {"path": "Body", "type": "Tests.Refs.Marker"},
      "markers": [null, {"path": "Body", "type": "Tests.Refs.Marker"}]}}],
    "children": [{"name": "Body", "components": [{"type": "Tests.Refs.Marker", "fields": {"id": 7}}]}]}})");
  Prefab* prefab = Prefab::Parse(doc.dump(), "Model");
  ASSERT_NE(prefab, nullptr) << log_->Dump();
  for (GameObject* go : {prefab->Instantiate(), static_cast<GameObject*>(nullptr)}) {
    if (!go) go = GameObject::Instantiate(prefab->Instantiate());  // a copy of an instance
    auto* h = go->GetComponent<PlainHolder>();
    Marker* body = go->transform()->Find("Body")->GetComponent<Marker>();
    EXPECT_EQ(h->markerAtAwake, body);
    EXPECT_FALSE(h->pendingMarker);
    ASSERT_EQ(h->markers.size(), 2u);
    EXPECT_EQ(h->markers[0].get(), nullptr);
    EXPECT_EQ(h->markers[1].get(), body);
  }
  // Nothing to read: the values stay.
  auto* keep = GameObject::Create("Keep");
  auto* m = keep->AddComponent<Marker>();
  auto* h = keep->AddComponent<PlainHolder>();
  h->marker = Ref<Marker>(m);
  FieldArchive in = FieldArchive::Reader(nlohmann::json::object());
  h->Fields(in);
  EXPECT_FALSE(h->pendingMarker);
  EXPECT_EQ(h->marker.get(), m);
  FieldArchive out = FieldArchive::Writer();
  h->Fields(out);
  EXPECT_EQ(out.json()["marker"]["path"], ".");
}
