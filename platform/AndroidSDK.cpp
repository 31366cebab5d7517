/*
 * Forwards account, payment, sharing, permission and notification requests to methods of the host
 * activity, reached through Host(). Some answers are read straight from the call's return value.
 * Others arrive later as named messages, which OnMessage matches against a table and its handlers
 * pass to PlatformHelper; names not in the table go on to SDKBase. Requests that take a Lua
 * callback store it in luaOT under a key before the host is called.
 */
#include "platform/AndroidSDK.h"

#include "engine/host/HostActivity.h"
#include "foundation/Logman.h"
#include "platform/PlatformHelper.h"
#include "platform/SdkText.h"

using engine::HostValue;
using Vorkelgame::PlatformHelper;

namespace {

// Numbers and booleans are rendered as text, and only an empty answer gives an empty string.
// TextOf in the platform glue is stricter and drops whatever is not a string.
std::string AsText(const HostValue& v) {
  if (std::holds_alternative<std::monostate>(v)) return {};
  return engine::ToText(v);
}

// Accepts three kinds of answer: a boolean, a nonzero integer, or exactly the text "true". The
// texts "TRUE" and "1" are false, as are floating-point numbers and empty answers.
bool AsBool(const HostValue& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  if (const long long* i = std::get_if<long long>(&v)) return *i != 0;
  if (const std::string* s = std::get_if<std::string>(&v)) return *s == "true";
  return false;
}

}  // namespace

engine::Ref<AndroidSDK> AndroidSDK::sInstance;

void AndroidSDK::Awake() {
  // The component that woke last becomes the one that Instance() returns and that the voice bridge
  // uses to reach the UI thread.
  sInstance = this;
  javaObject = &engine::HostActivity::Current();
}

// Requests take the host from here instead of using javaObject directly, so one made before Awake
// works too. The pointer is looked up once and then kept.
engine::HostActivity& AndroidSDK::Host() {
  if (!javaObject) javaObject = &engine::HostActivity::Current();  // a component not awake yet
  return *javaObject;
}

void AndroidSDK::OnDestroy() {
  SDKBase::OnDestroy();
  // Leaves the reference alone when another component has since taken it over.
  if (sInstance.get() == this) sInstance.reset();
}

// ---- requests -----------------------------------------------------------------------------------

void AndroidSDK::InitSDK() {
  Logman::Log("初始化Android SDK");
  Host().Call("Android_InitSdk");
}

// The callback is stored first, so that an answer sent while the host call is still running
// already finds it. The other requests with a callback keep the same order.
void AndroidSDK::Login(lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall("Login", std::move(table), std::move(func));
  Host().Call("Login");
}

void AndroidSDK::PlatformLogout(lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall("PlatformLogout", std::move(table), std::move(func));
  Host().Call("PlatformLogout");
}

// This spelling is both the callback key and the host method name, so it cannot be changed here
// alone.
void AndroidSDK::SwithAccount(lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall("SwithAccount", std::move(table), std::move(func));
  Host().Call("SwithAccount");
}

void AndroidSDK::PlatformAccountCenter() {
  Logman::Log("安卓 PlatformAccountCenter");
  Host().Call("PlatformAccountCenter");
}

void AndroidSDK::PlatformRoleInfo(const std::string& param) { Host().Call("PlatformRoleInfo", {param}); }

// The outcome comes later, as the message VerificationSuccess or VerificationFail.
void AndroidSDK::PlatformStartVerification() {
  Logman::Log("调用安卓的极验 PlatformStartVerification ");
  Host().Call("PlatformStartVerification");
}

void AndroidSDK::SetSdkLanguage(const std::string& language) {
  Logman::Log("android-->SetSdkLanguage language:" + language);
  Host().Call("SetSdkLanguage", {language});
}

// The order text goes to the host unread and is not logged. No callback is registered for it here.
void AndroidSDK::Pay(const std::string& param) { Host().Call("Pay", {param}); }

// Returns nothing; the host answers with the message GetPayCurrencyCallback.
void AndroidSDK::GetPayCurrency(const std::string& type) {
  Logman::Log("GetPayCurrency type:" + type);
  Host().Call("GetPayCurrency", {type});
}

