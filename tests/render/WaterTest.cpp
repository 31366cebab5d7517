// Planar water: the quality table of reflection and refraction, the reflection camera and texture,
// the skip rule, the releases, the shadow guard and the image (checked through a PNG of the screen).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Application.h"
#include "render/quality/CaptureScreen.h"
#include "render/quality/QualityManager.h"
#include "render/quality/Water.h"
#include "support/EngineFixture.h"

using namespace engine;
using Vorkelgame::Quality::Runtime::CaptureScreen;
using Vorkelgame::Quality::Runtime::EQualityFeature;
using Vorkelgame::Quality::Runtime::QualityManager;
using Vorkelgame::Quality::Runtime::Water;
using Vorkelgame::Quality::Runtime::WaterDisableShadow;

namespace {

constexpr int kReflectionLayer = 10;

class WaterTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Device("OpenGLES3");
    LayerMask::SetLayerName(kReflectionLayer, "Reflection");
  }
  void TearDown() override {
    DeviceProfile::Reset();
    EngineTest::TearDown();
  }
  static void Device(const std::string& api) {
    DeviceProfile p;
    p.screenWidth = 64;
    p.screenHeight = 64;
    p.graphicsDeviceType = api;
    DeviceProfile::Set(p);
  }
  // The main camera, ten units above the water looking straight down, drawing to the 64 x 64 screen.
  static Camera* Main() {
    GameObject* go = GameObject::Create("Main");
    go->set_tag("MainCamera");
    go->transform()->set_position(Vector3(0, 10, 0));
    go->transform()->set_eulerAngles(Vector3(90, 0, 0));
    auto* cam = go->AddComponent<Camera>();
    cam->set_clearFlags(CameraClearFlags::SolidColor);
    cam->set_backgroundColor(Color(0, 0, 1, 1));
    return cam;
  }
  // A 20 x 20 water surface at y = 0 with the given shader and flags.
  static Water* MakeWater(const std::string& shaderName = Water::WaterShaderName, float reflection = 1,
                          float refraction = 1, float isStatic = 0) {
    Shader* shader = Shader::Find(shaderName);
    if (!shader) {
      Shader::Description d;
      d.name = shaderName;
      for (const char* f : {"_RuntimeReflectionEnable", "_RuntimeRefractionEnable", "_StaticReflectionEnable"})
        d.properties.push_back({f, ShaderPropertyType::Float});
      d.properties.push_back({"_RuntimeReflectionTex", ShaderPropertyType::Texture});
      d.properties.push_back({"_Color", ShaderPropertyType::Color, Vector4(1, 1, 1, 1)});
      d.passPrograms = {"reflection:_RuntimeReflectionTex"};
      shader = Shader::Create(d);
    }
    Material* m = Material::Create(shader);
    m->SetFloat("_RuntimeReflectionEnable", reflection);
    m->SetFloat("_RuntimeRefractionEnable", refraction);
    m->SetFloat("_StaticReflectionEnable", isStatic);
    GameObject* go = GameObject::Create("Water");
    go->transform()->set_localScale(Vector3(2, 1, 2));
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Plane));
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
    return go->AddComponent<Water>();
  }
  static GameObject* Cube(Vector3 at, float size, Color c) {
    GameObject* go = GameObject::Create("Cube");
    go->set_layer(kReflectionLayer);
    go->transform()->set_position(at);
    go->transform()->set_localScale(Vector3(size, size, size));
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Cube));
    Material* m = Material::Create(Shader::Find("Unlit/Color"));
    m->set_color(c);
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
    return go;
  }
  // The screen after a render, through a PNG.
  static image::Decoded Screen(Camera* main) {
    main->Render();
    Texture2D* screen = SoftwareRasterizer::ScreenTexture();
    image::Decoded d;
    EXPECT_TRUE(image::Decode(image::EncodePng(screen->pixels(), screen->width(), screen->height(), true), d));
    return d;
  }
  static Color32 At(const image::Decoded& d, Vector3 screenPoint) {
    const int x = static_cast<int>(screenPoint.x), y = static_cast<int>(screenPoint.y);
    if (x < 0 || y < 0 || x >= d.width || y >= d.height) return Color32(1, 2, 3, 4);
    return d.pixels[static_cast<size_t>(y) * d.width + x];
  }
};

