// Guide mask, mesh-shaped image, safe area over a table packed by valcor-pack, the HUD root loaded
// from its packed template, UI camera sizers, cut-scene video and prize-draw timelines.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "../content/LanguageTestLoader.h"
#include "content/ShaderHelper.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/PrefabAssetKind.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/storage/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/video/VideoPlayer.h"
#include "launcher/UiManager.h"
#include "scripting/LuaHelper.h"
#include "support/BundleBuilder.h"
#include "support/EngineFixture.h"
#include "ui/effects/EffectShaders.h"
#include "ui/effects/FakeImage.h"
#include "ui/effects/GuideHighlightMask.h"
#include "ui/input/VideoCG.h"
#include "ui/screen/UI3DRoot.h"
#include "ui/screen/UISafeScreen.h"

using namespace engine;
using namespace Vorkelgame;
using Vorkelgame::Core::Runtime::UI3DRoot;

namespace {

// Fixture for the screen-side UI tests: one canvas on a 1280 x 720 screen, with helpers to place
// objects, change the device profile and pack content. Place puts an object given x and y of 0 at
// screen point (640, 360), so the points in the hit tests read as offsets from there.
class UiScreen : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The shader table and the device profile are static state shared between tests. The table is
    // emptied before and after a test and the profile reset in TearDown; a shader or screen size
    // set by one test would otherwise still be there in the next.
    ShaderHelper::Clear();
    Screen(1280, 720);
    root_ = ui::CreateUIObject("Canvas");
    canvas_ = root_->AddComponent<Canvas>();
  }
  void TearDown() override {
    ShaderHelper::Clear();
    DeviceProfile::Reset();
    EngineTest::TearDown();
  }
  // Replaces the whole profile: a safe area or model left out goes back to the defaults given
  // here, not to what an earlier call set.
  void Screen(int w, int h, Rect safe = {}, const std::string& model = "Valcor Headless") {
    DeviceProfile p;
    p.screenWidth = w;
    p.screenHeight = h;
    p.safeArea = safe;
    p.deviceModel = model;
    DeviceProfile::Set(p);
  }
  // Both anchors sit in the parent's middle, so sizeDelta is the real size and (x, y) the offset
  // of the object's centre. With x 100 and w 200 it spans 0 to 200 right of the parent's centre.
  // Without a parent it goes under the canvas.
  GameObject* Place(const char* name, float x, float y, float w, float h, Transform* parent = nullptr) {
    GameObject* go = ui::CreateUIObject(name, parent ? parent : root_->transform());
    auto* r = dynamic_cast<RectTransform*>(go->transform());
    r->set_anchorMin({0.5f, 0.5f});
    r->set_anchorMax({0.5f, 0.5f});
    r->set_anchoredPosition({x, y});
    r->set_sizeDelta({w, h});
    return go;
  }
  static RectTransform* Rt(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }
  // Packs one folder of content and opens its bundle.
  AssetBundle* Pack(testsupport::BundleBuilder& b, const std::string& bundle) {
    // A failed pack is only recorded here and the load is still tried, so the result can be null.
    // Callers assert on it before use.
    EXPECT_TRUE(b.Pack(temp_->path() / "out").ok);
    return AssetBundle::LoadFromFile(testsupport::BundleBuilder::BundleFile(temp_->path() / "out", bundle).string());
  }
  GameObject* root_ = nullptr;
  Canvas* canvas_ = nullptr;
};

// ---- GuideHighlightMask ---------------------------------------------------------------------------

TEST_F(UiScreen, GuideRadiusShrinksByOnePointTwoUntilUnderHalfTheHole) {
  // SetArrow starts the radius at 200 for a 200 x 100 target. One update divides it by 1.2, giving
  // 166.67, and the next three leave it there because the target has not moved.
  auto* mask = Place("Mask", 0, 0, 1280, 720)->AddComponent<ui::GuideHighlightMask>();
  GameObject* target = Place("Target", 100, 50, 200, 100);
  mask->SetArrow(target);
  EXPECT_EQ(mask->curRadius, 200);
  EXPECT_EQ(mask->size, Vector2(200, 100));
  Tick();
  EXPECT_NEAR(mask->curRadius, 166.67f, 0.01f);  // the first update sees a new position
  Tick(3);
  EXPECT_NEAR(mask->curRadius, 166.67f, 0.01f);  // nothing moved
  // A new hole size starts the shrinking again: 166.67, 138.89, 115.74, 96.45. The third step
  // falls below 100, half of the 200-unit side, so the fourth update and the four after it change
  // nothing.
  mask->lightSize = Vector2(200, 200);
  Tick(4);
  EXPECT_NEAR(mask->curRadius, 96.45f, 0.01f);
  Tick(4);
  EXPECT_NEAR(mask->curRadius, 96.45f, 0.01f);
  // Writing segements from outside has no lasting effect here. The rebuild sets it back to 20
  // before making the mesh, and the mesh has 44 vertices, which is 4 + 2 x 20.
  mask->segements = 7;  // rewritten by the next rebuild
  mask->SetVerticesDirty();
  EXPECT_EQ(mask->meshVertices().size(), 44u);
  EXPECT_EQ(mask->segements, 20);
  // An index equal to or above the vertex count would make a triangle read past the vertex array.
  for (int i : mask->meshIndices()) EXPECT_LT(i, 44);
}