void AndroidSDK::PlatformShowPurchaseFailedTipView() {
  Logman::Log("调用安卓的 显示充值异常界面");
  // The host's name for this view differs from the C++ name.
  Host().Call("ShowOrderErrorTip");
}

// Image, text and link shares use the one key "sdkShare", so they share one callback entry. A
// second share started before the first has answered is not kept apart from it.
void AndroidSDK::ShareImage(const std::string& param, lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall("sdkShare", std::move(table), std::move(func));
  Logman::Log("调用安卓的 ShareImage ");
  Host().Call("PlatformShareImage", {param});
}

void AndroidSDK::ShareText(const std::string& param, lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall("sdkShare", std::move(table), std::move(func));
  Host().Call("PlatformShareText", {param});
}

void AndroidSDK::ShareUrl(const std::string& param, lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall("sdkShare", std::move(table), std::move(func));
  Host().Call("PlatformShareUrl", {param});
}

void AndroidSDK::RecordPoint(const std::string& param) { Host().Call("RecordPoint", {param}); }

void AndroidSDK::RecordPointRepeat(const std::string& param) { Host().Call("RecordPointRepeat", {param}); }

// Asks the host each time and stores nothing, unlike the method of the same name in
// AndroidPlatform, which chooses between two sources and keeps the result. The caller gets the
// full token; only the log is masked.
std::string AndroidSDK::GetAndroidDeviceTokenId() {
  std::string token = AsText(Host().Call("GetAndroidDeviceTokenId"));
  Logman::Log("这是androidSDK.javaObject.Call:" + Vorkelgame::SdkText::Mask(token));
  return token;
}

void AndroidSDK::SetNotificationEnable(bool enable) { Host().Call("SetNotificationEnable", {enable}); }

// An answer that AsBool cannot read counts as not granted, as in the two other permission checks.
bool AndroidSDK::CheckPhonePermission() {
  Logman::Log("检测手机权限");
  return AsBool(Host().Call("checkPhonePermission"));
}

// Only starts the request. The code is passed to the host unchanged, and the user's decision is
// not returned here.
void AndroidSDK::RequestPhonePermission(int code) {
  Logman::Log("请求手机权限");
  Host().Call("requestPhonePermission", {static_cast<long long>(code)});
}

bool AndroidSDK::CheckExternalPermission() {
  Logman::Log("检测储存权限");
  return AsBool(Host().Call("checkExternalPermission"));
}

void AndroidSDK::RequestExternalPermission(int code) {
  Logman::Log("请求储存权限");
  Host().Call("requestExternalPermission", {static_cast<long long>(code)});
}

bool AndroidSDK::CheckAudioPermission() {
  Logman::Log("检测语音权限");
  return AsBool(Host().Call("checkAudioPermission"));
}

void AndroidSDK::RequestAudioPermission(int code) {
  Logman::Log("请求语音权限");
  Host().Call("requestAudioPermission", {static_cast<long long>(code)});
}

void AndroidSDK::AddLocalNotification(int nid, const std::string& title, const std::string& content, int delaySecond,
                                      const std::string&) {
  Logman::Log("android-->PushAddLocalNotification nid:" + std::to_string(nid) +
              "-----delaySecond:" + std::to_string(delaySecond));
  // The extra JSON text stays here: the host method takes four arguments.
  Host().Call("PushAddLocalNotification",
                   {static_cast<long long>(nid), title, content, static_cast<long long>(delaySecond)});
}

// The id is sent as text, while AddLocalNotification sends it as a number: 7 there, "7" here.
void AndroidSDK::RemoveLocalNotification(int notificationId) {
  Logman::Log("android-->RemoveLocalNotification NotificationId:" + std::to_string(notificationId));
  Host().Call("RemoveLocalNotification", {std::to_string(notificationId)});
}

void AndroidSDK::ClearAllNotification() {
  Logman::Log("android-->ClearAllNotification ");
  Host().Call("ClearAllNotification");
}

void AndroidSDK::PlatformFeedback() {
  Logman::Log("调用安卓的客服 PlatformFeedback ");
  Host().Call("PlatformFeedback");
}

