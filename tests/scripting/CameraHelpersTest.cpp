/*
 * Exercises the camera and input helpers that scripts reach through the LuaUtil module: culling
 * masks, viewport, visibility, camera movement, signed angles and the scroll wheel. Most checks
 * run a short Lua expression against engine objects published as globals, then compare either the
 * returned text or the object's new state. Time and input advance only through Tick, so a test
 * that depends on the frame time, the visibility planes or an injected axis ticks before it reads.
 */
#include <gtest/gtest.h>

#include "LuaUtilTestSupport.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "scripting/LuaUtilPlane.h"
#include "scripting/LuaUtilPlaneLua.h"

using namespace Vorkelgame;

namespace {

// Registers the helpers in the fixture's Lua state and keeps the module in the global U, which the
// scripts below use. Input is shared beyond a single test, so it is reset on both sides and an
// injected axis cannot leak into the next one.
class CameraHelpersTest : public luatest::LuaUtilTest {
 protected:
  void SetUp() override {
    LuaUtilTest::SetUp();
    engine::Input::Reset();
    RegisterLuaUtilPlane(*lua_);
    ASSERT_TRUE(lua_->DoString("U = require('Vorkelgame.LuaUtil')"));
  }
  void TearDown() override {
    engine::Input::Reset();
    LuaUtilTest::TearDown();
  }
  // The "MainCamera" tag is what marks a camera as the main one, and it is set before the camera
  // component is added.
  engine::Camera* MakeCamera(const std::string& name, bool main) {
    auto* go = engine::GameObject::Create(name);
    if (main) go->set_tag("MainCamera");
    return go->AddComponent<engine::Camera>();
  }
};

}  // namespace

TEST_F(CameraHelpersTest, CullingMasks) {
  engine::Camera* main = MakeCamera("main", true);
  engine::Camera* ui = MakeCamera("ui", false);
  // The main camera renders every layer except 4, which the RemoveMask row below relies on.
  main->set_cullingMask(~(1 << 4));
  SetGlobal("ui", ui);
  struct Case {
    const char* call;
    int mask;
  };
  // The rows run in order on the same camera, each starting from the mask the previous one left.
  // RemoveMask(ui, 0) starts with bits 5, 4 and 0, clears bit 0 and then loses bit 4 to the main
  // camera's mask, leaving 1 << 5. Reordering the rows changes the expected values.
  const Case cases[] = {
      {"U.SetCullingMask(ui, 33)", 1 << 1},  // layer 33 is bit 1
      {"U.SetCullingMask(ui, 5)", 1 << 5},
      {"U.AddMask(ui, 4)", (1 << 5) | (1 << 4)},
      {"U.AddMask(ui, 0)", (1 << 5) | (1 << 4) | 1},
      {"U.RemoveMask(ui, 0)", 1 << 5},  // layer 4 goes too: the main camera does not render it
      {"U.SetCullingMask(ui, 31)", static_cast<int>(1u << 31)},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(luatest::RunError(*lua_, c.call), "");
    EXPECT_EQ(ui->cullingMask(), c.mask) << c.call;
  }
  // SetCameraRect quietly accepts a nil camera, while AddMask below raises an error that names the
  // helper.
  ASSERT_EQ(luatest::RunError(*lua_, "U.SetCameraRect(ui, 0, 0.5, 0.5, 0.5) U.SetCameraRect(nil, 0, 0, 1, 1)"), "");
  EXPECT_EQ(ui->rect(), engine::Rect(0, 0.5f, 0.5f, 0.5f));
  EXPECT_NE(luatest::RunError(*lua_, "U.AddMask(nil, 1)").find("AddMask: the camera is null or destroyed"),
            std::string::npos);
}

TEST_F(CameraHelpersTest, VisibilityAgainstTheMainCamera) {
  EXPECT_FALSE(LuaUtil::IsVisible(0, 0, 10, 1, 1, 1));  // no main camera
  MakeCamera("main", true);
  Tick();  // the camera registry refreshes the planes once per frame
  // The camera stands at the origin facing positive z, so the box at z = 10 is in front and the
  // one at z = -10 is behind it.
  EXPECT_EQ(luatest::Eval(*lua_, "U.IsVisible(0, 0, 10, 1, 1, 1)"), "true");
  EXPECT_EQ(luatest::Eval(*lua_, "U.IsVisible(0, 0, -10, 1, 1, 1)"), "false");
  EXPECT_EQ(luatest::Eval(*lua_, "U.IsVisible(0, 0, 2000, 1, 1, 1)"), "false");  // beyond the far plane
  EXPECT_EQ(luatest::Eval(*lua_, "U.IsVisible(0, 0, 0, 2, 2, 2)"), "true");      // straddles the near plane
}

