// The Android account-SDK bridge and the callback base both variants share: every request row,
// every message row, the login data and the keys scripts hear.
#include <functional>
#include <memory>
#include <thread>

#include "engine/render/DeviceProfile.h"
#include "engine/render/Screen.h"
#include "platform/AndroidSDK.h"
#include "platform/PlatformHelper.h"
#include "platform/PlatformTestSupport.h"
#include "platform/SDKHelper.h"
#include "support/Latch.h"

using Vorkelgame::PlatformHelper;
using Vorkelgame::SDKHelper;

namespace {

// Relay, facade and Android bridge sit on the same SDK object. Requests go in through the bridge
// or the facade and show up as host calls; answers come back through Send and show up as script
// calls, facade fields or log lines.
class SdkBridgeTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    engine::DeviceProfile::Reset();
    relay_ = sdk_->AddComponent<PlatformHelper>();
    facade_ = sdk_->AddComponent<SDKHelper>();
    android_ = sdk_->AddComponent<AndroidSDK>();
    facade_->sdkType = "android";
  }
  void TearDown() override {
    // The game ids are static in the callback base, so the pair set by the login test would
    // otherwise stay for later tests.
    SDKBase::SetGameIds("", "");
    PlatformTest::TearDown();
    engine::DeviceProfile::Reset();
  }
  // The three pointers do not own their components. A test that destroys one must not use its
  // pointer afterwards.
  PlatformHelper* relay_ = nullptr;
  SDKHelper* facade_ = nullptr;
  AndroidSDK* android_ = nullptr;
};

