// Camera unit: culling masks per type, registration, command buffers counted in frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"
#include "world/camera/CameraManager.h"
#include "world/camera/CameraUnit.h"

using namespace Vorkelgame;
using T = CameraManager::ECameraType;
using engine::CameraEvent;

namespace {

// Checks how a camera unit sets its camera's culling mask, registers that camera with the manager,
// and attaches command buffers that it takes off again after a number of frames. NewUnit prepares
// a unit and wakes it. A buffer added with a duration gets a timer; Tick then moves the frames on,
// and expiry releases the buffer and runs its callback. The tests follow this through Ref handles,
// callback logs and the camera's buffer lists. Layer names are shared by the whole process, so
// TearDown resets them.
class CameraUnitTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::LayerMask::ResetLayerNames();  // "UI" 5, "UIHide" 8
    engine::LayerMask::SetLayerName(9, "ShowModel");
    engine::LayerMask::SetLayerName(10, "ShowModelScene");
    engine::LayerMask::SetLayerName(11, "PostProcessing");
    engine::LayerMask::SetLayerName(12, "ShowModelPostProcessing");
    engine::LayerMask::SetLayerName(13, "Ignore");
  }
  void TearDown() override {
    engine::LayerMask::ResetLayerNames();
    EngineTest::TearDown();
  }
  // A camera object whose unit wakes with the given type and culling mask.
  CameraUnit* NewUnit(T type, int mask = -1, const std::string& name = "Cam") {
    auto* go = engine::GameObject::Create(name);
    // Waking happens when the object becomes active, so it stays inactive until type and mask are
    // in place; a unit added to an active object would wake with its default type.
    go->SetActive(false);
    go->AddComponent<engine::Camera>()->set_cullingMask(mask);
    auto* unit = go->AddComponent<CameraUnit>();
    unit->CameraType = type;
    go->SetActive(true);
    return unit;
  }
  static engine::CommandBuffer* NewBuffer(const std::string& name) { return engine::CommandBuffer::Create(name); }
};

