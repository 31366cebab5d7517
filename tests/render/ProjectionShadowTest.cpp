// Projected shadows: set-up by level, the resynchronisation rules, the fit to the visible ground and
// the shadow on the ground by pixels.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/quality/ProjectionShadow.h"
#include "render/quality/QualityManager.h"
#include "support/EngineFixture.h"
#include "support/FeatureShaders.h"
#include "world/camera/CameraManager.h"
#include "world/spatial/QuadTreeManager.h"

using namespace Vorkelgame::Quality::Runtime;
using engine::Color;
using engine::Color32;
using engine::Vector3;
using Vorkelgame::Core::QuadTree::Runtime::QuadTreeManager;

namespace {

// Layer of the shadow casters. Scene() puts it in both masks, so these objects are drawn into the
// shadow map and skipped by the projector.
constexpr int kCasterLayer = 8;

// Fixture for the shadow component on a small main camera. Each test calls Scene() first, which
// fills main, light and shadow; it then changes fields and sets a quality level, which builds the
// shadow map, its camera and the projector. Tick() then fits them to the visible ground.
class ProjectionShadowTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Profile({});
  }
  void TearDown() override {
    // The managers and the device profile are global, so they are dropped here to keep one test's
    // camera, ground area or format list out of the next.
    QuadTreeManager::Destroy();
    Vorkelgame::CameraManager::Destroy();
    engine::DeviceProfile::Reset();
    EngineTest::TearDown();
  }
  // The screen has the same 64 x 32 size as the main camera's target. The listed formats count as
  // missing on the device, which drives the choice of shadow map format.
  static void Profile(std::vector<engine::RenderTextureFormat> unsupported) {
    engine::DeviceProfile p;
    p.screenWidth = 64;
    p.screenHeight = 32;
    p.drawPixels = true;
    p.unsupportedRenderTextureFormats = std::move(unsupported);
    engine::DeviceProfile::Set(p);
  }
  // Main camera 10 above (50, 0, 50) looking straight down, 90° and aspect 2: it sees 40 x 20 of
  // ground, widened by 4 in z to 40 x 24 by the tree's border. The shadow component sits on it.
  void Scene(std::set<std::string> withoutShaders = {}, bool initTree = true) {
    // Shaders are installed before the component exists, so its lookup finds them. Names in
    // withoutShaders are left out to test a failed set-up.
    testsupport::InstallFeatureShaders(temp_->path() / "shaders", persistent_, withoutShaders);
    auto* go = engine::GameObject::Create("Main Camera");
    go->transform()->set_position({50, 10, 50});
    go->transform()->set_eulerAngles({90, 0, 0});
    main = go->AddComponent<engine::Camera>();
    main->set_fieldOfView(90);
    main->set_nearClipPlane(0.3f);
    main->set_farClipPlane(100);
    main->set_clearFlags(engine::CameraClearFlags::SolidColor);
    main->set_backgroundColor(Color(0, 0, 0, 1));
    main->set_targetTexture(engine::RenderTexture::Create(64, 32, 24));
    Vorkelgame::CameraManager::Instance().RegistCamera(Vorkelgame::CameraManager::ECameraType::Main, main);
    // With initTree false no ground area is known, and the component has nothing to fit to.
    if (initTree) QuadTreeManager::Instance().Init(4, 0, 1, 0, 50, 0, 50, 200, 200, 0, 0, 4);
    auto* sun = engine::GameObject::Create("Sun");
    sun->transform()->set_eulerAngles({90, 0, 0});
    light = sun->AddComponent<engine::Light>();
    light->set_type(engine::LightType::Directional);
    // The component wakes at level 0 and disables itself, so the fields below can be filled in
    // before a test sets a level.
    shadow = go->AddComponent<ProjectionShadow>();
    shadow->ProjectionLayer = 1 << kCasterLayer;
    shadow->IgnoreLayers = 1 << kCasterLayer;
    // Half opacity turns white ground, 255, into 128.
    shadow->ShadowColor = Color(0, 0, 0, 0.5f);
    shadow->MainLight = engine::Ref<engine::Light>(light);
  }
  static engine::Material* Unlit(Color c) {
    engine::Shader::Description d;
    d.name = "Test/Unlit";
    // The shadow camera draws with a replacement shader chosen by the RenderType tag, so a caster
    // without this tag would be missing from the map.
    d.tags["RenderType"] = "Opaque";
    d.properties.push_back({"_Color", engine::ShaderPropertyType::Color, engine::Vector4(1, 1, 1, 1)});
    // The shader is created once and found by name later, while each call returns a material of
    // its own, so colours do not mix between objects.
    if (!engine::Shader::Find("Test/Unlit")) engine::Shader::Create(d);
    engine::Material* m = engine::Material::Create(engine::Shader::Find("Test/Unlit"));
    m->set_color(c);
    return m;
  }
  // The layer decides the role: kCasterLayer casts a shadow, layer 0 receives it.
  static engine::GameObject* Object(engine::PrimitiveType type, Vector3 at, Vector3 euler, Vector3 scale, Color c,
                                    int layer) {
    auto* go = engine::GameObject::Create("Object");
    go->transform()->set_position(at);
    go->transform()->set_eulerAngles(euler);
    go->transform()->set_localScale(scale);
    go->set_layer(layer);
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(type));
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(Unlit(c));
    return go;
  }
  // Reads the main target at the pixel where a world point lands, with rows stored one after
  // another: y x width + x. The point must lie inside the view, and the pixel shows whatever is
  // nearest to the camera there.
  Color32 Seen(Vector3 world) {
    const Vector3 s = main->WorldToScreenPoint(world);
    engine::Texture* t = main->targetTexture();
    return t->pixels()[static_cast<size_t>(s.y) * t->width() + static_cast<size_t>(s.x)];
  }
  engine::Camera* main = nullptr;
  engine::Light* light = nullptr;
  ProjectionShadow* shadow = nullptr;
};

