// The editor's event bus, the Lua table helpers, the four-cell view and the gradient text.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf16.h"
#include "lua/LuaState.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/LuaDictionary.h"
#include "mapeditor/data/SafeGridController.h"
#include "mapeditor/data/SharpluaTable.h"
#include "mapeditor/hexmap/a_GradientSerializer.h"
#include "mapeditor/scene/Launcher.h"
#include "support/EngineFixture.h"

namespace {

using namespace com::vorkelgame::tools;

// Gives each bus test a new event manager and an empty log, so slot indices start at 0 and log
// checks see only that test's messages. The bus is released again in TearDown because listeners
// capture locals of the test body by reference and must not outlive it. The same fixture serves
// the component tests, which need the engine for objects, materials and prefabs. The table,
// dictionary and gradient tests work on plain text or Lua values and run without it.
class EditorBusTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    EventManager::Release();
    EditorLog::Clear();
  }
  void TearDown() override {
    EventManager::Release();
    EngineTest::TearDown();
  }
};

TEST_F(EditorBusTest, SlotsKeepTheirIndices) {
  EventManager& bus = EventManager::I();
  std::vector<int> calls;
  // Builds a listener that logs its own number, so the log shows which slots ran and in what
  // order.
  auto listener = [&](int n) { return [&calls, n](IEvent*) { calls.push_back(n); }; };
  EXPECT_EQ(bus.AddListener(Events::UI_OPEN, listener(0)), 0);
  EXPECT_EQ(bus.AddListener(Events::UI_OPEN, listener(1)), 1);
  EXPECT_EQ(bus.AddListener(Events::UI_OPEN, listener(2)), 2);
  // Deleting empties slot 1 without moving slot 2. An index out of range or an event without
  // listeners is ignored.
  bus.DelListener(Events::UI_OPEN, 1);
  bus.DelListener(Events::UI_OPEN, 99);
  bus.DelListener(Events::UI_CLOSE, 0);
  bus.Dispatch(Events::UI_OPEN);
  EXPECT_EQ(calls, (std::vector<int>{0, 2}));
  // The new listener gets index 3, not the freed 1, so an index a caller still holds cannot come
  // to mean another listener.
  EXPECT_EQ(bus.AddListener(Events::UI_OPEN, listener(3)), 3);
  EXPECT_FALSE(bus.HasList(Events::UI_CLOSE));

  // Dispatching to an event without listeners does nothing and creates no list for it.
  bus.Dispatch(Events::MAP_NODE_CLICK, nullptr);
  EXPECT_FALSE(bus.HasList(Events::MAP_NODE_CLICK));
}