TEST_F(UiScreen, GuideRectangularHoleRingsAndClickThrough) {
  auto* mask = Place("Mask", 0, 0, 1280, 720)->AddComponent<ui::GuideHighlightMask>();
  EXPECT_TRUE(mask->IsRaycastLocationValid(Vector2(640, 360), nullptr));  // no target: every point
  GameObject* target = Place("Target", 0, 0, 200, 100);
  // Set before the mesh is first read, since it selects the rectangular hole: 4 segments and 16
  // vertices instead of 20 and 44.
  mask->lightType = 0;
  mask->SetArrow(target);
  Tick();
  const auto& v = mask->meshVertices();
  ASSERT_EQ(v.size(), 16u);
  EXPECT_EQ(mask->segements, 4);
  // The rings lie 4 units outside the target, on it and 4 units inside it. For the 200 x 100
  // target, half sizes are 104 x 54, 100 x 50 and 96 x 46, starting at vertices 4, 8 and 12.
  EXPECT_NEAR(v[4].position.x, 104, 1e-3);  // 208 x 108
  EXPECT_NEAR(v[4].position.y, 54, 1e-3);
  EXPECT_NEAR(v[8].position.x, 100, 1e-3);  // 200 x 100, white
  EXPECT_TRUE(v[8].color == Color32(255, 255, 255, 255));
  EXPECT_NEAR(v[12].position.x, 96, 1e-3);  // 192 x 92, clear
  EXPECT_EQ(v[12].color.a, 0);
  for (int i : mask->meshIndices()) EXPECT_LT(i, 16);
  // The target takes the points over it; the mask takes the others.
  EXPECT_FALSE(mask->IsRaycastLocationValid(Vector2(640, 360), nullptr));
  // Point (100, 100) is 540 left of and 260 below the centre, well outside the 200 x 100 target,
  // so the mask keeps it and blocks what lies under it.
  EXPECT_TRUE(mask->IsRaycastLocationValid(Vector2(100, 100), nullptr));
}

TEST_F(UiScreen, GuideFrameCoversACanvasLargerThanItsDefault) {
  // The Tick lets the canvas take the new screen size before the mask is made. The mask's own
  // rectangle is just 10 x 10, so the frame corners checked below cannot come from it.
  Screen(2400, 1800);
  Tick();
  auto* mask = Place("Mask", 0, 0, 10, 10)->AddComponent<ui::GuideHighlightMask>();
  Tick();
  const auto& v = mask->meshVertices();
  ASSERT_GE(v.size(), 4u);
  EXPECT_EQ(v[0].position, Vector3(1200, 900, 0));   // top right: half the canvas
  EXPECT_EQ(v[2].position, Vector3(-1200, -900, 0));
  Screen(1280, 720);
  Tick();
  // The mesh is marked dirty because only the screen has changed, not the mask. Half of 1280 x 720
  // would be 640 x 360, but the frame stops shrinking at 2000 x 1500, whose half is 1000 x 750.
  mask->SetVerticesDirty();
  EXPECT_EQ(mask->meshVertices()[0].position, Vector3(1000, 750, 0));  // at least 2000 x 1500
}

// ---- FakeImage, ImageLoading ------------------------------------------------------------------------

Mesh* Diamond(float hw, float hh) {
  // hw and hh are half extents, so the mesh is 2hw wide and 2hh high. Vertices run left, top,
  // right, bottom; the tests rely on this order when they take the width from vertices 2 and 0 and
  // the height from 1 and 3.
  Mesh* m = ObjectStore::New<Mesh>();
  m->set_vertices({{-hw, 0, 0}, {0, hh, 0}, {hw, 0, 0}, {0, -hh, 0}});
  m->set_uv({{0, 0.5f}, {0.5f, 1}, {1, 0.5f}, {0.5f, 0}});
  m->set_triangles({0, 1, 2, 2, 3, 0});
  return m;
}

