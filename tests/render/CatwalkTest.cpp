// The model showcase: its texture, camera positions, model layers, property blocks and image.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "render/Catwalk.h"
#include "render/CatwalkLua.h"
#include "scripting/EngineLua.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"

using engine::Vector3;

namespace {

// These tests drive a showcase from waking through camera placement and model attachment to the
// rendered image. SetUp names the model layer before a showcase wakes, and TearDown clears the
// name again. Make builds the showcase inactive, fills its fields and only then activates it, so
// waking sees the finished setup. Quad supplies coloured geometry that the tests hand to
// AttachModel or leave in the world. The last two tests read back pixels and run the same calls
// from Lua.
class CatwalkTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The name has to exist before a showcase wakes, because the tests expect waking to yield
    // layer 9 and the mask 1 << 9 = 512.
    engine::LayerMask::SetLayerName(9, "ShowModel");
  }
  void TearDown() override {
    // Layer names are set through static calls, so without this reset the name would carry over
    // into later tests.
    engine::LayerMask::ResetLayerNames();
    EngineTest::TearDown();
  }
  // The object stays inactive while its camera, positions and colour are filled in; activating it
  // earlier would wake the component with empty fields. ModelRoot is left unset on purpose of the
  // first test, which expects a fallback.
  Catwalk* Make(bool independent = false) {
    engine::GameObject* go = engine::GameObject::Create("Showcase");
    go->SetActive(false);
    auto* cw = go->AddComponent<Catwalk>();
    engine::GameObject* camGo = engine::GameObject::Create("ShowCam");
    camGo->transform()->SetParent(go->transform(), false);
    cw->Camera = camGo->AddComponent<engine::Camera>();
    for (float x : {1.0f, 2.0f, 3.0f}) {
      engine::GameObject* p = engine::GameObject::Create("Pos");
      p->transform()->SetParent(go->transform(), false);
      // These are local offsets. Once the root stands at (100, 100, 100), they become the world
      // positions (101, 100, 90), (102, 100, 90) and (103, 100, 90).
      p->transform()->set_localPosition(Vector3(x, 0, -10));
      cw->CameraPosList.emplace_back(p->transform());
    }
    cw->Independent = independent;
    cw->AmbientColor = engine::Color(0.5f, 0.25f, 0, 1);
    go->SetActive(true);
    return cw;
  }
  // Each call creates its own material, so colouring one quad leaves the others alone. The object
  // stays on layer 0 until AttachModel or a test changes that.
  static engine::GameObject* Quad(const std::string& name, engine::Color c) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Quad));
    engine::Material* m = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
    m->set_color(c);
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(m);
    return go;
  }
};

TEST_F(CatwalkTest, WakesAwayFromTheWorldAtTheFirstPosition) {
  Catwalk* cw = Make();
  EXPECT_EQ(cw->transform()->position(), Vector3(100, 100, 100));
  EXPECT_EQ(cw->ModelLayer, 9);
  EXPECT_EQ(cw->ModelLayerMask, 1 << 9);
  // Make sets no ModelRoot, so the showcase falls back to its own transform.
  EXPECT_EQ(cw->ModelRoot.get(), cw->transform());
  // Waking applies position 0: (100, 100, 100) plus the offset (1, 0, -10).
  EXPECT_EQ(cw->Camera->transform()->position(), Vector3(101, 100, 90));
  cw->SetCameraPositonIndex(2);
  EXPECT_EQ(cw->Camera->transform()->position(), Vector3(103, 100, 90));
  // Index 5 lies past the three positions and selects the first one, so the camera returns from x
  // = 103 to 101.
  cw->SetCameraPositonIndex(5);
  EXPECT_EQ(cw->Camera->transform()->position(), Vector3(101, 100, 90));
  // With no positions left there is nothing to fall back to, and the camera keeps its place.
  cw->CameraPosList.clear();
  cw->SetCameraPositonIndex(2);
  EXPECT_EQ(cw->Camera->transform()->position(), Vector3(101, 100, 90));
}

TEST_F(CatwalkTest, RenderTargetIsPooledAndReplaced) {
  Catwalk* cw = Make();
  // A width and height of 0 select the default size of 1024 by 1024.
  engine::RenderTexture* first = cw->InitRenderTarget(0, 0, 24, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 1024);
  EXPECT_EQ(first->height(), 1024);
  EXPECT_EQ(first->name(), "Catwalk");
  EXPECT_EQ(first->format(), engine::RenderTextureFormat::ARGB32);
  EXPECT_EQ(cw->Camera->targetTexture(), first);
  // The first goes back to the pool before the second is taken, so the pool hands it out again.
  engine::RenderTexture* second = cw->InitRenderTarget(0, 0, 24, 1);
  EXPECT_EQ(second, first);
  // The new size differs from the pooled texture's, and the camera must follow to the new target.
  engine::RenderTexture* small = cw->InitRenderTarget(64, 32, 16, 1);
  EXPECT_EQ(small->width(), 64);
  EXPECT_EQ(cw->Camera->targetTexture(), small);
  engine::Camera* cam = cw->Camera.get();
  engine::Object::Destroy(cw->gameObject());
  // Destroy is deferred, so this Tick carries out the showcase's teardown while a render target is
  // still assigned to its camera.
  Tick();
  (void)cam;
}

