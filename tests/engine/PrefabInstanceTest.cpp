// Instances of one prefab, made again and again, come out exactly as the document says: names,
// hierarchy, active flags, poses, field values, references into their own hierarchy, disabled
// behaviours, template calls, the order of Awake and OnEnable, and the warnings for unknown types.
// The expected documents and event order were recorded from the reader that walked the JSON tree
// for every instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRef.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PersistentCalls.h"
#include "support/EngineFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

std::vector<std::string>* gEvents = nullptr;
bool gSwitchReadsBFirst = false;

class Probe : public Behaviour {
  ENGINE_TYPE("Tests.PrefabInstance.Probe")
 public:
  float number = 0.5f;
  std::string text;
  Vector3 vec = Vector3::one();
  Color color = Color(1, 1, 1, 1);
  std::vector<int> list;
  bool flag = false;
  GameObjectRef obj;
  ComponentRef<Probe> peer;
  ComponentRefList<Probe> peers;
  ui::PersistentCalls calls;
  void Fields(FieldArchive& a) override {
    a("number", number);
    a("text", text);
    a("vec", vec);
    a("color", color);
    a("list", list);
    a("flag", flag);
    obj.Field(a, "obj", this);
    peer.Field(a, "peer", this);
    peers.Field(a, "peers", this);
    calls.Field(a, "calls", this);
  }
  void Note(const char* what) {
    if (gEvents) gEvents->push_back(std::string(what) + " " + gameObject()->name() + "/" + text);
  }
  void Awake() override {
    Note("Awake");
    if (Probe* p = peer.get(this)) Note(("peer=" + p->text).c_str());
  }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
};

// Reads its fields in an order chosen from outside, so two instances of one prefab ask for the
// same fields in different orders.
class Switcher : public Behaviour {
  ENGINE_TYPE("Tests.PrefabInstance.Switcher")
 public:
  int a = 0, b = 0, missing = -1;
  std::vector<std::string> seen;
  void Fields(FieldArchive& ar) override {
    if (gSwitchReadsBFirst) {
      ar("b", b);
      ar("missing", missing);
      ar("a", a);
    } else {
      ar("a", a);
      ar("b", b);
      ar("missing", missing);
    }
  }
};

constexpr const char* kDocument = R"({"format": 1, "root": {
  "name": "Base", "layer": 3, "tag": "Respawn",
  "transform": {"localPosition": {"x": 1, "y": 2, "z": 3}, "localScale": {"x": 2}},
  "components": [
    {"type": "Tests.PrefabInstance.Probe", "fields": {
      "number": 1.5, "text": "root", "vec": {"x": 1, "y": 2}, "color": {"r": 0.5, "g": 0.25, "b": 0},
      "list": [3, 1, 2], "flag": 1,
      "obj": {"path": "Deck", "type": "engine.GameObject"},
      "peer": {"path": "Deck/Core", "type": "Tests.PrefabInstance.Probe"},
      "peers": [{"path": "#1", "type": "Tests.PrefabInstance.Probe"}, null,
                {"path": "Deck/Core", "type": "Tests.PrefabInstance.Probe"}],
      "calls": {"m_PersistentCalls": [
        {"m_Target": {"path": "#1", "type": "Tests.PrefabInstance.Probe"}, "m_MethodName": "Fire"},
        {"m_Target": {"path": ".", "type": "Tests.PrefabInstance.Switcher"}, "m_MethodName": "Flip"}]}}},
    {"type": "Tests.PrefabInstance.Unknown", "fields": {"x": 1}},
    {"type": "Tests.PrefabInstance.Switcher", "fields": {"a": 1, "b": 2}},
    {"type": "Probe", "enabled": false, "fields": {"text": "off"}}
  ],
  "children": [
    {"name": "Deck", "active": false, "components": [{"type": "Tests.PrefabInstance.Probe", "fields": {"text": "deck"}}],
     "children": [
       {"name": "Core", "transform": {"localRotation": {"x": 0, "y": 0.7071068, "z": 0, "w": 0.7071068}},
        "components": [{"type": "Tests.PrefabInstance.Probe", "enabled": false,
                        "fields": {"text": "core", "peer": {"path": "../..", "type": "Tests.PrefabInstance.Probe"}}}],
        "children": [{"name": "Leaf", "layer": 7}]}]},
    {"transform": {}, "components": [
      {"type": "Tests.PrefabInstance.Probe", "fields": {"text": "hull", "obj": {"path": "..", "type": "engine.GameObject"},
                                                        "peer": {"path": "../Deck", "type": "Tests.PrefabInstance.Probe"}}}]},
    {"name": "Tail", "active": true, "tag": "Finish"}
  ]}})";

