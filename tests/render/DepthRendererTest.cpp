// The custom depth map: when it is rendered, its texture, its format by device and its pixels.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/DepthRenderer.h"
#include "support/EngineFixture.h"
#include "support/FeatureShaders.h"

using namespace Vorkelgame;
using engine::Vector3;

namespace {

// Counts the camera's before-cull calls and whether a depth render was in progress.
class CullRecorder : public engine::Behaviour {
  ENGINE_TYPE("Test.CullRecorder")
 public:
  int calls = 0;
  int inside = 0;

 protected:
  void OnPreCull() override {
    ++calls;
    // The lookup happens on each call because MakeCamera adds the recorder before the
    // DepthRenderer, so the latter does not exist yet when the recorder is created.
    if (auto* d = GetComponent<DepthRenderer>(); d && d->inProgress()) ++inside;
  }
};

class DepthRendererTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The default profile supports depth textures and has a 400 by 200 screen, from which the
    // tests expect a map 100 pixels wide.
    Profile(false);
    testsupport::InstallFeatureShaders(temp_->path() / "shaders", persistent_);
  }
  void TearDown() override {
    // The profile is shared static state; resetting it keeps one test's screen size and missing
    // formats from reaching the next.
    engine::DeviceProfile::Reset();
    EngineTest::TearDown();
  }
  // Each call starts from a fresh DeviceProfile, so a format marked unsupported by an earlier call
  // is supported again unless this call marks it too.
  static void Profile(bool noDepthTextures, int w = 400, int h = 200) {
    engine::DeviceProfile p;
    p.screenWidth = w;
    p.screenHeight = h;
    p.drawPixels = false;
    if (noDepthTextures) p.unsupportedRenderTextureFormats = {engine::RenderTextureFormat::Depth};
    engine::DeviceProfile::Set(p);
  }
  // The layer mask is set while the object is inactive, so the component is first enabled with it
  // in place. Each call overwrites cam and recorder, which then refer to the newest camera only.
  DepthRenderer* MakeCamera(int layerMask) {
    engine::GameObject* go = engine::GameObject::Create("Cam");
    go->SetActive(false);
    cam = go->AddComponent<engine::Camera>();
    // With a far plane of 100, a stored depth fraction times 100 gives the distance in units.
    cam->set_farClipPlane(100);
    recorder = go->AddComponent<CullRecorder>();
    DepthRenderer* d = go->AddComponent<DepthRenderer>();
    d->DepthLayer = layerMask;
    go->SetActive(true);
    return d;
  }
  engine::Camera* cam = nullptr;
  CullRecorder* recorder = nullptr;
};

TEST_F(DepthRendererTest, RendersOnlyAfterTheCameraMoved) {
  DepthRenderer* d = MakeCamera(1);
  cam->transform()->set_position(Vector3(1, 2, 3));  // a last position of zero counts as none
  Tick(10);
  // Ten frames pass but the camera moved only before the first, so one depth render is enough.
  EXPECT_EQ(cam->renderCount(), 1);
  ASSERT_TRUE(d->depthTexture());
  EXPECT_EQ(d->depthTexture()->name(), "Cam_DepthMap");
  // The map is a quarter of the screen's width: 400 / 4 = 100.
  EXPECT_EQ(d->depthTexture()->width(), 100);
  EXPECT_EQ(engine::Shader::GetGlobalTexture("_CustomDepthMap"), d->depthTexture());
  EXPECT_TRUE(d->depthTexture()->hideFlags() == engine::HideFlags::HideAndDontSave);
  // The manual render re-enters the before-cull callback, which then does nothing.
  EXPECT_EQ(recorder->inside, 1);
  // Ten ticks give ten regular calls, and the one manual render adds a nested call: 10 + 1 = 11.
  EXPECT_EQ(recorder->calls, 11);
  // A step of 0.001 along one axis already counts as movement and triggers a second render.
  cam->transform()->set_position(Vector3(1, 2, 3.001f));
  Tick();
  EXPECT_EQ(cam->renderCount(), 2);
  // Only the position is compared, so turning the camera in place renders nothing new.
  cam->transform()->set_eulerAngles(Vector3(0, 30, 0));
  Tick(3);
  EXPECT_EQ(cam->renderCount(), 2);
  EXPECT_EQ(cam->targetTexture(), nullptr);  // the camera's own target comes back
}

TEST_F(DepthRendererTest, EmptyLayerNoShaderAndDisable) {
  // A mask of 0 selects no layers, and the component then creates no texture at all.
  DepthRenderer* d = MakeCamera(0);
  Tick(3);
  EXPECT_FALSE(d->depthTexture());
  // The mask is read while running, so a change takes effect on the next tick without enabling the
  // component again. The camera still stands at the origin, which does not hold back a first
  // render.
  d->DepthLayer = 1;
  Tick();
  ASSERT_TRUE(d->depthTexture());
  // Disabling leaves the camera without a target, also one it had before, and pools the texture.
  cam->set_targetTexture(engine::RenderTexture::Create(8, 8, 0));
  d->set_enabled(false);
  EXPECT_EQ(cam->targetTexture(), nullptr);
  EXPECT_FALSE(d->depthTexture());
  EXPECT_EQ(cam->depthTextureMode(), engine::DepthTextureMode::None);
}

