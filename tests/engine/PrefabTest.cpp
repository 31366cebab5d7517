#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

std::vector<std::string>* gAwakes = nullptr;

class Spinner : public Behaviour {
  ENGINE_TYPE("Tests.Prefab.Spinner")
 public:
  float speed = 1.0f;
  std::string label;
  Vector3 axis = Vector3::up();
  std::vector<int> steps;
  int childrenAtAwake = -1;
  int enables = 0;
  void OnEnable() override { ++enables; }
  void Fields(FieldArchive& a) override {
    a("speed", speed);
    a("label", label);
    a("axis", axis);
    a("steps", steps);
  }
  void Awake() override {
    childrenAtAwake = transform()->childCount();
    if (gAwakes) gAwakes->push_back(gameObject()->name() + ":" + label);
  }
};

class PrefabTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Register<Spinner>();
    gAwakes = &awakes_;
  }
  void TearDown() override {
    EngineTest::TearDown();
    gAwakes = nullptr;
  }
  // Root "Ship" (layer 5, tag "Player", posed, a Spinner) with children "Gun" (inactive) and "Hull",
  // and "Bolt" below "Gun".
  GameObject* MakeShip() {
    GameObject* ship = GameObject::Create("Ship");
    ship->set_layer(5);
    ship->set_tag("Player");
    ship->transform()->set_localPosition({1, 2, 3});
    ship->transform()->set_localRotation(Quaternion::Euler(0, 90, 0));
    ship->transform()->set_localScale({2, 2, 2});
    auto* s = ship->AddComponent<Spinner>();
    s->speed = 4.5f;
    s->label = "ship";
    s->axis = {0, 0, 1};
    s->steps = {3, 1, 2};
    GameObject* gun = GameObject::Create("Gun");
    gun->transform()->SetParent(ship->transform(), false);
    gun->transform()->set_localPosition({0, 1, 0});
    gun->SetActive(false);
    GameObject* bolt = GameObject::Create("Bolt");
    bolt->transform()->SetParent(gun->transform(), false);
    bolt->AddComponent<Spinner>()->label = "bolt";
    GameObject* hull = GameObject::Create("Hull");
    hull->transform()->SetParent(ship->transform(), false);
    hull->AddComponent<Spinner>()->label = "hull";
    return ship;
  }
  std::vector<std::string> awakes_;
};

TEST_F(PrefabTest, RoundTripKeepsObjectsPoseAndFields) {
  GameObject* ship = MakeShip();
  const json doc = PrefabFormat::WritePrefab(ship);
  Prefab* prefab = Prefab::Parse(doc.dump(), "Ship");
  ASSERT_NE(prefab, nullptr) << log_->Dump();
  EXPECT_EQ(prefab->name(), "Ship");

  GameObject* copy = prefab->Instantiate();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Ship(Clone)");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(Quaternion::Angle(copy->transform()->localRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 1e-3f);
  EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 2));
  auto* s = copy->GetComponent<Spinner>();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->speed, 4.5f);
  EXPECT_EQ(s->axis, Vector3(0, 0, 1));
  EXPECT_EQ(s->steps, (std::vector<int>{3, 1, 2}));
  ASSERT_EQ(copy->transform()->childCount(), 2);
  GameObject* gun = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(gun->name(), "Gun");
  EXPECT_FALSE(gun->activeSelf());
  EXPECT_EQ(gun->transform()->localPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(gun->transform()->GetChild(0)->gameObject()->name(), "Bolt");
  EXPECT_EQ(copy->transform()->GetChild(1)->gameObject()->name(), "Hull");
  // Writing the copy gives the same tree (but for the clone's name).
  json again = PrefabFormat::WritePrefab(copy);
  again["root"]["name"] = "Ship";
  EXPECT_EQ(again, doc);
}

