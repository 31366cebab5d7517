/*
 * Checks the plane helpers of LuaUtil, mostly through Lua. The fixture registers them in a Lua
 * state and defines small script functions, so a case is one expression whose printed result is
 * compared with the expected text. The last test calls the native functions directly and feeds the
 * plane from one into the ray helper.
 */
#include <gtest/gtest.h>

#include "LuaUtilTestSupport.h"
#include "scripting/LuaUtilPlane.h"
#include "scripting/LuaUtilPlaneLua.h"

using namespace Vorkelgame;

namespace {

struct Case {
  const char* expr;
  const char* expected;
};

class PlaneHelpersTest : public luatest::LuaUtilTest {
 protected:
  void SetUp() override {
    LuaUtilTest::SetUp();
    RegisterLuaUtilPlane(*lua_);
    ASSERT_TRUE(lua_->DoString(R"(
      U = require('Vorkelgame.LuaUtil')
      function plane(...) local p = U.GetPlaneByTwoPoint(...) return fmt(p.normal.x, p.normal.y, p.normal.z, p.distance) end
      function R(x, y, w, h) return {x = x, y = y, width = w, height = h} end
    )"));
  }
};

}  // namespace

TEST_F(PlaneHelpersTest, PlaneThroughTwoCorners) {
  // The points given satisfy normal · point + distance = 0: at height 3 with an upward normal, 3 +
  // (-3) = 0.
  const Case cases[] = {
      {"plane(0, 0, 0, 2, 0, 2)", "0.000 1.000 0.000 0.000"},
      {"plane(0, 3, 0, 4, 3, 4)", "0.000 1.000 0.000 -3.000"},
      {"plane(0, 0, 0, 2, 2, 0)", "0.000 0.000 -1.000 0.000"},
      {"plane(2, 0, 2, 0, 0, 0)", "0.000 1.000 0.000 0.000"},
      {"plane(1, 1, 1, 1, 1, 1)", "0.000 0.000 0.000 0.000"},  // no extent: no normal
  };
  for (const Case& c : cases) EXPECT_EQ(luatest::Eval(*lua_, c.expr), c.expected) << c.expr;
}

TEST_F(PlaneHelpersTest, AreaDifferenceCountsUncoveredRectangles) {
  // The result counts the rectangles of the second list that overlap none of the first. In the row
  // with three, x 9 to 21 overlaps both covers and x 25 lies in the second, but x 12 to 17 falls
  // in the gap between 10 and 20, which gives 1.
  const Case cases[] = {
      {"U.GetDeltaArea({}, {R(0, 0, 1, 1), R(5, 5, 1, 1)})", "2"},
      {"U.GetDeltaArea({R(0, 0, 10, 10)}, {})", "0"},
      {"U.GetDeltaArea({R(0, 0, 10, 10)}, {R(5, 5, 10, 10)})", "0"},
      {"U.GetDeltaArea({R(0, 0, 10, 10)}, {R(10, 0, 5, 5)})", "1"},   // touches along an edge only
      {"U.GetDeltaArea({R(0, 0, 10, 10)}, {R(20, 20, 1, 1)})", "1"},
      {"U.GetDeltaArea({R(0, 0, 10, 10)}, {R(0.2, 0.2, 0.5, 0.5)})", "1"},  // truncates to a point
      {"U.GetDeltaArea({R(0, 0, 10, 10), R(20, 0, 10, 10)}, {R(9, 0, 12, 5), R(12, 0, 5, 5), R(25, 5, 1, 1)})", "1"},
      {"U.GetDeltaArea({R(-10, -10, 5, 5)}, {R(-8.9, -8.9, 1, 1)})", "0"},  // truncated towards zero
      {"U.GetDeltaArea({R(0/0, 0, 1, 1)}, {R(0, 0, 1, 1)})", "1"},  // a rectangle without integer corners is skipped
  };
  for (const Case& c : cases) EXPECT_EQ(luatest::Eval(*lua_, c.expr), c.expected) << c.expr;
  EXPECT_NE(luatest::Eval(*lua_, "U.GetDeltaArea({1}, {})").find("bad argument #1 to 'GetDeltaArea'"), std::string::npos);
}

TEST_F(PlaneHelpersTest, NativeCallsMatchTheScriptOnes) {
  const engine::Plane p = LuaUtil::GetPlaneByTwoPoint(0, 3, 0, 4, 3, 4);
  EXPECT_NEAR(p.distance, -3.0f, 1e-5f);
  // The direction's length of 3 does not scale the time: from y = 10 down to the plane at y = 3 is
  // 7.
  const auto [time, point] = LuaUtil::GetCrossPoint(p, {2, 10, 2}, {0, -3, 0});
  EXPECT_NEAR(time, 7.0f, 1e-5f);
  EXPECT_NEAR(point.y, 3.0f, 1e-5f);
}
