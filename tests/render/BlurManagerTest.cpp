// The blur service: the capture's texture and command buffer on the camera unit, the pixels of its
// passes, the completion after the unit's expiry, a replaced pending capture and the release.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/BlurManager.h"
#include "support/EngineFixture.h"
#include "support/FeatureShaders.h"
#include "world/camera/CameraUnit.h"

using namespace Vorkelgame;
using T = CameraManager::ECameraType;

namespace {

// Gives each test a main and a UI camera, each with its own camera unit, so that both values of
// Blur's camera flag find a target. The engine objects own the cameras; the fixture only points to
// them.
class BlurManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testsupport::InstallFeatureShaders(temp_->path() / "shaders", persistent_);
    main = NewCamera("Main Camera", T::Main, 1);
    ui = NewCamera("UI Camera", T::UI, 1 << engine::LayerMask::NameToLayer("UI"));
    Tick();  // the units' expiry routines start
  }
  static engine::Camera* NewCamera(const std::string& name, T type, int mask) {
    auto* go = engine::GameObject::Create(name);
    // The object stays inactive while it is put together, so the unit first becomes active with
    // its CameraType already set.
    go->SetActive(false);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->set_cullingMask(mask);
    go->AddComponent<CameraUnit>()->CameraType = type;
    go->SetActive(true);
    return cam;
  }
  // Counts the recorded blits of one shader pass; a negative pass counts them all.
  static int Blits(engine::CommandBuffer* cb, int pass) {
    int n = 0;
    for (const auto& c : cb->commands())
      if (c.op == engine::CommandBuffer::Op::Blit && (pass < 0 || c.pass == pass)) ++n;
    return n;
  }
  static BlurManager& M() { return *BlurManager::Instance(); }
  engine::Camera* main = nullptr;
  engine::Camera* ui = nullptr;
};

TEST_F(BlurManagerTest, ACaptureOfAFullHdCameraHalvesItAndAnswersOnceAfterTheUnitExpiresIt) {
  main->set_targetTexture(engine::RenderTexture::Create(1920, 1080, 24));
  // Texture use is compared with this starting count, so temporaries taken before the capture do
  // not matter.
  const int inUseBefore = engine::RenderTexture::temporaryInUseCount();
  int calls = 0;
  // The first argument halves the size that many times, here 1920x1080 to 960x540. The second is
  // the number of iterations, and false picks the main camera.
  engine::RenderTexture* rt = M().Blur(1, 2, false, [&] { ++calls; });
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->width(), 960);
  EXPECT_EQ(rt->height(), 540);
  EXPECT_EQ(rt->depth(), 16);
  EXPECT_EQ(rt->format(), engine::RenderTextureFormat::ARGB32);
  EXPECT_EQ(rt->name(), "Blur RT " + std::to_string(rt->GetInstanceID()));
  auto* unit = main->GetComponent<CameraUnit>();
  EXPECT_EQ(unit->timedBufferCount(), 1);
  const auto buffers = main->GetCommandBuffers(engine::CameraEvent::AfterForwardAlpha);
  ASSERT_EQ(buffers.size(), 1u);
  EXPECT_EQ(buffers[0]->name(), "Blur");
  EXPECT_EQ(Blits(buffers[0], 0), 1);
  // Each iteration blits twice with pass 1, so two iterations give 4. Pass 0 is the single copy
  // from the camera.
  EXPECT_EQ(Blits(buffers[0], 1), 4);
  int temps = 0;
  for (const auto& c : buffers[0]->commands())
    if (c.op == engine::CommandBuffer::Op::GetTemporaryRT) ++temps;
  EXPECT_EQ(temps, 1);  // one temporary for every iteration
  // The texel size must follow the halved texture and not the camera's target, or the blur would
  // sample at the wrong distance.
  const engine::Vector4 texel = M().material()->GetVector("_MainTex_TexelSize");
  EXPECT_FLOAT_EQ(texel.x, 1.0f / 960);
  EXPECT_FLOAT_EQ(texel.y, 1.0f / 540);
  // The callback does not run inside Blur. It comes with the next frame, when the unit expires the
  // buffer, and further frames must not repeat it.
  EXPECT_EQ(calls, 0);
  Tick();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(main->commandBufferCount(), 0);
  EXPECT_EQ(unit->timedBufferCount(), 0);
  EXPECT_FALSE(M().buffer());
  Tick(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(M().current(), rt);  // kept until released
  // The one texture still in use is the result itself, which the manager holds until Release.
  EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), inUseBefore + 1);  // "_BlurTempTex" went back
  M().Release();
  EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), inUseBefore);
  EXPECT_FALSE(M().current());
  M().Release();  // twice is harmless
  EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), inUseBefore);
}