TEST_F(UiScreen, FakeImageScalesItsMeshKeepsAspectAndDrawsNothingForAFlatMesh) {
  auto* img = Place("Fake", 0, 0, 200, 200)->AddComponent<FakeImage>();
  // With no mesh the image still draws four corners, while asking for the mesh dimensions gives
  // zeros and logs the error. The count of 1 covers both calls, so drawing the fallback adds no
  // second message.
  EXPECT_EQ(img->meshVertices().size(), 4u);  // no mesh: the plain rectangle
  EXPECT_EQ(img->GetMeshDimensions(), Vector4(0, 0, 0, 0));
  EXPECT_EQ(log_->Count(FakeImage::kMeshNullError), 1);
  img->m_mesh = Ref<Mesh>(Diamond(50, 25));
  img->SetVerticesDirty();
  // The diamond is 100 x 50 in a 200 x 200 rectangle. Keeping the aspect takes the smaller of the
  // scales 2 and 4, which gives 200 x 100; without it each axis scales on its own and fills 200 x
  // 200.
  struct Case {
    bool aspect;
    float w, h;
  } cases[] = {{true, 200, 100}, {false, 200, 200}};
  for (const Case& c : cases) {
    img->set_preserveAspect(c.aspect);
    img->SetVerticesDirty();
    const auto& v = img->meshVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[2].position.x - v[0].position.x, c.w, 1e-3);
    EXPECT_NEAR(v[1].position.y - v[3].position.y, c.h, 1e-3);
    EXPECT_EQ(img->meshIndices().size(), 6u);
  }
  // A mesh of zero height has no usable vertical scale, as the division would be by zero. Both
  // lists must come out empty: indices left behind would point at vertices that no longer exist.
  img->m_mesh = Ref<Mesh>(Diamond(50, 0));
  img->SetVerticesDirty();
  EXPECT_TRUE(img->meshVertices().empty());
  EXPECT_TRUE(img->meshIndices().empty());
}

TEST_F(UiScreen, FakeImageTexturesSwitchToTheCustomShaderOnce) {
  auto* img = Place("Fake", 0, 0, 20, 20)->AddComponent<FakeImage>();
  // Without a material texture the image falls back to one static default texture, so comparing
  // pointers is enough.
  Texture* def = img->mainTexture();
  EXPECT_EQ(def, FakeImage::m_defaultTex());
  EXPECT_TRUE(Color32(FakeImage::m_defaultTex()->GetPixel(0, 0)) == Color32(10, 27, 55, 255));
  // The custom shader has to be in ShaderHelper before mainTexture is read, as the switch finds it
  // there by name.
  Shader::Description d;
  d.name = kUICustomShader;
  ShaderHelper::AddShader(Shader::Create(d));
  Shader::Description other;
  other.name = "Custom/Other";
  Material* m = Material::Create(Shader::Create(other));
  Texture2D* tex = Texture2D::Create(2, 2);
  m->set_mainTexture(tex);
  // The getter has a side effect: the first read swaps the shader and resets _Color to white. Red
  // is set beforehand so that the reset shows, and set again afterwards to show that a second read
  // leaves the colour alone.
  m->SetColor("_Color", Color::red());
  img->set_material(m);
  EXPECT_EQ(img->mainTexture(), tex);
  EXPECT_EQ(m->shader()->name(), kUICustomShader);
  EXPECT_TRUE(Color32(m->GetColor("_Color")) == Color32(255, 255, 255, 255));
  m->SetColor("_Color", Color::red());
  img->mainTexture();  // already "UI/Custom": nothing more changes
  EXPECT_TRUE(Color32(m->GetColor("_Color")) == Color32(255, 0, 0, 255));
}

