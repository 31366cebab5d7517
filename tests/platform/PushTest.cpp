// The push bridge: numbered alias and tag requests against the bridge stand-in, local
// notifications by delay and by date in two zones, and the facade's routing by area and type.
#include "engine/core/WallClock.h"
#include "engine/host/DesktopPushBridge.h"
#include "engine/host/HostClass.h"
#include "platform/AndroidSDK.h"
#include "platform/IOSSDK.h"
#include "platform/JPushSDKImpl.h"
#include "platform/PlatformHelper.h"
#include "platform/PlatformTestSupport.h"
#include "platform/SDKHelper.h"

namespace {

using engine::WallClock;

class PushTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    engine::HostClass::Reset();
    engine::HostClass::Register(JPushOstrel::JPushAndroidNative::BridgeClass(), &bridge);
    relay = sdk_->AddComponent<Vorkelgame::PlatformHelper>();
    for (const char* key : {"JPushGetAliasSuccessCB", "JPushGetAliasFailureCB", "JPushSetAliasSuccessCB",
                            "JPushSetAliasFailureCB", "JPushGetTagsSuccessCB", "JPushGetTagsFailureCB",
                            "JPushSetTagsSuccessCB", "JPushSetTagsFailureCB"})
      relay->AddCall(key, Obj(), Note(key));
  }
  void TearDown() override {
    PlatformTest::TearDown();
    engine::HostClass::Reset();
  }
  // The bridge's calls as "method(arg,arg)".
  std::vector<std::string> BridgeCalls() const {
    std::vector<std::string> out;
    for (const auto& c : bridge.calls()) {
      std::string s = c.method + "(";
      for (size_t i = 0; i < c.args.size(); ++i) s += (i ? "," : "") + engine::ToText(c.args[i]);
      out.push_back(s + ")");
    }
    return out;
  }

  engine::DesktopPushBridge bridge;
  Vorkelgame::PlatformHelper* relay = nullptr;
};