TEST_F(SdkBridgeTest, EveryRequestCallsItsHostMethodWithExactlyItsArguments) {
  using A = AndroidSDK;
  struct Row {
    std::function<void(A&)> op;
    const char* log;  // "" when the request logs nothing
    const char* call;
  };
  // Some host names differ from the method's own: InitSDK calls Android_InitSdk and
  // PlatformShowPurchaseFailedTipView calls ShowOrderErrorTip. AddLocalNotification takes five
  // values but hands over four; its JSON text does not reach the host.
  const Row rows[] = {
      {[](A& a) { a.InitSDK(); }, "初始化Android SDK", "Android_InitSdk()"},
      {[](A& a) { a.PlatformAccountCenter(); }, "安卓 PlatformAccountCenter", "PlatformAccountCenter()"},
      {[](A& a) { a.PlatformRoleInfo("{r}"); }, "", "PlatformRoleInfo({r})"},
      {[](A& a) { a.PlatformStartVerification(); }, "调用安卓的极验 PlatformStartVerification ",
       "PlatformStartVerification()"},
      {[](A& a) { a.SetSdkLanguage("de"); }, "android-->SetSdkLanguage language:de", "SetSdkLanguage(de)"},
      {[](A& a) { a.Pay("{o}"); }, "", "Pay({o})"},
      {[](A& a) { a.GetPayCurrency("c"); }, "GetPayCurrency type:c", "GetPayCurrency(c)"},
      {[](A& a) { a.PlatformShowPurchaseFailedTipView(); }, "调用安卓的 显示充值异常界面", "ShowOrderErrorTip()"},
      {[](A& a) { a.RecordPoint("p"); }, "", "RecordPoint(p)"},
      {[](A& a) { a.RecordPointRepeat("p"); }, "", "RecordPointRepeat(p)"},
      {[](A& a) { a.SetNotificationEnable(true); }, "", "SetNotificationEnable(true)"},
      {[](A& a) { a.CheckPhonePermission(); }, "检测手机权限", "checkPhonePermission()"},
      {[](A& a) { a.RequestPhonePermission(11); }, "请求手机权限", "requestPhonePermission(11)"},
      {[](A& a) { a.CheckExternalPermission(); }, "检测储存权限", "checkExternalPermission()"},
      {[](A& a) { a.RequestExternalPermission(12); }, "请求储存权限", "requestExternalPermission(12)"},
      {[](A& a) { a.CheckAudioPermission(); }, "检测语音权限", "checkAudioPermission()"},
      {[](A& a) { a.RequestAudioPermission(13); }, "请求语音权限", "requestAudioPermission(13)"},
      {[](A& a) { a.AddLocalNotification(3, "T", "C", 60, R"({"x":1})"); },
       "android-->PushAddLocalNotification nid:3-----delaySecond:60", "PushAddLocalNotification(3,T,C,60)"},
      {[](A& a) { a.RemoveLocalNotification(7); }, "android-->RemoveLocalNotification NotificationId:7",
       "RemoveLocalNotification(7)"},
      {[](A& a) { a.ClearAllNotification(); }, "android-->ClearAllNotification ", "ClearAllNotification()"},
      {[](A& a) { a.PlatformFeedback(); }, "调用安卓的客服 PlatformFeedback ", "PlatformFeedback()"},
      {[](A& a) { a.PlatformShowPrivacyView(); }, "调用安卓的 显示隐私协议页面", "ShowPrivacyView()"},
      {[](A& a) { a.OpenGDPR(); }, "android-->OpenGDPR ", "OpenGDPR()"},
      {[](A& a) { a.OpenShopScore(); }, "调用安卓的 打开商店评分", "OpenShopScore()"},
      {[](A& a) { a.OpenActivityDetails("a9", "30", "4"); }, "OpenActivityDetails id: a9",
       "OpenActivityDetails(a9,30,4)"},
      {[](A& a) { a.SDKOpenWebview("u"); }, "SDKOpenWebview url:u", "SDKOpenWebview(u)"},
      {[](A& a) { a.SDKOpenForum(); }, "调用安卓的 打开论坛", "SDKOpenForum()"},
      {[](A& a) { a.SDKOpenForumByParam("q"); }, "调用安卓的 打开论坛带参数:q", "SDKOpenForumByParam(q)"},
      {[](A& a) { a.SDKOpenPersonalInfolist(); }, "调用安卓的 打开个人信息清单 ", "SDKOpenPersonalInfolist()"},
      {[](A& a) { a.SDKOpenThirdInfolist(); }, "调用安卓的 打开第三方共享个人信息清单 ", "SDKOpenThirdInfolist()"},
      {[](A& a) { a.unlockGoogleAchievements("k"); }, "unlockGoogleAchievements key:k", "unlockGoogleAchievements(k)"},
      {[](A& a) { a.openGoogleAchievements(); }, "openGoogleAchievements ", "openGoogleAchievements()"},
      {[](A& a) { a.openGoogleRank("r"); }, "openGoogleRank rankID:r", "openGoogleRank(r)"},
      {[](A& a) { a.addGoogleRankScore("r", "5"); }, "addGoogleRankScore rankID:r---score:5",
       "addGoogleRankScore(r,5)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.call);
    ClearHost();
    log_->Clear();
    r.op(*android_);
    // The whole list is compared, so a request that makes a second host call fails just like one
    // that makes none.
    EXPECT_EQ(HostCalls(), std::vector<std::string>{r.call});
    // Rows without a log text compare the host call only.
    if (*r.log) {
      EXPECT_EQ(log_->Count(r.log), 1) << log_->Dump();
    }
  }
  // The removal id travels as text, the notification id and delay as integers.
  android_->RemoveLocalNotification(7);
  android_->AddLocalNotification(3, "T", "C", 60, "{}");
  const auto all = engine::HostActivity::Current().calls();
  // The printed form of a call shows 7 for a number and for a text alike, so the argument types
  // need a check of their own. The removal is the last call but one; in the last call, argument 0
  // is the id and argument 3 the delay.
  EXPECT_TRUE(std::holds_alternative<std::string>(all[all.size() - 2].args.at(0)));
  EXPECT_TRUE(std::holds_alternative<long long>(all.back().args.at(0)));
  EXPECT_TRUE(std::holds_alternative<long long>(all.back().args.at(3)));
}

// A pair is the script object and the function to call on it. Six requests use four keys, because
// the three kinds of share all register under "sdkShare".
TEST_F(SdkBridgeTest, RequestsWithAPairRegisterItUnderTheirKey) {
  struct Row {
    std::function<void(AndroidSDK&, lua::LuaTable, lua::LuaFunction)> op;
    const char* key;
    const char* call;
  };
  const Row rows[] = {
      {[](AndroidSDK& a, lua::LuaTable t, lua::LuaFunction f) { a.Login(std::move(t), std::move(f)); }, "Login",
       "Login()"},
      {[](AndroidSDK& a, lua::LuaTable t, lua::LuaFunction f) { a.PlatformLogout(std::move(t), std::move(f)); },
       "PlatformLogout", "PlatformLogout()"},
      {[](AndroidSDK& a, lua::LuaTable t, lua::LuaFunction f) { a.SwithAccount(std::move(t), std::move(f)); },
       "SwithAccount", "SwithAccount()"},
      {[](AndroidSDK& a, lua::LuaTable t, lua::LuaFunction f) { a.ShareImage("i", std::move(t), std::move(f)); },
       "sdkShare", "PlatformShareImage(i)"},
      {[](AndroidSDK& a, lua::LuaTable t, lua::LuaFunction f) { a.ShareText("x", std::move(t), std::move(f)); },
       "sdkShare", "PlatformShareText(x)"},
      {[](AndroidSDK& a, lua::LuaTable t, lua::LuaFunction f) { a.ShareUrl("u", std::move(t), std::move(f)); },
       "sdkShare", "PlatformShareUrl(u)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.call);
    ClearHost();
    r.op(*android_, Obj(), Note(r.key));
    EXPECT_EQ(HostCalls(), std::vector<std::string>{r.call});
    EXPECT_TRUE(android_->luaOT.Contains(r.key));
  }
  EXPECT_EQ(android_->luaOT.Count(), 4u);  // the shares replaced each other
  // Each pair holds two script references. The six requests took twelve, and the two replaced
  // shares gave back four, which leaves 8 for the four keys.
  EXPECT_EQ(Refs(), 8);
  engine::Object::DestroyImmediate(android_);  // a destroyed bridge gives back its registry
  EXPECT_EQ(Refs(), 0);
}

TEST_F(SdkBridgeTest, EveryMessageReachesItsScriptCallback) {
  // The named setters and AddCall both register with the relay; the last three use a free key that
  // the message handlers look up. One registration serves all rows, so these pairs must survive
  // being called.
  relay_->SetLogoutLuaCallBackFuns(Obj(), Note("logout"));
  relay_->SetVerificationSuccessLuaCallBackFuns(Obj(), Note("vok"));
  relay_->SetVerificationFailLuaCallBackFuns(Obj(), Note("vfail"));
  relay_->SetOpenActivityDetailsCallBackFuns(Obj(), Note("details"));
  relay_->SetGetPayCurrencyCallBackFuns(Obj(), Note("currency"));
  relay_->SetLoginFailLuaCallBackFuns(Obj(), Note("loginfail"));
  relay_->SetLoginBindLuaCallBackFuns(Obj(), Note("bind"));
  relay_->SetPayLuaCallBackFuns(Obj(), Note("pay"));
  relay_->AddCall("AchievementResult", Obj(), Note("ach"));
  relay_->AddCall("OpenCloseForumCB", Obj(), Note("forum"));
  relay_->AddCall("AIHelpUnreadMessage", Obj(), Note("aihelp"));
  struct Row {
    const char* message;
    const char* arg;
    const char* received;  // "" when no script callback runs
    const char* log;       // "" when the message logs nothing of its own
  };
  // The first value a callback hears is its registered object, shown as obj; the message text
  // follows only for some. Logout and VerificationSuccess drop it, the two forum messages replace
  // it by 0 for open and 1 for close, and PaySuccess passes just the pay type, or nil when there
  // is none to read.
  const Row rows[] = {
      {"Logout", "x", "logout,obj", ""},
      {"VerificationSuccess", "x", "vok,obj", "返回安卓的VerificationSuccess "},
      {"VerificationFail", "e2", "vfail,obj,e2", "返回安卓的VerificationFail ：e2"},
      {"OpenActivityDetailsCallback", "d1", "details,obj,d1", ""},
      {"GetPayCurrencyCallback", "[1]", "currency,obj,[1]", "android-->GetPayCurrencyCallback array:[1]"},
      {"unlockGoogleCallBack", "ok", "ach,obj,ok", "android返回-->unlockGoogleCallBack:ok"},
      {"SetGDPRResult", "r", "", "android返回-->SetGDPRResult Result:r"},
      {"OpenGDPR_CB", "r", "", "android返回-->OpenGDPR:r"},
      {"SetAdvertisingId", "ad-1", "", "android返回-->SetAdvertisingId:ad-1"},
      {"PlatformLoginFail", "-1", "loginfail,obj,-1", "登录失败cs的返回：-1"},
      {"PaySuccess", R"({"payType":"card"})", "pay,obj,card", R"(充值完成:{"payType":"card"})"},
      {"PaySuccess", R"({"order":1})", "pay,obj,nil", "充值完成:"},
      {"PaySuccess", "broken", "pay,obj,nil", "充值完成:broken"},
      {"AccountBindCallBack", "google", "bind,obj,google", "绑定账号cs的返回：google"},
      {"OpenForumCallBack", "x", "forum,obj,0", "打开论坛回调"},
      {"CloseForumCallBack", "x", "forum,obj,1", "退出论坛回调"},
      {"AIHelpUnreadMessageCallBack", "3", "aihelp,obj,3", "AIHelp未读消息：3"},
      {"SetBuildVersion", "1.2", "", "获得build的版本号完成====:1.2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.message) + " " + r.arg);
    ClearCalls();
    log_->Clear();
    Send(r.message, r.arg);
    // For rows with an empty third column this proves that no registered callback ran by mistake.
    EXPECT_EQ(Calls(), r.received);
    if (*r.log) {
      EXPECT_EQ(log_->Count(r.log), 1) << log_->Dump();
    }
    // A message name that no component handles would leave this warning, which matters most for
    // rows that expect no callback.
    EXPECT_EQ(log_->Count(engine::LogType::Warning, "has no receiver"), 0);
  }
  // The host calls are not cleared in this test, so this covers all rows: answering a message
  // never calls back into the host.
  EXPECT_TRUE(HostCalls().empty());
}

TEST_F(SdkBridgeTest, PushMessagesFillTheRelayAndNeverLogTheToken) {
  const std::string token = "push-token-0123456789";
  Send("SetPushToken", token);
  Send("OnOpenNotification", "n1");
  // The relay keeps the full token for scripts, while the log lines counted below are matched by
  // their labels only.
  EXPECT_EQ(relay_->PushToken, token);
  EXPECT_EQ(relay_->isPushOpenApp, 1);
  EXPECT_EQ(log_->Count("SetPushToken"), 1);
  // This line appears only when a relay took the token; the search text ends in " = " so that it
  // does not match the SetPushToken line.
  EXPECT_EQ(log_->Count("PushToken = "), 1);
  EXPECT_EQ(log_->Count("isPushOpenApp = 1"), 1);
  // Without the relay they only log.
  engine::Object::DestroyImmediate(relay_);
  // Cleared so that the counts below belong to the two messages sent without a relay.
  log_->Clear();
  Send("SetPushToken", "push-token-second");
  Send("OnOpenNotification", "n2");
  EXPECT_EQ(log_->Count("SetPushToken"), 1);
  EXPECT_EQ(log_->Count("PushToken = "), 0);
  EXPECT_FALSE(log_->Contains("push-token"));
}

// A share pair stays registered after it has run, unlike a login pair. The second request replaces
// the first under the common key, so "first" is never heard, not even for the image share it came
// with.
TEST_F(SdkBridgeTest, ShareMessagesCallTheLastShareRequestEveryTime) {
  android_->ShareImage("a", Obj(), Note("first"));
  android_->ShareText("b", Obj(), Note("second"));
  Send("ShareSuccess", "s");
  Send("ShareFail", "f");
  Send("ShareSuccess", "s");
  // The script hears the fixed words success and fail; the SDK's own text, s or f, goes to the log
  // only.
  EXPECT_EQ(Calls(), "second,obj,success;second,obj,fail;second,obj,success");
  EXPECT_EQ(log_->Count("分享成功:s"), 2);
  EXPECT_EQ(log_->Count("分享失败:f"), 1);
}

// ---- logins -------------------------------------------------------------------------------------

TEST_F(SdkBridgeTest, TwoLoginsFillTheFacade) {
  // The first id is for the area "cht", the second for the others: this login yields game-global,
  // and the one after the config change yields game-cht.
  SDKBase::SetGameIds("game-cht", "game-global");
  relay_->SetLuaCallBackFuns(Obj(), Note("relay"));
  android_->Login(Obj(), Note("login"));
  Send("PlatformLogin", R"({"uid":"u1","gameid":"g?","channelid":"c?","token":"tk-1","loginType":"google",
      "phoneModel":"P7","phoneManufacturer":"Acme","systemVersion":"14","deviceId":"dev-1","mobID":"m1",
      "expandMark":"x1","serviceCode":"s1","macAddress":" AA:BB:CC:DD:EE:FF "})");
  // The pair of the login request runs first, then the relay's standing pair.
  EXPECT_EQ(Calls(), "login,obj;relay,obj");
  EXPECT_EQ(facade_->uid, "u1");
  EXPECT_EQ(facade_->token, "tk-1");
  EXPECT_EQ(facade_->loginType, "google");
  EXPECT_EQ(facade_->phoneModel, "P7");
  EXPECT_EQ(facade_->phoneManufacturer, "Acme");
  EXPECT_EQ(facade_->systemVersion, "14");
  EXPECT_EQ(facade_->deviceId, "dev-1");
  EXPECT_EQ(facade_->mobID, "m1");
  EXPECT_EQ(facade_->expandMark, "x1");
  EXPECT_EQ(facade_->serviceCode, "s1");
  // Spaces around the address and the colons are removed and the letters are lowered: "
  // AA:BB:CC:DD:EE:FF " becomes aabbccddeeff.
  EXPECT_EQ(facade_->macAdress, "aabbccddeeff");
  EXPECT_EQ(facade_->gameid, "game-global");  // the payload's "gameid" and "channelid" change nothing
  EXPECT_EQ(facade_->channelid(), "");
  // The login pair leaves the registry once it has run, which is why the second login below
  // reaches the relay alone.
  EXPECT_FALSE(android_->luaOT.Contains("Login"));

  // A second login without a new request: the facade changes, only the relay's pair hears it.
  UseConfig(R"({"Area": "cht"})");
  // Without this the calls of the first login would still be in the list.
  ClearCalls();
  Send("PlatformLogin", R"({"token":"tk-2","phoneModel":7,"macAddress":""})");
  EXPECT_EQ(Calls(), "relay,obj");
  // The payload has no uid, and the field is emptied rather than kept; phoneManufacturer behaves
  // the same way. The device id, mobID and loginType keep their old values when they are missing.
  EXPECT_EQ(facade_->uid, "");
  EXPECT_EQ(facade_->token, "tk-2");
  // The payload gives the number 7, which is stored as its text.
  EXPECT_EQ(facade_->phoneModel, "7");
  EXPECT_EQ(facade_->phoneManufacturer, "");
  EXPECT_EQ(facade_->deviceId, "dev-1");  // kept: not in this payload
  EXPECT_EQ(facade_->mobID, "m1");
  EXPECT_EQ(facade_->loginType, "google");
  // An address that is present but empty does replace the old one.
  EXPECT_EQ(facade_->macAdress, "");
  EXPECT_EQ(facade_->gameid, "game-cht");
  EXPECT_EQ(Refs(), 2);  // the relay's pair; the login request's handles were given back
}

TEST_F(SdkBridgeTest, ASecondLoginRequestReplacesTheFirstAndRunsOnce) {
  facade_->Login(Obj(), Note("first"));
  // QuickLogin registers under the same key as Login and asks the host the same thing, so the host
  // sees two requests but only the second pair is left.
  facade_->QuickLogin(Obj(), Note("second"));
  EXPECT_EQ(HostCalls(), (std::vector<std::string>{"Login()", "Login()"}));
  Send("PlatformLogin", R"({"uid":"u"})");
  Send("PlatformLogin", R"({"uid":"u"})");
  // The second answer finds no login pair, and this test gave the relay none, so one call is all
  // there is.
  EXPECT_EQ(Calls(), "second,obj");
  EXPECT_EQ(Refs(), 0);
}

// The pairs given to PlatformLogout and SwithAccount are registered but a Logout message does not
// run or remove them. The relay's pair is not used up and answers both messages.
TEST_F(SdkBridgeTest, LogoutReachesTheRelayPairNeverTheLogoutKey) {
  relay_->SetLogoutLuaCallBackFuns(Obj(), Note("relay"));
  facade_->PlatformLogout(Obj(), Note("key"));
  facade_->SwithAccount(Obj(), Note("switch"));
  Send("Logout", "");
  Send("Logout", "");
  EXPECT_EQ(Calls(), "relay,obj;relay,obj");
  EXPECT_TRUE(android_->luaOT.Contains("PlatformLogout"));
  EXPECT_TRUE(android_->luaOT.Contains("SwithAccount"));
}

TEST_F(SdkBridgeTest, AnUnreadableLoginChangesAndRaisesNothing) {
  relay_->SetLuaCallBackFuns(Obj(), Note("relay"));
  facade_->uid = "before";
  facade_->token = "before";
  android_->Login(Obj(), Note("login"));
  // Two of these are broken JSON or empty; the array, null and the number parse well but are no
  // object, and they are refused in the same way.
  for (const char* payload : {"", "{\"uid\":", "[\"uid\"]", "null", "42"}) {
    SCOPED_TRACE(payload);
    log_->Clear();
    Send("PlatformLogin", payload);
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(facade_->uid, "before");
    EXPECT_EQ(facade_->token, "before");
    // The waiting request is not used up, so a readable login that arrives later can still answer
    // it.
    EXPECT_TRUE(android_->luaOT.Contains("Login"));
    EXPECT_EQ(log_->Count(engine::LogType::Error), 1);
    EXPECT_EQ(log_->Count(engine::LogType::Exception), 0);
    // Searching the log for an empty text would prove nothing.
    if (*payload) {
      EXPECT_FALSE(log_->Contains(payload));
    }
  }
}

// Host messages nested deeper than 32 levels are unreadable: logged as a payload that is no object is,
// never turned back into text (100,000 levels would overflow the stack).
TEST_F(SdkBridgeTest, DeeplyNestedHostMessagesAreUnreadable) {
  // Builds an object whose uid is that many arrays inside each other: nested(2, true) gives
  // {"uid":[[]]}. The object is a level too, so the depth is levels + 1. With closed false the
  // text simply stops after the opening brackets.
  auto nested = [](int levels, bool closed) {
    std::string v = R"({"uid":)" + std::string(static_cast<size_t>(levels), '[');
    if (closed) v += std::string(static_cast<size_t>(levels), ']') + "}";
    return v;
  };
  relay_->SetLuaCallBackFuns(Obj(), Note("relay"));
  relay_->SetPayLuaCallBackFuns(Obj(), Note("pay"));
  facade_->uid = "before";
  android_->Login(Obj(), Note("login"));
  // The closed text is valid JSON and only too deep; the open one is also cut off. Both must end
  // the same way.
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed);
    log_->Clear();
    Send("PlatformLogin", nested(100000, closed));
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(facade_->uid, "before");
    EXPECT_EQ(log_->Count("登录成功cs的返回无法读取，已忽略"), 1);
    // The first 7 characters are {"uid": and are replaced by the pay type's opening, so the same
    // nested value is tried under another key.
    Send("PaySuccess", R"({"payType":)" + nested(100000, closed).substr(7));
    EXPECT_EQ(Calls(), "pay,obj,nil");  // an unreadable payment passes no pay type
    // The next round starts by expecting no calls, so the payment's call must be removed.
    ClearCalls();
    Send("SDKInit", nested(100000, closed));
    // Unlike a login, an initialisation that cannot be read still counts as done.
    EXPECT_TRUE(facade_->Success);
  }
  // Up to 32 levels (the object and 31 arrays) a value still reads, as its JSON text; one more is refused.
  log_->Clear();
  // The object plus 31 arrays is exactly 32 levels, so this login is accepted and uid becomes 31
  // opening and 31 closing brackets.
  Send("PlatformLogin", nested(31, true));
  EXPECT_EQ(facade_->uid, std::string(31, '[') + std::string(31, ']'));
  // At 33 levels the login is refused and uid keeps the text from the login before.
  Send("PlatformLogin", nested(32, true));
  EXPECT_EQ(facade_->uid, std::string(31, '[') + std::string(31, ']'));
  // One line for two messages: only the deeper one was ignored.
  EXPECT_EQ(log_->Count("登录成功cs的返回无法读取，已忽略"), 1);
}

