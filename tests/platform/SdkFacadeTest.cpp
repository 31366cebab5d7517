// The SDK facade: forwarding by platform type to the Android bridge, the iOS variant or nothing,
// and the SDK's initialisation message.
#include <functional>

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/LauncherPanels.h"
#include "launcher/PanelTestSupport.h"
#include "launcher/UiManager.h"
#include "launcher/VersionControl.h"
#include "platform/AndroidSDK.h"
#include "platform/IOSSDK.h"
#include "platform/PlatformHelper.h"
#include "platform/PlatformTestSupport.h"
#include "platform/SDKHelper.h"

using Vorkelgame::PlatformHelper;
using Vorkelgame::SDKHelper;

namespace {

// Both bridges are on the SDK object at the same time, and the tests pick one through the facade's
// sdkType. A request sent to the wrong bridge therefore leaves a trace instead of vanishing.
class SdkFacadeTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    relay_ = sdk_->AddComponent<PlatformHelper>();
    facade_ = sdk_->AddComponent<SDKHelper>();
    android_ = sdk_->AddComponent<AndroidSDK>();
    ios_ = sdk_->AddComponent<IOSSDK>();
  }
  PlatformHelper* relay_ = nullptr;
  SDKHelper* facade_ = nullptr;
  AndroidSDK* android_ = nullptr;
  IOSSDK* ios_ = nullptr;
};

// The host calls in a row hold for "android" only; with the other types the list has to be empty.
// A row may have a key and no host call: such a request does nothing on Android and registers on
// iOS alone.
struct ForwardRow {
  const char* name;
  std::function<void(SDKHelper&, platformtest::PlatformTest&)> op;
  std::vector<std::string> android;  // the host calls on "android"
  const char* key;                   // the key the request registers ("" for none)
  bool iosRegisters;                 // whether the iOS variant registers it too
};

