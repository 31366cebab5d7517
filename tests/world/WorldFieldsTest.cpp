// Designer fields of the world components in a prefab: references resolve into each instance and its
// copies, assets through the loader's references, and the behaviours and scripts that use them see them.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaState.h"
#include "scripting/EngineLua.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "world/camera/GridController.h"
#include "world/camera/LineMove.h"
#include "world/camera/SceneMarkers.h"
#include "world/camera/SceneMarkersLua.h"
#include "world/camera/ValcorController.h"
#include "world/camera/WorldCameraLua.h"
#include "world/camera/WorldMapDrag.h"
#include "world/mesh/CurveMeshBuilder.h"

using engine::Vector3;

namespace {

// Opens a fresh Lua state with the engine, scene-marker and world-camera bindings, so that the
// fields of one prefab can be read both through C++ accessors and from scripts.
class WorldFieldsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Vorkelgame::RegisterEngineLua(state);
    Vorkelgame::RegisterSceneMarkersLua(state);
    Vorkelgame::RegisterWorldCameraLua(state);
  }
  void TearDown() override {
    // Closing the state runs the finalizers of the userdata it still holds, so it comes first,
    // while the engine fixture is still up.
    state.Close();
    EngineTest::TearDown();
  }
  lua::LuaState state;
};

}  // namespace

