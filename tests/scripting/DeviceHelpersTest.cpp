#include <gtest/gtest.h>

#include "LuaUtilTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/storage/Application.h"
#include "foundation/StandbyProtection.h"
#include "scripting/LuaUtilDeviceLua.h"

using namespace Vorkelgame;

namespace {

class DeviceHelpersTest : public luatest::LuaUtilTest {
 protected:
  void SetUp() override {
    LuaUtilTest::SetUp();
    RegisterLuaUtilDevice(*lua_);
    ASSERT_TRUE(lua_->DoString("U = require('Vorkelgame.LuaUtil')"));
  }
};

}  // namespace

TEST_F(DeviceHelpersTest, BuildFlagsAndOrientation) {
  EXPECT_EQ(luatest::Eval(*lua_, "U.isDebugBuild()"), engine::Application::isDebugBuild() ? "true" : "false");
  EXPECT_EQ(luatest::Eval(*lua_, "U.OSTREL_EDITOR()"), "false");
  struct Case {
    int given;
    engine::ScreenOrientation expected;
  };
  const Case cases[] = {{1, engine::ScreenOrientation::Portrait},
                        {2, engine::ScreenOrientation::PortraitUpsideDown},
                        {3, engine::ScreenOrientation::LandscapeLeft},
                        {4, engine::ScreenOrientation::LandscapeRight},  // passed on unchanged
                        {5, engine::ScreenOrientation::AutoRotation}};
  for (const Case& c : cases) {
    ASSERT_EQ(luatest::RunError(*lua_, "U.SetScreenOrientation(" + std::to_string(c.given) + ")"), "");
    EXPECT_EQ(engine::Screen::orientation(), c.expected) << c.given;
  }
}

TEST_F(DeviceHelpersTest, StandbyProtectionIsForwarded) {
  EXPECT_NE(luatest::RunError(*lua_, "U.OpenStandbyProtection(true, 15, 0.2, 15)").find("no StandbyProtection"),
            std::string::npos);
  auto* s = engine::GameObject::Create("Launcher")->AddComponent<StandbyProtection>();
  ASSERT_EQ(luatest::RunError(*lua_, "U.OpenStandbyProtection(true, 12, 0.3, 20)"), "");
  EXPECT_TRUE(s->isVaild);
  EXPECT_EQ(s->protectFrame, 12);
  EXPECT_FLOAT_EQ(s->protectBrightness, 0.3f);
  EXPECT_FLOAT_EQ(s->MaxStandbyTime, 20.0f);
}
