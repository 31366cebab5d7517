// Quality features' settings, the scene units, the screen capture (by pixels) and the GPU
// benchmark load.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostProcess.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "render/quality/Benchmark.h"
#include "render/quality/CaptureScreen.h"
#include "render/quality/QualityFeatures.h"
#include "render/quality/QualityManager.h"
#include "render/quality/QualityUnits.h"
#include "support/EngineFixture.h"
#include "world/camera/CameraManager.h"

using namespace Vorkelgame::Quality::Runtime;
using namespace engine;

namespace {

// Adds no behaviour: CaptureScreen counts its holders by unit, and this is the smallest unit that
// can be one.
class Holder : public QualityFeatureUnitBase {
  ENGINE_TYPE("Test.CaptureHolder")
};

// Encodes "_CaptureScreen" to PNG while the camera still renders.
class CaptureReader : public Behaviour {
 public:
  // The global texture is only set while the camera renders, so its pixels are copied out here. If
  // no capture was made, png stays empty and the test can tell.
  void OnPostRender() override {
    Texture* t = Shader::GetGlobalTexture("_CaptureScreen");
    if (t) png = image::EncodePng(t->pixels(), t->width(), t->height(), true);
  }
  std::string png;
};

class QualityUnitsTest : public testsupport::EngineTest {
 protected:
  // The screen is set to the same 32 x 32 as the camera targets, so a captured image and a
  // rendered one can be compared at the same pixel index.
  void SetUp() override {
    EngineTest::SetUp();
    DeviceProfile p;
    p.screenWidth = 32;
    p.screenHeight = 32;
    DeviceProfile::Set(p);
  }
  void TearDown() override {
    DeviceProfile::Reset();
    EngineTest::TearDown();
  }
  // Orthographic size 1 on a square target shows x and y from -1 to 1, with the world origin at
  // the centre. The camera stands at z = -10, so a smaller z is nearer to it.
  static Camera* MakeCamera(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(Vector3(0, 0, -10));
    auto* cam = go->AddComponent<Camera>();
    cam->set_orthographic(true);
    cam->set_orthographicSize(1);
    cam->set_clearFlags(CameraClearFlags::SolidColor);
    cam->set_backgroundColor(Color(0, 0, 0, 1));
    cam->set_targetTexture(RenderTexture::Create(32, 32, 0));
    return cam;
  }
  // Draws a flat colour over the centre of the view. The queue decides whether the quad is drawn
  // before or after the capture point, independent of its depth.
  static void Quad(float z, Color c, int queue) {
    GameObject* go = GameObject::Create("Quad");
    go->transform()->set_position(Vector3(0, 0, z));
    go->transform()->set_localScale(Vector3(2, 2, 1));
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Quad));
    Material* m = Material::Create(Shader::Find("Unlit/Color"));
    m->set_color(c);
    m->set_renderQueue(queue);
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
  }
};

TEST_F(QualityUnitsTest, FeatureLevelsBecomeRecordedSettings) {
  QualityFeatureShadowQuality shadow;
  // One switch writes both settings: level 0 turns shadows off and also drops the resolution to
  // Low.
  shadow.Switch(0);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
  EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::Low);
  shadow.Switch(2);
  EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::High);
  shadow.Switch(3);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  QualityFeatureAntiAnlising aa;
  // Sample counts are 2 to the power of the level, except that level 0 means 0 and not 1.
  for (auto [level, samples] : {std::pair{0, 0}, {1, 2}, {2, 4}, {3, 8}}) {
    aa.Switch(level);
    EXPECT_EQ(QualitySettings::antiAliasing(), samples) << level;
  }
  QualityFeatureRenderQuality render;
  // The LOD limit rises with the level up to 500 and is 0 at level 3, so it can't be used to order
  // the levels. _PBRQuality carries the level itself.
  for (auto [level, lod] : {std::pair{0, 200}, {1, 300}, {2, 500}, {3, 0}}) {
    render.Switch(level);
    EXPECT_EQ(Shader::globalMaximumLOD(), lod);
    EXPECT_EQ(Shader::GetGlobalFloat("_PBRQuality"), static_cast<float>(level));
  }
  QualityFeatureFPS fps;
  fps.Switch(0);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  fps.Switch(1);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  QualityFeatureTextureQuality texture;
  // Only level 0 sets a limit. Levels 1 to 3 all give 0.
  for (auto [level, limit] : {std::pair{0, 2}, {1, 0}, {2, 0}, {3, 0}}) {
    texture.Switch(level);
    EXPECT_EQ(QualitySettings::masterTextureLimit(), limit);
  }
  // Support: 1023 against 1024 MB, image effects, shader level.
  for (int memory : {1023, 1024}) {
    DeviceProfile p;
    p.systemMemorySize = memory;
    p.graphicsShaderLevel = 34;
    DeviceProfile::Set(p);
    // The limit is inclusive: 1024 is enough, 1023 is not. The feature is built after the profile
    // is set, so it sees this row's device.
    EXPECT_EQ(QualityFeatureAntiAnlising().IsSupported(), memory >= 1024);
    EXPECT_EQ(QualityFeaturePostProcessing().IsSupported(), memory >= 1024);
    // Refused at both memory sizes, so the shader level of 34 is what rules it out here, not the
    // memory.
    EXPECT_FALSE(QualityFeatureLightmap().IsSupported());
  }
  DeviceProfile p;
  p.supportsImageEffects = false;
  DeviceProfile::Set(p);
  EXPECT_FALSE(QualityFeaturePostProcessing().IsSupported());
}