// Awake runs once the whole tree exists, in hierarchy order, and not below an inactive object.
TEST_F(PrefabTest, ObjectsNotToBeSavedAreNeitherCopiedNorWritten) {
  GameObject* ship = MakeShip();
  for (HideFlags f : {HideFlags::DontSave, HideFlags::HideAndDontSave}) {
    GameObject* extra = GameObject::Create("Extra");
    extra->set_hideFlags(f);
    extra->transform()->SetParent(ship->transform(), false);
  }
  GameObject* shown = GameObject::Create("Shown");
  shown->set_hideFlags(HideFlags::HideInHierarchy);  // hidden, but saved
  shown->transform()->SetParent(ship->transform(), false);
  ASSERT_EQ(ship->transform()->childCount(), 5);
  GameObject* copy = GameObject::Instantiate(ship);
  ASSERT_EQ(copy->transform()->childCount(), 3);
  EXPECT_EQ(copy->transform()->GetChild(2)->gameObject()->name(), "Shown");
  const json doc = PrefabFormat::WritePrefab(ship);
  std::vector<std::string> names;
  for (const json& c : doc["root"]["children"]) names.push_back(c["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Gun", "Hull", "Shown"}));
}

TEST_F(PrefabTest, AwakeSeesTheCompleteHierarchy) {
  const json doc = PrefabFormat::WritePrefab(MakeShip());
  awakes_.clear();
  Prefab* prefab = Prefab::Parse(doc.dump(), "Ship");
  ASSERT_NE(prefab, nullptr);
  GameObject* copy = prefab->Instantiate();
  EXPECT_EQ(awakes_, (std::vector<std::string>{"Ship(Clone):ship", "Hull:hull"}));
  EXPECT_EQ(copy->GetComponent<Spinner>()->childrenAtAwake, 2);
  copy->transform()->GetChild(0)->gameObject()->SetActive(true);
  EXPECT_EQ(awakes_.back(), "Bolt:bolt");
}

TEST_F(PrefabTest, ADisabledBehaviourStaysDisabledInDocumentsAndCopiesAndStillWakes) {
  GameObject* ship = MakeShip();
  ship->GetComponent<Spinner>()->set_enabled(false);
  const json doc = PrefabFormat::WritePrefab(ship);
  EXPECT_EQ(doc["root"]["components"][0].value("enabled", true), false);
  EXPECT_FALSE(doc["root"]["children"][1]["components"][0].contains("enabled"));  // enabled: left out
  awakes_.clear();
  for (GameObject* copy : {Prefab::Parse(doc.dump(), "Ship")->Instantiate(), GameObject::Instantiate(ship)}) {
    auto* s = copy->GetComponent<Spinner>();
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(s->enables, 0);
    EXPECT_EQ(s->childrenAtAwake, 2);  // woke with its object
    EXPECT_TRUE(copy->transform()->GetChild(1)->gameObject()->GetComponent<Spinner>()->enabled());
    s->set_enabled(true);
    EXPECT_EQ(s->enables, 1);
  }
  EXPECT_EQ(Prefab::Parse(R"({"format":1,"root":{"components":[{"type":"Tests.Prefab.Spinner","enabled":0}]}})", "Bad"),
            nullptr);
}

TEST_F(PrefabTest, InstantiateUnderAParentKeepsTheLocalPose) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->set_localPosition({10, 0, 0});
  Prefab* prefab = Prefab::Parse(R"({"format":1,"root":{"name":"P","transform":{"localPosition":{"x":1}}}})", "P");
  ASSERT_NE(prefab, nullptr);
  GameObject* child = prefab->Instantiate(parent->transform());
  EXPECT_EQ(child->transform()->parent(), parent->transform());
  EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(child->transform()->localScale(), Vector3(1, 1, 1));  // defaults for what is not given
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(child->tag(), "Untagged");
}

TEST_F(PrefabTest, MalformedDocumentsMakeNothing) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"{", "not a JSON text"},
      {R"({"root":{}})", "format"},
      {R"({"format":2,"root":{}})", "format"},
      {R"({"format":1})", "no \"root\""},
      {R"({"format":1,"root":[]})", "not a JSON object"},
      {R"({"format":1,"root":{"name":3}})", "\"name\""},
      {R"({"format":1,"root":{"active":"yes"}})", "\"active\""},
      {R"({"format":1,"root":{"layer":40}})", "\"layer\""},
      {R"({"format":1,"root":{"transform":{"localPosition":{"x":"1"}}}})", "localPosition.x"},
      {R"({"format":1,"root":{"components":[{"fields":{}}]}})", "no type name"},
      {R"({"format":1,"root":{"components":[{"type":"Tests.Prefab.Spinner","fields":[]}]}})", "not an object"},
      {R"({"format":1,"root":{"children":[{"children":[5]}]}})", "not a JSON object"},
  };
  for (const auto& c : cases) {
    log_->Clear();
    EXPECT_EQ(Prefab::Parse(c.text, "Bad"), nullptr) << c.text;
    EXPECT_EQ(log_->Count(LogType::Error, c.why), 1) << c.text << "\n" << log_->Dump();
  }
  EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);  // not even a scene was made
}