TEST_F(SdkFacadeTest, EveryOperationGoesToTheBridgeItsTypeSelects) {
  using S = SDKHelper;
  using T = platformtest::PlatformTest;
  struct Access : T {
    using T::Note;
    using T::Obj;
  };
  auto t = [](T& f) { return static_cast<Access&>(f).Obj(); };
  auto n = [](T& f) { return static_cast<Access&>(f).Note("cb"); };
  // Several operations share a target. QuickLogin asks the host for Login, the photo permission
  // uses the external storage methods, and SDKOpenForum without a text or with an empty one takes
  // the call without a parameter. The permission requests pass on their number but not the two
  // texts.
  const std::vector<ForwardRow> rows = {
      {"InitSDK", [](S& s, T&) { s.InitSDK(); }, {"Android_InitSdk()"}, "", false},
      {"Login", [&](S& s, T& f) { s.Login(t(f), n(f)); }, {"Login()"}, "Login", true},
      {"QuickLogin", [&](S& s, T& f) { s.QuickLogin(t(f), n(f)); }, {"Login()"}, "Login", true},
      {"PreLogin", [&](S& s, T& f) { s.PreLogin("m", "e", t(f), n(f)); }, {}, "Login", true},
      {"SDKBind", [&](S& s, T& f) { s.SDKBind("p", t(f), n(f)); }, {}, "Login", true},
      {"PlatformLogout", [&](S& s, T& f) { s.PlatformLogout(t(f), n(f)); }, {"PlatformLogout()"}, "PlatformLogout",
       true},
      {"SwithAccount", [&](S& s, T& f) { s.SwithAccount(t(f), n(f)); }, {"SwithAccount()"}, "SwithAccount", true},
      {"OpenUserCenter", [](S& s, T&) { s.OpenUserCenter(); }, {"PlatformAccountCenter()"}, "", false},
      {"PlatformRoleInfo", [](S& s, T&) { s.PlatformRoleInfo("role"); }, {"PlatformRoleInfo(role)"}, "", false},
      {"PlatformStartVerification", [](S& s, T&) { s.PlatformStartVerification(); }, {"PlatformStartVerification()"},
       "", false},
      {"SetSdkLanguage", [](S& s, T&) { s.SetSdkLanguage("en"); }, {"SetSdkLanguage(en)"}, "", false},
      {"Pay", [](S& s, T&) { s.Pay("order"); }, {"Pay(order)"}, "", false},
      {"GetPayCurrency", [](S& s, T&) { s.GetPayCurrency("t"); }, {"GetPayCurrency(t)"}, "", false},
      {"PlatformShowPurchaseFailedTipView", [](S& s, T&) { s.PlatformShowPurchaseFailedTipView(); },
       {"ShowOrderErrorTip()"}, "", false},
      {"ShareImage", [&](S& s, T& f) { s.ShareImage("i", t(f), n(f)); }, {"PlatformShareImage(i)"}, "sdkShare", true},
      {"ShareText", [&](S& s, T& f) { s.ShareText("x", t(f), n(f)); }, {"PlatformShareText(x)"}, "sdkShare", true},
      {"ShareUrl", [&](S& s, T& f) { s.ShareUrl("u", t(f), n(f)); }, {"PlatformShareUrl(u)"}, "sdkShare", true},
      {"RecordPoint", [](S& s, T&) { s.RecordPoint("rp"); }, {"RecordPoint(rp)"}, "", false},
      {"RecordPointRepeat", [](S& s, T&) { s.RecordPointRepeat("rp"); }, {"RecordPointRepeat(rp)"}, "", false},
      {"CheckPhonePermission", [](S& s, T&) { s.CheckPhonePermission(); }, {"checkPhonePermission()"}, "", false},
      {"CheckExternalPermission", [](S& s, T&) { s.CheckExternalPermission(); }, {"checkExternalPermission()"}, "",
       false},
      {"CheckAudioPermission", [](S& s, T&) { s.CheckAudioPermission(); }, {"checkAudioPermission()"}, "", false},
      {"CheckPhotoPermission", [](S& s, T&) { s.CheckPhotoPermission(); }, {"checkExternalPermission()"}, "", false},
      {"RequestPhonePermission", [](S& s, T&) { s.RequestPhonePermission(5, "t", "m"); },
       {"requestPhonePermission(5)"}, "", false},
      {"RequestExternalPermission", [](S& s, T&) { s.RequestExternalPermission(6, "t", "m"); },
       {"requestExternalPermission(6)"}, "", false},
      {"RequestAudioPermission", [](S& s, T&) { s.RequestAudioPermission(7, "t", "m"); },
       {"requestAudioPermission(7)"}, "", false},
      {"RequestPhotoPermission", [](S& s, T&) { s.RequestPhotoPermission(8, "t", "m"); },
       {"requestExternalPermission(8)"}, "", false},
      {"PlatformFeedback", [](S& s, T&) { s.PlatformFeedback(); }, {"PlatformFeedback()"}, "", false},
      {"PlatformShowPrivacyView", [](S& s, T&) { s.PlatformShowPrivacyView(); }, {"ShowPrivacyView()"}, "", false},
      {"OpenGDPR", [](S& s, T&) { s.OpenGDPR(); }, {"OpenGDPR()"}, "", false},
      {"OpenShopScore", [](S& s, T&) { s.OpenShopScore(); }, {"OpenShopScore()"}, "", false},
      {"OpenActivityDetails", [](S& s, T&) { s.OpenActivityDetails("a", "10", "2"); },
       {"OpenActivityDetails(a,10,2)"}, "", false},
      {"SDKOpenWebview", [](S& s, T&) { s.SDKOpenWebview("https://x"); }, {"SDKOpenWebview(https://x)"}, "", false},
      {"SDKOpenForum(none)", [](S& s, T&) { s.SDKOpenForum(std::nullopt); }, {"SDKOpenForum()"}, "", false},
      {"SDKOpenForum(\"\")", [](S& s, T&) { s.SDKOpenForum(""); }, {"SDKOpenForum()"}, "", false},
      {"SDKOpenForum(p)", [](S& s, T&) { s.SDKOpenForum("p=1"); }, {"SDKOpenForumByParam(p=1)"}, "", false},
      {"SDKOpenPersonalInfolist", [](S& s, T&) { s.SDKOpenPersonalInfolist(); }, {"SDKOpenPersonalInfolist()"}, "",
       false},
      {"SDKOpenThirdInfolist", [](S& s, T&) { s.SDKOpenThirdInfolist(); }, {"SDKOpenThirdInfolist()"}, "", false},
      {"unlockGoogleAchievements", [](S& s, T&) { s.unlockGoogleAchievements("k"); },
       {"unlockGoogleAchievements(k)"}, "", false},
      {"openGoogleAchievements", [](S& s, T&) { s.openGoogleAchievements(); }, {"openGoogleAchievements()"}, "",
       false},
      {"openGoogleRank", [](S& s, T&) { s.openGoogleRank("r"); }, {"openGoogleRank(r)"}, "", false},
      {"addGoogleRankScore", [](S& s, T&) { s.addGoogleRankScore("r", "9"); }, {"addGoogleRankScore(r,9)"}, "",
       false},
  };
  // "win" has no bridge, so its requests must neither call the host nor register a pair.
  for (const char* type : {"android", "ios", "win"}) {
    facade_->sdkType = type;
    for (const ForwardRow& row : rows) {
      SCOPED_TRACE(std::string(type) + " " + row.name);
      ClearHost();
      // Both registries are emptied before a row, so the count below can only come from this row's
      // request.
      android_->luaOT.Destroy();
      ios_->luaOT.Destroy();
      row.op(*facade_, *this);
      const bool isAndroid = facade_->sdkType == "android";
      EXPECT_EQ(HostCalls(), isAndroid ? row.android : std::vector<std::string>{});
      // PreLogin has the key "Login" but no host call: on "android" this gives false, on "ios"
      // true. Login gives true for both, and on "win" both sides of the or are false.
      const bool registers = *row.key && (isAndroid ? !row.android.empty() : facade_->sdkType == "ios" && row.iosRegisters);
      // Adding up both registries also catches a pair that was registered with the bridge not
      // selected.
      EXPECT_EQ(android_->luaOT.Count() + ios_->luaOT.Count(), registers ? 1u : 0u);
      if (registers) {
        EXPECT_TRUE((isAndroid ? android_->luaOT : ios_->luaOT).Contains(row.key));
      }
    }
  }
  // The requests only store their callbacks; without an answer from an SDK none of them runs.
  EXPECT_EQ(Calls(), "");
}