// Candidates have the widths 1280, 1600 and 1920, as far as the screen is that wide, and the
// native size always comes last. Heights follow the screen's aspect and are cut down: for 2340 x
// 1080, 1280 * 1080 / 2340 = 590.8 gives 590. A screen of exactly 1280 or 1920 therefore lists its
// own size twice.
TEST_F(QualityUnitsTest, ResolutionCandidates) {
  struct Row {
    int w, h;
    std::vector<std::pair<int, int>> candidates;
  } rows[] = {
      {1920, 1080, {{1280, 720}, {1600, 900}, {1920, 1080}, {1920, 1080}}},
      {1280, 720, {{1280, 720}, {1280, 720}}},
      {2400, 1080, {{1280, 576}, {1600, 720}, {1920, 864}, {2400, 1080}}},
      {2340, 1080, {{1280, 590}, {1600, 738}, {1920, 886}, {2340, 1080}}},
  };
  for (const Row& r : rows) {
    DeviceProfile p;
    p.screenWidth = r.w;
    p.screenHeight = r.h;
    DeviceProfile::Set(p);
    // Built inside the loop because the candidates depend on the profile set just above.
    QualityFeatureResolutionQuality res;
    std::vector<std::pair<int, int>> got;
    for (auto c : res.PresetResolutions()) got.emplace_back(c.width, c.height);
    EXPECT_EQ(got, r.candidates) << r.w << "x" << r.h;
    // Level 7 is past the end of each list and falls back to the last entry, the native size.
    res.Switch(7);
    EXPECT_EQ(Screen::width(), r.candidates.back().first);
    EXPECT_EQ(Screen::height(), r.candidates.back().second);
  }
  // Logged by the first row, where old and new size are the same: the message comes even when
  // nothing changes.
  EXPECT_TRUE(log_->Contains("分辨率由 : 1920 X 1080 修改为 1920 X 1080"));
}

