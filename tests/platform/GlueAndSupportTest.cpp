// Platform glue (key routing by type, clipboard, exit, device tokens, the exit message's telemetry)
// and the customer-support bridge's host methods and arguments.
#include "engine/host/DesktopPlatformGlue.h"
#include "engine/host/DesktopPushBridge.h"
#include "engine/host/HostClass.h"
#include "engine/host/ZephServices.h"
#include "engine/storage/Application.h"
#include "platform/AIHelpBase.h"
#include "platform/AndroidSDK.h"
#include "platform/AndroidPlatform.h"
#include "platform/JPushPlatform.h"
#include "platform/PlatformHelper.h"
#include "platform/PlatformTestSupport.h"
#include "platform/SDKHelper.h"
#include "platform/VexaManager.h"
#include "scripting/ScriptModules.h"

namespace {

namespace zs = engine::ZephServices;

// Puts the relay, which scripts call, and the Android glue, which takes host messages, on the same
// SDK object. The tests can then set the relay's type and see which side answers a key.
class GlueTest : public platformtest::PlatformTest {
 protected:
  // The base setup comes first because it provides sdk_. The host class registry is emptied before
  // the push bridge goes in. The bridge is registered by address, so it is a fixture member and
  // lives until TearDown has reset the registry.
  void SetUp() override {
    PlatformTest::SetUp();
    engine::HostClass::Reset();
    engine::HostClass::Register(JPushOstrel::JPushAndroidNative::BridgeClass(), &bridge);
    engine::DesktopPlatformGlue::Install(engine::HostActivity::Current());
    relay = sdk_->AddComponent<Vorkelgame::PlatformHelper>();
    glue = sdk_->AddComponent<AndroidPlatform>();
  }
  // Host classes, the quit flag and the installed SDK are static state that outlives the fixture.
  // Without these resets one test's exit request or SDK would still be there for the next.
  void TearDown() override {
    PlatformTest::TearDown();
    engine::HostClass::Reset();
    engine::Application::ResetQuit();
    zs::Sdk::Install(nullptr);
  }
  engine::DesktopPushBridge bridge;
  Vorkelgame::PlatformHelper* relay = nullptr;
  AndroidPlatform* glue = nullptr;
};

// A handler lives in the registry of the type that was current when it was added. Under the first
// type only relay->Call reaches it. After the switch to "android" the same key is empty, so "c"
// leaves no note.
TEST_F(GlueTest, KeysFollowTheTypeFromWinToAndroid) {
  relay->AddCall("ViewChange", Obj(), Note("win"));
  Send("ViewChange", "a");  // the Android glue raises from its own registry: nobody there
  relay->Call("ViewChange", "b");
  EXPECT_EQ(Calls(), "win,obj,b");
  relay->type = "android";
  relay->Call("ViewChange", "c");  // must be registered again on Android
  // A second AddCall under one key replaces the first: "d" is noted once, by "second".
  relay->AddCall("ViewChange", Obj(), Note("first"));
  relay->AddCall("ViewChange", Obj(), Note("second"));
  Send("ViewChange", "d");
  EXPECT_EQ(Calls(), "win,obj,b;second,obj,d");
  relay->RemoveCall("ViewChange");
  Send("ViewChange", "e");
  EXPECT_EQ(Calls(), "win,obj,b;second,obj,d");
  for (const char* m : {"SensorChanged", "huaweiNavigationBarViewChange"}) Send(m, "shake");
  EXPECT_TRUE(log_->Contains("摇一摇:shake"));
}

TEST_F(GlueTest, TheExitMessageSendsTheStopBeforeTheScriptsHandlerRuns) {
  ASSERT_TRUE(Vorkelgame::RegisterScriptModules(*state_));
  zs::Sdk::Install(nullptr);
  auto* vexa = sdk_->AddComponent<VexaManager>();
  relay->type = "android";
  vexa->StartInitialized();
  // The session is created during later ticks, hence the bounded wait. It is asserted because the
  // stop event looked up below needs a running session.
  ASSERT_TRUE(TickUntil([&] { return vexa->sessionCreated; }, 400));
  // The handler changes the level: a stop sent after it would carry the new one.
  relay->AddCall("ExitCallOstrel", Obj(), Fn(R"(function(self, p)
      require("Vorkelgame.PlatformHelper").Instance:OpenUIRemind("after-exit")
      note('exit', p)
    end)"));
  Send("ExitCallOstrel", "bye");
  EXPECT_EQ(Calls(), "exit,bye");
  const auto& events = zs::DesktopZephServices::Installed()->events;
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().name, "mobile.stop");
  // The event still carries progress "1", although the handler has set the level to "after-exit"
  // by the time this line runs. Together with the level check below, this proves the order: event
  // first, handler second.
  EXPECT_NE(events.front().json->find(R"("playerProgress":"1","stopCause":"app_closed")"), std::string::npos);
  EXPECT_EQ(relay->level, "after-exit");
}

// Outside "cht" the id comes from the registered push bridge; inside it, from the relay's own
// PushToken. Asking for the id also stores it in the glue, and a later host message overwrites
// that stored value.
TEST_F(GlueTest, DeviceTokenByArea) {
  relay->type = "android";
  relay->PushToken = "sdk-push-token";
  EXPECT_EQ(relay->GetAndroidDeviceTokenId(), "desktop-registration-id");  // outside "cht"
  UseConfig(R"({"Area":"cht"})");
  EXPECT_EQ(relay->GetAndroidDeviceTokenId(), "sdk-push-token");
  EXPECT_EQ(glue->deviceTokenId, "sdk-push-token");
  Send("SetAndroidDeviceTokenId", "host-token");
  EXPECT_EQ(glue->deviceTokenId, "host-token");
  // All three tokens have passed through the code by now, and none may appear in the log as plain
  // text. The check after the loop shows that the platform line was logged, so the log was not
  // simply empty.
  for (const char* secret : {"sdk-push-token", "desktop-registration-id", "host-token"})
    EXPECT_FALSE(log_->Contains(secret)) << secret;
  EXPECT_TRUE(log_->Contains("这是android PlotForm:"));
}

// The same relay calls take three routes. The initial type ignores them without touching the host,
// "android" forwards each one to the host activity, and "ios" only logs the copied text.
TEST_F(GlueTest, ClipboardSplashAndExitByType) {
  relay->CopyTextToClipboard("win text");
  EXPECT_EQ(relay->GetTextFromClipboard(), "");
  relay->PlatformExitGame();
  EXPECT_FALSE(engine::Application::isQuitting());
  EXPECT_EQ(engine::HostActivity::Current().calls().size(), 0u);

  relay->type = "android";
  relay->CopyTextToClipboard("复制");
  // The text comes back from the host's clipboard, which is why the list below holds a copy and a
  // read, in call order.
  EXPECT_EQ(relay->GetTextFromClipboard(), "复制");
  relay->HideSplash();
  relay->PlatformExitGame();
  EXPECT_TRUE(engine::Application::isQuitting());
  EXPECT_TRUE(log_->Contains("请求退出游戏"));
  EXPECT_EQ(HostCalls(), (std::vector<std::string>{"copyTextToClipboard(复制)", "getTextFromClipboard()", "HideSplash()",
                                                   "PlatformExitGame()"}));

  auto* ios = sdk_->AddComponent<IOSPlatform>();
  relay->type = "ios";
  // Drops the four Android calls, so that the empty list below speaks for iOS alone.
  ClearHost();
  relay->CopyTextToClipboard("ios text");
  EXPECT_EQ(relay->GetTextFromClipboard(), "");
  EXPECT_TRUE(HostCalls().empty());
  EXPECT_TRUE(log_->Contains("CopyTextToClipboard:ios text"));

  // The iOS token: raised once, then gone; the message stores it and logs it masked.
  relay->GetIosDeviceToken(Obj(), Note("token"));
  // The single note holds the receiver's table and no token text; "again" appears nowhere in it.
  relay->SetIosDeviceToken("again");
  EXPECT_EQ(Calls(), "token,obj");
  ios->IosPushDeviceToken("apns-secret");
  EXPECT_EQ(relay->iosDeviceToken, "apns-secret");
  EXPECT_FALSE(log_->Contains("apns-secret"));
  Send("IosPushOpenApp", "{}");
  EXPECT_EQ(relay->isPushOpenApp, 1);
}

// ---- customer support ----------------------------------------------------------------------------

class SupportTest : public GlueTest {
 protected:
  // The type is set before InitAIHelp because that call picks the bridge class from it. Host calls
  // made during setup are cleared, so each test sees only its own.
  void SetUp() override {
    GlueTest::SetUp();
    facade = sdk_->AddComponent<Vorkelgame::SDKHelper>();
    facade->sdkType = "android";
    facade->InitAIHelp();
    ClearHost();
  }
  Vorkelgame::SDKHelper* facade = nullptr;
};

// The facade and the host order their arguments differently. ShowAllFaqSections(false, 4, 1, "w")
// arrives as (false,1,4,w), with the two integers swapped, and ShowOperation moves its leading id
// to third place. The cases use unequal numbers so that a wrong order shows. A server id may be
// the number 3 or the text "3"; both arrive as 3.
TEST_F(SupportTest, EveryFacadeCallReachesItsHostMethodWithTypedArguments) {
  using S = Vorkelgame::SDKHelper;
  struct Case {
    std::function<void(S&)> call;
    const char* host;
  } cases[] = {
      {[](S& s) { s.AIHelpShowConversationDefault(); }, "ShowAIHelpConversationDefault()"},
      {[](S& s) { s.AIHelpShowConversation(true, 2, "hi"); }, "ShowAIHelpConversation(true,2,hi)"},
      {[](S& s) { s.AIHelpShowAllFaqSectionsDefault(); }, "ShowAIHelpFAQDefault()"},
      {[](S& s) { s.AIHelpShowAllFaqSections(false, 4, 1, "w"); }, "ShowAIHelpFAQ(false,1,4,w)"},
      {[](S& s) { s.AIHelpShowFaqSectionDefault("sec"); }, "ShowAIHelpFAQTypeDefault(sec)"},
      {[](S& s) { s.AIHelpShowFaqSection("sec", true, 1, 2, "w"); }, "ShowAIHelpFAQType(true,2,1,sec,w)"},
      {[](S& s) { s.AIHelpShowSingleFaqDefault("faq"); }, "ShowAIHelpFAQGivenDefault(faq)"},
      {[](S& s) { s.AIHelpShowSingleFaq("faq", false, 3, 1, ""); }, "ShowAIHelpFAQGiven(false,1,3,faq,)"},
      {[](S& s) { s.AIHelpShowOperationDefault(); }, "ShowAIHelpOperationDefault()"},
      {[](S& s) { s.AIHelpShowOperation(-1, true, 2, "t", "w"); }, "ShowAIHelpOperation(true,2,-1,t,w)"},
      {[](S& s) { s.AIHelpUpdateUserInfo(R"({"userId":"u1","userName":"Ann","serverId":3,"userTag":"vip"})", "cd"); },
       "AIHelpUpdateUserInfo(u1,Ann,3,vip,cd,true,desktop-registration-id,3)"},
      {[](S& s) { s.AIHelpUpdateUserInfo(R"({"userId":"u1","userName":"Ann","serverId":"3"})", "cd"); },
       "AIHelpUpdateUserInfo(u1,Ann,3,null,cd,true,desktop-registration-id,3)"},
      {[](S& s) { s.AIHelpResetUserInfo(); }, "AIHelpResetUserInfo()"},
  };
  for (const Case& c : cases) {
    // Clearing before each case makes the comparison mean exactly one host call, with nothing left
    // from the case before.
    ClearHost();
    c.call(*facade);
    EXPECT_EQ(HostCalls(), (std::vector<std::string>{c.host}));
  }
  // Types: booleans, 32-bit integers, texts and a missing tag as none.
  const auto calls = engine::HostActivity::Current().calls();
  const auto& args = calls.back().args;  // nothing: ResetUserInfo
  EXPECT_TRUE(args.empty());
  ClearHost();
  facade->AIHelpShowOperation(-1, true, 2, "t", "w");
  facade->AIHelpUpdateUserInfo(R"({"userId":"u1"})", "cd");
  // The printed form cannot tell true from "true" or none from "null", so the stored variants are
  // checked. Entry 0 is the operation call, entry 1 the user update without a tag.
  const auto typed = engine::HostActivity::Current().calls();
  EXPECT_TRUE(std::holds_alternative<bool>(typed[0].args[0]));
  EXPECT_EQ(std::get<long long>(typed[0].args[2]), -1);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(typed[1].args[3]));
  EXPECT_EQ(std::get<bool>(typed[1].args[5]), true);
  EXPECT_EQ(std::get<long long>(typed[1].args[7]), 3);
  EXPECT_FALSE(log_->Contains("desktop-registration-id"));  // the push token is logged masked
  // The log names the arguments: -1 is the openId and 2 the intent. It also shows moment:3, which
  // the caller never passed.
  EXPECT_TRUE(log_->Contains("AIHelp ShowOperation :openId:-1, human:True, title:t, intent:2, moment:3, welcome:w"));
  EXPECT_TRUE(log_->Contains("AIHelp ShowConversation: openId:, human:True , intent:2 moment:3, welcome:hi"));

