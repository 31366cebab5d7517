/*
 * Tests how a CameraUnit publishes its camera and looks after timed command buffers. While enabled
 * and given a type, the unit enters its camera in the CameraManager singleton, from which it is
 * read back here by number. Command buffers are attached to the camera by the unit and leave it as
 * Tick moves the time on, by removal, or with the unit itself. The last test shows that the
 * manager keeps one lookup of the ignore layer until it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"
#include "world/CameraManager.h"
#include "world/CameraUnit.h"

using namespace Vorkelgame;

namespace {

using CameraUnitTest = testsupport::EngineTest;

TEST_F(CameraUnitTest, RegistersItsCameraByTypeWhileEnabled) {
  auto* go = engine::GameObject::Create("uiCam");
  auto* cam = go->AddComponent<engine::Camera>();
  auto* unit = go->AddComponent<CameraUnit>();
  EXPECT_EQ(CameraManager::Instance().Get(2), nullptr);  // no type: nothing registered
  unit->set_enabled(false);
  // The type is set while the unit is disabled, so that enabling it registers under the new
  // number.
  unit->cameraType = 2;
  unit->set_enabled(true);
  EXPECT_EQ(CameraManager::Instance().Get(2), cam);
  unit->set_enabled(false);
  EXPECT_EQ(CameraManager::Instance().Get(2), nullptr);
}

TEST_F(CameraUnitTest, TimedCommandBuffersLeaveAfterTheirTimeAndReportOnce) {
  auto* go = engine::GameObject::Create("cam");
  auto* cam = go->AddComponent<engine::Camera>();
  auto* unit = go->AddComponent<CameraUnit>();
  auto* once = engine::ObjectStore::New<engine::CommandBuffer>();
  auto* timed = engine::ObjectStore::New<engine::CommandBuffer>();
  auto* dropped = engine::ObjectStore::New<engine::CommandBuffer>();
  int onceDone = 0, timedDone = 0, droppedDone = 0;
  Tick();
  ASSERT_TRUE(unit->AddCommandBuffer(engine::CameraEvent::AfterForwardAlpha, once, 0, [&] { ++onceDone; }));
  ASSERT_TRUE(unit->AddCommandBuffer(engine::CameraEvent::AfterEverything, timed, 0.25f, [&] { ++timedDone; }));
  ASSERT_TRUE(unit->AddCommandBuffer(engine::CameraEvent::AfterEverything, dropped, 5, [&] { ++droppedDone; }));
  EXPECT_FALSE(unit->AddCommandBuffer(engine::CameraEvent::AfterEverything, nullptr, 1));
  EXPECT_EQ(cam->GetCommandBuffers(engine::CameraEvent::AfterForwardAlpha).size(), 1u);

  Tick(1, 0.1f);  // the next frame has been drawn: the zero-duration buffer leaves
  EXPECT_EQ(onceDone, 1);
  EXPECT_TRUE(cam->GetCommandBuffers(engine::CameraEvent::AfterForwardAlpha).empty());
  EXPECT_EQ(cam->GetCommandBuffers(engine::CameraEvent::AfterEverything).size(), 2u);
  unit->RemoveCommandBuffer(dropped);  // taken off without its action
  // By the end of these ticks 0.1 + 3 x 0.1 = 0.4 seconds have passed, more than the 0.25 of this
  // buffer.
  Tick(3, 0.1f);
  EXPECT_EQ(timedDone, 1);
  EXPECT_TRUE(cam->GetCommandBuffers(engine::CameraEvent::AfterEverything).empty());
  // Six more seconds pass the 5 of the dropped buffer, so an action still waiting would run and
  // make the sum 3.
  Tick(60, 0.1f);
  EXPECT_EQ(onceDone + timedDone + droppedDone, 2);
  EXPECT_EQ(unit->timedBufferCount(), 0);

  ASSERT_TRUE(unit->AddCommandBuffer(engine::CameraEvent::AfterEverything, timed, 1));
  engine::Object::DestroyImmediate(unit);  // its buffers go with it
  EXPECT_TRUE(cam->GetCommandBuffers(engine::CameraEvent::AfterEverything).empty());
}

}  // namespace

TEST(CameraManagerIgnoreLayer, LookedUpOnceEvenWhenMissing) {
  engine::LayerMask::ResetLayerNames();
  // Drops an instance left from an earlier test, which could already hold a layer number.
  Vorkelgame::CameraManager::Destroy();
  auto& m = Vorkelgame::CameraManager::Instance();
  EXPECT_EQ(m.IgnoreLayer(), -1);
  engine::LayerMask::SetLayerName(12, "Ignore");
  EXPECT_EQ(m.IgnoreLayer(), -1);  // not looked up again
  Vorkelgame::CameraManager::Destroy();
  EXPECT_EQ(Vorkelgame::CameraManager::Instance().IgnoreLayer(), 12);
  Vorkelgame::CameraManager::Destroy();
  engine::LayerMask::ResetLayerNames();
}