TEST_F(UiScreen, FakeImageAlphaHitMapsThroughTheShownSpriteAndReportsUnreadableTextures) {
  auto* img = Place("Fake", 0, 0, 100, 100)->AddComponent<FakeImage>();
  Texture2D* tex = Texture2D::Create(100, 100, TextureFormat::RGBA32, false);
  // Columns 0 to 49 have alpha 0 and columns 50 to 99 alpha 255. The image covers screen x 590 to
  // 690 at one unit per column, so x 600 reads column 10 and x 680 column 90.
  std::vector<Color32> px(100 * 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) px[static_cast<size_t>(y * 100 + x)] = Color32(0, 0, 0, x < 50 ? 0 : 255);
  tex->SetPixels32(px);
  tex->Apply();
  Sprite* s = Sprite::Create(tex, Rect(0, 0, 100, 100), Vector2(0.5f, 0.5f), 100);
  img->set_overrideSprite(s);  // only an override sprite: the filter maps through it
  // Point 615 maps to column 25, which is transparent. It still hits because a threshold of 1
  // turns the alpha test off.
  EXPECT_TRUE(img->IsRaycastLocationValid(Vector2(615, 360), nullptr));  // threshold 1: every point
  img->set_eventAlphaThreshold(0.5f);
  Tick();
  EXPECT_FALSE(img->IsRaycastLocationValid(Vector2(600, 360), nullptr));  // left: transparent
  EXPECT_TRUE(img->IsRaycastLocationValid(Vector2(680, 360), nullptr));   // right: opaque
  // The second argument gives up the readable pixel copy. The filter can then no longer look up
  // alpha, so it logs the problem and accepts the point that it refused above.
  tex->Apply(false, true);
  EXPECT_TRUE(img->IsRaycastLocationValid(Vector2(600, 360), nullptr));
  EXPECT_EQ(log_->Count("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be read. "), 1);
  EXPECT_EQ(log_->Count(" Also make sure to disable sprite packing for this sprite."), 1);
  // Layout sizes from the sprite.
  Texture2D* wide = Texture2D::Create(128, 4);
  img->set_sprite(Sprite::Create(wide, Rect(0, 0, 128, 4), Vector2(0.5f, 0.5f), 100));
  // The override has to go first, or the 100-pixel sprite would still be the one measured instead
  // of the 128-pixel one.
  img->set_overrideSprite(nullptr);
  EXPECT_NEAR(img->preferredWidth(), 128, 1e-3);
}

TEST_F(UiScreen, FakeImageAlphaHitOfATrimmedSpriteNormalisesByItsTextureRectangle) {
  // A 100-pixel sprite trimmed to the texture's columns 25..74, of which 25..49 are transparent.
  auto* img = Place("Fake", 0, 0, 100, 100)->AddComponent<FakeImage>();  // screen x 590..690
  Texture2D* tex = Texture2D::Create(100, 100, TextureFormat::RGBA32, false);
  std::vector<Color32> px(100 * 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) px[static_cast<size_t>(y * 100 + x)] = Color32(0, 0, 0, x < 50 ? 0 : 255);
  tex->SetPixels32(px);
  tex->Apply();
  Sprite::Data d;
  d.rect = Rect(0, 0, 100, 100);
  // The local x is divided by the 50-pixel texture width, then mapped onto columns 25 to 75, so 20
  // reads column 45 and 30 reads column 55.
  d.textureRect = Rect(25, 0, 50, 100);
  d.packed = true;
  img->set_sprite(Sprite::Create(tex, d));
  img->set_eventAlphaThreshold(0.5f);
  Tick();
  // Rows 30 and 40 tell the two ways of scaling apart: divided by the full 100 they would read
  // columns 40 and 45, both transparent. Row 90 maps beyond the texture rectangle and still counts
  // as a hit.
  struct Case {
    float localX;  // from the rectangle's left edge
    bool hit;
  } cases[] = {{10, false}, {20, false}, {30, true}, {40, true}, {90, true}};
  for (const Case& c : cases)
    EXPECT_EQ(img->IsRaycastLocationValid(Vector2(590 + c.localX, 360), nullptr), c.hit) << c.localX;
}

TEST_F(UiScreen, ImageLoadingClampsAndWritesTheProgress) {
  GameObject* go = Place("Loading", 0, 0, 10, 10);
  auto* img = go->AddComponent<FakeImage>();
  Shader::Description d;
  d.name = "Custom/Progress";
  // The material is in place before ImageLoading is added, because the component picks up the
  // image's material and writes a progress of 1 to it straight away.
  img->set_material(Material::Create(Shader::Create(d)));
  auto* l = go->AddComponent<ImageLoading>();
  EXPECT_EQ(l->material(), img->material());
  EXPECT_EQ(img->material()->GetFloat("_Progress"), 1.0f);
  struct Case {
    float in, out;
  } cases[] = {{1.5f, 1}, {-1, 0}, {0.25f, 0.25f}};
  for (const Case& c : cases) {
    l->set_progress(c.in);
    EXPECT_EQ(l->progress(), c.out);
    EXPECT_EQ(img->material()->GetFloat("_Progress"), c.out);
  }
}