TEST_F(WaterTest, QualityTableOfReflectionAndRefraction) {
  Camera* main = Main();
  for (const char* shader : {Water::WaterShaderName, "Other/Water"})
    for (float flag : {1.0f, 0.5f})
      for (int level : {1, 2})
        for (bool metal : {false, true}) {
          Device(metal ? "Metal" : "OpenGLES3");
          Water* w = MakeWater(shader, flag, flag);
          w->set_QualityLevel(level);
          main->Render();
          const bool on = std::string(shader) == Water::WaterShaderName && flag == 1.0f && level == 2;
          const std::string row = std::string(shader) + " " + std::to_string(flag) + " " + std::to_string(level) +
                                  (metal ? " Metal" : "");
          EXPECT_EQ(w->enableReflection(), on) << row;
          EXPECT_EQ(w->enableRefraction(), on && !metal) << row;
          EXPECT_EQ(w->reflectionCameraCount(), on ? 1 : 0) << row;
          EXPECT_EQ(CaptureScreen::Instance().HolderCount(main), on && !metal ? 1 : 0) << row;
          Object::DestroyImmediate(w->gameObject());  // releases everything
          EXPECT_EQ(CaptureScreen::Instance().CameraCount(), 0) << row;
        }
}

TEST_F(WaterTest, TheReflectionCameraTextureLightAndLayers) {
  GameObject* lightObject = GameObject::Create(Water::LightName);
  lightObject->transform()->set_eulerAngles(Vector3(90, 0, 0));  // shining straight down
  lightObject->AddComponent<Light>()->set_color(Color(1, 0.5f, 0, 1));
  Camera* main = Main();
  main->set_fieldOfView(50);
  Water* w = MakeWater(Water::WaterShaderName, 1, 1, 1);
  w->set_QualityLevel(2);
  // The game runs: the water draws with its own copy, which got the light.
  ASSERT_TRUE(w->material());
  EXPECT_NE(w->material()->name().find("(Instance)"), std::string::npos);
  EXPECT_EQ(w->GetComponent<MeshRenderer>()->sharedMaterial(), w->material());
  EXPECT_EQ(w->material()->GetVector("_LightDir"), Vector4(0, 1, 0, 0));
  EXPECT_EQ(w->material()->GetColor("_LightColor"), Color(1, 0.5f, 0, 1));
  // Started, the water moves to the layer "Water".
  EXPECT_EQ(w->gameObject()->layer(), 0);
  Tick();
  EXPECT_EQ(w->gameObject()->layer(), LayerMask::NameToLayer("Water"));
  main->Render();
  Camera* r = w->ReflectionCameraFor(main);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->gameObject()->name(), "_RefrectionCamera_Main");
  EXPECT_EQ(r->gameObject()->hideFlags(), HideFlags::HideAndDontSave);
  EXPECT_FALSE(r->enabled());
  EXPECT_EQ(r->backgroundColor(), Color(1, 1, 1, 1));  // static reflection: white
  EXPECT_EQ(r->cullingMask(), 1 << kReflectionLayer);
  EXPECT_FLOAT_EQ(r->fieldOfView(), 50);
  EXPECT_TRUE(r->GetComponent<WaterDisableShadow>());
  RenderTexture* rt = w->ReflectionTextureFor(main);
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->name(), "_RefrectionCamera_Main Water_Reflection");
  EXPECT_EQ(rt->width(), 32);
  EXPECT_EQ(rt->height(), 32);
  EXPECT_EQ(rt->depth(), 24);
  EXPECT_EQ(rt->hideFlags(), HideFlags::HideAndDontSave);
  EXPECT_EQ(w->material()->GetTexture("_RuntimeReflectionTex"), rt);
  EXPECT_FALSE(GL::invertCulling());
  // In the editor at rest the shared material is used.
  const Application::Settings saved = Application::Current();
  Application::Settings editor = saved;
  editor.isPlaying = false;
  Application::Configure(editor);
  Water* edited = MakeWater();
  Application::Configure(saved);
  ASSERT_TRUE(edited->material());
  EXPECT_EQ(edited->material()->name().find("(Instance)"), std::string::npos);
  EXPECT_EQ(edited->material()->GetVector("_LightDir"), Vector4(0, 1, 0, 0));
}