TEST_F(EditorBusTest, ChangesDuringDispatchAndThrowingListeners) {
  EventManager& bus = EventManager::I();
  std::vector<std::string> calls;
  int late = -1;
  // Slot 0 changes the list that is being dispatched: it adds a slot at the end and deletes slot 2
  // before its turn. The check on late keeps it from adding more than one.
  bus.AddListener(Events::EDITOR_SCENE_LOADED, [&](IEvent*) {
    calls.push_back("grid");
    if (late < 0) late = bus.AddListener(Events::EDITOR_SCENE_LOADED, [&](IEvent*) { calls.push_back("added"); });
    bus.DelListener(Events::EDITOR_SCENE_LOADED, 2);
  });
  bus.AddListener(Events::EDITOR_SCENE_LOADED, [&](IEvent*) {
    calls.push_back("area");
    // The exception must stay inside the bus: it is logged, and the slots after this one still
    // run.
    throw std::runtime_error("area layer failed");
  });
  bus.AddListener(Events::EDITOR_SCENE_LOADED, [&](IEvent*) { calls.push_back("deleted before its turn"); });
  bus.AddListener(Events::EDITOR_SCENE_LOADED, [&](IEvent*) { calls.push_back("node"); });
  bus.Dispatch(Events::EDITOR_SCENE_LOADED);
  // Dispatch reads the live list, not a snapshot: slot 2 is skipped although it existed at the
  // start, and slot 4 runs although it was added on the way.
  EXPECT_EQ(calls, (std::vector<std::string>{"grid", "area", "node", "added"}));
  EXPECT_EQ(late, 4);
  // The log names the event by its enum number and the listener by its slot, followed by the
  // exception's text.
  EXPECT_TRUE(EditorLog::Contains("event 7 listener 1 failed: area layer failed"));

  // Payloads arrive as given.
  std::string got;
  bus.AddListener(Events::Editor_LoadScene, [&](IEvent* e) { got = dynamic_cast<LoadEvent*>(e)->resName; });
  // The event can live on the stack because Dispatch calls the listeners before it returns; got is
  // read straight afterwards.
  LoadEvent load("adv_forest");
  bus.Dispatch(Events::Editor_LoadScene, &load);
  EXPECT_EQ(got, "adv_forest");
  // The constructor argument picks the field: a number goes to state, a string to type.
  ObjEvent state(3);
  EXPECT_EQ(state.state, 3);
  EXPECT_EQ(ObjEvent("DragWindow").type, "DragWindow");
  // Pins the enum's numbering; a value inserted earlier would shift this one, and the numbers also
  // appear in the log text.
  EXPECT_EQ(static_cast<int>(Events::DEL_MAP_AREA_SCOPE), 28);
}

TEST(SharpluaTableTest, ParseCases) {
  struct Case {
    const char* text;
    std::map<std::string, std::string> pairs;
  };
  // Commas split pairs only outside nested braces, so b keeps "{2,3}" as raw text. An empty piece
  // still gives a pair with an empty key and value, both for "{}" and after a trailing comma.
  // Blanks around keys and values are kept.
  const Case cases[] = {
      {"{a=1,b={2,3}}", {{"a", "1"}, {"b", "{2,3}"}}},
      {"{}", {{"", ""}}},
      {"{a=1,}", {{"a", "1"}, {"", ""}}},
      {"{ a = x ,b={c={d}}}", {{" a ", " x "}, {"b", "{c={d}}"}}},
  };
  for (const Case& c : cases) {
    LuaTableToCsSharp::SharpluaTable t;
    EXPECT_EQ(t.Parse(c.text), c.pairs) << c.text;
    EXPECT_EQ(t.luatable, c.text);
  }
  // Pairs pile up in dic over several calls on one object: "{a=1}" and then "{b=2}" leave two
  // entries. The loop above therefore makes a new table for each case.
  LuaTableToCsSharp::SharpluaTable acc;
  acc.Parse("{a=1}");
  acc.Parse("{b=2}");
  EXPECT_EQ(acc.dic.size(), 2u);
  // The opening brace must be the very first character, so a leading blank, an empty text and a
  // missing brace all fail with the same message.
  for (const char* bad : {" {a=1}", "", "a=1}"}) {
    try {
      acc.Parse(bad);
      // Reached only if Parse did not throw. The try block is written out so that the message can
      // be compared as well as the type.
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Parse failure\xEF\xBC\x8C format error(Must begin with {)");
    }
  }
  try {
    acc.Parse("{a=1");
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Parse failure\xEF\xBC\x8C format error(Must end with})");
  }
}