TEST_F(BlurManagerTest, ALineSpreadsIntoItsNeighboursAndNoIterationGivesThePlainCopy) {
  // An orthographic camera of one unit per pixel over a 32x16 target; a white quad one unit wide.
  main->set_orthographic(true);
  // The size is half the view height, so 8 gives 16 units over 16 pixels, one unit per pixel.
  main->set_orthographicSize(8);
  main->set_clearFlags(engine::CameraClearFlags::SolidColor);
  main->set_backgroundColor(engine::Color(0, 0, 0, 1));
  main->set_nearClipPlane(0.1f);
  main->set_farClipPlane(100);
  main->set_targetTexture(engine::RenderTexture::Create(32, 16, 24));
  auto* quad = engine::GameObject::Create("Line");
  // Centred at 0.5 and one unit wide, the quad covers x from 0 to 1, exactly one pixel column. Its
  // height of 40 is more than the 16 units in view, so the line crosses every row.
  quad->transform()->set_position(engine::Vector3(0.5f, 0, 5));
  quad->transform()->set_localScale(engine::Vector3(1, 40, 1));
  quad->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::GetBuiltin(engine::PrimitiveType::Quad));
  auto* mat = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  mat->set_color(engine::Color(1, 1, 1, 1));
  quad->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(mat);

  // Reads the red values of row 8. When the pixel count does not fit the size it returns an empty
  // row, which the size assertions then catch.
  auto row = [](engine::RenderTexture* rt) {
    std::vector<int> r;
    if (rt->pixels().size() != static_cast<size_t>(rt->width()) * rt->height()) return r;
    for (int x = 0; x < rt->width(); ++x) r.push_back(rt->pixels()[static_cast<size_t>(8) * rt->width() + x].r);
    return r;
  };
  engine::RenderTexture* copy = M().Blur(0, 0, false, {});
  ASSERT_TRUE(copy);
  // Has to come between Blur, which attaches the command buffer, and Tick, which takes it off
  // again.
  main->Render();  // the software device draws a camera when asked
  Tick();
  // The values are copied out here, because the next Blur replaces the manager's current texture.
  const std::vector<int> plain = row(copy);
  ASSERT_EQ(plain.size(), 32u);
  const auto peakAt = std::max_element(plain.begin(), plain.end()) - plain.begin();
  ASSERT_EQ(plain[peakAt], 255);
  EXPECT_EQ(std::count(plain.begin(), plain.end(), 255), 1);  // one white column, the rest black
  EXPECT_EQ(std::count(plain.begin(), plain.end(), 0), 31);

  engine::RenderTexture* blurred = M().Blur(0, 1, false, {});
  main->Render();
  Tick();
  const std::vector<int> soft = row(blurred);
  ASSERT_EQ(soft.size(), 32u);
  // Keeps the index peakAt - 4 below inside the row. That pixel must stay black: one iteration
  // spreads the line by fewer than four pixels.
  ASSERT_GT(peakAt, 3);
  EXPECT_GT(soft[peakAt], 0);
  EXPECT_LT(soft[peakAt], 255);  // a lower peak
  EXPECT_GT(soft[peakAt - 1], 0);
  EXPECT_GT(soft[peakAt + 1], 0);
  EXPECT_LT(soft[peakAt - 1], soft[peakAt]);
  EXPECT_EQ(soft[peakAt - 4], 0);
  M().Release();
}

TEST_F(BlurManagerTest, ASecondBlurWhilePendingTakesTheFirstOffItsUnitAndDropsItsCallback) {
  int first = 0, second = 0;
  engine::RenderTexture* a = M().Blur(0, 1, true, [&] { ++first; });
  ASSERT_TRUE(a);
  EXPECT_EQ(M().camera(), ui);
  EXPECT_EQ(ui->commandBufferCount(), 1);
  // A reference that can report the buffer's end, which a raw pointer could not do after the
  // buffer is disposed.
  const engine::Ref<engine::CommandBuffer> pending(M().buffer());
  // Taken with the first capture pending. The second takes one texture and gives one back, so the
  // number must be the same afterwards.
  const int inUse = engine::RenderTexture::temporaryInUseCount();
  M().Blur(0, 1, false, [&] { ++second; });
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "BlurManager: a pending blur was replaced"), 1);
  EXPECT_FALSE(pending.alive());  // taken off and disposed, not left to write into a pooled texture
  EXPECT_EQ(ui->commandBufferCount(), 0);
  EXPECT_EQ(ui->GetComponent<CameraUnit>()->timedBufferCount(), 0);
  EXPECT_EQ(main->commandBufferCount(), 1);
  EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), inUse);  // the first texture went back
  Tick(3);
  EXPECT_EQ(first, 0);  // the replaced capture never answers
  EXPECT_EQ(second, 1);
  // Released while pending: nothing answers and the buffer is gone.
  int third = 0;
  M().Blur(0, 1, false, [&] { ++third; });
  // Release drops the pending capture together with its callback, so the frames that follow have
  // nothing to answer.
  M().Release();
  EXPECT_EQ(main->commandBufferCount(), 0);
  Tick(2);
  EXPECT_EQ(third, 0);
}

TEST_F(BlurManagerTest, NoCameraOrNoUnitGivesNoTexture) {
  engine::Object::DestroyImmediate(ui->gameObject());
  EXPECT_FALSE(M().Blur(1, 1, true, {}));
  EXPECT_TRUE(log_->Contains("BlurManager: no UI camera"));
  auto* bare = engine::GameObject::Create("Bare");
  // With the main camera destroyed below, the tag is what lets the manager find this camera. The
  // refusal then comes from the unit it lacks and not from a missing camera.
  bare->set_tag("MainCamera");
  engine::Object::DestroyImmediate(main->gameObject());
  bare->AddComponent<engine::Camera>();
  const int inUse = engine::RenderTexture::temporaryInUseCount();
  EXPECT_FALSE(M().Blur(1, 1, false, {}));  // a camera without a unit
  // A refused capture must leave nothing behind: no temporary texture in use and, checked below,
  // no command buffer on the camera.
  EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), inUse);
  EXPECT_TRUE(log_->Contains("has no camera unit"));
  EXPECT_EQ(bare->GetComponent<engine::Camera>()->commandBufferCount(), 0);
}

}  // namespace