// Each camera has one buffer, shared by its holders, which lives until the last of them leaves.
// The test walks through repeated registration, one unit on two cameras and a camera that dies
// first.
TEST_F(QualityUnitsTest, CaptureBuffersAreSharedCountedAndDisposedOnce) {
  auto& capture = CaptureScreen::Instance();
  Camera* a = MakeCamera("A");
  Camera* b = MakeCamera("B");
  auto* u1 = GameObject::Create("U1")->AddComponent<Holder>();
  auto* u2 = GameObject::Create("U2")->AddComponent<Holder>();
  capture.Register(u1, a);
  capture.Register(u1, a);  // counted once
  capture.Register(u2, a);
  EXPECT_EQ(capture.CameraCount(), 1);
  EXPECT_EQ(capture.HolderCount(a), 2);
  // The Ref does not keep the buffer alive; it turns false once the buffer is destroyed, which
  // makes it the probe for the checks below.
  Ref<CommandBuffer> buffer = capture.BufferOf(a);
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->name(), "CaptureScreen");
  // Three Register calls from two units still attach a single buffer.
  EXPECT_EQ(a->GetCommandBuffers(CameraEvent::BeforeForwardAlpha).size(), 1u);
  capture.UnRegister(u1);
  EXPECT_TRUE(buffer);  // still held by u2
  capture.UnRegister(u2);
  EXPECT_FALSE(buffer);
  // The last holder must both destroy the buffer and detach it, or the camera would keep a dead
  // buffer in its list.
  EXPECT_EQ(a->commandBufferCount(), 0);
  // One unit on two cameras holds two copies and gives both up.
  capture.Register(u1, a);
  // UnRegister takes no camera, so a single call has to find and release the unit on both.
  capture.Register(u1, b);
  EXPECT_EQ(capture.CameraCount(), 2);
  capture.UnRegister(u1);
  EXPECT_EQ(capture.CameraCount(), 0);
  EXPECT_EQ(b->commandBufferCount(), 0);
  capture.UnRegister(u2);  // holds nothing: nothing happens
  // A camera destroyed before the last holder leaves: no detach, the buffer goes once.
  capture.Register(u1, b);
  // Taken while the camera is alive. After the next line b points to a destroyed object, so only
  // the Ref and the camera count are checked.
  Ref<CommandBuffer> orphan = capture.BufferOf(b);
  Object::DestroyImmediate(b->gameObject());
  capture.UnRegister(u1);
  EXPECT_FALSE(orphan);
  EXPECT_EQ(capture.CameraCount(), 0);
  capture.UnRegister(u1);
}

// The capture sits before the transparent queue. Opaque red is drawn, then copied, then half
// transparent blue is blended over it: the copy must be pure red and the final image a mix.
TEST_F(QualityUnitsTest, TheCaptureHoldsTheImageBeforeTransparentObjects) {
  Camera* cam = MakeCamera("Main");
  auto* reader = cam->gameObject()->AddComponent<CaptureReader>();
  Quad(1, Color(1, 0, 0, 1), 2000);
  // Nearer to the camera than the red quad, so it would show up in a capture taken too late.
  Quad(0, Color(0, 0, 1, 0.5f), 3000);
  auto* holder = GameObject::Create("Holder")->AddComponent<Holder>();
  CaptureScreen::Instance().Register(holder, cam);
  cam->Render();
  ASSERT_FALSE(reader->png.empty());
  image::Decoded decoded;
  ASSERT_TRUE(image::Decode(reader->png, decoded));
  // Row 16, column 16 of a 32 pixel wide image, the centre that both quads cover.
  const Color32 captured = decoded.pixels[16 * 32 + 16];
  EXPECT_TRUE(captured == Color32(255, 0, 0, 255));
  const Color32 shown = cam->targetTexture()->pixels()[16 * 32 + 16];
  // Half of 255 from each quad is about 128. The tolerance of 2 allows for rounding in the blend.
  EXPECT_NEAR(shown.r, 128, 2);
  EXPECT_NEAR(shown.b, 128, 2);
  EXPECT_EQ(Shader::GetGlobalTexture("_CaptureScreen"), nullptr);  // released with the camera
}