TEST_F(PrefabTest, HostileNestingIsRefusedWithoutRecursion) {
  std::string deep = R"({"format":1,"root":{"name":"x","components":[{"type":"T","fields":{"v":)";
  for (int i = 0; i < 100000; ++i) deep += "[";
  for (int i = 0; i < 100000; ++i) deep += "]";
  deep += "}}]}}";
  EXPECT_EQ(Prefab::Parse(deep, "Deep"), nullptr);
  EXPECT_EQ(log_->Count(LogType::Error, "nested too deeply"), 1) << log_->Dump();

  json node = json::object();
  for (int i = 0; i < PrefabFormat::kMaxDepth + 5; ++i) node = json{{"children", json::array({node})}};
  std::string error;
  EXPECT_FALSE(PrefabFormat::ValidateNode(node, &error));
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

TEST_F(PrefabTest, UnknownComponentTypesAreLeftOutWithAWarning) {
  Prefab* prefab = Prefab::Parse(
      R"({"format":1,"root":{"name":"A","components":[{"type":"Nope.Missing"},{"type":"Tests.Prefab.Spinner","fields":{"label":"k"}}]}})",
      "A");
  ASSERT_NE(prefab, nullptr);
  GameObject* go = prefab->Instantiate();
  EXPECT_EQ(go->components().size(), 2u);  // Transform and Spinner
  EXPECT_EQ(go->GetComponent<Spinner>()->label, "k");
  EXPECT_EQ(log_->Count(LogType::Warning, "Nope.Missing"), 1);
}

TEST_F(PrefabTest, ScenesRoundTripThroughAFile) {
  Scene* scene = SceneManager::CreateScene("Level");
  MakeShip();
  GameObject* light = GameObject::Create("Light", scene);
  light->set_layer(2);
  const json doc = PrefabFormat::WriteScene(scene);
  const std::string path = (temp_->path() / "scenes" / "Level.scene").string();
  ASSERT_TRUE(PrefabFormat::Save(doc, path));

  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Scene* other = SceneManager::CreateScene("Copy");
  awakes_.clear();
  ASSERT_TRUE(PrefabFormat::ReadSceneText(text, other));
  ASSERT_EQ(other->rootCount(), 2);
  EXPECT_EQ(other->GetRootGameObjects()[0]->name(), "Ship");
  EXPECT_EQ(other->GetRootGameObjects()[1]->name(), "Light");
  EXPECT_EQ(other->GetRootGameObjects()[1]->layer(), 2);
  EXPECT_EQ(other->AllObjects().size(), 5u);
  EXPECT_EQ(awakes_, (std::vector<std::string>{"Ship:ship", "Hull:hull"}));
  EXPECT_EQ(PrefabFormat::WriteScene(other), doc);

  EXPECT_FALSE(PrefabFormat::ReadSceneText(R"({"format":1,"roots":[{"name":1}]})", other));
  EXPECT_EQ(other->rootCount(), 2);
}

TEST_F(PrefabTest, SavedPrefabLoadsFromItsFile) {
  const std::string path = (temp_->path() / "Ship.prefab").string();
  ASSERT_TRUE(PrefabFormat::Save(PrefabFormat::WritePrefab(MakeShip()), path));
  Prefab* p = Prefab::LoadFromFile(path);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name(), "Ship");
  EXPECT_EQ(Prefab::LoadFromFile(path + ".missing"), nullptr);
  EXPECT_EQ(log_->Count(LogType::Error, "cannot be read"), 1);
}

}  // namespace