void AndroidSDK::PlatformShowPrivacyView() {
  Logman::Log("调用安卓的 显示隐私协议页面");
  Host().Call("ShowPrivacyView");
}

// When the host reports back with the message OpenGDPR_CB, the handler below tells the relay.
void AndroidSDK::OpenGDPR() {
  Logman::Log("android-->OpenGDPR ");
  Host().Call("OpenGDPR");
}

void AndroidSDK::OpenShopScore() {
  Logman::Log("调用安卓的 打开商店评分");
  Host().Call("OpenShopScore");
}

// All three values go to the host as text, but only the activity id is logged.
void AndroidSDK::OpenActivityDetails(const std::string& activityId, const std::string& roleLevel,
                                     const std::string& roleVipLevel) {
  Logman::Log("OpenActivityDetails id: " + activityId);
  Host().Call("OpenActivityDetails", {activityId, roleLevel, roleVipLevel});
}

void AndroidSDK::SDKOpenWebview(const std::string& url) {
  Logman::Log("SDKOpenWebview url:" + url);
  Host().Call("SDKOpenWebview", {url});
}

void AndroidSDK::SDKOpenForum() {
  Logman::Log("调用安卓的 打开论坛");
  Host().Call("SDKOpenForum");
}

void AndroidSDK::SDKOpenForumByParam(const std::string& param) {
  Logman::Log("调用安卓的 打开论坛带参数:" + param);
  Host().Call("SDKOpenForumByParam", {param});
}

void AndroidSDK::SDKOpenPersonalInfolist() {
  Logman::Log("调用安卓的 打开个人信息清单 ");
  Host().Call("SDKOpenPersonalInfolist");
}

void AndroidSDK::SDKOpenThirdInfolist() {
  Logman::Log("调用安卓的 打开第三方共享个人信息清单 ");
  Host().Call("SDKOpenThirdInfolist");
}

// The result comes back as the message unlockGoogleCallBack.
void AndroidSDK::unlockGoogleAchievements(const std::string& key) {
  Logman::Log("unlockGoogleAchievements key:" + key);
  Host().Call("unlockGoogleAchievements", {key});
}

void AndroidSDK::openGoogleAchievements() {
  Logman::Log("openGoogleAchievements ");
  Host().Call("openGoogleAchievements");
}

void AndroidSDK::openGoogleRank(const std::string& rankID) {
  Logman::Log("openGoogleRank rankID:" + rankID);
  Host().Call("openGoogleRank", {rankID});
}

void AndroidSDK::addGoogleRankScore(const std::string& rankID, const std::string& score) {
  Logman::Log("addGoogleRankScore rankID:" + rankID + "---score:" + score);
  Host().Call("addGoogleRankScore", {rankID, score});
}

// Reads the window's own setting on the calling thread. On Android this is 0 to 1, or negative
// while the window follows the system brightness, so the result is not always a usable level.
float AndroidSDK::GetApplicationBrightness() {
  return Host().getWindow().getAttributes().screenBrightness;
}

// Android lets only the UI thread change a window's attributes, so the change is queued there and
// may not be visible yet when this returns. The task captures the host pointer and the value, not
// this component, and so does not depend on the component still existing.
void AndroidSDK::SetApplicationBrightness(float brightness) {
  engine::HostActivity* host = &Host();
  host->runOnUiThread([host, brightness] {
    auto window = host->getWindow();
    auto attributes = window.getAttributes();
    attributes.screenBrightness = brightness;
    // The changed attributes take effect only once they are handed back to the window.
    window.setAttributes(attributes);
  });
}

// The task runs on the host's UI thread, not the engine's main thread. Work that touches engine or
// script state has to be posted back, as AndroidRealTimeVoice::PerUser does with its results.
void AndroidSDK::RunJavaMainThread(std::function<void()> task) { Host().runOnUiThread(std::move(task)); }

// ---- messages -----------------------------------------------------------------------------------