TEST_F(SdkBridgeTest, NoTokenPayloadOrDeviceTokenReachesTheLog) {
  const std::string payload =
      R"({"uid":"user-4711","token":"secret-login-token-xyz","deviceId":"device-abc","macAddress":"AA:BB"})";
  engine::HostActivity::Current().SetAnswer("GetAndroidDeviceTokenId", std::string("secret-device-token-q"));
  relay_->SetLuaCallBackFuns(Obj(), Note("relay"));
  facade_->Login(Obj(), Note("login"));
  Send("PlatformLogin", payload);
  const std::string deviceToken = facade_->GetAndroidDeviceTokenId();
  Send("SetPushToken", "secret-push-token-p");
  // These two checks show that the values really arrived; without them the log could be free of
  // them just because nothing had happened.
  EXPECT_EQ(deviceToken, "secret-device-token-q");
  EXPECT_EQ(facade_->token, "secret-login-token-xyz");
  // The quoted word "token" is a key of the payload, so it would reveal a logged payload even if
  // the value itself had been masked.
  for (const char* secret : {"secret-login-token-xyz", "secret-device-token-q", "secret-push-token-p", "user-4711",
                             R"("token")"})
    EXPECT_FALSE(log_->Contains(secret)) << secret << "\n" << log_->Dump();
  // The login is still logged, only without its content.
  EXPECT_TRUE(log_->Contains("登录成功cs的返回"));
}

