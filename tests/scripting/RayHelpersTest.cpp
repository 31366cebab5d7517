/*
 * Checks how a screen point is turned into a world point on a horizontal plane, and where a ray
 * meets a plane. The fixture places one camera with a known pose and hands it to Lua as a global,
 * so the expected points of the screen tests follow from that pose. The ray test passes its own
 * plane, centre and direction as Lua tables instead.
 */
#include <gtest/gtest.h>

#include "LuaUtilTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "scripting/LuaUtilPlaneLua.h"

using namespace Vorkelgame;

namespace {

struct Case {
  const char* expr;
  const char* expected;
};

class RayHelpersTest : public luatest::LuaUtilTest {
 protected:
  void SetUp() override {
    LuaUtilTest::SetUp();
    RegisterLuaUtilPlane(*lua_);
    // A camera 10 above the ground, 10 behind the origin, looking down at 45 degrees.
    auto* go = engine::GameObject::Create("cam");
    go->transform()->set_position({0, 10, -10});
    go->transform()->set_eulerAngles({45, 0, 0});
    camera_ = go->AddComponent<engine::Camera>();
    SetGlobal("cam", camera_);
    ASSERT_TRUE(lua_->DoString(R"(
      U = require('Vorkelgame.LuaUtil')
      function v3(v) return fmt(v.x, v.y, v.z) end
      function cross(...) local t, p = U.GetCrossPoint(...) return fmt(t) .. ' ' .. v3(p) end
      ground = {normal = {x = 0, y = 1, z = 0}, distance = 0}
      function V(x, y, z) return {x = x, y = y, z = z} end
    )"));
  }
  engine::Camera* camera_ = nullptr;
};

}  // namespace

TEST_F(RayHelpersTest, ScreenPointsToPointsOnAHorizontalPlane) {
  const std::string w = std::to_string(camera_->pixelWidth()), h = std::to_string(camera_->pixelHeight());
  const std::string cx = std::to_string(camera_->pixelWidth() / 2.0), cy = std::to_string(camera_->pixelHeight() / 2.0);
  // The centre ray drops as fast as it advances: from (0, 10, -10) it reaches height 5 at z = -5
  // and height 0 at z = 0. For the top edge, 10 / tan(15) is 37.32, less the 10 the camera stands
  // back, which gives 27.32. The calls with cx and cy take pixels, the ones with 0.5 take
  // fractions of the screen.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"v3(U.CalcScreenToPlanePosition(cam, 0.5, 0.5, 0))", "0.000 0.000 0.000"},
      {"v3(U.CalcScreenToPlanePosition(cam, 0.5, 0.5, 5))", "0.000 5.000 -5.000"},
      {"v3(U.CalcScreenPositionToPlanePosition(cam, " + cx + ", " + cy + ", 0))", "0.000 0.000 0.000"},
      {"v3(U.CalcPlanePosition(cam, " + cx + ", " + cy + ", 3, 0))", "0.000 0.000 0.000"},
      // The plane above the camera is met behind it.
      {"v3(U.CalcScreenToPlanePosition(cam, 0.5, 0.5, 20))", "0.000 20.000 -20.000"},
      // The top edge looks 15 degrees below the horizon: 10 / tan(15) beyond the camera.
      {"v3(U.CalcScreenToPlanePosition(cam, 0.5, 1, 0))", "0.000 0.000 27.320"},
      {"U.CalcScreenToPlanePosition(cam, 0, 0.5, 0).x < 0", "true"},
  };
  for (const auto& [expr, expected] : cases) EXPECT_EQ(luatest::Eval(*lua_, expr), expected) << expr;

  camera_->transform()->set_eulerAngles({0, 0, 0});  // level: the centre ray never meets the plane
  // NaN is the only value unequal to itself, so the test accepts either a NaN x or an infinite z.
  EXPECT_EQ(luatest::Eval(*lua_, "(function() local v = U.CalcScreenToPlanePosition(cam, 0.5, 0.5, 0) "
                                 "return v.x ~= v.x or math.abs(v.z) == math.huge end)()"),
            "true");
  EXPECT_NE(luatest::Eval(*lua_, "U.CalcScreenToPlanePosition(nil, 0.5, 0.5, 0)").find("the camera is null or destroyed"),
            std::string::npos);
}

TEST_F(RayHelpersTest, CrossPointsOfARayWithAPlane) {
  // Time is the distance along the normalised direction. From height 3 along (0, -1, 1) the ray
  // falls 0.707 per unit, so it needs 3 x 1.414 = 4.243 and ends at z = 3.
  const Case cases[] = {
      {"cross(ground, V(0, 5, 0), V(0, -1, 0))", "5.000 0.000 0.000 0.000"},
      {"cross(ground, V(0, 5, 0), V(0, -2, 0))", "5.000 0.000 0.000 0.000"},  // the direction is normalised
      {"cross(ground, V(1, 5, 2), V(1, 0, 0))", "0.000 1.000 5.000 2.000"},   // parallel: the centre
      {"cross(ground, V(0, 5, 0), V(0, 1, 0))", "-5.000 0.000 0.000 0.000"},  // behind: negative time
      {"cross(ground, V(0, 3, 0), V(0, -1, 1))", "4.243 0.000 0.000 3.000"},
      {"cross({normal = V(0, 1, 0), distance = -3}, V(0, 0, 0), V(0, 1, 0))", "3.000 0.000 3.000 0.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(luatest::Eval(*lua_, c.expr), c.expected) << c.expr;
}
