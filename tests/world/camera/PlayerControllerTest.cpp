// The keyboard walker: walking and turning from the axes, "run" and "stand", the slope tilt.
#include <gtest/gtest.h>

#include "animation/AnimationController.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"
#include "world/camera/PlayerController.h"

using engine::Input;
using engine::Vector3;

namespace {

class PlayerControllerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The walker's mask is built from this layer name: with "Terrain" at 20 the test expects 1 <<
    // 20.
    engine::LayerMask::SetLayerName(20, "Terrain");
  }
  void TearDown() override {
    // Injected axes are set through static calls, so they are zeroed here to keep a held key from
    // reaching the next test.
    Input::InjectAxis("Vertical", 0);
    Input::InjectAxis("Horizontal", 0);
    engine::LayerMask::ResetLayerNames();
    EngineTest::TearDown();
  }
};

TEST_F(PlayerControllerTest, AxesWalkAndTurnWithRunAndStand) {
  auto* ground = engine::GameObject::Create("Ground");
  ground->set_layer(20);
  ground->AddComponent<engine::BoxCollider>()->set_size({100, 1, 100});
  // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height expected in the
  // logged hit point.
  ground->transform()->set_position({0, -0.5f, 0});
  auto* go = engine::GameObject::Create("Walker");
  auto* walker = go->AddComponent<PlayerController>();
  // Ten ticks of 0.1 s make one second, so the walker should cover 2 units along z and later turn
  // by 90 degrees.
  walker->moveSpeed = 2;
  walker->rotateSpeed = 90;
  Tick();
  ASSERT_NE(walker->animationController(), nullptr);  // added when missing
  EXPECT_EQ(walker->animationController()->currentAction(), "stand");
  EXPECT_EQ(walker->layerMask(), 1 << 20);
  Input::InjectAxis("Vertical", 1);
  Tick(10, 0.1f);
  EXPECT_NEAR(go->transform()->position().z, 2.0f, 1e-3f);
  EXPECT_EQ(walker->animationController()->currentAction(), "run");
  // The text stops before z, which changes as the walker advances. A flat box gives an upward
  // normal and a slope angle of 0.
  EXPECT_TRUE(log_->Contains("hit normal: (0.00, 1.00, 0.00), point: (0.00, 0.00, "));
  EXPECT_TRUE(log_->Contains("angle: 0, name: Ground"));
  Input::InjectAxis("Vertical", 0);
  Input::InjectAxis("Horizontal", 1);
  Tick(10, 0.1f);
  EXPECT_NEAR(go->transform()->eulerAngles().y, 90.0f, 0.5f);
  // Turning on the spot does not count as running.
  EXPECT_EQ(walker->animationController()->currentAction(), "stand");
  // The two-axis mover turns the body and shifts the object.
  auto* body = go->AddComponent<engine::Rigidbody>();
  auto* other = engine::GameObject::Create("Mover")->AddComponent<PlayerController>();
  other->gameObject()->AddComponent<engine::Rigidbody>();
  Tick();
  // No tick follows, so the shift to x = 1 and the "run" action must come from the call itself;
  // zero on both axes brings back "stand".
  other->MovementManagement(0, 1);
  EXPECT_EQ(other->transform()->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(other->animationController()->currentAction(), "run");
  other->MovementManagement(0, 0);
  EXPECT_EQ(other->animationController()->currentAction(), "stand");
  (void)body;
}

}  // namespace