TEST_F(SdkFacadeTest, QueriesGiveTheBridgesAnswerOrTheirNeutralValue) {
  auto& host = engine::HostActivity::Current();
  // The host answers no, the opposite of the neutral value, so a yes can only mean that the host's
  // answer was not used.
  for (const char* m : {"checkPhonePermission", "checkExternalPermission", "checkAudioPermission"})
    host.SetAnswer(m, false);
  host.SetAnswer("GetAndroidDeviceTokenId", std::string("device-token-123"));
  for (const char* type : {"android", "ios", "win"}) {
    SCOPED_TRACE(type);
    facade_->sdkType = type;
    // Only "android" passes on the host's no; "ios" and "win" both allow.
    const bool expected = facade_->sdkType != "android";
    EXPECT_EQ(facade_->CheckPhonePermission(), expected);
    EXPECT_EQ(facade_->CheckExternalPermission(), expected);
    EXPECT_EQ(facade_->CheckAudioPermission(), expected);
    // On Android this asks for the external storage permission, so the answer prepared for that
    // method decides here too.
    EXPECT_EQ(facade_->CheckPhotoPermission(), expected);
    // The device token always comes from the Android bridge.
    EXPECT_EQ(facade_->GetAndroidDeviceTokenId(), "device-token-123");
  }
  EXPECT_FALSE(log_->Contains("device-token-123"));
  // The log gives the length in place of the text: device-token-123 has 16 characters. Three types
  // with one query each make three lines.
  EXPECT_EQ(log_->Count("这是androidSDK.javaObject.Call:(hidden, 16 bytes)"), 3);
  engine::Object::DestroyImmediate(android_);
  // With the bridge gone there is nobody to ask, and the result is an empty text rather than an
  // error.
  EXPECT_EQ(facade_->GetAndroidDeviceTokenId(), "");
  facade_->sdkType = "android";
  EXPECT_TRUE(facade_->CheckPhonePermission());  // no bridge: nothing is asked
}