TEST_F(QualityUnitsTest, DistortionFollowsItsLevelAndAsksForTheCaptureWhenDrawn) {
  // The ignore layer is found by its name, so the name has to exist before the unit wakes and
  // moves itself there.
  LayerMask::SetLayerName(9, "Ignore");
  Camera* cam = MakeCamera("Main");
  cam->gameObject()->set_tag("MainCamera");
  auto& q = QualityManager::Instance();
  GameObject* go = GameObject::Create("Distort");
  // Kept inactive while the components are added, so that Layer is already 4 when the unit wakes
  // and first gets its level.
  go->SetActive(false);
  go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::GetBuiltin(PrimitiveType::Quad));
  go->AddComponent<MeshRenderer>();
  auto* d = go->AddComponent<Distortion>();
  d->Layer = 4;
  go->SetActive(true);  // wakes at level -1 (no configuration): disabled, on the ignore layer
  EXPECT_FALSE(d->enabled());
  EXPECT_EQ(go->layer(), 9);
  // Set on the unit directly, without the manager. Enabling it also moves the object from the
  // ignore layer to its own Layer.
  d->set_QualityLevel(1);
  EXPECT_TRUE(d->enabled());
  EXPECT_EQ(go->layer(), 4);
  EXPECT_EQ(CaptureScreen::Instance().CameraCount(), 0);  // not before it is drawn
  Tick();
  EXPECT_EQ(d->CaptureCount(), 1);
  EXPECT_EQ(CaptureScreen::Instance().HolderCount(cam), 1);
  Tick();
  // A second drawn frame must not add a second hold, or one release would no longer be enough.
  EXPECT_EQ(CaptureScreen::Instance().HolderCount(cam), 1);
  // Goes through the feature, so it also checks that the unit registered itself. Going down to 0
  // disables it, returns it to the ignore layer and gives up the capture.
  q.FeatureObject(EQualityFeature::Distortion)->Switch(0);
  EXPECT_FALSE(d->enabled());
  EXPECT_EQ(go->layer(), 9);
  EXPECT_EQ(CaptureScreen::Instance().CameraCount(), 0);
  EXPECT_EQ(Vorkelgame::CameraManager::Instance().IgnoreLayer(), 9);
}

TEST_F(QualityUnitsTest, EffectDetailShadowPostProcessingAndSwitcher) {
  // Runs all six pairs of Delete and level, since a hidden marker is either switched off or
  // destroyed, depending on Delete.
  for (bool del : {false, true}) {
    for (int level : {0, 1, 2}) {
      GameObject* root = GameObject::Create("Effect");
      // The root stays inactive until both markers are in place, so the unit does not wake before
      // its children exist.
      root->SetActive(false);
      GameObject* high = GameObject::Create("High");
      high->transform()->SetParent(root->transform());
      auto* hm = high->AddComponent<EffectDetailHigh>();
      GameObject* middle = GameObject::Create("Middle");
      middle->transform()->SetParent(root->transform());
      auto* mm = middle->AddComponent<EffectDetailMiddle>();
      auto* unit = root->AddComponent<QualityFeatureEffectDetail>();
      root->SetActive(true);
      // Marked for deletion only now: registration passes through level 0 without a record.
      hm->Delete = mm->Delete = del;
      // These notice the destruction, while the raw pointers would dangle after the Tick below.
      Ref<GameObject> h(high), m(middle);
      unit->set_QualityLevel(level);
      Tick();  // deferred destruction
      // High needs level 2 and Middle at least 1. With Delete set and level 1, the High object is
      // destroyed and the Middle one stays active.
      const bool showHigh = level > 1, showMiddle = level > 0;
      EXPECT_EQ(bool(h), showHigh || !del) << del << level;
      EXPECT_EQ(bool(m), showMiddle || !del) << del << level;
      if (h) EXPECT_EQ(h->activeSelf(), showHigh);
      if (m) EXPECT_EQ(m->activeSelf(), showMiddle);
      // Raising the level shows objects that were only hidden, but it can't bring back destroyed
      // ones.
      unit->set_QualityLevel(2);  // destroyed markers stay gone
      EXPECT_EQ(bool(h), showHigh || !del);
      Object::DestroyImmediate(root);
    }
  }
  // The camera unit refers to this layer by name. As layer 10 it is bit 1 << 10 of the culling
  // mask.
  LayerMask::SetLayerName(10, "Shadow");
  GameObject* camGo = GameObject::Create("ShadowCam");
  camGo->SetActive(false);
  auto* cam = camGo->AddComponent<Camera>();
  cam->set_cullingMask(~0);
  auto* shadow = camGo->AddComponent<ShadowQualityCamera>();
  camGo->SetActive(true);
  shadow->set_QualityLevel(1);
  EXPECT_EQ(cam->cullingMask(), ~(1 << 10));
  // Level 0 puts the bit back, so the mask must equal the one the camera started with, ~0.
  shadow->set_QualityLevel(0);
  EXPECT_EQ(cam->cullingMask(), ~0);

  GameObject* ppGo = GameObject::Create("Post");
  ppGo->SetActive(false);
  // Added before the control, while the object is inactive, so the layer is there when the control
  // wakes.
  auto* layer = ppGo->AddComponent<PostProcessLayer>();
  auto* pp = ppGo->AddComponent<PostProcessingControl>();
  ppGo->SetActive(true);
  pp->set_QualityLevel(1);
  EXPECT_TRUE(layer->enabled());
  pp->set_QualityLevel(0);
  EXPECT_FALSE(layer->enabled());

  auto* switcher = GameObject::Create("Switcher")->AddComponent<LightmapSwitcher>();
  switcher->set_QualityLevel(2);
  // Nothing was assigned to the switcher, so this checks that Refresh() copes with that and keeps
  // the level.
  switcher->Refresh();
  EXPECT_EQ(switcher->QualityLevel(), 2);
}

