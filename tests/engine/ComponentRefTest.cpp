/*
 * Covers references between objects and components: how they are read from prefab and scene
 * documents, follow a copied hierarchy, and are written out again. Three small behaviours hold the
 * references in different ways: Holder passes itself at each lookup, BoundHolder binds its
 * references to itself once, and PlainHolder turns stored paths into plain Ref values in Awake. A
 * reference starts as a path or a live target and is resolved relative to its owner, so the tests
 * compare the result with the object found by walking the hierarchy. Targets that are missing or
 * destroyed read as null.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentRef.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The usual target of the references. Its id tells which of several markers a path led to, since
// the objects made from a document are new ones.
class Marker : public Behaviour {
  ENGINE_TYPE("Tests.Refs.Marker")
 public:
  int id = 0;
  void Fields(FieldArchive& a) override { a("id", id); }
};

// Its references do not know their owner, so this must be passed when the fields are read or
// written and again at each get.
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
  // Engaged between reading a path and resolving it. Empty means that nothing waits, and the plain
  // Ref beside it is then the value that counts.
  std::optional<ComponentRef<Marker>> pendingMarker;
  std::optional<ComponentRefList<Marker>> pendingMarkers;
  // Records what Awake saw, so a test can tell that the reference was resolved by then and not at
  // some later time.
  Marker* markerAtAwake = nullptr;
  void Fields(FieldArchive& a) override {
    RefField(a, "marker", this, marker, pendingMarker);
    RefListField(a, "markers", this, markers, pendingMarkers);
  }
  // The children named by the paths must already exist at this point. Resolving earlier, in
  // Fields, could run before the rest of the hierarchy had been built.
  void Awake() override {
    markerAtAwake = ResolveRef(this, marker, pendingMarker);
    ResolveRefs(this, markers, pendingMarkers);
  }
};

class ComponentRefTest : public testsupport::EngineTest {
 protected:
  // Documents name component types by string, so the types are registered before a test parses or
  // instantiates anything.
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Register<Marker>();
    TypeRegistry::Register<Holder>();
    TypeRegistry::Register<PlainHolder>();
  }
};

// A prefab's references to objects, components and lists of components resolve inside each copy.
TEST_F(ComponentRefTest, PrefabReferencesResolveIntoEachCopy) {
  // Paths start at the owner's object: a dot is the owner itself, Stage/Body goes down by name,
  // and #1 is the child at index 1, counted from zero, which is Other with id 2. The list also
  // holds a null and a path that leads nowhere.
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
  // Two copies are needed: with one, references that pointed at some shared object would go
  // unnoticed.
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
    // Entries that resolve to null keep their place, so the list still has four and the index of
    // the last one does not shift.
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
  // One list with a target on each side of the hierarchy's border, so both rules are checked
  // within a single copy.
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
  // The copy still holds its reference to the marker on Outside, and the lookup notices that the
  // target is gone and gives null, not a stale pointer.
  EXPECT_EQ(hc->marker.get(hc), nullptr);
  EXPECT_EQ(hc->markers.get(1, hc), nullptr);
}

}  // namespace

namespace {

// A holder whose references know their owner.
class BoundHolder : public engine::Behaviour {
  ENGINE_TYPE("Tests.Refs.BoundHolder")
 public:
  engine::ComponentRef<Marker> light{this};
  engine::GameObjectRef lamp{this};
  engine::ComponentRefList<Marker> spots{this};
  void Fields(engine::FieldArchive& a) override {
    light.Field(a, "light");
    lamp.Field(a, "lamp");
    spots.Field(a, "spots");
  }
};

class SceneRefTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::TypeRegistry::Register<Marker>();
    engine::TypeRegistry::Register<BoundHolder>();
  }
};

// An authored scene names targets in other root objects by their scene path; names shared by several
// roots or siblings are told apart by index, and a path that leads nowhere reads as null.
TEST_F(SceneRefTest, ScenePathsReachOtherRootsOfTheOwnersScene) {
  // The four roots are Sun, Lamp, Lamp and Water, at indexes 0 to 3. A leading slash starts the
  // path at the scene's roots and not at the owner's object.
  engine::Scene* scene = engine::SceneManager::CreateScene("Authored");
  engine::SceneManager::SetActiveScene(scene);
  const auto doc = nlohmann::json::parse(R"({"format": 1, "roots": [
    {"name": "Sun", "components": [{"type": "Tests.Refs.Marker", "fields": {"id": 1}}]},
    {"name": "Lamp", "children": [{"name": "Bulb"}, {"name": "Bulb", "components": [{"type": "Tests.Refs.Marker", "fields": {"id": 3}}]}]},
    {"name": "Lamp", "components": [{"type": "Tests.Refs.Marker", "fields": {"id": 2}}]},
    {"name": "Water", "components": [{"type": "Tests.Refs.BoundHolder", "fields": {
      "light": {"path": "/Sun", "type": "Tests.Refs.Marker"},
      "lamp": {"path": "/#2", "type": "engine.GameObject"},
      "spots": [{"path": "/Lamp/#1", "type": "Tests.Refs.Marker"}, {"path": "/Moon", "type": "Tests.Refs.Marker"},
                {"path": "/Sun/Nothing", "type": "Tests.Refs.Marker"}]}}]}]})");
  ASSERT_TRUE(engine::PrefabFormat::ReadScene(doc, scene)) << log_->Dump();
  auto roots = scene->GetRootGameObjects();
  ASSERT_EQ(roots.size(), 4u);
  auto* h = roots[3]->GetComponent<BoundHolder>();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(h->light.get(), nullptr);
  EXPECT_EQ(h->light->id, 1);
  // /#2 picks the root by index, which is the second Lamp. By name alone the two could not be told
  // apart.
  EXPECT_EQ(h->lamp.get(), roots[2]);
  ASSERT_EQ(h->spots.size(), 3u);
  ASSERT_NE(h->spots.get(0), nullptr);
  // /Lamp/#1 takes the first root named Lamp and then its child at index 1, the second Bulb, whose
  // marker has id 3. The other Lamp has no children, so choosing it would have given null.
  EXPECT_EQ(h->spots[0]->id, 3);
  // Two ways to lead nowhere: no root is called Moon, and Sun has no child called Nothing.
  EXPECT_EQ(h->spots.get(1), nullptr);
  EXPECT_EQ(h->spots.get(2), nullptr);
}

// A scene written out and read back into a fresh scene keeps its references across roots.
TEST_F(SceneRefTest, WrittenScenesKeepReferencesAcrossRoots) {
  engine::Scene* scene = engine::SceneManager::CreateScene("First");
  engine::SceneManager::SetActiveScene(scene);
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->AddComponent<Marker>()->id = 7;
  engine::GameObject* lamp = engine::GameObject::Create("Lamp");
  engine::GameObject* bulb = engine::GameObject::Create("Bulb");
  // Makes Bulb a child, so the scene has three roots, and the spot reference has to be written as
  // a path that goes below a root.
  bulb->transform()->SetParent(lamp->transform(), false);
  auto* spot = bulb->AddComponent<Marker>();
  engine::GameObject* water = engine::GameObject::Create("Water");
  auto* h = water->AddComponent<BoundHolder>();
  h->light = sun->GetComponent<Marker>();
  h->lamp = lamp;
  // The null is part of the test: it must be written and read back as an entry, keeping the list
  // at two.
  h->spots = {spot, nullptr};
  // The document is complete before the second scene exists, so what is read back can come from
  // the written paths alone and not from live pointers.
  const nlohmann::json doc = engine::PrefabFormat::WriteScene(scene);
  engine::Scene* second = engine::SceneManager::CreateScene("Second", {}, engine::LoadSceneMode::Single);
  engine::SceneManager::SetActiveScene(second);
  ASSERT_TRUE(engine::PrefabFormat::ReadScene(doc, second)) << log_->Dump();
  auto roots = second->GetRootGameObjects();
  // Roots keep their order through the round trip: Sun 0, Lamp 1, Water 2. The checks below find
  // the expected targets by these indexes.
  ASSERT_EQ(roots.size(), 3u);
  auto* copy = roots[2]->GetComponent<BoundHolder>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->light.get(), roots[0]->GetComponent<Marker>());
  EXPECT_EQ(copy->lamp.get(), roots[1]);
  ASSERT_EQ(copy->spots.size(), 2u);
  EXPECT_EQ(copy->spots.get(0), roots[1]->transform()->GetChild(0)->gameObject()->GetComponent<Marker>());
  EXPECT_EQ(copy->spots.get(1), nullptr);
}

// Bound references copy targets, never owners, and resolve through their own owner.
TEST_F(SceneRefTest, BoundReferencesKeepTheirOwner) {
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* inner = engine::GameObject::Create("Inner");
  inner->transform()->SetParent(a->transform(), false);
  auto* marker = inner->AddComponent<Marker>();
  auto* h = a->AddComponent<BoundHolder>();
  h->light = marker;
  // An element added to a bound list must work without an owner argument as well; the loop at the
  // end calls get on the copied elements in just that way.
  h->spots.emplace_back(marker);
  engine::GameObject* copy = engine::GameObject::Instantiate(a);
  auto* hc = copy->GetComponent<BoundHolder>();
  auto* innerCopy = copy->transform()->Find("Inner")->gameObject()->GetComponent<Marker>();
  // The marker lies inside the copied hierarchy, so the copy refers to its own Inner and not to
  // the original's.
  EXPECT_EQ(hc->light.get(), innerCopy);
  EXPECT_EQ(hc->spots.get(0), innerCopy);
  hc->light = h->light;  // takes the target; the owner stays the copy's
  // The assigned target is the original's marker, which lies outside the copy, and it is taken as
  // it is with no remapping.
  EXPECT_EQ(hc->light.get(), marker);
  for (auto& r : hc->spots) EXPECT_EQ(r.get(), innerCopy);
}

}  // namespace

// Plain Ref fields: the prefab's references wait until the owner resolves them in its hierarchy; a
// copy writes the resolved targets; an absent field leaves what the code set.
TEST_F(ComponentRefTest, PlainRefFieldsResolveWhenTheOwnerAsks) {
  // The list begins with null so that the later check covers the position as well as the target.
  const auto doc = nlohmann::json::parse(R"({"format": 1, "root": {"name": "Model",
    "components": [{"type": "Tests.Refs.PlainHolder", "fields": {
      "marker": {"path": "Body", "type": "Tests.Refs.Marker"},
      "markers": [null, {"path": "Body", "type": "Tests.Refs.Marker"}]}}],
    "children": [{"name": "Body", "components": [{"type": "Tests.Refs.Marker", "fields": {"id": 7}}]}]}})");
  Prefab* prefab = Prefab::Parse(doc.dump(), "Model");
  ASSERT_NE(prefab, nullptr) << log_->Dump();
  // The null pointer stands for the second pass, where the body makes a copy of a fresh instance.
  // The same checks then cover references read from a document and references written out by a
  // live, already resolved object.
  for (GameObject* go : {prefab->Instantiate(), static_cast<GameObject*>(nullptr)}) {
    if (!go) go = GameObject::Instantiate(prefab->Instantiate());  // a copy of an instance
    auto* h = go->GetComponent<PlainHolder>();
    Marker* body = go->transform()->Find("Body")->GetComponent<Marker>();
    EXPECT_EQ(h->markerAtAwake, body);
    // Resolving clears the pending path, so from here on the plain Ref is the single source of the
    // value.
    EXPECT_FALSE(h->pendingMarker);
    ASSERT_EQ(h->markers.size(), 2u);
    EXPECT_EQ(h->markers[0].get(), nullptr);
    EXPECT_EQ(h->markers[1].get(), body);
  }
  // Nothing to read: the values stay.
  auto* keep = GameObject::Create("Keep");
  auto* m = keep->AddComponent<Marker>();
  // Awake has nothing pending on this object, so the marker assigned next comes from code alone.
  auto* h = keep->AddComponent<PlainHolder>();
  h->marker = Ref<Marker>(m);
  // An empty object has neither field. Reading it must not set up a pending reference, since
  // resolving that would replace the value set by code.
  FieldArchive in = FieldArchive::Reader(nlohmann::json::object());
  h->Fields(in);
  EXPECT_FALSE(h->pendingMarker);
  EXPECT_EQ(h->marker.get(), m);
  FieldArchive out = FieldArchive::Writer();
  h->Fields(out);
  // The marker sits on the same object as its holder, so the path written is a dot, the same form
  // the first test reads for the owner's own object.
  EXPECT_EQ(out.json()["marker"]["path"], ".");
}