// Compares by component with a tolerance, since fitted positions come out of float matrix and
// rotation work.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(ProjectionShadowTest, LevelsBuildTheTextureCameraAndProjector) {
  Scene();
  EXPECT_FALSE(shadow->enabled());  // woke at level 0
  shadow->set_enabled(true);         // enabled by hand at level 0: no zero-size texture
  EXPECT_FALSE(shadow->enabled());
  EXPECT_FALSE(shadow->projectionTexture());
  EXPECT_EQ(ProjectionShadow::TextureSize(0), 0);
  shadow->set_QualityLevel(1);
  ASSERT_TRUE(shadow->enabled());
  engine::RenderTexture* rt = shadow->projectionTexture();
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->width(), 1024);
  EXPECT_EQ(rt->height(), 1024);
  EXPECT_EQ(rt->name(), "Projector Shadowmap");
  EXPECT_EQ(rt->depth(), 0);
  EXPECT_EQ(rt->format(), engine::RenderTextureFormat::R8);
  EXPECT_FALSE(rt->useMipMap());
  EXPECT_EQ(rt->wrapMode(), engine::TextureWrapMode::Repeat);
  EXPECT_EQ(rt->hideFlags(), engine::HideFlags::HideAndDontSave);
  engine::Camera* cam = shadow->projectionCamera();
  ASSERT_TRUE(cam);
  EXPECT_EQ(cam->gameObject()->name(), "ShadowCamera");
  EXPECT_TRUE(cam->gameObject()->IsHidden());
  EXPECT_EQ(cam->gameObject()->hideFlags(), engine::HideFlags::HideAndDontSave);
  EXPECT_TRUE(cam->orthographic());
  EXPECT_EQ(cam->backgroundColor(), Color(0, 0, 0, 0));
  EXPECT_EQ(cam->cullingMask(), 1 << kCasterLayer);
  EXPECT_EQ(cam->replacementShader()->name(), ProjectionShadow::ReplaceShaderName);
  EXPECT_EQ(cam->replacementTag(), "RenderType");
  EXPECT_EQ(cam->nearClipPlane(), 0.3f);
  EXPECT_EQ(cam->farClipPlane(), 100.0f);
  EXPECT_LT(cam->depth(), main->depth());  // the map is ready before the main camera draws
  EXPECT_EQ(cam->targetTexture(), rt);
  engine::Projector* projector = shadow->projector();
  ASSERT_TRUE(projector);
  EXPECT_EQ(projector->gameObject()->name(), "ShadowProjector");
  EXPECT_TRUE(projector->gameObject()->IsHidden());
  EXPECT_TRUE(projector->gameObject()->activeSelf());
  // Same value as the camera's culling mask, but from another field: IgnoreLayers here,
  // ProjectionLayer there.
  EXPECT_EQ(projector->ignoreLayers(), 1 << kCasterLayer);
  EXPECT_TRUE(projector->orthographic());
  EXPECT_EQ(projector->farClipPlane(), 100.0f);
  engine::Material* mat = shadow->projectionMaterial();
  ASSERT_EQ(projector->material(), mat);
  EXPECT_EQ(mat->shader()->name(), ProjectionShadow::ProjectorShaderName);
  EXPECT_EQ(mat->mainTexture(), rt);
  EXPECT_EQ(mat->GetColor(ProjectionShadow::COLOR_PROPERTY()), Color(0, 0, 0, 0.5f));

  // Level 2 through the quality manager: a 2048 texture, the same camera and projector.
  auto& q = QualityManager::Instance();
  // The stored level matches the component's current one, so the switch to 2 below is a real
  // change. Four levels allow the 0 to 3 used here.
  auto config = std::make_shared<QualityConfig>();
  config->Feature = EQualityFeature::Shadow;
  config->Levels = 4;
  config->CurrentLevel = 1;
  q.set_ConfigMap(std::make_shared<QualityManager::ConfigMapType>(
      QualityManager::ConfigMapType{{static_cast<int>(EQualityFeature::Shadow), config}}));
  // The component is not called directly: the change has to reach it through the quality manager.
  q.SwitchFeatureLevel(EQualityFeature::Shadow, 2);
  EXPECT_EQ(shadow->QualityLevel(), 2);
  ASSERT_TRUE(shadow->projectionTexture());
  EXPECT_EQ(shadow->projectionTexture()->width(), 2048);
  EXPECT_EQ(shadow->projectionCamera(), cam);
  EXPECT_EQ(shadow->projector(), projector);
  // The camera and material outlive the old texture, so both must be pointed at the new one.
  // Otherwise the camera would draw into one map and the projector read another.
  EXPECT_EQ(cam->targetTexture(), shadow->projectionTexture());
  EXPECT_EQ(mat->mainTexture(), shadow->projectionTexture());
  // Levels above 2 keep the largest size.
  q.SwitchFeatureLevel(EQualityFeature::Shadow, 3);
  EXPECT_EQ(shadow->projectionTexture()->width(), 2048);

  // Level 0: everything given back, the hidden objects kept inactive.
  engine::Ref<engine::RenderTexture> old(shadow->projectionTexture());
  q.SwitchFeatureLevel(EQualityFeature::Shadow, 0);
  EXPECT_FALSE(shadow->enabled());
  EXPECT_FALSE(shadow->projectionTexture());
  // The reference tests false only once its object is destroyed, so the texture was really freed
  // and not just let go by the component.
  EXPECT_FALSE(old);
  EXPECT_FALSE(shadow->projectionMaterial());
  EXPECT_EQ(cam->targetTexture(), nullptr);
  EXPECT_FALSE(cam->gameObject()->activeSelf());
  EXPECT_FALSE(projector->gameObject()->activeSelf());
  // The last fit is forgotten too, so switching on again does not compare against a stale
  // position.
  EXPECT_EQ(shadow->oldPosition(), Vector3::zero());
  EXPECT_EQ(shadow->syncDistance(), 0.0f);
  // Back on: the same objects again. Destroying the component removes them.
  shadow->set_QualityLevel(1);
  EXPECT_EQ(shadow->projectionCamera(), cam);
  // Held as a reference because the plain camera pointer must not be used once the component has
  // removed its objects.
  engine::Ref<engine::GameObject> camObj(cam->gameObject());
  engine::Object::DestroyImmediate(shadow);
  // Gives destruction that waits for the end of a frame the chance to run.
  Tick();
  EXPECT_FALSE(camObj);
}