// The instance as the reader made it before, written back (the root keeps its clone name).
constexpr const char* kExpectedInstance = R"json(
{
  "active": true,
  "children": [
    {
      "active": false,
      "children": [
        {
          "active": true,
          "children": [
            {
              "active": true,
              "children": [],
              "components": [],
              "layer": 7,
              "name": "Leaf",
              "tag": "Untagged",
              "transform": {
                "localPosition": {"x": 0.0, "y": 0.0, "z": 0.0},
                "localRotation": {"w": 1.0, "x": 0.0, "y": 0.0, "z": 0.0},
                "localScale": {"x": 1.0, "y": 1.0, "z": 1.0}
              }
            }
          ],
          "components": [
            {
              "enabled": false,
              "fields": {
                "calls": {"m_PersistentCalls": []},
                "color": {"a": 1.0, "b": 1.0, "g": 1.0, "r": 1.0},
                "flag": false,
                "list": [],
                "number": 0.5,
                "obj": null,
                "peer": {"path": "../..", "type": "Tests.PrefabInstance.Probe"},
                "peers": [],
                "text": "core",
                "vec": {"x": 1.0, "y": 1.0, "z": 1.0}
              },
              "type": "Tests.PrefabInstance.Probe"
            }
          ],
          "layer": 0,
          "name": "Core",
          "tag": "Untagged",
          "transform": {
            "localPosition": {"x": 0.0, "y": 0.0, "z": 0.0},
            "localRotation": {"w": 0.7071068286895752, "x": 0.0, "y": 0.7071068286895752, "z": 0.0},
            "localScale": {"x": 1.0, "y": 1.0, "z": 1.0}
          }
        }
      ],
      "components": [
        {
          "fields": {
            "calls": {"m_PersistentCalls": []},
            "color": {"a": 1.0, "b": 1.0, "g": 1.0, "r": 1.0},
            "flag": false,
            "list": [],
            "number": 0.5,
            "obj": null,
            "peer": null,
            "peers": [],
            "text": "deck",
            "vec": {"x": 1.0, "y": 1.0, "z": 1.0}
          },
          "type": "Tests.PrefabInstance.Probe"
        }
      ],
      "layer": 0,
      "name": "Deck",
      "tag": "Untagged",
      "transform": {
        "localPosition": {"x": 0.0, "y": 0.0, "z": 0.0},
        "localRotation": {"w": 1.0, "x": 0.0, "y": 0.0, "z": 0.0},
        "localScale": {"x": 1.0, "y": 1.0, "z": 1.0}
      }
    },
    {
      "active": true,
      "children": [],
      "components": [
        {
          "fields": {
            "calls": {"m_PersistentCalls": []},
            "color": {"a": 1.0, "b": 1.0, "g": 1.0, "r": 1.0},
            "flag": false,
            "list": [],
            "number": 0.5,
            "obj": {"path": "..", "type": "engine.GameObject"},
            "peer": {"path": "../Deck", "type": "Tests.PrefabInstance.Probe"},
            "peers": [],
            "text": "hull",
            "vec": {"x": 1.0, "y": 1.0, "z": 1.0}
          },
          "type": "Tests.PrefabInstance.Probe"
        }
      ],
      "layer": 0,
      "name": "GameObject",
      "tag": "Untagged",
      "transform": {
        "localPosition": {"x": 0.0, "y": 0.0, "z": 0.0},
        "localRotation": {"w": 1.0, "x": 0.0, "y": 0.0, "z": 0.0},
        "localScale": {"x": 1.0, "y": 1.0, "z": 1.0}
      }
    },
    {
      "active": true,
      "children": [],
      "components": [],
      "layer": 0,
      "name": "Tail",
      "tag": "Finish",
      "transform": {
        "localPosition": {"x": 0.0, "y": 0.0, "z": 0.0},
        "localRotation": {"w": 1.0, "x": 0.0, "y": 0.0, "z": 0.0},
        "localScale": {"x": 1.0, "y": 1.0, "z": 1.0}
      }
    }
  ],
  "components": [
    {
      "fields": {
        "calls": {
          "m_PersistentCalls": [
            {"m_MethodName": "Fire", "m_Target": {"path": "GameObject", "type": "Tests.PrefabInstance.Probe"}},
            {"m_MethodName": "Flip", "m_Target": {"path": ".", "type": "Tests.PrefabInstance.Switcher"}}
          ]
        },
        "color": {"a": 1.0, "b": 0.0, "g": 0.25, "r": 0.5},
        "flag": true,
        "list": [3, 1, 2],
        "number": 1.5,
        "obj": {"path": "Deck", "type": "engine.GameObject"},
        "peer": {"path": "Deck/Core", "type": "Tests.PrefabInstance.Probe"},
        "peers": [
          {"path": "GameObject", "type": "Tests.PrefabInstance.Probe"},
          null,
          {"path": "Deck/Core", "type": "Tests.PrefabInstance.Probe"}
        ],
        "text": "root",
        "vec": {"x": 1.0, "y": 2.0, "z": 0.0}
      },
      "type": "Tests.PrefabInstance.Probe"
    },
    {"fields": {"a": 1, "b": 2, "missing": -1}, "type": "Tests.PrefabInstance.Switcher"},
    {
      "enabled": false,
      "fields": {
        "calls": {"m_PersistentCalls": []},
        "color": {"a": 1.0, "b": 1.0, "g": 1.0, "r": 1.0},
        "flag": false,
        "list": [],
        "number": 0.5,
        "obj": null,
        "peer": null,
        "peers": [],
        "text": "off",
        "vec": {"x": 1.0, "y": 1.0, "z": 1.0}
      },
      "type": "Tests.PrefabInstance.Probe"
    }
  ],
  "layer": 3,
  "name": "Base(Clone)",
  "tag": "Respawn",
  "transform": {
    "localPosition": {"x": 1.0, "y": 2.0, "z": 3.0},
    "localRotation": {"w": 1.0, "x": 0.0, "y": 0.0, "z": 0.0},
    "localScale": {"x": 2.0, "y": 1.0, "z": 1.0}
  }
})json";