TEST_F(SdkFacadeTest, TheIosVariantAnswersWithFixedValues) {
  // These calls go straight to the iOS variant, so they do not depend on the type, which is set
  // further down.
  EXPECT_FLOAT_EQ(ios_->GetApplicationBrightness(), 0.5f);
  EXPECT_EQ(ios_->CurIOSLang(), "zh-Hans");
  EXPECT_TRUE(ios_->CheckAudioPermission());
  EXPECT_TRUE(ios_->CheckPhotoPermission());
  facade_->sdkType = "ios";
  facade_->RequestAudioPermission(1, "t", "m");
  facade_->RequestPhotoPermission(1, "t", "m");
  // This writes the line "ios平台", which the checks below use to count initialisations.
  facade_->InitSDK();
  EXPECT_EQ(log_->Count("请求语音权限"), 1);
  EXPECT_EQ(log_->Count("检测获取相册权限"), 2);  // the photo check and the photo request
  EXPECT_EQ(log_->Count("ios平台"), 1);
  Send("SDKInitFail", "x");  // iOS initialises again
  EXPECT_EQ(log_->Count("ios平台"), 2);
  facade_->sdkType = "android";
  // The same message under "android" starts nothing, so the count stays at 2.
  Send("SDKInitFail", "x");
  EXPECT_EQ(log_->Count("ios平台"), 2);
  // The host calls were not cleared in between, so this covers the whole test, the failed
  // initialisation on Android included.
  EXPECT_TRUE(HostCalls().empty());

  // The type is still "android" here: this message is handled whatever type is selected, and the
  // icon name is left in the relay.
  Send("AppStoreClickIcon", "icon2");
  EXPECT_EQ(relay_->AppStoreIconName, "icon2");
  EXPECT_TRUE(log_->Contains("返回ios的AppStoreClickIcon ：icon2"));
}

TEST_F(SdkFacadeTest, NoNetworkOnIosOpensTheLaunchersOkPanel) {
  auto* loader = testsupport::FixtureLoader::Create();
  paneltest::AddLauncherContent(*loader);
  loader->texts["DynLoad/Launcher/LauncherMultiLanguage.json"] =
      R"({"NO_NET": {"Chinese": "没有网络"}, "RETRY": {"Chinese": "重试"}})";
  // The language table is read here, so the loader must hold its text before this call.
  Vorkelgame::Core::Launch::Runtime::LauncherMultiLanguage::Instance().Init();
  UiManager::Instance().Init(paneltest::MakeUIRoot());
  // The message opens the panel with the NO_NET text as its message and the RETRY text on its
  // button.
  Send("NotReachable", "");
  auto* panel = dynamic_cast<OkPanel*>(UiManager::Instance().GetUI(UIDefine::eOkPanel));
  ASSERT_NE(panel, nullptr) << log_->Dump();
  EXPECT_EQ(panel->Member<engine::ui::Text>("msg")->textUtf8(), "没有网络");
  EXPECT_EQ(panel->Member<engine::ui::Text>("textOk")->textUtf8(), "重试");
  // OK runs the iOS initialisation, seen here by its log line.
  panel->OnOK();
  EXPECT_EQ(log_->Count("ios平台"), 1);
  Tick();
  Send("NotReachable", "");  // the same action again
  // The panel is looked up again for the second message instead of using the earlier pointer.
  panel = dynamic_cast<OkPanel*>(UiManager::Instance().GetUI(UIDefine::eOkPanel));
  ASSERT_NE(panel, nullptr);
  panel->OnOK();
  EXPECT_EQ(log_->Count("ios平台"), 2);
  // The UI manager is shared by all tests, so the root made for this one must not stay in it.
  UiManager::Instance().Reset();
}

// ---- SDKInit ------------------------------------------------------------------------------------

TEST_F(SdkFacadeTest, InitialisationSetsTheOfferedFeaturesAndTheChannel) {
  namespace VC = Vorkelgame::Package::Runtime;
  // A feature is on for the value "2" and not for "1", so switching accounts is offered and the
  // user centre is not. The logout type is missing and stays off.
  Send("SDKInit", R"({"switchAccountType":"2","userCenterType":"1","snid":"ch9"})");
  EXPECT_TRUE(facade_->Success);
  EXPECT_TRUE(facade_->SwitchAccountEnable);
  EXPECT_FALSE(facade_->UserCenterEnable);
  EXPECT_FALSE(facade_->LogoutEnable);
  EXPECT_EQ(facade_->channelid(), "ch9");
  // The channel id goes to two places, the facade and the version control of the hot update; the
  // next message makes them differ.
  EXPECT_EQ(VC::VersionControl::Instance()->ChannelId, "ch9");
  // Both entries are written although the payload mentions neither of them.
  EXPECT_EQ(engine::PlayerPrefs::GetString("ForumEvent_cs"), "1");
  EXPECT_EQ(engine::PlayerPrefs::GetString("PresonalInfoEvent_cs"), "1");
  EXPECT_EQ(log_->Count("=====初始化成功：===="), 1);
  EXPECT_TRUE(log_->Contains(R"(SDKInit:{"switchAccountType":"2")"));

  // Flags only turn on; an empty "snid" leaves the hot update's channel alone.
  Send("SDKInit", R"({"switchAccountType":"1","logoutType":2,"snid":""})");
  // The value is "1" this time, but the feature was turned on by the first message and stays on.
  EXPECT_TRUE(facade_->SwitchAccountEnable);
  EXPECT_TRUE(facade_->LogoutEnable);  // a number is read as its text
  // The facade does take over the empty channel id, unlike the version control below.
  EXPECT_EQ(facade_->channelid(), "");
  EXPECT_EQ(VC::VersionControl::Instance()->ChannelId, "ch9");
  // Outside "cht" the content server list is not read and no language is sent.
  EXPECT_FALSE(log_->Contains("SDK CDNPath = "));
  EXPECT_TRUE(HostCalls().empty());
}