// ---- safe area ------------------------------------------------------------------------------------

TEST_F(UiScreen, SafeAreaTablePackedByValcorPackFitsTheScreenTable) {
  // The table goes the whole way from JSON through a packed bundle to anchors. The first two rows
  // name the same model in different case, the third has a string where a number belongs, and the
  // fourth entry is no object; it is dropped, which leaves three rows.
  testsupport::BundleBuilder b(temp_->path() / "content");
  b.Asset("DynLoad/SafeArea/SafeAreaConfig.asset", R"({"type": "Vorkelgame.SafeAreaConfig", "value": {"Configs": [
      {"deviceModel": "NOTCH PHONE", "offestX": 88, "offestY": 30},
      {"deviceModel": "notch phone", "offestX": 10, "offestY": 0},
      {"deviceModel": "Wrong Types", "offestX": "88"},
      "not a row"]}})");
  // The bundle is named after the content folder, in lower case: DynLoad/SafeArea becomes
  // dynload/safearea.
  AssetBundle* bundle = Pack(b, "dynload/safearea.gamepak.bytes");
  ASSERT_NE(bundle, nullptr) << log_->Dump();
  auto* asset = bundle->LoadAsset<DataAsset>("SafeAreaConfig");
  ASSERT_NE(asset, nullptr);
  SafeAreaConfig table;
  ASSERT_TRUE(SafeAreaConfig::FromAsset(asset, table));
  ASSERT_EQ(table.Configs.size(), 3u);
  EXPECT_EQ(table.Configs[2].offestX, 80);  // mistyped: a new row's default
  EXPECT_EQ(SafeAreaData{}.offestX, 80);

  auto* loader = testsupport::FixtureLoader::Create();
  // UISafeScreen::Init asks the loader for this path, so the table has to be registered before the
  // first Init in the loop.
  loader->objects[UISafeScreen::ConfigFilePath] = Ref<Object>(asset);
  GameObject* uiRoot = ui::CreateUIObject("UIRoot");
  auto* scaler = uiRoot->AddComponent<ui::CanvasScaler>();
  scaler->set_referenceResolution(Vector2(1280, 720));
  GameObject* hair = ui::CreateUIObject("Hair", uiRoot->transform());
  UiManager::Instance().Init(uiRoot);
  // Case 1 matches the model without regard to case and takes the first row: 88 / 2340 on both
  // sides. Case 2 has no row, and its engine insets of 150 / 2048 = 0.073 are capped at 0.05. Case
  // 3 reaches beyond the screen and is clamped to 0 and 1. The reference keeps 720 high on wide
  // screens (720 x 2340 / 1080 = 1560) and 1280 wide on narrow ones (1280 x 1536 / 2048 = 960).
  struct Case {
    int w, h;
    std::string model;
    Rect engineSafe;
    float minX, maxX;
    Vector2 reference;
  } cases[] = {
      {2340, 1080, "Notch Phone", {0, 0, 2340, 1080}, 88.0f / 2340, 1 - 88.0f / 2340, {1560, 720}},
      {2048, 1536, "Tablet", {150, 0, 1748, 1536}, 0.05f, 0.95f, {1280, 960}},
      {2400, 1080, "Tablet", {-10, 0, 2500, 1080}, 0.0f, 1.0f, {1600, 720}},
  };
  for (const Case& c : cases) {
    // The result is held in static state, so Reset and a new Init are needed before the next
    // device can be worked out from scratch.
    UISafeScreen::Reset();
    UISafeScreen::Init();
    ASSERT_EQ(UISafeScreen::Configs().size(), 3u);
    // Switched on again before each case, since the previous SetSafeScreen hid it and the check
    // below would otherwise pass without any work done.
    hair->SetActive(true);
    Screen(c.w, c.h, c.engineSafe, c.model);
    GameObject* panel = ui::CreateUIObject("Panel", uiRoot->transform());
    RectTransform* area = ui::GetOrAddRectTransform(ui::CreateUIObject("SafeArea", panel->transform()));
    UISafeScreen::SetSafeScreen(panel, area, nullptr);
    EXPECT_FALSE(hair->activeSelf());
    EXPECT_NEAR(area->anchorMin().x, c.minX, 1e-4) << c.w;
    EXPECT_NEAR(area->anchorMax().x, c.maxX, 1e-4) << c.w;
    // Insets apply to the sides only: the first row's offestY of 30 leaves the vertical anchors at
    // 0 and 1.
    EXPECT_EQ(area->anchorMin().y, 0);
    EXPECT_EQ(area->anchorMax().y, 1);
    EXPECT_EQ(scaler->referenceResolution(), c.reference) << c.w;
  }
  UISafeScreen::Reset();
}