constexpr const char* kExpectedEvents =
    "Awake Base(Clone)/root\n"
    "peer=core Base(Clone)/root\n"
    "OnEnable Base(Clone)/root\n"
    "Awake Base(Clone)/off\n"
    "Awake GameObject/hull\n"
    "peer=deck GameObject/hull\n"
    "OnEnable GameObject/hull\n";

class PrefabInstanceTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Register<Probe>();
    TypeRegistry::Register<Switcher>();
    gEvents = &events_;
    gSwitchReadsBFirst = false;
  }
  void TearDown() override {
    EngineTest::TearDown();
    gEvents = nullptr;
  }
  std::string Events() const {
    std::string out;
    for (const std::string& e : events_) out += e + "\n";
    return out;
  }
  std::vector<std::string> events_;
};

TEST_F(PrefabInstanceTest, EveryInstanceEqualsTheDocumentReadNodeByNode) {
  Prefab* prefab = Prefab::Parse(kDocument, "Base");
  ASSERT_NE(prefab, nullptr) << log_->Dump();
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->set_localPosition({10, 0, 0});

  std::vector<GameObject*> made;
  for (int i = 0; i < 4; ++i) {
    events_.clear();
    log_->Clear();
    GameObject* go = i == 3 ? PrefabFormat::Instantiate(prefab->root(), parent->transform(), nullptr)
                            : prefab->Instantiate(i == 0 ? nullptr : parent->transform());
    ASSERT_NE(go, nullptr) << log_->Dump();
    made.push_back(go);
    SCOPED_TRACE("instance " + std::to_string(i));
    json written = PrefabFormat::WriteNode(go);
    if (i == 3) written["name"] = "Base(Clone)";  // the document reader keeps the node's own name
    EXPECT_EQ(written, json::parse(kExpectedInstance));
    std::string events = Events();
    if (i == 3)
      for (size_t at = events.find("Base/"); at != std::string::npos; at = events.find("Base/", at)) events.replace(at, 5, "Base(Clone)/");
    EXPECT_EQ(events, kExpectedEvents);
    EXPECT_EQ(log_->Count(LogType::Warning, "component type not registered, left out: Tests.PrefabInstance.Unknown (on Base"), 1)
        << log_->Dump();
    EXPECT_EQ(go->transform()->parent(), i == 0 ? nullptr : parent->transform());

    // References and template calls point into this instance's own hierarchy.
    auto* root = go->GetComponent<Probe>();
    GameObject* deck = go->transform()->Find("Deck")->gameObject();
    Probe* core = go->transform()->Find("Deck/Core")->gameObject()->GetComponent<Probe>();
    Probe* hull = go->transform()->GetChild(1)->gameObject()->GetComponent<Probe>();
    EXPECT_EQ(root->obj.get(root), deck);
    EXPECT_EQ(root->peer.get(root), core);
    ASSERT_EQ(root->peers.size(), 3u);
    EXPECT_EQ(root->peers.get(0, root), hull);
    EXPECT_EQ(root->peers.get(1, root), nullptr);
    EXPECT_EQ(root->peers.get(2, root), core);
    ASSERT_EQ(root->calls.size(), 2u);
    EXPECT_EQ(root->calls.target(0, root), hull);
    EXPECT_EQ(root->calls.target(1, root), go->GetComponent<Switcher>());
    EXPECT_EQ(core->peer.get(core), root);
    EXPECT_EQ(hull->obj.get(hull), go);
    EXPECT_EQ(hull->peer.get(hull), deck->GetComponent<Probe>());

    // Active and enabled states, and what a script sees of them.
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_FALSE(deck->activeSelf());
    EXPECT_FALSE(core->gameObject()->activeInHierarchy());
    EXPECT_TRUE(core->gameObject()->activeSelf());
    EXPECT_FALSE(core->enabled());
    EXPECT_FALSE(go->GetComponents<Probe>()[1]->enabled());
    EXPECT_TRUE(hull->isActiveAndEnabled());
  }
  for (size_t i = 1; i < made.size(); ++i) EXPECT_NE(made[i]->GetComponent<Probe>()->peer.get(made[i]->GetComponent<Probe>()),
                                                     made[0]->GetComponent<Probe>()->peer.get(made[0]->GetComponent<Probe>()));

  // The behaviours start with the next frame, in the order they woke.
  events_.clear();
  Tick();
  EXPECT_EQ(std::count_if(events_.begin(), events_.end(), [](const std::string& e) { return e.rfind("Start", 0) == 0; }), 4 * 2);

  // Waking a part left inactive in the document wakes it as it would have then.
  events_.clear();
  GameObject* deck = made[1]->transform()->Find("Deck")->gameObject();
  deck->SetActive(true);
  EXPECT_EQ(Events(), "Awake Deck/deck\nOnEnable Deck/deck\nAwake Core/core\npeer=root Core/core\n");
}