TEST_F(WaterTest, ARedCubeAboveIsMirroredOnTheWaterAndAGreenOneBelowIsNot) {
  Camera* main = Main();
  Water* w = MakeWater();
  w->set_QualityLevel(2);
  Cube(Vector3(3, 3, 0), 2, Color(1, 0, 0, 1));
  Cube(Vector3(-3, -2, 0), 1.8f, Color(0, 1, 0, 1));  // wholly below the water
  const image::Decoded shown = Screen(main);
  // The mirror image of the red cube's centre in the plane y = 0.07.
  const Vector3 image(3, 0.14f - 3, 0);
  EXPECT_EQ(At(shown, main->WorldToScreenPoint(Vector3(3, 3, 0))), Color32(255, 0, 0, 255));  // the cube itself
  EXPECT_EQ(At(shown, main->WorldToScreenPoint(image)), Color32(255, 0, 0, 255));  // its reflection
  EXPECT_EQ(At(shown, main->WorldToScreenPoint(Vector3(-3, 0, 0))), Color32(0, 0, 0, 255));  // water: clear black
  // In the reflection texture: red where the reflection camera sees the cube, no green anywhere.
  Camera* r = w->ReflectionCameraFor(main);
  RenderTexture* rt = w->ReflectionTextureFor(main);
  ASSERT_TRUE(r && rt);
  const Vector3 s = r->WorldToScreenPoint(Vector3(3, 3, 0));
  const auto& px = rt->pixels();
  ASSERT_TRUE(s.x >= 0 && s.x < 32 && s.y >= 0 && s.y < 32) << s.x << " " << s.y;
  EXPECT_EQ(px[static_cast<size_t>(s.y) * 32 + static_cast<size_t>(s.x)], Color32(255, 0, 0, 255));
  int green = 0;
  for (const auto& c : px) green += c.g > 0;
  EXPECT_EQ(green, 0);
  // A one-sided yellow sheet above the water facing down: the main camera sees its back (culled), the
  // water its front. The mirror turns the winding over, so the reflection renders with culling
  // inverted; without that the sheet's reflection would be culled too.
  GameObject* sheet = GameObject::Create("Sheet");
  sheet->set_layer(kReflectionLayer);
  sheet->transform()->set_position(Vector3(-3, 3, -3));
  sheet->transform()->set_eulerAngles(Vector3(180, 0, 0));
  sheet->transform()->set_localScale(Vector3(0.2f, 1, 0.2f));
  sheet->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Plane));
  Shader::Description oneSided;
  oneSided.name = "Tests/OneSidedColor";
  oneSided.properties.push_back({"_Color", ShaderPropertyType::Color, Vector4(1, 1, 1, 1)});
  oneSided.cull = CullMode::Back;
  Material* yellow = Material::Create(Shader::Create(oneSided));
  yellow->set_color(Color(1, 1, 0, 1));
  sheet->AddComponent<MeshRenderer>()->set_sharedMaterial(yellow);
  main->transform()->set_position(Vector3(0, 10.5f, 0));  // moved: the reflection is drawn again
  const image::Decoded sheetShown = Screen(main);
  EXPECT_EQ(At(sheetShown, main->WorldToScreenPoint(Vector3(-3, 0.14f - 3, -3))), Color32(255, 255, 0, 255));
  EXPECT_EQ(At(sheetShown, main->WorldToScreenPoint(Vector3(-3.5f, 0.14f - 3, -3.5f))), Color32(255, 255, 0, 255));
  EXPECT_NE(At(sheetShown, main->WorldToScreenPoint(Vector3(-3, 3, -3))), Color32(255, 255, 0, 255));  // its back
  EXPECT_FALSE(GL::invertCulling());
  Object::DestroyImmediate(sheet);
  main->transform()->set_position(Vector3(0, 10, 0));
  // At level 1 the water shows its own colour and its reflection objects are gone.
  Ref<GameObject> camObject(r->gameObject());
  Ref<RenderTexture> texture(rt);
  w->set_QualityLevel(1);
  EXPECT_FALSE(camObject);
  EXPECT_FALSE(texture);
  const image::Decoded plain = Screen(main);
  EXPECT_EQ(At(plain, main->WorldToScreenPoint(image)), Color32(255, 255, 255, 255));
  EXPECT_EQ(w->reflectionCameraCount(), 0);
}

TEST_F(WaterTest, AStillCameraReflectsOnceAndAMovedOneAgain) {
  Camera* main = Main();
  Water* w = MakeWater();
  w->set_QualityLevel(2);
  for (int i = 0; i < 3; ++i) main->Render();
  Camera* r = w->ReflectionCameraFor(main);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->renderCount(), 1);
  main->transform()->set_position(Vector3(0.5f, 10, 0));
  main->Render();
  main->Render();
  EXPECT_EQ(r->renderCount(), 2);
  // An orthographic main camera gets its camera and texture, but nothing is rendered into it.
  Object::DestroyImmediate(w->gameObject());
  main->set_orthographic(true);
  Water* flat = MakeWater();
  flat->set_QualityLevel(2);
  main->Render();
  Camera* ortho = flat->ReflectionCameraFor(main);
  ASSERT_TRUE(ortho);
  EXPECT_TRUE(ortho->orthographic());
  EXPECT_EQ(ortho->renderCount(), 0);
  EXPECT_EQ(flat->material()->GetTexture("_RuntimeReflectionTex"), flat->ReflectionTextureFor(main));
  EXPECT_TRUE(flat->ReflectionTextureFor(main));
}