TEST_F(UiScreen, SafeScreenSettersAndAZeroScreenNeverDivide) {
  UISafeScreen::SafeScreen s("Runtime", 1280, 720);
  s.SetName("Phone", true);
  s.SetSize(2400, 1080);
  EXPECT_EQ(s.name, "Phone");
  EXPECT_TRUE(s.isHair);
  EXPECT_EQ(s.width, 2400);
  UISafeScreen::SafeScreen copy("Other", 1, 1);
  copy.CopyFrom(s);
  EXPECT_EQ(copy.name, "Phone");
  EXPECT_NE(s.ToString().find("\"isHair\": true"), std::string::npos);
  // A screen of zero size gives the full 0 to 1 range instead of 0 / 0, which would put NaN into
  // the anchors.
  s.SetData(0, 0, Rect(0, 0, 0, 0));
  EXPECT_EQ(s.anchorMin, Vector2(0, 0));
  EXPECT_EQ(s.anchorMax, Vector2(1, 1));

  // A missing table: the engine's safe area; a zero screen never divides.
  auto* loader = testsupport::FixtureLoader::Create();
  (void)loader;
  // The loader made above holds no objects, so Init finds no table and Configs stays empty.
  UISafeScreen::Reset();
  UISafeScreen::Init();
  EXPECT_TRUE(UISafeScreen::Configs().empty());
  Screen(0, 0);
  GameObject* uiRoot = ui::CreateUIObject("UIRoot");
  uiRoot->AddComponent<ui::CanvasScaler>();
  UiManager::Instance().Init(uiRoot);
  RectTransform* area = ui::GetOrAddRectTransform(ui::CreateUIObject("SafeArea", uiRoot->transform()));
  RectTransform* bg = ui::GetOrAddRectTransform(ui::CreateUIObject("SafeBG", uiRoot->transform()));
  UISafeScreen::SetSafeScreen(uiRoot, area, bg);
  EXPECT_TRUE(std::isfinite(area->anchorMin().x) && std::isfinite(area->anchorMax().x));
  EXPECT_TRUE(std::isfinite(bg->sizeDelta().x) && std::isfinite(bg->sizeDelta().y));
  UISafeScreen::Reset();
}

// ---- HUD root and UI cameras ----------------------------------------------------------------------