TEST_F(CameraHelpersTest, LookAtAndFollowSteerTheCamera) {
  auto* cam = engine::GameObject::Create("cam");
  auto* target = engine::GameObject::Create("target");
  target->transform()->set_position({1, 2, 3});
  target->transform()->set_eulerAngles({0, 90, 0});
  SetGlobal("cam", cam);
  SetGlobal("target", target);
  // Sets the frame time to 1/30 s, which the damped calls below scale their steps by.
  Tick(1, 1.0f / 30.0f);
  // Without damping the camera lands behind the target's yaw, at the target's height + 4.
  ASSERT_EQ(luatest::RunError(*lua_, "U.LookAt(cam, target, 4, 5, 0, 0)"), "");
  // A yaw of 90 degrees turns the target's forward to +x. Five units behind x = 1 is -4, height 2
  // + 4 is 6, and z stays at 3.
  const engine::Vector3 p = cam->transform()->position();
  EXPECT_NEAR(p.x, -4.0f, 1e-3f);
  EXPECT_NEAR(p.y, 6.0f, 1e-3f);
  EXPECT_NEAR(p.z, 3.0f, 1e-3f);
  const engine::Vector3 toTarget = (target->transform()->position() - p).normalized();
  // A dot product of 1 between unit vectors means the camera looks straight at the target's
  // position.
  EXPECT_NEAR(engine::Vector3::Dot(cam->transform()->forward(), toTarget), 1.0f, 1e-4f);

  // With damping each call moves part of the way, starting from rest.
  cam->transform()->set_position({0, 0, 0});
  cam->transform()->set_rotation(engine::Quaternion::identity());
  ASSERT_EQ(luatest::RunError(*lua_, "U.LookAt(cam, target, 4, 5, 1, 1)"), "");
  // The undamped height is 6, so a damped step from 0 must end strictly between the two.
  const float y = cam->transform()->position().y;
  EXPECT_GT(y, 0.0f);
  EXPECT_LT(y, 6.0f);

  cam->transform()->set_position({0, 0, 0});
  target->transform()->set_position({6, 0, 0});
  // The goal is the target plus the offset, (6, 6, 0). One step covers 1/30 x 5 = 1/6 of the way
  // from the origin, giving x = 1 and y = 1.
  ASSERT_EQ(luatest::RunError(*lua_, "U.Follow(cam, target, 0, 6, 0)"), "");  // factor 1/30 x 5
  const engine::Vector3 f = cam->transform()->position();
  EXPECT_NEAR(f.x, 1.0f, 1e-4f);
  EXPECT_NEAR(f.y, 1.0f, 1e-4f);
  EXPECT_NE(luatest::Eval(*lua_, "err(U.Follow, cam, nil, 0, 0, 0)").find("Follow: the target object is null"),
            std::string::npos);
}

TEST_F(CameraHelpersTest, SignedAnglesAndTheScrollWheel) {
  struct Case {
    const char* expr;
    const char* expected;
  };
  // Counter-clockwise is positive, so swapping the two vectors flips the sign. Opposite vectors
  // give +180, not -180.
  const Case cases[] = {
      {"fmt(U.GetSignedAngle(1, 0, 0, 1))", "90.000"},
      {"fmt(U.GetSignedAngle(0, 1, 1, 0))", "-90.000"},
      {"fmt(U.GetSignedAngle(1, 0, -1, 0))", "180.000"},
      {"fmt(U.GetSignedAngle(1, 1, 1, 1))", "0.000"},
      {"fmt(U.GetSignedAngle(0, 0, 1, 0))", "0.000"},  // a zero vector has no angle
  };
  for (const Case& c : cases) EXPECT_EQ(luatest::Eval(*lua_, c.expr), c.expected) << c.expr;
  // The injected value is read back after the next Tick.
  engine::Input::InjectAxis("Mouse ScrollWheel", 0.5f);
  Tick();
  EXPECT_EQ(luatest::Eval(*lua_, "fmt(U.GetAxisScrollWheel())"), "0.500");
}