TEST_F(PrefabInstanceTest, FieldsReadInAnotherOrderStillFindTheirValues) {
  Prefab* prefab = Prefab::Parse(kDocument, "Base");
  ASSERT_NE(prefab, nullptr);
  for (bool bFirst : {false, true, false, true}) {
    gSwitchReadsBFirst = bFirst;
    auto* s = prefab->Instantiate()->GetComponent<Switcher>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->a, 1);
    EXPECT_EQ(s->b, 2);
    EXPECT_EQ(s->missing, -1);
  }
}

TEST_F(PrefabInstanceTest, ATypeRegisteredAfterTheFirstInstanceIsMadeFromThen) {
  Prefab* prefab = Prefab::Parse(
      R"({"format": 1, "root": {"name": "Late", "components": [{"type": "Tests.PrefabInstance.Late", "fields": {"text": "late"}}]}})",
      "Late");
  ASSERT_NE(prefab, nullptr);
  GameObject* before = prefab->Instantiate();
  EXPECT_EQ(before->components().size(), 1u);
  EXPECT_EQ(log_->Count("component type not registered, left out: Tests.PrefabInstance.Late (on Late(Clone))"), 1);
  TypeRegistry::Register("Tests.PrefabInstance.Late", [] { return std::unique_ptr<Component>(new Probe()); });
  GameObject* after = prefab->Instantiate();
  ASSERT_NE(after->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(after->GetComponent<Probe>()->text, "late");
  EXPECT_EQ(log_->Count("component type not registered"), 1);
}

}  // namespace