bool AndroidSDK::OnMessage(const std::string& method, const std::string& text) {
  using Handler = void (AndroidSDK::*)(const std::string&);
  // Searched before SDKBase, so a name listed here hides a handler the base may have for it. The
  // strings are the names the host sends and must match exactly.
  static const std::pair<const char*, Handler> kMessages[] = {
      {"Logout", &AndroidSDK::Logout},
      {"VerificationSuccess", &AndroidSDK::VerificationSuccess},
      {"VerificationFail", &AndroidSDK::VerificationFail},
      {"OpenActivityDetailsCallback", &AndroidSDK::OpenActivityDetailsCallback},
      {"GetPayCurrencyCallback", &AndroidSDK::GetPayCurrencyCallback},
      {"unlockGoogleCallBack", &AndroidSDK::unlockGoogleCallBack},
      {"SetGDPRResult", &AndroidSDK::SetGDPRResult},
      {"OpenGDPR_CB", &AndroidSDK::OpenGDPR_CB},
      {"SetPushToken", &AndroidSDK::SetPushToken},
      {"OnOpenNotification", &AndroidSDK::OnOpenNotification},
      {"SetAdvertisingId", &AndroidSDK::SetAdvertisingId},
  };
  for (const auto& [name, handler] : kMessages)
    if (method == name) {
      (this->*handler)(text);
      return true;
    }
  // The base decides about the remaining names, and its answer tells the caller whether the
  // message was known.
  return SDKBase::OnMessage(method, text);
}

// The text is ignored; the message alone triggers the logout callback. As in the handlers below,
// without a relay the message has no further effect.
void AndroidSDK::Logout(const std::string&) {
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->LogoutLuaCallBack();
}

void AndroidSDK::VerificationSuccess(const std::string&) {
  Logman::Log("返回安卓的VerificationSuccess ");
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->PlatformVerificationSuccess();
}

void AndroidSDK::VerificationFail(const std::string& param) {
  Logman::Log("返回安卓的VerificationFail ：" + param);
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->PlatformVerificationFail(param);
}

// The code is passed on as received, without being interpreted.
void AndroidSDK::OpenActivityDetailsCallback(const std::string& code) {
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->OpenActivityDetailsCallback(code);
}

void AndroidSDK::GetPayCurrencyCallback(const std::string& code) {
  Logman::Log("android-->GetPayCurrencyCallback array:" + code);
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->GetPayCurrencyCallback(code);
}

void AndroidSDK::unlockGoogleCallBack(const std::string& result) {
  Logman::Log("android返回-->unlockGoogleCallBack:" + result);
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->UnlockGoogleCallBack(result);
}

void AndroidSDK::SetGDPRResult(const std::string& result) {
  Logman::Log("android返回-->SetGDPRResult Result:" + result);
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->SetGDPRResult(result);
}

// The text is only logged. The relay learns that the view reported back, but not with what result;
// SetGDPRResult is the message that carries one.
void AndroidSDK::OpenGDPR_CB(const std::string& result) {
  Logman::Log("android返回-->OpenGDPR:" + result);
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->OpenGDPRCallBack();
}

void AndroidSDK::SetPushToken(const std::string& param) {
  // Masked once for both log lines, so the full token appears in neither.
  const std::string masked = Vorkelgame::SdkText::Mask(param);
  Logman::Log("android返回-->SetPushToken:" + masked);
  PlatformHelper* relay = PlatformHelper::Instance();
  if (!relay) return;
  // Stored unmasked, because AndroidPlatform::GetAndroidDeviceTokenId returns this value in the
  // release area "cht". If no relay exists when the message arrives, the token is lost.
  relay->PushToken = param;
  Logman::Log("PlatformHelper.PushToken = " + masked);
}

void AndroidSDK::OnOpenNotification(const std::string& param) {
  Logman::Log("android返回-->OnOpenNotification:" + param);
  PlatformHelper* relay = PlatformHelper::Instance();
  if (!relay) return;
  // The same flag that IOSPlatform::IosPushOpenApp sets, so code reading it need not know the
  // platform. Repeated notifications leave it at 1; it is a mark, not a count.
  relay->isPushOpenApp = 1;
  Logman::Log("PlatformHelper.isPushOpenApp = 1");
}

void AndroidSDK::SetAdvertisingId(const std::string& param) { Logman::Log("android返回-->SetAdvertisingId:" + param); }
