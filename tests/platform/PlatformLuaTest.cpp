// Scripts reach the relay and the facade through their preloaded classes and hear the desktop
// host's answers on the next frame.
#include "engine/host/DesktopAccountSdk.h"
#include "platform/AndroidSDK.h"
#include "platform/PlatformHelper.h"
#include "platform/PlatformTestSupport.h"
#include "platform/SDKHelper.h"
#include "scripting/ScriptModules.h"

namespace {

class PlatformLuaTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(Vorkelgame::RegisterScriptModules(*state_));
    auto* relay = sdk_->AddComponent<Vorkelgame::PlatformHelper>();
    auto* facade = sdk_->AddComponent<Vorkelgame::SDKHelper>();
    sdk_->AddComponent<AndroidSDK>();
    relay->type = "android";
    facade->sdkType = "android";
    engine::DesktopAccountSdk::Default("ch-desktop").Install(engine::HostActivity::Current());
  }
  void Run(const std::string& code) { ASSERT_EQ(luatest::RunError(*state_, code), "") << code; }
};

TEST_F(PlatformLuaTest, ALoginFromScriptReachesBothCallbacksAfterOneFrame) {
  Run(R"(
    local PlatformHelper = require "Vorkelgame.PlatformHelper"
    local SDKHelper = require "Vorkelgame.SDKHelper"
    game = {}
    PlatformHelper.Instance:SetLuaCallBackFuns(game, function(self) note('f', self == game) end)
    SDKHelper.Instance:Login(game, function(self, ...)
      note('g', self == game, select('#', ...), SDKHelper.Instance.uid)
    end)
  )");
  EXPECT_EQ(Calls(), "");
  Tick();
  EXPECT_EQ(Calls(), "g,true,0,desktop-player;f,true");
  EXPECT_EQ(luatest::Eval(*state_, "require('Vorkelgame.SDKHelper').Instance.uid"), "desktop-player");
  EXPECT_EQ(luatest::Eval(*state_, "require('Vorkelgame.SDKHelper').Instance.macAdress"), "000000000000");
  Tick(3);
  EXPECT_EQ(Calls(), "g,true,0,desktop-player;f,true");
  EXPECT_FALSE(log_->Contains("desktop-session-token"));
}

TEST_F(PlatformLuaTest, InitPayAndKeysThroughScripts) {
  Run(R"(
    local PlatformHelper = require "Vorkelgame.PlatformHelper"
    local SDKHelper = require "Vorkelgame.SDKHelper"
    local relay, sdk = PlatformHelper.Instance, SDKHelper.Instance
    relay:SetPayLuaCallBackFuns(obj, function(self, payType) note('pay', self, payType) end)
    relay:AddCall("OpenCloseForumCB", obj, function(self, code) note('forum', self, code) end)
    sdk:InitSDK()
    sdk:Pay('{"product":"gems"}')
    sdk:SDKOpenForum()
  )");
  Tick();
  EXPECT_EQ(Calls(), "pay,obj,desktop");
  EXPECT_EQ(luatest::Eval(*state_, "require('Vorkelgame.SDKHelper').Instance.Success"), "true");
  EXPECT_EQ(luatest::Eval(*state_, "require('Vorkelgame.SDKHelper').Instance.channelid"), "ch-desktop");
  EXPECT_EQ(luatest::Eval(*state_, "require('Vorkelgame.SDKHelper').Instance.LogoutEnable"), "true");
  Send("CloseForumCallBack", "");
  EXPECT_EQ(Calls(), "pay,obj,desktop;forum,obj,1");
  Run(R"(require("Vorkelgame.PlatformHelper").Instance:RemoveCall("OpenCloseForumCB"))");
  Send("OpenForumCallBack", "");
  EXPECT_EQ(Calls(), "pay,obj,desktop;forum,obj,1");
  EXPECT_EQ(luatest::Eval(*state_, "require('Vorkelgame.PlatformHelper').Instance:GetReleaseArea()"), "");
  EXPECT_EQ(luatest::Eval(*state_, "require('Vorkelgame.PlatformHelper').Instance.level"), "1");
  // Raising a key and the idle check's frame counter belong to the bridges, not to scripts.
  EXPECT_EQ(luatest::Eval(*state_, "type(require('Vorkelgame.PlatformHelper').Instance.Call)"),
            "ERROR: test:1: 'Call' is not a member of Vorkelgame.PlatformHelper");
  EXPECT_EQ(luatest::Eval(*state_, "type(require('Vorkelgame.PlatformHelper').Instance.updateNum)"),
            "ERROR: test:1: 'updateNum' is not a member of Vorkelgame.PlatformHelper");
  EXPECT_EQ(luatest::Eval(*state_, "type(require('Vorkelgame.PlatformHelper').Instance.AddCall)"), "function");
}

}  // namespace