TEST_F(CatwalkTest, AttachedModelsMoveToTheModelLayerAndGetBlocksWhenIndependent) {
  for (bool independent : {false, true}) {
    Catwalk* cw = Make(independent);
    engine::GameObject* model = Quad("Model", engine::Color(1, 0, 0, 1));
    engine::GameObject* child = Quad("Child", engine::Color(1, 0, 0, 1));
    child->transform()->SetParent(model->transform(), false);
    // The model is placed in world space before attaching. Keeping (5, 0, 0) under a parent at
    // (100, 100, 100) means its local position becomes (-95, -100, -100).
    model->transform()->set_position(Vector3(5, 0, 0));
    cw->AttachModel(model);
    EXPECT_EQ(model->transform()->parent(), cw->transform());
    EXPECT_EQ(model->transform()->position(), Vector3(5, 0, 0));
    // AttachModel changes the layer of the children and leaves the model's root on layer 0, so
    // geometry on the root itself would not move to the model layer.
    EXPECT_EQ(model->layer(), 0);
    EXPECT_EQ(child->layer(), 9);
    auto* r = child->GetComponent<engine::MeshRenderer>();
    // The property block is written only for an independent showcase; otherwise the renderer has
    // none.
    EXPECT_EQ(r->HasPropertyBlock(), independent);
    if (independent) {
      engine::MaterialPropertyBlock b;
      r->GetPropertyBlock(b);
      EXPECT_EQ(b.GetFloat("_Catwalk"), 1.0f);
      EXPECT_EQ(b.GetColor("_CatwalkAmbientColor"), engine::Color(0.5f, 0.25f, 0, 1));
    }
  }
  Catwalk* cw = Make();
  cw->AttachModel(nullptr);
  EXPECT_TRUE(log_->Contains("Model is null!"));
}

TEST_F(CatwalkTest, TheAttachedModelShowsAndTheWorldDoesNot) {
  Catwalk* cw = Make();
  // The camera draws layer 9 alone, which is what leaves out the world quad on layer 0.
  cw->Camera->set_cullingMask(cw->ModelLayerMask);
  cw->Camera->set_orthographic(true);
  // A half height of 2 shows 4 units over 32 pixels, or 8 pixels per unit. From (101, 100, 90) the
  // view spans x 99 to 103 and y 98 to 102.
  cw->Camera->set_orthographicSize(2);
  cw->Camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
  cw->Camera->set_backgroundColor(engine::Color(0, 0, 0, 1));
  cw->InitRenderTarget(32, 32, 16, 1);
  // The root is an empty object with the quad below it, because only children receive the model
  // layer.
  engine::GameObject* model = engine::GameObject::Create("Model");
  engine::GameObject* body = Quad("Body", engine::Color(1, 0, 0, 1));
  body->transform()->SetParent(model->transform(), false);
  body->transform()->set_localScale(Vector3(2, 2, 1));
  // The 2 by 2 body covers y 100 to 102, which is rows 16 to 31. Row 24 lies at 98 + 24 / 8 = 101,
  // its centre.
  model->transform()->set_position(Vector3(101, 101, 100));
  cw->AttachModel(model);
  engine::GameObject* world = Quad("World", engine::Color(0, 1, 0, 1));
  // This quad is centred on y = 99, which is row 8, so it would turn that pixel green if the
  // camera drew it.
  world->transform()->set_position(Vector3(101, 99, 100));
  world->transform()->set_localScale(Vector3(2, 2, 1));
  cw->Camera->Render();
  const auto& px = cw->renderTexture()->pixels();
  EXPECT_EQ(px[24 * 32 + 16], engine::Color32(255, 0, 0, 255));  // the model, above the centre
  EXPECT_EQ(px[8 * 32 + 16], engine::Color32(0, 0, 0, 255));     // the world object is left out
}

TEST_F(CatwalkTest, ScriptsMakeTheTextureAndAttachModels) {
  Catwalk* cw = Make();
  // Make gives every showcase the same name, so a distinct one makes the script's Find
  // unambiguous.
  cw->gameObject()->set_name("ShowcaseForScripts");
  engine::GameObject* model = engine::GameObject::Create("ScriptModel");
  engine::GameObject* body = Quad("ScriptBody", engine::Color(1, 1, 1, 1));
  body->transform()->SetParent(model->transform(), false);
  lua::LuaState state;
  Vorkelgame::RegisterEngineLua(state);
  Vorkelgame::RegisterCatwalkLua(state);
  // layerName and rt are Lua globals, since they are assigned without local, which lets Eval read
  // layerName after the script has ended. Index 1 counts from zero here too and picks the second
  // position, x = 102.
  ASSERT_EQ(luatest::RunError(state, R"(
    local Catwalk = require("Catwalk")
    layerName = Catwalk.ModelLayerName
    local cw = engine.GameObject.Find("ShowcaseForScripts"):GetComponent("Catwalk")
    rt = cw:InitRenderTarget(0, 0, 24, 1)
    cw:AttachModel(engine.GameObject.Find("ScriptModel"))
    cw:SetCameraPositonIndex(1)
  )"), "");
  EXPECT_EQ(luatest::Eval(state, "layerName"), "ShowModel");
  EXPECT_EQ(cw->renderTexture()->width(), 1024);
  EXPECT_EQ(body->layer(), 9);
  EXPECT_EQ(cw->Camera->transform()->position(), Vector3(102, 100, 90));
  state.Close();
}

}  // namespace