TEST_F(WaterTest, LevelOneAndInvisibilityReleaseAtOnce) {
  Camera* main = Main();
  Water* w = MakeWater();
  w->set_QualityLevel(2);
  Tick();  // the frame's pass draws the water
  EXPECT_EQ(w->reflectionCameraCount(), 1);
  EXPECT_EQ(CaptureScreen::Instance().HolderCount(main), 1);
  // The quality manager switches render quality to 1.
  QualityManager::Instance().FeatureObject(EQualityFeature::RenderQuality)->Switch(1);
  EXPECT_EQ(w->QualityLevel(), 1);
  EXPECT_EQ(w->reflectionCameraCount(), 0);
  EXPECT_EQ(CaptureScreen::Instance().CameraCount(), 0);
  w->set_QualityLevel(3);
  Tick();
  EXPECT_EQ(w->reflectionCameraCount(), 1);
  // Looking away: the water becomes invisible and lets go; looking back builds them again.
  main->transform()->set_eulerAngles(Vector3(-90, 0, 0));
  Tick();
  EXPECT_EQ(w->reflectionCameraCount(), 0);
  EXPECT_EQ(CaptureScreen::Instance().CameraCount(), 0);
  main->transform()->set_eulerAngles(Vector3(90, 0, 0));
  Tick();
  EXPECT_EQ(w->reflectionCameraCount(), 1);
  EXPECT_EQ(CaptureScreen::Instance().HolderCount(main), 1);
}

TEST_F(WaterTest, ShadowsAreOffWhileTheReflectionRendersAndComeBackWhenItThrows) {
  Camera* main = Main();
  Water* w = MakeWater();
  w->set_QualityLevel(2);
  QualitySettings::set_shadows(ShadowQuality::All);
  ShadowQuality during = ShadowQuality::All;
  bool fail = false;
  const int drawer = SoftwareRasterizer::AddDrawer([&](SoftwareRasterizer&, Camera* camera) {
    if (!camera || camera != w->ReflectionCameraFor(main)) return;
    during = QualitySettings::shadows();
    if (fail) throw std::runtime_error("reflection failed");
  });
  main->Render();
  EXPECT_EQ(during, ShadowQuality::Disable);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  // A throwing render: shadows and winding come back, and the still camera's next render retries.
  fail = true;
  main->transform()->set_position(Vector3(0.5f, 10, 0));
  main->Render();
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  EXPECT_FALSE(GL::invertCulling());
  EXPECT_FALSE(w->ReflectionCameraFor(main)->GetComponent<WaterDisableShadow>()->holding());
  fail = false;
  const int before = w->ReflectionCameraFor(main)->renderCount();
  main->Render();
  EXPECT_EQ(w->ReflectionCameraFor(main)->renderCount(), before + 1);
  main->Render();
  EXPECT_EQ(w->ReflectionCameraFor(main)->renderCount(), before + 1);
  SoftwareRasterizer::RemoveDrawer(drawer);
}


// A replaced main camera leaves no reflection camera behind; destroying the water takes all of its
// cameras and textures with it. The new main camera sees the reflection as the old one did.
TEST_F(WaterTest, ReflectionCamerasGoWithTheirMainCameraAndWithTheWater) {
  auto hiddenReflectionCameras = [] {
    int n = 0;
    for (Scene* scene : SceneManager::AllScenes())
      for (GameObject* go : scene->AllObjects()) n += go->name().rfind("_RefrectionCamera_", 0) == 0;
    return n;
  };
  Camera* first = Main();
  Water* w = MakeWater();
  w->set_QualityLevel(2);
  Cube(Vector3(3, 3, 0), 2, Color(1, 0, 0, 1));
  first->Render();
  Ref<Camera> firstReflection(w->ReflectionCameraFor(first));
  Ref<RenderTexture> firstTexture(w->ReflectionTextureFor(first));
  ASSERT_TRUE(firstReflection && firstTexture);
  for (int i = 0; i < 3; ++i) {
    Object::DestroyImmediate(Camera::main()->gameObject());
    Camera* next = Main();
    const image::Decoded shown = Screen(next);
    EXPECT_EQ(At(shown, next->WorldToScreenPoint(Vector3(3, 0.14f - 3, 0))), Color32(255, 0, 0, 255));
    EXPECT_EQ(w->reflectionCameraCount(), 1);
    EXPECT_EQ(hiddenReflectionCameras(), 1);
  }
  EXPECT_FALSE(firstReflection);
  EXPECT_FALSE(firstTexture);
  Ref<Camera> last(w->ReflectionCameraFor(Camera::main()));
  Ref<RenderTexture> lastTexture(w->ReflectionTextureFor(Camera::main()));
  ASSERT_TRUE(last && lastTexture);
  // The last main camera goes too; then the water: nothing of it stays.
  Object::DestroyImmediate(Camera::main()->gameObject());
  Object::DestroyImmediate(w->gameObject());
  EXPECT_FALSE(last);
  EXPECT_FALSE(lastTexture);
  EXPECT_EQ(hiddenReflectionCameras(), 0);
}

}  // namespace