TEST_F(ProjectionShadowTest, TheTextureTakesTheSmallestFormatTheDeviceOffers) {
  using F = engine::RenderTextureFormat;
  struct Case {
    std::vector<F> unsupported;
    // Each row takes away one more format, so the expected fallback is R8, RGB565, ARGB4444, then
    // the default.
    F expected;
  } cases[] = {{{F::R8}, F::RGB565}, {{F::R8, F::RGB565}, F::ARGB4444}, {{F::R8, F::RGB565, F::ARGB4444}, F::Default}};
  Scene();
  for (const Case& c : cases) {
    Profile(c.unsupported);
    // The format is chosen when the texture is made. Going through level 0 frees the texture of
    // the previous row, so level 1 makes a new one under the new profile.
    shadow->set_QualityLevel(0);
    shadow->set_QualityLevel(1);
    ASSERT_TRUE(shadow->projectionTexture());
    EXPECT_EQ(shadow->projectionTexture()->format(), c.expected);
  }
}

TEST_F(ProjectionShadowTest, AMissingShaderOrLightDisablesItUntilTheLevelIsSetAgain) {
  Scene({ProjectionShadow::ProjectorShaderName});
  shadow->set_QualityLevel(1);
  EXPECT_FALSE(shadow->enabled());
  EXPECT_FALSE(shadow->projectionTexture());
  // The failed set-up leaves no half-built parts: neither texture nor camera exists.
  EXPECT_FALSE(shadow->projectionCamera());
  EXPECT_TRUE(log_->Contains(ProjectionShadow::ProjectorShaderName));  // the registry's own error
}