  // Unreadable player data is logged and sends nothing.
  ClearHost();
  facade->AIHelpUpdateUserInfo("not json", "cd");
  EXPECT_TRUE(HostCalls().empty());
}

// InitAIHelp can run again. "win" leaves the current bridge in place, checked by pointer, while
// "ios" swaps in the iOS bridge, whose calls are logged and reach no host method.
TEST_F(SupportTest, TheBridgeFollowsTheSdkTypeAndWinKeepsIt) {
  AIHelpBase* android = facade->AIHelp();
  ASSERT_NE(dynamic_cast<AndroidAIHelp*>(android), nullptr);
  EXPECT_TRUE(log_->Contains("InitAIHelpAndroidAIHelp"));
  facade->sdkType = "win";
  facade->InitAIHelp();
  EXPECT_EQ(facade->AIHelp(), android);
  facade->sdkType = "ios";
  facade->InitAIHelp();
  ASSERT_NE(dynamic_cast<IOSAIHelp*>(facade->AIHelp()), nullptr);
  facade->AIHelpShowConversationDefault();
  facade->AIHelpShowSingleFaqDefault("f9");
  EXPECT_TRUE(HostCalls().empty());
  EXPECT_TRUE(log_->Contains("AIHelp ShowSingleFaq: f9"));
  facade->AIHelp()->SetPushTokenAndPlatform("tok", AIHelpBase::PushPlatform::APNS);
  // The token is logged as its length only: "tok" gives 3 bytes.
  EXPECT_TRUE(log_->Contains("AIHelp UpdateUserInfo pushToken:(hidden, 3 bytes) platform:APNS "));
}


// A web page on iOS opens through the support bridge; on Android through the SDK; before the iOS
// bridge exists, nothing.
TEST_F(SupportTest, WebPagesOpenThroughTheSupportBridgeOnIos) {
  sdk_->AddComponent<AndroidSDK>();
  facade->SDKOpenWebview("https://a.example/faq");
  EXPECT_EQ(HostCalls(), (std::vector<std::string>{"SDKOpenWebview(https://a.example/faq)"}));
  EXPECT_FALSE(log_->Contains("AIHelp ShowUrl:"));
  // A second facade on its own object has no bridge yet, so its first page request must pass
  // without a log line or a crash.
  auto* fresh = engine::GameObject::Create("Other")->AddComponent<Vorkelgame::SDKHelper>();
  fresh->sdkType = "ios";
  fresh->SDKOpenWebview("https://b.example/early");
  EXPECT_FALSE(log_->Contains("AIHelp ShowUrl:"));
  fresh->InitAIHelp();
  ClearHost();
  fresh->SDKOpenWebview("https://b.example/news");
  EXPECT_TRUE(HostCalls().empty());
  EXPECT_EQ(log_->Count("AIHelp ShowUrl:https://b.example/news"), 1);
}

}  // namespace