TEST_F(PushTest, InterleavedRequestsReachTheirCallersAndStaleResultsAreIgnored) {
  bridge.autoAnswer = false;
  relay->JPushGetAlias();  // 1
  relay->JPushGetTags();   // 2
  EXPECT_EQ(BridgeCalls(), (std::vector<std::string>{"setDebug(true)", "initPush((singleton) JPushSDKImpl)",
                                                     "clearAllNotifications()", "setLatestNotificationNumber(5)",
                                                     "getAlias(1)", "getAllTags(2)"}));
  bridge.PostTagResult(2, 0, {"a", "b"});
  bridge.PostAliasResult(1, 0, "hero");
  Tick();
  EXPECT_EQ(Calls(), "JPushGetTagsSuccessCB,obj,a,b;JPushGetAliasSuccessCB,obj,hero");
  ClearCalls();

  relay->JPushSetAlias("x");  // 3
  relay->JPushSetAlias("y");  // 4 replaces 3
  bridge.PostAliasResult(3, 0, "");     // stale
  bridge.PostAliasResult(4, 6002, "");  // the service's error code, unchanged
  bridge.PostTagResult(99, 0, {});      // waited for by nobody
  Tick();
  EXPECT_EQ(Calls(), "JPushSetAliasFailureCB,obj,6002");
  ClearCalls();

  // The stand-in answering by itself, with code 0 then 6002.
  bridge.autoAnswer = true;
  relay->JPushSetTags({"a", "b"});
  bridge.resultCode = 6002;
  relay->JPushSetTags({"c"});
  Tick();
  EXPECT_EQ(Calls(), "JPushSetTagsFailureCB,obj,6002");  // only the newest set waits
  bridge.resultCode = 0;
  relay->JPushSetTags({"a", "b"});
  relay->JPushGetTags();
  Tick();
  EXPECT_EQ(Calls(), "JPushSetTagsFailureCB,obj,6002;JPushSetTagsSuccessCB,obj;JPushGetTagsSuccessCB,obj,a,b");
  EXPECT_EQ(bridge.CallCount("initPush"), 1);  // the bridge is initialised once
  EXPECT_EQ(BridgeCalls().at(8), R"(setTags(5,{"Items":["a","b"]}))");
  EXPECT_EQ(JPushOstrel::JPushJsonHelper::FromJson(R"({"Items":["a","b"]})"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(relay->JPushGetRegistrationId(), "desktop-registration-id");
}

TEST_F(PushTest, UnreadableMessagesChangeNothingAndOpeningFromANotificationIsNoted) {
  bridge.autoAnswer = false;
  relay->JPushGetAlias();
  auto& host = engine::HostActivity::Current();
  for (const char* text : {"not json", "[1]", R"({"sequence":"one"})", R"({"sequence":1e30})", R"({"code":4294967296})"})
    host.SendCallback("(singleton) JPushSDKImpl", "OnJPushAliasOperateResult", text);
  Tick();
  EXPECT_EQ(Calls(), "");
  EXPECT_EQ(log_->Count(engine::LogType::Exception, "JPush message is not readable"), 5);
  EXPECT_TRUE(log_->Contains("OnJPushAliasOperateResult => not json"));
  host.SendCallback("(singleton) JPushSDKImpl", "OnOpenNotification", R"({"title":"t"})");
  Tick();
  EXPECT_EQ(relay->isPushOpenApp, 1);
}

TEST_F(PushTest, LocalNotificationsByDelayAndByDate) {
  for (int delay : {0, -1, 5}) relay->JPushAddLocalNotification(11, "T", "C", delay, "{}");
  EXPECT_EQ(bridge.CallCount("addLocalNotification"), 1);
  EXPECT_EQ(BridgeCalls().back(), "addLocalNotification(0,C,T,11,5,{})");

  struct Offset {
    int64_t seconds;
    bool sent;
  } offsets[] = {{-1, false}, {1, true}, {3 * 3600, true}};
  for (int zone : {8 * 3600, -5 * 3600}) {
    WallClock::Inject(WallClock::UnixSecondsOf({2026, 7, 1, 22, 30, 0}), zone);
    for (const Offset& o : offsets) {
      bridge.ClearCalls();
      const engine::CivilTime at = WallClock::CivilOf(WallClock::UnixSecondsOf(WallClock::LocalNow()) + o.seconds);
      relay->JPushAddLocalNotificationByDate(12, "T", "C", at.year, at.month, at.day, at.hour, at.minute, at.second,
                                             "{}");
      EXPECT_EQ(bridge.CallCount("addLocalNotificationByDate"), o.sent ? 1 : 0) << zone << " " << o.seconds;
      if (o.sent)
        EXPECT_EQ(BridgeCalls().back(), "addLocalNotificationByDate(0,C,T,12," + std::to_string(at.year) + "," +
                                            std::to_string(at.month) + "," + std::to_string(at.day) + "," +
                                            std::to_string(at.hour) + "," + std::to_string(at.minute) + "," +
                                            std::to_string(at.second) + ",{})");
    }
  }
  relay->JPushRemoveLocalNotification(12);
  relay->JPushClearAllNotifications();
  EXPECT_EQ(BridgeCalls().back(), "clearAllNotifications()");
  EXPECT_EQ(bridge.CallCount("removeLocalNotification"), 1);
}

TEST_F(PushTest, FacadeRoutesNotificationsByAreaAndType) {
  auto* facade = sdk_->AddComponent<Vorkelgame::SDKHelper>();
  sdk_->AddComponent<AndroidSDK>();
  sdk_->AddComponent<IOSSDK>();
  JPushSDKImpl::Instance()->JPush();  // made beforehand: its own set-up calls are not counted below
  struct Case {
    const char* sdkType;
    const char* area;
    int androidSdk, pushBridge;
  } cases[] = {
      {"android", "cht", 1, 0},
      {"android", "", 0, 1},
      {"ios", "", 0, 0},
      {"ios", "cht", 0, 0},
      {"win", "", 0, 0},
  };
  for (const Case& c : cases) {
    UseConfig(std::string(R"({"Area":")") + c.area + R"("})");
    facade->sdkType = c.sdkType;
    bridge.ClearCalls();
    ClearHost();
    log_->Clear();
    facade->AddLocalNotification(1, "T", "C", 60, "{}", 0);
    facade->RemoveLocalNotification(1);
    facade->ClearAllNotifications();
    const std::string label = std::string(c.sdkType) + "/" + c.area;
    EXPECT_EQ(engine::HostActivity::Current().CallCount("PushAddLocalNotification"), c.androidSdk) << label;
    EXPECT_EQ(engine::HostActivity::Current().CallCount("ClearAllNotification"), c.androidSdk) << label;
    EXPECT_EQ(bridge.CallCount("addLocalNotification"), c.pushBridge) << label;
    EXPECT_EQ(bridge.CallCount("removeLocalNotification"), c.pushBridge) << label;
    // The iOS variant does nothing with them: no call, no log line (a title is the player's text).
    EXPECT_EQ(log_->Count("ios-->"), 0) << label;
    EXPECT_FALSE(log_->Contains("title:T")) << label;

    bridge.ClearCalls();
    facade->InitPush();
    facade->RequestJpushPermission();
    const int android = std::string(c.sdkType) == "android";
    EXPECT_EQ(bridge.CallCount("setDebug"), android) << label;
    EXPECT_EQ(bridge.CallCount("requestPermission"), android) << label;
  }
}

}  // namespace