TEST_F(SdkFacadeTest, AnUnreadableInitialisationCountsAsAnEmptyOne) {
  // Besides empty and broken texts there are an array and a plain string, which are valid JSON but
  // no object.
  for (const char* payload : {"", "not json", "[1,2]", "\"text\"", "{\"snid\":"}) {
    SCOPED_TRACE(payload);
    // Reset for each payload, since the flag would otherwise still be set from the one before.
    facade_->Success = false;
    Send("SDKInit", payload);
    EXPECT_TRUE(facade_->Success);
    // An unreadable message offers no feature, which also shows that nothing was on from the
    // start, as flags are not turned off again.
    EXPECT_FALSE(facade_->SwitchAccountEnable || facade_->UserCenterEnable || facade_->LogoutEnable);
    EXPECT_EQ(facade_->channelid(), "");
  }
  EXPECT_EQ(log_->Count(engine::LogType::Exception), 0);
}

TEST_F(SdkFacadeTest, TheAreaChtReadsTheContentServerList) {
  // Only this area reads the list, so the config has to be in place before the first message.
  UseConfig(R"({"Area": "cht"})");
  facade_->sdkType = "android";
  struct Row {
    const char* payload;
    const char* cdnPath;
    const char* error;  // "" for none
  };
  // The path is usually JSON text inside JSON, which is why its quotes are escaped twice over. The
  // entries of domainList are joined by commas. A single text in place of the array is still used
  // as the path but also logged as an error, and a number such as 7 is taken as its text.
  const Row rows[] = {
      {R"({"CDNPath":"{\"domainList\":[\"a.cdn\",\"b.cdn\",\"c.cdn\"]}"})", "a.cdn,b.cdn,c.cdn", ""},
      {R"({"CDNPath":"{\"domainList\":[]}"})", "", ""},
      {R"({"CDNPath":"{\"domainList\":\"only.cdn\"}"})", "only.cdn", "SDK CDNArray Is Null"},
      {R"({"CDNPath":"{\"other\":1}"})", "", "SDK domainList Is Null"},
      {R"({"CDNPath":"no json"})", "", "SDK cdnPathJson Is Null"},
      {R"({})", "", "SDK CDNNode Is Null"},
      {R"({"CDNPath":{"domainList":["x",7]}})", "x,7", ""},  // an object rather than its text
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.payload);
    log_->Clear();
    ClearHost();
    // A row that expects an empty path proves something only if the old value was not empty
    // already.
    facade_->CDNPath = "old";
    facade_->Success = false;
    Send("SDKInit", r.payload);
    EXPECT_TRUE(facade_->Success);
    EXPECT_EQ(facade_->CDNPath, r.cdnPath);
    // At most one error per message: the first thing missing is reported and the later steps do
    // not add their own.
    EXPECT_EQ(log_->Count(engine::LogType::Error), *r.error ? 1 : 0) << log_->Dump();
    if (*r.error) {
      EXPECT_EQ(log_->Count(engine::LogType::Error, r.error), 1);
    }
    // The resulting path is logged even when it is empty or an error came before it.
    EXPECT_EQ(log_->Count(std::string("SDK CDNPath = ") + r.cdnPath), 1);
    // The SDK is told the game's language.
    const auto calls = HostCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Only the start of the call is compared, so the test does not depend on which language the
    // game has chosen.
    EXPECT_EQ(calls[0].rfind("SetSdkLanguage(", 0), 0u) << calls[0];
  }
}

}  // namespace