class BenchmarkTest : public QualityUnitsTest {
 protected:
  // The camera is made a child of the benchmark, which is where Init() gets it from. Passing false
  // builds the case without one.
  Benchmark* Make(bool camera) {
    GameObject* go = GameObject::Create("Benchmark");
    auto* b = go->AddComponent<Benchmark>();
    if (camera) {
      GameObject* c = GameObject::Create("Camera");
      c->transform()->SetParent(go->transform());
      c->transform()->set_position(Vector3(0, 0, -5));
      Camera* cam = c->AddComponent<Camera>();
      cam->set_targetTexture(RenderTexture::Create(32, 32, 0));
      cam->set_clearFlags(CameraClearFlags::SolidColor);
      cam->set_backgroundColor(Color(0, 0, 0, 1));
    }
    return b;
  }
  // Transforming the zero point by a draw's matrix yields its translation, so this lists the
  // copies in the order they were recorded. Commands other than mesh draws are skipped.
  static std::vector<Vector3> Positions(const CommandBuffer* cb) {
    std::vector<Vector3> out;
    for (const auto& c : cb->commands())
      if (c.op == CommandBuffer::Op::DrawMesh) out.push_back(c.matrix.MultiplyPoint3x4(Vector3::zero()));
    return out;
  }
};

// Copies fill a grid whose column count is the square root of their number, rounded up. For the
// cube, 833 copies give 29 columns: 28 full rows take 812 and the last row gets the remaining 21.
// For the sphere, 312 give 18 columns and 312 - 17 * 18 = 6 in the last row.
TEST_F(BenchmarkTest, PolygonGrids) {
  struct Row {
    PrimitiveType shape;
    int count;
    int copies;
    int cols;
    int lastRow;
  } rows[] = {{PrimitiveType::Capsule, 20, 240, 16, 16}, {PrimitiveType::Cube, 1, 833, 29, 21},
              {PrimitiveType::Sphere, 24, 312, 18, 6}};
  for (const Row& r : rows) {
    Benchmark* b = Make(true);
    EXPECT_EQ(b->TestCount, 360);
    b->PolygonTestMaterial = Material::Create(Shader::Find("Unlit/Color"));
    b->PolygonTestShape = r.shape;
    b->PolygonTestCount = r.count;
    ASSERT_FALSE(b->camera() && b->camera()->forceIntoRenderTexture());
    // No pixel shader is set, so this also shows that Init() succeeds with the polygon load alone.
    ASSERT_TRUE(b->Init());
    EXPECT_EQ(b->camera()->depth(), -100.0f);
    EXPECT_TRUE(b->camera()->forceIntoRenderTexture());  // the passes read an intermediate texture
    ASSERT_EQ(b->camera()->GetCommandBuffers(CameraEvent::AfterForwardAlpha).size(), 1u);
    const auto pos = Positions(b->buffer());
    ASSERT_EQ(static_cast<int>(pos.size()), r.copies);
    const float firstY = pos.front().y, lastY = pos.back().y;
    // Exact comparison of floats works because the copies of a row share the same computed y.
    EXPECT_EQ(std::count_if(pos.begin(), pos.end(), [&](const Vector3& p) { return p.y == firstY; }), r.cols);
    EXPECT_EQ(std::count_if(pos.begin(), pos.end(), [&](const Vector3& p) { return p.y == lastY; }), r.lastRow);
    b->Release();
    EXPECT_FALSE(b->camera()->forceIntoRenderTexture());
    // A repeated Release() finds nothing left to undo and must do no harm.
    b->Release();
    Object::DestroyImmediate(b->gameObject());
  }
  // The capsule grid: rows of 16 from x = -16, rows from y = -14, 2 apart.
  Benchmark* b = Make(true);
  Material* white = Material::Create(Shader::Find("Unlit/Color"));
  white->set_color(Color(1, 1, 1, 1));
  b->PolygonTestMaterial = white;
  ASSERT_TRUE(b->Init());
  const auto pos = Positions(b->buffer());
  EXPECT_EQ(pos.front(), Vector3(-16, -14, 0));
  EXPECT_EQ(pos[1], Vector3(-14, -14, 0));
  // The 16 columns end at -16 + 15 * 2 = 14 and the 15 rows at -14 + 14 * 2 = 14.
  EXPECT_EQ(pos.back(), Vector3(14, 14, 0));
  b->camera()->Render();  // the frame shows the copy at the origin
  const Texture* t = b->camera()->targetTexture();
  // The ninth copy of the eighth row lies at -16 + 8 * 2 = 0 and -14 + 7 * 2 = 0, straight ahead
  // of the camera, so it covers the centre pixel.
  EXPECT_TRUE(t->pixels()[16 * 32 + 16] == Color32(255, 255, 255, 255));
}