TEST_F(UiScreen, HudRootFromItsPackedTemplateHasHiddenLayersAndPlacesObjectsInThem) {
  // The template carries a position of (5, 6, 7) on purpose, so that the check for the origin
  // further down proves that InitUI3DRoot moves the root.
  testsupport::BundleBuilder b(temp_->path() / "content");
  b.Asset("Prefabs/ui3d/UI3DRoot.prefab", R"({"format": 1, "root": {"name": "UI3DRoot",
      "transform": {"localPosition": {"x": 5, "y": 6, "z": 7}},
      "components": [{"type": "Vorkelgame.Core.Runtime.UI3DRoot"}, {"type": "engine.Hud.Root"}]}})");
  PrefabAssetKind::Register();
  AssetBundle* bundle = Pack(b, "prefabs/ui3d.gamepak.bytes");
  ASSERT_NE(bundle, nullptr) << log_->Dump();
  auto* prefab = bundle->LoadAsset<Prefab>("UI3DRoot");
  ASSERT_NE(prefab, nullptr);
  auto* loader = testsupport::FixtureLoader::Create();
  int made = 0;
  // The builder counts its calls. Two calls of InitUI3DRoot must give one root, as the second
  // finds the first one still there.
  loader->builders[LuaHelper::UI3DRootPath] = [&] {
    ++made;
    return prefab->Instantiate();
  };
  // The main camera is made before the root, tilted by 30 degrees, because the HUD root copies the
  // rotation of the camera with this tag.
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->AddComponent<Camera>();
  camGo->set_tag("MainCamera");
  camGo->transform()->set_rotation(Quaternion::Euler(30, 0, 0));
  LuaHelper::InitUI3DRoot();
  LuaHelper::InitUI3DRoot();
  EXPECT_EQ(made, 1);
  GameObject* hudGo = LuaHelper::UI3DRoot();
  ASSERT_NE(hudGo, nullptr);
  EXPECT_EQ(hudGo->transform()->position(), Vector3(0, 0, 0));
  Tick();
  UI3DRoot* hud = UI3DRoot::Instance();
  ASSERT_NE(hud, nullptr);
  EXPECT_NEAR(Quaternion::Angle(hud->transform()->rotation(), Quaternion::Euler(30, 0, 0)), 0, 1e-3);
  auto* tk = hudGo->GetComponent<hud::Root>();
  EXPECT_EQ(tk->updateScaleCalls, 1);
  EXPECT_FALSE(tk->enabled());

  // Hiding a layer scales it to zero and leaves the object active. The layer is created on first
  // use, so this call also builds Layer3 and its panel.
  hud->ShowLayer(3, false);
  GameObject* layer = hud->Layer(3)->gameObject();
  EXPECT_EQ(layer->name(), "Layer3");
  EXPECT_EQ(layer->transform()->localScale(), Vector3(0, 0, 0));
  auto* panel = layer->GetComponent<hud::Panel>();
  EXPECT_EQ(panel->depth, 1);
  EXPECT_EQ(panel->startingRenderQueue, 3300);
  EXPECT_TRUE(panel->useSortingOrder);
  EXPECT_EQ(panel->sortingOrder, 5000);
  EXPECT_EQ(panel->renderQueue, hud::Panel::RenderQueue::StartAt);
  GameObject* plate = GameObject::Create("Plate");
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetParent(plate->transform(), false);
  label->SetActive(false);
  auto* w = label->AddComponent<hud::Widget>();
  // The label is inactive under the plate, so the refresh has to search inactive children as well,
  // or its widget would keep the state from before the move.
  hud->Set3DUI(plate, 3);
  EXPECT_EQ(plate->transform()->parent(), layer->transform());
  EXPECT_EQ(w->refreshCalls, 1);  // inactive widgets too
  // A world position cannot be turned into a local one under a parent of zero scale. The call has
  // to cope with that and leave the layer hidden; once the layer is shown, the plate stands at (1,
  // 2, 3).
  hud->SetUIPosition(plate, 1, 2, 3);
  EXPECT_EQ(layer->transform()->localScale(), Vector3(0, 0, 0));  // still hidden
  hud->ShowLayer(3, true);
  EXPECT_NEAR((plate->transform()->position() - Vector3(1, 2, 3)).magnitude(), 0, 1e-4);
  // A null object is ignored; the test just has to get past this call.
  hud->SetUIPosition(nullptr, 1, 1, 1);
}

TEST_F(UiScreen, UiCameraSizesFollowTheAspectAndTheCanvasHeight) {
  // At 4:3 the size is (16 / 9) / (4 / 3) = 1.3333. A screen wider than 16:9 leaves the camera's
  // own 5 alone until the explicit reset, which sets 2.
  struct Case {
    int w, h;
    bool resetShow, reset;
    float size;
  } cases[] = {{1280, 960, false, false, 1.3333f}, {2340, 1080, false, false, 5.0f}, {2340, 1080, false, true, 2.0f}};
  for (const Case& c : cases) {
    Screen(c.w, c.h);
    GameObject* go = GameObject::Create("UICamera");
    auto* cam = go->AddComponent<Camera>();
    cam->set_orthographicSize(5);
    auto* adj = go->AddComponent<UICameraAdjustor>();
    EXPECT_EQ(UICameraAdjustor::Instance(), adj);
    Tick();
    if (c.reset) adj->ResetCamerOrthographicSize(c.resetShow);
    EXPECT_NEAR(cam->orthographicSize(), c.size, 1e-3) << c.w;
    // Destroyed at once, so that the next case's adjustor is the sole one alive when Instance() is
    // checked.
    Object::DestroyImmediate(go);
  }
  GameObject* go = GameObject::Create("HudCamera");
  auto* cam = go->AddComponent<Camera>();
  auto* scaler = go->AddComponent<UICameraScaler>();
  // This sizer goes by the canvas height, not the aspect: 720 high gives 1.44, which is 0.002 of
  // the height.
  scaler->m_canvasTransform.set(Rt(Place("Canvas720", 0, 0, 1280, 720)));
  Tick();
  EXPECT_NEAR(cam->orthographicSize(), 1.44f, 1e-5);
}