TEST_F(ProjectionShadowTest, AMissingLightDisablesIt) {
  Scene();
  shadow->MainLight = {};
  shadow->set_QualityLevel(2);
  EXPECT_FALSE(shadow->enabled());
  EXPECT_FALSE(shadow->projectionTexture());
  shadow->MainLight = engine::Ref<engine::Light>(light);
  // Setting the same level 2 again must retry the set-up and not be skipped as no change, as this
  // is how the component recovers once its light is there.
  shadow->set_QualityLevel(2);
  EXPECT_TRUE(shadow->enabled());
  EXPECT_EQ(shadow->projectionTexture()->width(), 2048);
}

TEST_F(ProjectionShadowTest, FitsTheVisibleGroundWithTheLightStraightDownAndResyncsByTheRules) {
  Scene();
  shadow->set_QualityLevel(1);
  Tick();
  engine::Transform* cam = shadow->projectionCamera()->transform();
  // The view's centre on the ground is (50, 0, 50) and the light points down, so going back 10
  // units against it gives y = 10.
  ExpectNear(cam->position(), Vector3(50, 10, 50));  // C - F x d with d = 10
  EXPECT_NEAR(shadow->syncDistance(), 6.0f, 1e-4f);  // 40 x 24 → a quarter of 24
  EXPECT_EQ(shadow->oldPosition(), Vector3(50, 10, 50));
  EXPECT_NEAR(shadow->projectionCamera()->aspect(), 40.0f / 24.0f, 1e-4f);
  // The orthographic size is half the height: 24 / 2 = 12, and the aspect 40 / 24 widens that to
  // the full 40.
  EXPECT_NEAR(shadow->projectionCamera()->orthographicSize(), 12.0f, 1e-4f);
  engine::Projector* p = shadow->projector();
  EXPECT_NEAR(p->aspectRatio(), 40.0f / 24.0f, 1e-4f);
  EXPECT_NEAR(p->orthographicSize(), 12.0f, 1e-4f);
  ExpectNear(p->transform()->position(), cam->position());
  // The projector must share the camera's pose, size and aspect, or the map would land on the
  // ground away from where it was drawn.
  EXPECT_EQ(p->transform()->rotation(), cam->rotation());

  engine::Transform* self = main->transform();
  // The steps build on each other, with a distance of 6 measured from the last sync and not from
  // the last frame. 55 is 5 away from 50 and does nothing; 57 is 7 away and syncs. Then 57.5 is
  // only 0.5 away but the height changes, which syncs at once, and 58 at the same height does not.
  struct Step {
    const char* what;
    Vector3 to;
    bool resync;
  } steps[] = {
      {"5 units: less than the distance", {55, 10, 50}, false},
      {"7 units from the last sync", {57, 10, 50}, true},
      {"a small move with a new height", {57.5f, 10.5f, 50}, true},
      {"a small move at that height", {58, 10.5f, 50}, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const Vector3 before = cam->position();
    self->set_position(s.to);
    Tick();
    if (s.resync) {
      EXPECT_EQ(shadow->oldPosition(), s.to);
      EXPECT_NEAR(cam->position().x, s.to.x, 1e-3f);  // follows the view's centre
    } else {
      // Compared exactly, because without a resync the camera must not be touched at all.
      EXPECT_EQ(cam->position(), before);
    }
  }
}

TEST_F(ProjectionShadowTest, BeforeTheGroundAreaIsKnownTheCameraStays) {
  Scene({}, false);
  shadow->set_QualityLevel(1);
  const Vector3 before = shadow->projectionCamera()->transform()->position();
  Tick(3);
  EXPECT_EQ(shadow->projectionCamera()->transform()->position(), before);
  // Still zero after three frames, so no sync was recorded and the first real one is not held
  // back.
  EXPECT_EQ(shadow->oldPosition(), Vector3::zero());
}

// Light at 45°: a point at height h falls h units further along +z, so the shadow of a 2-unit cube
// at (50, 2, 46) covers ground z 46..50 around x = 50.
TEST_F(ProjectionShadowTest, ACasterDarkensTheGroundWhereTheLightProjectsItAndFollowsTheView) {
  Scene();
  // The caster spans y 1 to 3 and z 45 to 47. Its low near edge lands at 45 + 1 = 46 and its high
  // far edge at 47 + 3 = 50.
  light->transform()->set_eulerAngles({45, 0, 0});
  Object(engine::PrimitiveType::Quad, {50, 0, 50}, {90, 0, 0}, {60, 60, 1}, Color::white(), 0);
  Object(engine::PrimitiveType::Cube, {50, 2, 46}, {}, {2, 2, 2}, Color(1, 0, 0, 1), kCasterLayer);
  shadow->set_QualityLevel(1);
  Tick(2);
  // The map holds the caster's footprint.
  engine::Camera* cam = shadow->projectionCamera();
  engine::RenderTexture* rt = shadow->projectionTexture();
  // The pixel under the cube's centre has full alpha, while the map's corner keeps the clear
  // colour's alpha of 0.
  const Vector3 c = cam->WorldToScreenPoint(Vector3(50, 2, 46));
  EXPECT_EQ(rt->pixels()[static_cast<size_t>(c.y) * rt->width() + static_cast<size_t>(c.x)].a, 255);
  EXPECT_EQ(rt->pixels()[0].a, 0);
  // The ground behind the caster is darkened by ShadowColor, elsewhere it stays white.
  const Color32 dark(128, 128, 128, 255), white(255, 255, 255, 255);
  // From the camera the cube hides the ground up to about z = 46.7, so 48.5 is both visible and
  // inside the shadow. The next two points lie outside it, one along z and one along x.
  EXPECT_EQ(Seen({50, 0, 48.5f}), dark);
  EXPECT_EQ(Seen({50, 0, 53}), white);
  EXPECT_EQ(Seen({55, 0, 48.5f}), white);
  // Just under the cube's top face at y = 3, so the pixel shows the cube and not the ground.
  EXPECT_EQ(Seen({50, 2.9f, 46}), Color32(255, 0, 0, 255));  // the caster's ignored layer is not shadowed

  // After a move of 10 units the shadow is still where the light puts it.
  main->transform()->set_position({60, 10, 50});
  QuadTreeManager::Instance().SearchElementByMainCamera();  // the world map refreshes the area
  Tick(2);
  EXPECT_NEAR(cam->transform()->position().x, 60, 1e-3f);
  // The same world points are read again. They now fall on other pixels, so a shadow that stuck to
  // the view would fail here.
  EXPECT_EQ(Seen({50, 0, 48.5f}), dark);
  EXPECT_EQ(Seen({50, 0, 53}), white);
}

TEST_F(ProjectionShadowTest, AReceiverOnAnIgnoredLayerKeepsItsColour) {
  Scene();
  // Layer 9 joins the ignored layers and the ground below is put on it. Light, caster and tested
  // point match the previous test, where this point was darkened, so only the mask explains the
  // white.
  shadow->IgnoreLayers = (1 << kCasterLayer) | (1 << 9);
  light->transform()->set_eulerAngles({45, 0, 0});
  Object(engine::PrimitiveType::Quad, {50, 0, 50}, {90, 0, 0}, {60, 60, 1}, Color::white(), 9);
  Object(engine::PrimitiveType::Cube, {50, 2, 46}, {}, {2, 2, 2}, Color(1, 0, 0, 1), kCasterLayer);
  shadow->set_QualityLevel(1);
  Tick(2);
  EXPECT_EQ(Seen({50, 0, 48.5f}), Color32(255, 255, 255, 255));
}

}  // namespace