// ---- the host's UI thread -----------------------------------------------------------------------

TEST_F(SdkBridgeTest, BrightnessIsSetLaterOnTheHostsUiThread) {
  auto& host = engine::HostActivity::Current();
  // The task below holds this latch by reference, so the latch must outlive it; waiting for the UI
  // thread further down ensures that.
  testsupport::Latch gate;
  auto started = std::make_shared<testsupport::Latch>();
  android_->RunJavaMainThread([started, &gate] {
    started->Open();
    gate.Wait();
  });
  // Once this returns, the UI thread is inside the blocking task. ClearHost then removes the call
  // that posted it, and the brightness task has to queue behind it.
  started->Wait();
  ClearHost();
  android_->SetApplicationBrightness(0.3f);  // returns while the UI thread is held
  EXPECT_EQ(HostCalls(), std::vector<std::string>{"runOnUiThread()"});
  // -1 is the value before a brightness is set, which shows that the task has not run yet.
  EXPECT_FLOAT_EQ(engine::Screen::brightness(), -1.0f);
  gate.Open();
  // The screen value may be read only after the queued task is done.
  host.WaitForUiThread();
  EXPECT_FLOAT_EQ(engine::Screen::brightness(), 0.3f);
  const auto calls = host.calls();
  // The checks below index entries 0 to 3, so a shorter list has to stop the test here.
  ASSERT_GE(calls.size(), 4u);
  const std::thread::id ui = host.UiThreadId();
  EXPECT_NE(ui, std::this_thread::get_id());
  // Entry 0 is the posting itself, made by the test's thread; the three after it are made by the
  // task on the UI thread, and the last of them applies the brightness.
  EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
  for (size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(calls[i].thread, ui) << calls[i].method;
  }
  EXPECT_EQ(HostCalls()[3], "setAttributes(0.3)");
  EXPECT_FLOAT_EQ(android_->GetApplicationBrightness(), 0.3f);  // read on the calling thread
  EXPECT_EQ(host.calls().back().thread, std::this_thread::get_id());
}

}  // namespace