TEST_F(UiScreen, AnchorsWaitWhileScaledToZeroThenRefreshOnce) {
  GameObject* go = GameObject::Create("Updater");
  GameObject* child = GameObject::Create("W");
  child->transform()->SetParent(go->transform(), false);
  auto* anchored = child->AddComponent<hud::Widget>();
  anchored->leftAnchor = Ref<Transform>(go->transform());
  // This widget has no anchor, so the updater does not collect it, which leaves one entry in
  // Widgets and no anchor call on it at the end.
  auto* loose = child->AddComponent<hud::Widget>();
  auto* u = go->AddComponent<WidgetAnchorsUpdater>();
  Tick();
  ASSERT_EQ(u->Widgets.size(), 1u);
  EXPECT_EQ(anchored->updateAnchors, hud::Widget::AnchorUpdate::OnStart);
  go->transform()->set_localScale(Vector3(0, 0, 0));
  // AnchorsUpdate merely marks the work as due. At zero scale the anchors could not be worked out,
  // so the mark stays through the three frames until the scale is back, and is then cleared after
  // a single refresh.
  u->AnchorsUpdate();
  EXPECT_TRUE(u->dirty());
  Tick(3);
  EXPECT_EQ(anchored->updateAnchorsCalls, 0);
  go->transform()->set_localScale(Vector3(1, 1, 1));
  Tick(3);
  EXPECT_EQ(anchored->updateAnchorsCalls, 1);
  EXPECT_EQ(anchored->disableCount, 1);
  EXPECT_FALSE(u->dirty());
  EXPECT_EQ(loose->updateAnchorsCalls, 0);
}

// ---- video and timelines --------------------------------------------------------------------------

TEST_F(UiScreen, VideoStartsWhenPreparedAndLogsAMissingClip) {
  // A small JSON file under the streaming assets stands for the clip, and its name without the
  // extension is what StartPlay takes.
  const auto dir = std::filesystem::path(Application::streamingAssetsPath()) / "Resources";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Opening.json") << R"({"videoClip": {"length": 0.5, "width": 32, "height": 16}})";
  GameObject* go = ui::CreateUIObject("Video", root_->transform());
  auto* raw = go->AddComponent<ui::RawImage>();
  auto* audio = go->AddComponent<AudioSource>();
  auto* player = go->AddComponent<VideoPlayer>();
  // Added last, because VideoCG looks for the player, audio source and image on its own object
  // when it is set up.
  auto* cg = go->AddComponent<VideoCG>();
  EXPECT_FALSE(player->playOnAwake());
  EXPECT_EQ(player->GetTargetAudioSource(0), audio);
  cg->StartPlay("Missing");
  EXPECT_EQ(player->clip(), nullptr);
  EXPECT_TRUE(log_->Contains("==============play-name:Missing"));
  EXPECT_TRUE(log_->Contains("Missing"));
  cg->StartPlay("Opening");
  EXPECT_EQ(cg->clip(), nullptr);  // StartPlay leaves the clip property alone
  // StartPlay only begins the preparation. Playback and the texture on the image come with the
  // frames that follow, so these checks need the ticks.
  Tick(2);
  EXPECT_TRUE(cg->isPlaying());
  EXPECT_EQ(raw->texture(), player->texture());
  player->InjectFrameDrop();
  Tick();
  EXPECT_EQ(log_->Count("video frame is dropped"), 1);
  cg->Pause();
  EXPECT_TRUE(player->isPaused());
}

TEST_F(UiScreen, PrizeDrawReportsLengthsOrZeroAndPlaysOnlyPresentTimelines) {
  GameObject* go = GameObject::Create("Prize");
  auto* p = go->AddComponent<PrizeDraw>();
  auto* d = GameObject::Create("LowOnce")->AddComponent<PlayableDirector>();
  d->set_playableAsset(TimelineAsset::Create("lowOnce", 2.5));
  p->LowOnce.set(d);
  // A value of 7 that no timeline could have given shows that a missing director returns 0 without
  // writing the field, while a present one both returns and stores its 2.5.
  p->highOnceDuration = 7;
  EXPECT_EQ(p->GetHighOnceDuration(), 0);
  EXPECT_EQ(p->highOnceDuration, 7);  // unchanged
  EXPECT_EQ(p->GetLowOnceDuration(), 2.5);
  EXPECT_EQ(p->lowOnceDuration, 2.5);
  // HighOnce has no director, so this call must do nothing instead of using a null reference.
  p->PlayHighOnce();
  p->PlayLowOnce();
  EXPECT_EQ(d->state(), PlayState::Playing);
}

}  // namespace