// The camera's depth texture mode after a disable is the one it had before the enable: a Depth flag
// it had stays, one the component added goes; other flags are the camera's own.
TEST_F(DepthRendererTest, DisablingRestoresTheCamerasDepthTextureMode) {
  using Mode = engine::DepthTextureMode;
  // The mode is a scoped enum, so combining and printing flags goes through int.
  auto bits = [](Mode m) { return static_cast<int>(m); };
  for (const Mode before : {Mode::None, Mode::Depth, static_cast<Mode>(bits(Mode::Depth) | bits(Mode::DepthNormals)),
                            Mode::DepthNormals}) {
    SCOPED_TRACE(bits(before));
    engine::GameObject* go = engine::GameObject::Create("Cam");
    go->SetActive(false);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->set_depthTextureMode(before);
    auto* d = go->AddComponent<DepthRenderer>();
    go->SetActive(true);
    EXPECT_EQ(bits(camera->depthTextureMode()), bits(before) | bits(Mode::Depth));
    d->set_enabled(false);
    EXPECT_EQ(camera->depthTextureMode(), before);
    // The second enable has to note the camera's mode afresh, as the following disable is checked
    // against it again.
    d->set_enabled(true);
    // Starting from None, the mode is now Depth plus MotionVectors, and disabling must leave
    // MotionVectors alone. Starting from Depth, both flags must remain.
    camera->set_depthTextureMode(static_cast<Mode>(bits(camera->depthTextureMode()) | bits(Mode::MotionVectors)));
    d->set_enabled(false);  // a flag set meanwhile stays
    EXPECT_EQ(bits(camera->depthTextureMode()), bits(before) | bits(Mode::MotionVectors));
    // Immediate destruction removes this camera before the next starting mode is tried.
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(DepthRendererTest, TextureSizeAndFormatFollowTheDevice) {
  struct Case {
    bool packed;
    int w, h, tw, th;
  };
  // Each side is divided by four: 2400 / 4 = 600 and 1080 / 4 = 270. For a side of 3 the integer
  // division gives 0, which is raised to 1 so the texture stays valid.
  for (const Case& c : {Case{false, 2400, 1080, 600, 270}, Case{true, 2400, 1080, 600, 270}, Case{true, 3, 3, 1, 1}}) {
    // The profile has to be in place before the camera exists, since the component takes its
    // format and size from the device.
    Profile(c.packed, c.w, c.h);
    DepthRenderer* d = MakeCamera(1);
    Tick();
    ASSERT_TRUE(d->depthTexture());
    EXPECT_EQ(d->depthTexture()->width(), c.tw);
    EXPECT_EQ(d->depthTexture()->height(), c.th);
    EXPECT_EQ(d->format(), c.packed ? engine::RenderTextureFormat::ARGB32 : engine::RenderTextureFormat::Depth);
    // The keyword is global and must match the format: on for depth packed into ARGB32, off for a
    // real depth texture.
    EXPECT_EQ(engine::Shader::IsKeywordEnabled(DepthRenderer::PackedDepthMapKeyword), c.packed);
    engine::Object::Destroy(d->gameObject());
    Tick();
  }
}

TEST_F(DepthRendererTest, AQuadFiveUnitsAwayReadsFive) {
  // A 128 by 128 screen gives a 32 by 32 map, hence the row stride of 32 below. Lacking depth
  // textures, the device stores depth as packed colours that UnpackDepth can read.
  Profile(true, 128, 128);
  auto* quad = engine::GameObject::Create("Quad");
  quad->transform()->set_position(Vector3(0, 0, 5));
  // The quad is large enough to cover the pixel near the corner as well as the one in the centre.
  quad->transform()->set_localScale(Vector3(20, 20, 1));
  quad->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Quad));
  engine::Material* m = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  // The replacement shader picks objects by their RenderType tag, so the quad needs this value to
  // be drawn into the map.
  m->SetOverrideTag("RenderType", "Opaque");
  quad->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(m);
  // A second quad of another render type is skipped by the replacement.
  auto* other = engine::GameObject::Create("Other");
  // This quad is nearer, at 2 units in front of the centre; if it were drawn, the centre pixel
  // would read 2 instead of 5.
  other->transform()->set_position(Vector3(0, 0, 2));
  other->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Quad));
  engine::Material* t = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  t->SetOverrideTag("RenderType", "Transparent");
  other->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(t);
  DepthRenderer* d = MakeCamera(1);
  Tick();
  engine::RenderTexture* rt = d->depthTexture();
  ASSERT_TRUE(rt);
  const auto& px = rt->pixels();
  // The stored value is 5 / 100 = 0.05, and multiplying by the far plane restores 5.
  EXPECT_NEAR(engine::UnpackDepth(px[16 * 32 + 16]) * 100.0f, 5.0f, 1e-3f);
  // Column 30 of row 2 looks along a slanted ray yet also reads 5, so the map holds depth along
  // the view axis and not the length of the ray.
  EXPECT_NEAR(engine::UnpackDepth(px[2 * 32 + 30]) * 100.0f, 5.0f, 1e-3f);
}

}  // namespace