TEST_F(WorldFieldsTest, ReferencesAndAssetsOfTheTemplateReachTheBehavioursAndScripts) {
  auto* shader = engine::Shader::Find("Unlit/Color");
  engine::Material* red = engine::Material::Create(shader);
  engine::Material* blue = engine::Material::Create(shader);
  // The materials are turned into asset references and dumped as JSON text, because they are
  // spliced without quotes into the template below.
  const std::string redRef = engine::AssetRefs::Write(red).dump(), blueRef = engine::AssetRefs::Write(blue).dump();
  // A scene reference is a path plus a type, and the path starts at the object that carries the
  // component: "Flag" on the root is its child, "." is the object itself, and "A" in the
  // PolygonDrawer is a child of Shape. A has no transform entry and stays at (0, 0, 0), B is at
  // (2, 0, 0) and C at (0, 2, 0). The GridController's material list is red, then blue.
  const std::string text = R"({"format": 1, "root": {"name": "Stage", "components": [
    {"type": "Vorkelgame.AdventureStage", "fields": {"stageId": 4, "stageObj": {"path": "Flag", "type": "engine.GameObject"}}},
    {"type": "Vorkelgame.Logic.ValcorController", "fields": {"playerCollider": {"path": "Body", "type": "engine.BoxCollider"}}},
    {"type": "LineMove", "fields": {"speed": 2, "unit": {"path": "unit", "type": "engine.Transform"}}}],
   "children": [
    {"name": "Flag", "components": [{"type": "engine.MeshFilter"}, {"type": "engine.MeshRenderer"},
      {"type": "UnionFlagObject", "fields": {"FlagRenderer": {"path": ".", "type": "engine.MeshRenderer"}}}]},
    {"name": "Body", "components": [{"type": "engine.BoxCollider", "fields": {"size": {"x": 3, "y": 1, "z": 2}}}]},
    {"name": "unit", "children": [{"name": "display"}]},
    {"name": "Shape", "components": [{"type": "engine.MeshFilter"}, {"type": "engine.MeshRenderer"},
      {"type": "PolygonDrawer", "fields": {"material": )" + redRef + R"(,
        "vertices": [{"path": "A", "type": "engine.Transform"}, {"path": "B", "type": "engine.Transform"},
                     {"path": "C", "type": "engine.Transform"}]}}],
     "children": [{"name": "A"}, {"name": "B", "transform": {"localPosition": {"x": 2, "y": 0, "z": 0}}},
                  {"name": "C", "transform": {"localPosition": {"x": 0, "y": 2, "z": 0}}}]},
    {"name": "Cell", "components": [{"type": "engine.MeshFilter"}, {"type": "engine.MeshRenderer"},
      {"type": "GridController", "fields": {"materials": [)" + redRef + ", " + blueRef + R"(],
        "terrainText": {"path": "Terrain", "type": "engine.TextMesh"},
        "surfaceText": {"path": "Surface", "type": "engine.TextMesh"},
        "indexText": {"path": "Index", "type": "engine.TextMesh"}}}],
     "children": [{"name": "Terrain", "components": [{"type": "engine.TextMesh"}]},
                  {"name": "Surface", "components": [{"type": "engine.TextMesh"}]},
                  {"name": "Index", "components": [{"type": "engine.TextMesh"}]}]},
    {"name": "Map", "components": [{"type": "engine.RectTransform"},
      {"type": "Vorkelgame.WorldMapDrag", "fields": {"canvas": {"path": ".", "type": "engine.RectTransform"},
        "imgRect": {"path": "Image", "type": "engine.RectTransform"}}}],
     "children": [{"name": "Image", "components": [{"type": "engine.RectTransform"}]}]}]}})";
  engine::Prefab* prefab = engine::Prefab::Parse(text, "Stage");
  ASSERT_NE(prefab, nullptr) << log_->Dump();
  engine::GameObject* instance = prefab->Instantiate();
  ASSERT_NE(instance, nullptr) << log_->Dump();
  // Both roots exist before the loop body first runs, so the copy is taken from an instance that
  // no check has moved or recoloured yet. The lookups below start at the root under test: a copy
  // whose references still pointed into the first instance would fail the pointer comparisons.
  for (engine::GameObject* root : {instance, engine::GameObject::Instantiate(instance)}) {
    SCOPED_TRACE(root->name());
    engine::Transform* t = root->transform();
    Tick(1);
    auto* controller = root->GetComponent<Vorkelgame::Logic::ValcorController>();
    // Compared by address, so another BoxCollider of the same size would not pass.
    EXPECT_EQ(controller->collider(), t->Find("Body")->GetComponent<engine::BoxCollider>());

    auto* line = root->GetComponent<LineMove>();
    EXPECT_EQ(line->unitRoot(), t->Find("unit"));
    // Progress 0.5 on a line from (0, 0) to (10, 0) puts the unit at x = 5; the check leaves 0.1
    // of slack.
    line->Init({0, 0}, {10, 0});
    line->SetUnitProgress(0.5f, 10);
    Tick(1);
    EXPECT_NEAR(t->Find("unit")->position().x, 5.0f, 0.1f);  // the template's unit is the marker moved

    auto* shape = t->Find("Shape");
    engine::Mesh* mesh = shape->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // One vertex comes from each referenced transform, in the order of the field: A, B, C. A
    // reference that is lost or swapped changes this list.
    EXPECT_EQ(mesh->vertices(), (std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}));
    // Assets are shared where scene references are per root: the instance and its copy must both
    // show the very material created above, not a clone of it.
    EXPECT_EQ(shape->GetComponent<engine::MeshRenderer>()->sharedMaterial(), red);

    auto* cell = t->Find("Cell");
    auto* grid = cell->GetComponent<GridController>();
    // Three different texts go through three references of the same type, so a mix-up between them
    // would show. The terrain and surface setters put a label and a colon in front of the text,
    // while the index is written as given.
    grid->SetIndex("7", true);
    grid->SetTerrain("grass", engine::Color(0, 0, 1, 1));
    grid->SetSurface("sand", engine::Color(0, 0, 1, 1));
    EXPECT_EQ(cell->transform()->Find("Index")->GetComponent<engine::TextMesh>()->text(), "7");
    EXPECT_EQ(cell->transform()->Find("Terrain")->GetComponent<engine::TextMesh>()->text(), "地形:grass");
    EXPECT_EQ(cell->transform()->Find("Surface")->GetComponent<engine::TextMesh>()->text(), "地表:sand");
    // The argument is a zero-based index into the materials field, so 1 picks the second entry,
    // blue.
    grid->SetColor(1);
    EXPECT_EQ(cell->GetComponent<engine::MeshRenderer>()->sharedMaterial(), blue);

    // Set again in each pass, so that the scripts below look at the root under test and not at the
    // first instance.
    state.GetTable("_G").Set("stage", root);
    // Scripts find the component by the same type name the template uses, and the reference
    // reaches them as a game object whose name can be read directly.
    EXPECT_EQ(luatest::Eval(state, R"(stage:GetComponent("Vorkelgame.AdventureStage").stageObj.name)"), "Flag");
    EXPECT_EQ(luatest::Eval(state, R"(stage:GetComponent("Vorkelgame.AdventureStage").stageId)"), "4");
    // The comparison happens inside Lua: the field and the lookup are fetched separately, and ==
    // must still find them to be the same component.
    EXPECT_EQ(luatest::Eval(state, R"(stage.transform:Find("Flag"):GetComponent("UnionFlagObject").FlagRenderer ==
                                      stage.transform:Find("Flag"):GetComponent("engine.MeshRenderer"))"),
              "true");
    // Map and Image both carry a RectTransform, so the type alone would not reveal a wrong target.
    // Here imgRect must be the child's, and below canvas must be Map's own, reached through the
    // path ".".
    EXPECT_EQ(luatest::Eval(state, R"(stage.transform:Find("Map"):GetComponent("Vorkelgame.WorldMapDrag").imgRect ==
                                      stage.transform:Find("Map/Image"):GetComponent("engine.RectTransform"))"),
              "true");
    EXPECT_EQ(luatest::Eval(state, R"(stage.transform:Find("Map"):GetComponent("Vorkelgame.WorldMapDrag").canvas ==
                                      stage.transform:Find("Map"):GetComponent("engine.RectTransform"))"),
              "true");
  }
}