TEST(LuaDictionaryTest, Dict2String) {
  // A null dictionary prints a fixed placeholder, while an empty one prints nothing, so the two
  // can be told apart.
  EXPECT_EQ(LuaDictionary::Dict2String(nullptr), "xxxxxxx");
  EXPECT_EQ(LuaDictionary::Dict2String(std::make_shared<LuaDictionary::Dict>()), "");
  lua::LuaState s;
  // The table contains a nested table under "t" and also itself under "self", so the conversion
  // has to stop at a cycle instead of recursing without end.
  ASSERT_TRUE(s.DoString("t = { t = { b = 2 } } t.a = 1 t.self = t"));
  LuaDictionary d(s.GetTable("t"));
  const std::string text = d.ToString();
  // No line for the nested table itself; its entries appear in its place.
  EXPECT_NE(text.find("a:1,\n"), std::string::npos) << text;
  EXPECT_NE(text.find("b:2,\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("t:"), std::string::npos) << text;
  ASSERT_TRUE(s.DoString("flat = { x = true, y = 'z' }"));
  const std::string flat = LuaDictionary(s.GetTable("flat")).ToString();
  // Lua does not define the order in which keys are visited, so both orders pass. A boolean prints
  // as "True" with a capital letter.
  EXPECT_TRUE(flat == "x:True,\ny:z,\n" || flat == "y:z,\nx:True,\n") << flat;
  // An empty table handle converts to null, the value Dict2String turns into its placeholder.
  EXPECT_EQ(LuaDictionary::LuaTable2Dict(lua::LuaTable{}), nullptr);
}

TEST_F(EditorBusTest, SafeGridLabelsAndMaterials) {
  auto* go = engine::GameObject::Create("SafeGrid");
  auto* grid = go->AddComponent<SafeGridController>();
  auto* can = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
  auto* cannot = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
  // The order matters: index 0 is used for a cell whose flag is true, index 1 for one whose flag
  // is false.
  grid->materials = {can, cannot};
  for (int i = 0; i < 4; ++i) {
    auto* cell = engine::GameObject::Create("cell" + std::to_string(i));
    grid->renderers[static_cast<size_t>(i)] = cell->AddComponent<engine::MeshRenderer>();
    grid->textArray[static_cast<size_t>(i)] = cell->AddComponent<engine::ui::Text>();
  }
  // Labels show x and z, with z printed after the letter y: the point (3, 0, 5) becomes
  // "(x:3_y5)". The middle coordinate is not shown.
  grid->OnInit(SafeGridData({{3, 0, 5}, {0.5f, 0, -1}, {0, 0, 0}, {10, 0, 2}}, {true, false, true, false}));
  EXPECT_EQ(engine::ui::Utf16ToUtf8(grid->textArray[0]->text()), "(x:3_y5)");
  EXPECT_EQ(engine::ui::Utf16ToUtf8(grid->textArray[1]->text()), "(x:0.5_y-1)");
  EXPECT_EQ(grid->renderers[0]->sharedMaterial(), can);
  EXPECT_EQ(grid->renderers[1]->sharedMaterial(), cannot);
  // One point for four cells is accepted: all four materials still follow the flags, and cell 2
  // reads as a zero point.
  grid->OnInit(SafeGridData({{1, 0, 1}}, {false, false, false, false}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(grid->renderers[static_cast<size_t>(i)]->sharedMaterial(), cannot);
  EXPECT_EQ(engine::ui::Utf16ToUtf8(grid->textArray[2]->text()), "(x:0_y0)");
}

// The designer's fields of the two data components: registered by name, carried by a prefab
// document and copied by Instantiate, references pointing into the copy's own hierarchy.
TEST_F(EditorBusTest, SafeGridAndSoldierToolFieldsTravelWithTheirPrefab) {
  for (const char* name : {"SafeGridController", "SoldierToolData"}) EXPECT_TRUE(engine::TypeRegistry::Find(name)) << name;
  auto* go = engine::GameObject::Create("SafeGrid");
  auto* grid = go->AddComponent<SafeGridController>();
  auto* can = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
  auto* cannot = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
  grid->materials = {can, cannot};
  for (int i = 0; i < 4; ++i) {
    auto* cell = engine::GameObject::Create("cell" + std::to_string(i));
    // The cells must be children of the root here, so that copying the root copies them and the
    // references can point to the copies.
    cell->transform()->SetParent(go->transform(), false);
    grid->renderers[static_cast<size_t>(i)] = cell->AddComponent<engine::MeshRenderer>();
    grid->textArray[static_cast<size_t>(i)] = cell->AddComponent<engine::ui::Text>();
  }
  auto* soldier = go->AddComponent<SoldierToolData>();
  // Each number is different, so two fields swapped on the way would fail the checks below.
  soldier->hang = 3;
  soldier->lie = 4;
  soldier->sizeX = 1.5f;
  soldier->sizeZ = 2.5f;
  soldier->scale = 0.8f;
  soldier->gapX = 0.25f;
  soldier->gapZ = 0.75f;
  soldier->obj.set(go->transform()->GetChild(2)->gameObject());
  // The controller lies outside the object hierarchy, so copies are expected to share it instead
  // of getting their own.
  auto* controller = engine::ObjectStore::New<engine::RuntimeAnimatorController>();
  soldier->objAni = engine::Ref<engine::RuntimeAnimatorController>(controller);

  // Goes through text and back, so writing and parsing are both covered. It is taken before any
  // OnInit, while the labels are still empty.
  engine::Prefab* prefab = engine::Prefab::Parse(engine::PrefabFormat::WritePrefab(go).dump(), "SafeGrid");
  ASSERT_TRUE(prefab);
  // The direct copy and the one built from the document must pass the same checks.
  for (engine::GameObject* copy : {engine::GameObject::Instantiate(go), prefab->Instantiate()}) {
    ASSERT_TRUE(copy);
    auto* g = copy->GetComponent<SafeGridController>();
    ASSERT_TRUE(g);
    // Run on the copy, this writes through the copy's own references; one still pointing at the
    // source would change the source's label, which is checked below.
    g->OnInit(SafeGridData({{3, 0, 5}, {0.5f, 0, -1}, {0, 0, 0}, {10, 0, 2}}, {true, false, true, false}));
    for (size_t i = 0; i < 4; ++i) {
      ASSERT_TRUE(g->renderers[i]) << i;
      EXPECT_EQ(g->renderers[i]->gameObject(), copy->transform()->GetChild(static_cast<int>(i))->gameObject());
      EXPECT_EQ(g->textArray[i]->gameObject(), g->renderers[i]->gameObject());
    }
    // Materials are shared like the controller: the copy holds the same objects, unlike its
    // renderers and texts.
    EXPECT_EQ(g->materials[0].get(), can);
    EXPECT_EQ(g->materials[1].get(), cannot);
    EXPECT_EQ(g->renderers[1]->sharedMaterial(), cannot);
    EXPECT_EQ(engine::ui::Utf16ToUtf8(g->textArray[0]->text()), "(x:3_y5)");
    EXPECT_EQ(engine::ui::Utf16ToUtf8(grid->textArray[0]->text()), "");  // the original is untouched
    auto* s = copy->GetComponent<SoldierToolData>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->hang, 3);
    EXPECT_EQ(s->lie, 4);
    EXPECT_FLOAT_EQ(s->sizeX, 1.5f);
    EXPECT_FLOAT_EQ(s->sizeZ, 2.5f);
    EXPECT_FLOAT_EQ(s->scale, 0.8f);
    EXPECT_FLOAT_EQ(s->gapX, 0.25f);
    EXPECT_FLOAT_EQ(s->gapZ, 0.75f);
    EXPECT_EQ(s->obj.get(s), copy->transform()->GetChild(2)->gameObject());
    EXPECT_EQ(s->objAni.get(), controller);
  }
}

TEST(GradientSerializerTest, TextAndRoundTrip) {
  engine::Gradient g;
  g.SetKeys({{engine::Color::red(), 0}, {engine::Color::blue(), 1}}, {{1, 0}, {0, 1}});
  const std::string text = a_GradientSerializer::Serialize(g);
  // Colour keys fill the first line and alpha keys the second. Each key is a value, "&", its time
  // and a closing "|"; alpha values have four decimals, the other numbers three.
  EXPECT_EQ(text,
            "RGBA(1.000, 0.000, 0.000, 1.000)&0.000|RGBA(0.000, 0.000, 1.000, 1.000)&1.000|\n"
            "1.0000&0.000|0.0000&1.000|");
  std::unique_ptr<engine::Gradient> back;
  ASSERT_TRUE(a_GradientSerializer::Deserialize(text, back));
  ASSERT_EQ(back->colorKeys.size(), 2u);
  EXPECT_EQ(back->colorKeys[0].color, engine::Color::red());  // alpha 1 stays 1
  EXPECT_EQ(back->colorKeys[1].color, engine::Color::blue());
  ASSERT_EQ(back->alphaKeys.size(), 2u);
  EXPECT_FLOAT_EQ(back->alphaKeys[1].time, 1);
  // Writing the parsed gradient again gives the same text, so repeated saving does not drift.
  EXPECT_EQ(a_GradientSerializer::Serialize(*back), text);

  engine::Gradient one;
  one.SetKeys({{engine::Color(0.25f, 0.5f, 0.75f, 0.5f), 0.5f}}, {{0.125f, 0.25f}});
  EXPECT_EQ(a_GradientSerializer::Serialize(one), "RGBA(0.250, 0.500, 0.750, 0.500)&0.500|\n0.1250&0.250|");
  ASSERT_TRUE(a_GradientSerializer::Deserialize(a_GradientSerializer::Serialize(one), back));
  EXPECT_FLOAT_EQ(back->colorKeys.at(0).color.a, 0.5f);

  struct Case {
    const char* text;
    bool ok;
    size_t colors, alphas;
  };
  // The text as a whole fails when the second line is missing or empty; a bad key is merely left
  // out. In the third case the colour with three numbers is dropped and one stays. In the fourth
  // both colours go, one for its "x" and one for its time "y", and one alpha key is left. Two
  // lines without keys are valid and give empty lists.
  const Case cases[] = {
      {"RGBA(1, 0, 0, 1)&0|", false, 0, 0},
      {"RGBA(1, 0, 0, 1)&0|\n", false, 0, 0},
      {"RGBA(1, 0, 0)&0|RGBA(0, 1, 0, 1)&1|\n1&0|", true, 1, 1},
      {"RGBA(x, 0, 0, 1)&0|RGBA(0, 1, 0, 1)&y|\n1&0|z&1|", true, 0, 1},
      {"|\n|", true, 0, 0},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a non-null result can only come from this call.
    back.reset();
    EXPECT_EQ(a_GradientSerializer::Deserialize(c.text, back), c.ok) << c.text;
    EXPECT_EQ(back != nullptr, c.ok);
    if (back) {
      EXPECT_EQ(back->colorKeys.size(), c.colors) << c.text;
      EXPECT_EQ(back->alphaKeys.size(), c.alphas) << c.text;
    }
  }

  engine::Color col;
  // An alpha of 255 is read as full opacity, 1.
  EXPECT_TRUE(a_GradientSerializer::TryParseColor("RGBA(0.500, 0.250, 1.000, 255)", col));
  EXPECT_EQ(col, engine::Color(0.5f, 0.25f, 1, 1));
  // With too few numbers the result is reset to white, replacing the colour of the previous call.
  EXPECT_FALSE(a_GradientSerializer::TryParseColor("RGBA(0.5, 0.25, 1.0)", col));
  EXPECT_EQ(col, engine::Color::white());
  // A bad component also returns false, but the ones read before it stay: red is 0.5 and the rest
  // keep white's 1. Callers must not take a false return to mean white.
  EXPECT_FALSE(a_GradientSerializer::TryParseColor("RGBA(0.5, bad, 1.0, 1)", col));
  EXPECT_EQ(col, engine::Color(0.5f, 1, 1, 1));
}

}  // namespace
