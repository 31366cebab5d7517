// The blur service: the capture's texture and command buffer, the completion after the frame, and
// the release.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "render/BlurManager.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

class BlurManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* go = engine::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    main = go->AddComponent<engine::Camera>();
    main->set_cullingMask(1);  // the default layer only
    ui = engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
    ui->set_cullingMask(1 << engine::LayerMask::NameToLayer("UI"));
  }
  engine::Camera* main = nullptr;
  engine::Camera* ui = nullptr;
};

TEST_F(BlurManagerTest, ACaptureRecordsItsBlurPassesAndAnswersOnceAfterTheFrame) {
  int calls = 0;
  engine::RenderTexture* rt = BlurManager::Instance()->Blur(1, 2, false, [&] { ++calls; });
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->width(), main->pixelWidth() >> 1);
  EXPECT_EQ(rt->height(), main->pixelHeight() >> 1);
  EXPECT_EQ(rt->depth(), 16);
  EXPECT_EQ(rt->format(), engine::RenderTextureFormat::ARGB32);
  const auto buffers = main->GetCommandBuffers(engine::CameraEvent::AfterForwardAlpha);
  ASSERT_EQ(buffers.size(), 1u);
  EXPECT_EQ(buffers[0]->name(), "Blur");
  int blits = 0;
  for (const auto& c : buffers[0]->commands())
    if (c.op == engine::CommandBuffer::Op::Blit) ++blits;
  EXPECT_EQ(blits, 1 + 2 * 2);
  const engine::Vector4 texel = BlurManager::Instance()->material()->GetVector("_MainTex_TexelSize");
  EXPECT_FLOAT_EQ(texel.x, 1.0f / rt->width());
  EXPECT_FLOAT_EQ(texel.y, 1.0f / rt->height());
  EXPECT_EQ(calls, 0);
  Tick();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(main->commandBufferCount(), 0);
  Tick(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(BlurManager::Instance()->current(), rt);  // kept until released
  const int inUse = engine::RenderTexture::temporaryInUseCount();
  BlurManager::Instance()->Release();
  EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), inUse - 1);
  EXPECT_FALSE(BlurManager::Instance()->current());
}

TEST_F(BlurManagerTest, TheUICameraIsCapturedWhenAskedAndANewCaptureReplacesTheOld) {
  int first = 0, second = 0;
  BlurManager::Instance()->Blur(0, 1, true, [&] { ++first; });
  EXPECT_EQ(BlurManager::Instance()->camera(), ui);
  EXPECT_EQ(ui->commandBufferCount(), 1);
  BlurManager::Instance()->Blur(0, 1, false, [&] { ++second; });
  EXPECT_EQ(ui->commandBufferCount(), 0);
  EXPECT_EQ(main->commandBufferCount(), 1);
  Tick();
  EXPECT_EQ(first, 0);  // the replaced capture never answers
  EXPECT_EQ(second, 1);
}

}  // namespace