TEST_F(BenchmarkTest, FailuresLeaveNothingAttached) {
  Benchmark* none = Make(false);
  // Init() stops at the missing camera before it looks at either load, so the two load messages
  // counted further down are not affected by this benchmark.
  EXPECT_FALSE(none->Init());
  EXPECT_EQ(log_->Count("基准测试相机为空!"), 1);
  none->Release();

  Shader::Description d;
  d.name = "Test/Heavy";
  // More than the device's shader level, which makes the shader exist but count as unsupported.
  d.minimumShaderLevel = 99;
  Benchmark* unsupported = Make(true);
  unsupported->PixelTestShader = Shader::Create(d);
  // Init() fails only when neither load can run: here the polygon material is missing and the
  // pixel shader is unsupported. Both reasons are logged, and the camera must be left untouched.
  EXPECT_FALSE(unsupported->Init());
  EXPECT_EQ(log_->Count("多边形测试材质球为空"), 1);
  EXPECT_EQ(log_->Count("设备不支持下该像素测试着色器!"), 1);
  EXPECT_EQ(unsupported->camera()->commandBufferCount(), 0);
  EXPECT_FALSE(unsupported->camera()->forceIntoRenderTexture());
  unsupported->Release();
  unsupported->Release();

  Benchmark* badShape = Make(true);
  badShape->PolygonTestMaterial = Material::Create(Shader::Find("Unlit/Color"));
  // No primitive has the number 9, so there is no mesh to count faces on. The polygon load drops
  // out, and without a pixel shader nothing is left to run.
  badShape->PolygonTestShape = static_cast<PrimitiveType>(9);
  EXPECT_FALSE(badShape->Init());
  EXPECT_EQ(log_->Count("获取原始网格 : 9 面数失败"), 1);
  // The log is not cleared between the benchmarks, so a count of 1 also shows that the previous
  // one, which had a shader, did not log this.
  EXPECT_EQ(log_->Count("像素测试着色器为空!"), 1);
  EXPECT_EQ(badShape->camera()->commandBufferCount(), 0);

  // A pixel load alone; Release after the camera died is harmless.
  d.name = "Test/Pixel";
  // The same description is reused with a requirement that the device can meet.
  d.minimumShaderLevel = 0;
  Benchmark* pixel = Make(true);
  pixel->PixelTestShader = Shader::Create(d);
  ASSERT_TRUE(pixel->Init());
  EXPECT_EQ(pixel->pixelMaterial()->name(), "PixelTestMat");
  // Init() creates this material itself, and the flag keeps it from being saved with the scene.
  EXPECT_EQ(pixel->pixelMaterial()->hideFlags(), HideFlags::DontSave);
  pixel->camera()->Render();
  // The pass borrows temporary textures while rendering, and each of them must be back after the
  // frame.
  EXPECT_EQ(RenderTexture::temporaryInUseCount(), 0);
  // Release() now finds its camera gone and must skip the detaching, on the first call and on the
  // second.
  Object::DestroyImmediate(pixel->camera()->gameObject());
  pixel->Release();
  pixel->Release();
}

}  // namespace
