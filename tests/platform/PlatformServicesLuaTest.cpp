// Scripts reach gift codes, the push service and the telemetry timing through the preloaded relay
// and facade classes.
#include <chrono>
#include <thread>

#include "engine/host/DesktopPushBridge.h"
#include "engine/host/HostClass.h"
#include "engine/host/ZephServices.h"
#include "platform/AndroidPlatform.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/JPushPlatform.h"
#include "platform/PlatformHelper.h"
#include "platform/PlatformTestSupport.h"
#include "platform/SDKHelper.h"
#include "platform/VexaManager.h"
#include "scripting/ScriptModules.h"
#include "support/HttpServer.h"

namespace {

namespace zs = engine::ZephServices;

class PlatformServicesLuaTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(Vorkelgame::RegisterScriptModules(*state_));
    engine::HostClass::Reset();
    engine::HostClass::Register(JPushOstrel::JPushAndroidNative::BridgeClass(), &bridge);
    zs::Sdk::Install(nullptr);
    relay = sdk_->AddComponent<Vorkelgame::PlatformHelper>();
    sdk_->AddComponent<AndroidPlatform>();
    relay->type = "android";
  }
  void TearDown() override {
    PlatformTest::TearDown();
    engine::HostClass::Reset();
    zs::Sdk::Install(nullptr);
  }
  void Run(const std::string& code) { ASSERT_EQ(luatest::RunError(*state_, code), "") << code; }

  engine::DesktopPushBridge bridge;
  Vorkelgame::PlatformHelper* relay = nullptr;
};

TEST_F(PlatformServicesLuaTest, GiftCodeResultReachesTheScriptsKey) {
  testsupport::HttpServer server;
  server.Route("/Cdk/shiyong", testsupport::HttpServer::Reply{200, "redeemed"});
  const CDKeySettings saved = CDKeySettings::Current();
  CDKeySettings s = saved;
  s.chinaEndpoint = server.Url("/Cdk/shiyong");
  s.apiKey = "Ak3yAk3yAk3yAk3yAk3yAk3yAk3yAk3y";
  s.bodyKey = "0123456789abcdef0123456789abcdef";
  CDKeySettings::SetCurrent(s);
  Run(R"(
    local PlatformHelper = require "Vorkelgame.PlatformHelper"
    PlatformHelper.Instance:AddCall("CDKeySuccessCB", obj, function(self, body) note('ok', self, body) end)
    PlatformHelper.Instance:AddCall("CDKeyFailureCB", obj, function(self, err) note('fail', self, err) end)
    PlatformHelper.Instance:CDKeyExchange('{"cdkey":"GIFT-1"}')
  )");
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Calls().empty() && std::chrono::steady_clock::now() < limit) {
    Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // pacing only; the result decides
  }
  EXPECT_EQ(Calls(), "ok,obj,redeemed");
  server.Stop();
  CDKeySettings::SetCurrent(saved);
}

TEST_F(PlatformServicesLuaTest, AliasReadFromScript) {
  bridge.alias = "hero";
  Run(R"(
    local PlatformHelper = require "Vorkelgame.PlatformHelper"
    PlatformHelper.Instance:AddCall("JPushGetAliasSuccessCB", obj, function(self, alias) note('alias', self, alias) end)
    PlatformHelper.Instance:JPushGetAlias()
    PlatformHelper.Instance:JPushSetTags({"a", "b"})
    note('id', PlatformHelper.Instance:JPushGetRegistrationId())
  )");
  Tick();
  EXPECT_EQ(Calls(), "id,desktop-registration-id;alias,obj,hero");
  EXPECT_EQ(bridge.tags, (std::vector<std::string>{"a", "b"}));
}

TEST_F(PlatformServicesLuaTest, PanelOpeningsAndPurchasesFromScript) {
  auto* vexa = sdk_->AddComponent<VexaManager>();
  Run(R"(require("Vorkelgame.PlatformHelper").Instance:ZephVexaInitializeSdk())");
  ASSERT_TRUE(TickUntil([&] { return vexa->sessionCreated; }, 400));
  Run(R"(
    local relay = require("Vorkelgame.PlatformHelper").Instance
    relay:OpenUIRemind("5")
    relay:ZephVexaSendPlayerIap('{"productId":"p","orderId":"o","productType":"USD","price":"4.99"}')
    local ok, err = pcall(function() relay:ZephVexaSendPlayerIap('{"price":"abc"}') end)
    note(ok, relay.isPay, relay.level, tostring(err):find("not a number") ~= nil)
  )");
  EXPECT_EQ(Calls(), "false,1,5,true");
  const auto& events = zs::DesktopZephServices::Installed()->events;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "mobile.start");
  EXPECT_EQ(events[1].name, "player.iap");
  EXPECT_NE(events[1].json->find(R"("moneyIAP":4.99)"), std::string::npos);
  EXPECT_TRUE(log_->Contains("------------调用00: PlatformHelper.ZephVexaInitializeSdk------------"));
}

}  // namespace