TEST_F(CameraUnitTest, CullingMaskPerTypeFromAllOnes) {
  struct Case {
    T type;
    int mask;
  };
  const int ui = 1 << 5, hide = 1 << 8, model = 1 << 9, modelScene = 1 << 10, post = 1 << 11, modelPost = 1 << 12,
            ignore = 1 << 13;
  // UI keeps bit 5 alone. Main clears bits 5 and 8 to 13; None clears the same bits except 9 and
  // 10, the two model layers, which it keeps. The value 5, none of these three types, ends with an
  // empty mask.
  for (Case c : {Case{T::UI, ui}, Case{T::Main, ~(ignore | ui | model | modelScene | hide | post | modelPost)},
                 Case{T::None, ~(ignore | ui | hide | post | modelPost)}, Case{T(5), 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    CameraUnit* unit = NewUnit(c.type, -1);
    EXPECT_EQ(unit->Camera()->cullingMask(), c.mask);
    EXPECT_EQ(unit->m_IgnoreLayer(), ignore);
    engine::Object::DestroyImmediate(unit->gameObject());
  }
  // A missing "Ignore" layer gives bit 31.
  engine::LayerMask::SetLayerName(13, "");
  // The manager is dropped too, so the next unit works with a new one that has never seen layer 13
  // under the name Ignore.
  CameraManager::Destroy();
  CameraUnit* unit = NewUnit(T::None, -1);
  EXPECT_EQ(unit->m_IgnoreLayer(), static_cast<int>(1u << 31));
  EXPECT_EQ(unit->mask(0), ui);
  EXPECT_EQ(unit->mask(5), modelPost);
}

TEST_F(CameraUnitTest, RegistersOnWakeAndUnregistersOnDestroy) {
  CameraUnit* none = NewUnit(T::None);
  EXPECT_EQ(CameraManager::Instance().Entry(T::None), nullptr);
  CameraUnit* ui = NewUnit(T::UI, -1, "UICamera");
  EXPECT_EQ(CameraManager::Instance().UI(), ui->Camera());
  ui->set_enabled(false);  // disabling keeps the registration
  EXPECT_EQ(CameraManager::Instance().UI(), ui->Camera());
  engine::Object::DestroyImmediate(ui->gameObject());
  EXPECT_EQ(CameraManager::Instance().Entry(T::UI), nullptr);
  CameraUnit* main = NewUnit(T::Main, -1, "Main");
  EXPECT_EQ(CameraManager::Instance().Main(), main->Camera());
  engine::Object::DestroyImmediate(main);  // the unit alone: the camera stays, unregistered
  EXPECT_EQ(CameraManager::Instance().Entry(T::Main), nullptr);
  // A unit without a camera answers false to every buffer operation.
  auto* bare = engine::GameObject::Create("bare")->AddComponent<CameraUnit>();
  // One buffer serves all four calls: the three refusals must leave it usable, since the last unit
  // still attaches it.
  engine::CommandBuffer* cb = NewBuffer("b");
  EXPECT_FALSE(bare->AddCommandBuffer(CameraEvent::AfterEverything, cb));
  EXPECT_FALSE(bare->AddCommandBuffer(CameraEvent::AfterEverything, cb, 1, {}));
  EXPECT_FALSE(bare->RemoveCommandBuffer(CameraEvent::AfterEverything, cb));
  EXPECT_TRUE(none->AddCommandBuffer(CameraEvent::AfterEverything, cb));  // untyped units manage buffers
}

TEST_F(CameraUnitTest, TimedBuffersExpireOnTheFrameTheirDurationEnds) {
  CameraUnit* unit = NewUnit(T::Main);
  engine::Camera* cam = unit->Camera();
  Tick();  // started; the expiry routine waits a frame
  Tick();
  std::vector<std::string> events;
  engine::CommandBuffer* buffers[3] = {NewBuffer("d0"), NewBuffer("d1"), NewBuffer("d2")};
  // Expired buffers are released, so their raw pointers serve only for comparison; held is what
  // tells whether each one is still alive.
  const std::vector<engine::Ref<engine::CommandBuffer>> held(std::begin(buffers), std::end(buffers));
  std::vector<int> drawn(3, 0);
  const int renderHook = engine::Player::AddHook(engine::FramePhase::Render, [&] {
    for (int i = 0; i < 3; ++i) {
      auto list = cam->GetCommandBuffers(CameraEvent::AfterForwardAlpha);
      for (auto* b : list)
        if (b == buffers[i]) ++drawn[i];
    }
  });
  int frame = 0;
  bool added = false;
  // Adds the buffers inside a frame, before its Render phase, so the frame of adding is also the
  // first one drawn. The added flag limits the hook, which runs in each frame, to a single round.
  const int addHook = engine::Player::AddHook(engine::FramePhase::PreLate, [&] {
    if (added) return;
    added = true;
    frame = engine::Time::frameCount();
    // Added longest first, so an expiry order of 0, 1, 2 can only come from the durations.
    for (int d = 2; d >= 0; --d) {
      ASSERT_TRUE(unit->AddCommandBuffer(CameraEvent::AfterForwardAlpha, buffers[d], d, [&events, d] {
        events.push_back("d" + std::to_string(d) + "@" + std::to_string(engine::Time::frameCount()));
      }));
    }
  });
  // Four frames: the one that adds, two more until duration 2 ends, and one in which nothing may
  // happen any more.
  Tick(4);
  // Both hooks capture locals of this test by reference, so they have to go before it returns.
  engine::Player::RemoveHook(renderHook);
  engine::Player::RemoveHook(addHook);
  // Duration d: drawn in d + 1 frames, removed (then its callback) at the end of frame start + d.
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(events, (std::vector<std::string>{"d0@" + std::to_string(frame), "d1@" + std::to_string(frame + 1),
                                              "d2@" + std::to_string(frame + 2)}));
  EXPECT_TRUE(cam->GetCommandBuffers(CameraEvent::AfterForwardAlpha).empty());
  for (const auto& b : held) EXPECT_FALSE(b.alive());  // released
  EXPECT_FALSE(cam->forceIntoRenderTexture());
  EXPECT_EQ(unit->timedBufferCount(), 0);
}

TEST_F(CameraUnitTest, BuffersExpiringTogetherAreCalledInTheOrderTheyWereAdded) {
  CameraUnit* unit = NewUnit(T::Main);
  Tick(2);
  std::string order;
  std::vector<engine::CommandBuffer*> buffers;
  for (int i = 0; i < 6; ++i) buffers.push_back(NewBuffer("b" + std::to_string(i)));
  // The adding order follows neither the names nor the order of creation, so 415032 can only come
  // from the order of the adds.
  for (int i : {4, 1, 5, 0, 3, 2})
    ASSERT_TRUE(unit->AddCommandBuffer(CameraEvent::AfterEverything, buffers[i], 1,
                                       [&order, i] { order += std::to_string(i); }));
  Tick(3);
  EXPECT_EQ(order, "415032");
}

TEST_F(CameraUnitTest, RemovalRefusalsAndTheTextureFlag) {
  CameraUnit* unit = NewUnit(T::None);
  engine::Camera* cam = unit->Camera();
  Tick(2);
  engine::CommandBuffer* a = NewBuffer("a");
  engine::CommandBuffer* b = NewBuffer("b");
  engine::CommandBuffer* forever = NewBuffer("forever");
  // Each callback adds its own amount, 1, 100 or 1000, so an unexpected total would tell which one
  // ran; the expected total is 0.
  int called = 0;
  EXPECT_FALSE(cam->forceIntoRenderTexture());
  ASSERT_TRUE(unit->AddCommandBuffer(CameraEvent::AfterEverything, a, 5, [&] { ++called; }));
  // The flag goes up with the first attached buffer and comes down only with the last, whatever
  // events they are attached to.
  EXPECT_TRUE(cam->forceIntoRenderTexture());
  // A second timed add of the same buffer is refused; the first timer stays.
  EXPECT_FALSE(unit->AddCommandBuffer(CameraEvent::AfterEverything, a, 1, [&] { called += 100; }));
  // A second add at the same event is refused: it would be used after the first removal released it.
  EXPECT_FALSE(unit->AddCommandBuffer(CameraEvent::AfterEverything, a));
  EXPECT_EQ(cam->GetCommandBuffers(CameraEvent::AfterEverything).size(), 1u);
  // Duration -1: false, attached, never removed automatically.
  EXPECT_FALSE(unit->AddCommandBuffer(CameraEvent::BeforeImageEffects, forever, -1, [&] { called += 1000; }));
  EXPECT_EQ(cam->GetCommandBuffers(CameraEvent::BeforeImageEffects).size(), 1u);
  ASSERT_TRUE(unit->AddCommandBuffer(CameraEvent::AfterEverything, b));
  // A timed add of a buffer attached without a timer: not attached twice, but timed, and called back.
  engine::CommandBuffer* untimed = NewBuffer("untimed");
  const engine::Ref<engine::CommandBuffer> heldUntimed(untimed);
  int expired = 0;
  ASSERT_TRUE(unit->AddCommandBuffer(CameraEvent::AfterEverything, untimed));
  EXPECT_TRUE(unit->AddCommandBuffer(CameraEvent::AfterEverything, untimed, 0, [&] { ++expired; }));
  EXPECT_EQ(cam->GetCommandBuffers(CameraEvent::AfterEverything).size(), 3u);
  // Duration 0 ends with the first of these frames. Buffer a, with duration 5, is still pending
  // afterwards, which the removal by hand below depends on.
  Tick(2);
  EXPECT_EQ(expired, 1);
  EXPECT_FALSE(heldUntimed.alive());
  EXPECT_EQ(cam->GetCommandBuffers(CameraEvent::AfterEverything).size(), 2u);
  // Removed by hand before it expires: released, its callback never runs.
  const engine::Ref<engine::CommandBuffer> heldA(a);
  EXPECT_TRUE(unit->RemoveCommandBuffer(CameraEvent::AfterEverything, a));
  EXPECT_FALSE(heldA.alive());
  EXPECT_FALSE(unit->RemoveCommandBuffer(CameraEvent::AfterEverything, a));
  EXPECT_FALSE(unit->RemoveCommandBuffer(CameraEvent::BeforeImageEffects, b));  // not at that event
  EXPECT_TRUE(cam->forceIntoRenderTexture());  // one of two left
  EXPECT_TRUE(unit->RemoveCommandBuffer(CameraEvent::AfterEverything, b));
  EXPECT_TRUE(cam->forceIntoRenderTexture());  // "forever" is still attached
  // Runs past the 5 frames of the timer that buffer a had: removal by hand must have cancelled it,
  // or called would become 1. It also gives the buffer with duration -1 time to show that it
  // stays.
  Tick(10);
  EXPECT_EQ(cam->GetCommandBuffers(CameraEvent::BeforeImageEffects).size(), 1u);
  EXPECT_TRUE(unit->RemoveCommandBuffer(CameraEvent::BeforeImageEffects, forever));
  EXPECT_FALSE(cam->forceIntoRenderTexture());  // the last buffer of the last event
  EXPECT_EQ(called, 0);
}

TEST_F(CameraUnitTest, DestroyedUnitTakesOffPendingTimedBuffersAndTellsEachCallbackOnce) {
  CameraUnit* unit = NewUnit(T::UI);
  engine::Camera* cam = unit->Camera();
  Tick(2);
  engine::CommandBuffer* timed = NewBuffer("timed");
  engine::CommandBuffer* plain = NewBuffer("plain");
  int called = 0;
  ASSERT_TRUE(unit->AddCommandBuffer(CameraEvent::AfterForwardAlpha, timed, 10, [&] { ++called; }));
  ASSERT_TRUE(unit->AddCommandBuffer(CameraEvent::AfterEverything, plain));
  const engine::Ref<engine::CommandBuffer> heldTimed(timed);
  // Only the component goes; the camera lives on, so its lists can still be read. The callback of
  // the pending timer runs inside this call, long before its 10 frames are over.
  engine::Object::DestroyImmediate(unit);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(heldTimed.alive());
  EXPECT_TRUE(cam->GetCommandBuffers(CameraEvent::AfterForwardAlpha).empty());
  EXPECT_EQ(cam->GetCommandBuffers(CameraEvent::AfterEverything).size(), 1u);  // untimed: left to its owner
  // Passes the frame on which the 10-frame timer would have ended, to catch a second callback.
  Tick(20);
  EXPECT_EQ(called, 1);
}

}  // namespace
