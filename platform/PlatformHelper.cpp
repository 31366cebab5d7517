/*
 * Passes calls between Lua scripts, the host platform and the SDK wrappers. Scripts listen in two
 * ways: a table and function held in a member pair and run by Raise, or a string key in the
 * registry that KeyRegistry picks for the platform. Host messages enter through OnMessage, and
 * push results through RaiseResult; both leave as keys. The telemetry methods share level, isPay
 * and two time stamps: OpenUIRemind notes activity and starts a session once one can be sent, and
 * Update ends it after long idling.
 */
#include "platform/PlatformHelper.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/CommTools.h"
#include "foundation/Config.h"
#include "foundation/Logman.h"
#include "platform/AndroidPlatform.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/JPushSDKImpl.h"
#include "platform/RecordAudio.h"
#include "platform/SdkText.h"
#include "platform/VexaManager.h"

namespace Vorkelgame {

namespace {

// A voice-chat message of the host and the key it raises.
struct VoiceMessage {
  // Compared with the host's method name as a whole and case-sensitively, so it must match the
  // host's spelling exactly.
  const char* message;
  const char* log;
  bool logParam;   // the argument follows the log text
  const char* key;
  bool passParam;  // the key is raised with the argument; else with no value
};

// The two flags of a row are independent: UserRoomHasAudio_cb hands its argument to the key but
// leaves it out of the log. Keep the array size equal to the number of rows: a larger size would
// add rows with null strings, which the comparison in OnMessage cannot take.
constexpr std::array<VoiceMessage, 18> kVoiceMessages = {{
    {"EnterRoomSUCCESS_cb", "RealTimeVoice EnterRoomSUCCESS_cb", false, "RealTimeVoice_EnterRoomSuccess", false},
    {"EnterRoomFail_cb", "RealTimeVoice EnterRoomFail_cb : ", true, "RealTimeVoice_EnterRoomFail", true},
    {"ExitRoom_cb", "RealTimeVoice ExitRoom_cb", false, "RealTimeVoice_ExitRoom", false},
    {"UserRoomEnter_cb", "RealTimeVoice UserRoomEnter_cb : ", true, "RealTimeVoice_UserEnterRoom", true},
    {"UserRoomExit_cb", "RealTimeVoice UserRoomExit_cb", true, "RealTimeVoice_UserExitRoom", true},
    {"UserRoomHasAudio_cb", "RealTimeVoice UserRoomHasAudio_cb", false, "RealTimeVoice_UserSendAudio", true},
    {"UserRoomNoAudio_cb", "RealTimeVoice UserRoomNoAudio_cb", false, "RealTimeVoice_UserStopAudio", true},
    {"ChangeRoomType_cb", "RealTimeVoice ChangeRoomType_cb : ", true, "RealTimeVoice_ChangeQuality", true},
    {"Disconnect_cb", "RealTimeVoice Disconnect_cb", false, "RealTimeVoice_Disconnect", false},
    {"ManagementCapture_cb", "RealTimeVoice ManagementCapture_cb :", true, "RealTimeVoice_ManagementCapture", true},
    {"ManagementPlay_cb", "RealTimeVoice ManagementPlay_cb :", true, "RealTimeVoice_ManagementPlay", true},
    {"ManagementAudioSend_cb", "RealTimeVoice ManagementAudioSend_cb :", true, "RealTimeVoice_ManagementAudioSend",
     true},
    {"ManagementAudioRec_cb", "RealTimeVoice ManagementAudioRec_cb :", true, "RealTimeVoice_ManagementAudioRec", true},
    {"ManagementMic_cb", "RealTimeVoice ManagementMic_cb :", true, "RealTimeVoice_ManagementMic", true},
    {"ManagementSpeaker_cb", "RealTimeVoice ManagementSpeaker_cb :", true, "RealTimeVoice_ManagementSpeaker", true},
    {"ManagementGetMicState_cb", "RealTimeVoice ManagementGetMicState_cb :", true,
     "RealTimeVoice_ManagementGetMicState", true},
    {"ManagementGetSpeakerState_cb", "RealTimeVoice ManagementGetSpeakerState_cb :", true,
     "RealTimeVoice_ManagementGetSpeakerState", true},
    {"ManagementFobin_cb", "RealTimeVoice ManagementFobin_cb :", true, "RealTimeVoice_ManagementFobin", true},
}};

}  // namespace

// Set by Awake and cleared by OnDestroy, so Instance() can be null outside that span; RaiseResult
// checks for this.
engine::Ref<PlatformHelper> PlatformHelper::sInstance;

// Releases the references held so far, then takes over the new ones. A pair therefore holds one
// registration at a time, and the latest one wins.
void PlatformHelper::CallbackPair::Set(lua::LuaTable t, lua::LuaFunction f) {
  Dispose();
  table = std::move(t);
  func = std::move(f);
}

void PlatformHelper::CallbackPair::Dispose() {
  table.Dispose();
  func.Dispose();
}

// The newest instance to awake takes the slot, even if an earlier one still holds it.
void PlatformHelper::Awake() { sInstance = this; }

void PlatformHelper::OnDestroy() {
  luaOT.Destroy();
  DisposePairs();
  // Cleared only while the slot still points here. If a newer instance has awoken in the meantime,
  // destroying this one must not unregister it.
  if (sInstance.get() == this) sInstance.reset();
}

void PlatformHelper::DisposePairs() {
  // The list is kept by hand. A new CallbackPair member has to be added here as well, or OnDestroy
  // will not release its Lua references.
  for (CallbackPair* p : {&login_, &logout_, &pay_, &verifySuccess_, &verifyFail_, &activityDetails_, &loginFail_,
                          &loginBind_, &payCurrency_, &forum_, &audioData_, &audioStatus_})
    p->Dispose();
}

// Turns a host message into a key for scripts. True means the name was recognised, whether or not
// a script has registered the key; false leaves the message to the caller.
bool PlatformHelper::OnMessage(const std::string& method, const std::string& text) {
  if (method == "RequestPermissionDenied") {
    Logman::Log("RequestPermissionDenied");
    Call("RequestPermissionDenied", text);
    return true;
  }
  for (const VoiceMessage& m : kVoiceMessages) {
    if (method != m.message) continue;
    Logman::Log(m.logParam ? std::string(m.log) + text : std::string(m.log));
    // For example, EnterRoomFail_cb with text "5" logs the text followed by 5 and raises
    // RealTimeVoice_EnterRoomFail with "5", while ExitRoom_cb raises its key with nullopt whatever
    // the text was.
    Call(m.key, m.passParam ? std::optional<std::string>(text) : std::nullopt);
    return true;
  }
  return false;
}

void PlatformHelper::HideSplash() {
  if (type != "android") return;
  if (AndroidPlatform* glue = AndroidPlatform::Instance()) glue->HideSplash();
}

std::string PlatformHelper::GetReleaseArea() const { return Config::Instance().Area(); }

bool PlatformHelper::CheckNewPackage() const {
  Logman::Log("CheckNewPackage");
  return Config::Instance().NewPackage();
}

// ---- purpose pairs ------------------------------------------------------------------------------

template <class... A>
void PlatformHelper::Raise(const CallbackPair& pair, const char* line, const A&... args) {
  // An event raised without a complete pair is dropped silently, without even the log line; it is
  // not kept for a script that registers later.
  if (!pair.Complete()) return;
  // Copies: the script may replace the pair during its call.
  const lua::LuaTable table = pair.table.Clone();
  const lua::LuaFunction func = pair.func.Clone();
  // A null or empty line means no log entry; SendAudioStatus uses this.
  if (line && *line) Logman::Log(line);
  // The registered table goes first, in the place where a Lua method expects self, and the event's
  // own values follow it.
  func.Call(table, args...);
}

// The setters from here on only store the pair, replacing the earlier one for that purpose. The
// script function runs later, when the matching callback method raises the pair.
void PlatformHelper::SetLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) { login_.Set(std::move(t), std::move(f)); }
void PlatformHelper::SetLogoutLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  logout_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetPayLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) { pay_.Set(std::move(t), std::move(f)); }
void PlatformHelper::SetVerificationSuccessLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  Logman::Log("================设置极验成功验证方法");
  verifySuccess_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetVerificationFailLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  Logman::Log("================设置极验失败验证方法");
  verifyFail_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetOpenActivityDetailsCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  Logman::Log("================设置活动详情页面方法");
  activityDetails_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetLoginFailLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  loginFail_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetLoginBindLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  loginBind_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetGetPayCurrencyCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  Logman::Log("================设置获取国家货币id方法");
  payCurrency_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetOpenForumCallBackFuns(lua::LuaTable t, lua::LuaFunction f) { forum_.Set(std::move(t), std::move(f)); }
// A setter in spite of its name: it plays nothing, but stores the pair that SendAudioStatus
// raises.
void PlatformHelper::PlayAudioCallBack(lua::LuaTable t, lua::LuaFunction f) { audioStatus_.Set(std::move(t), std::move(f)); }
void PlatformHelper::SetRecordAudioCallBack(lua::LuaTable t, lua::LuaFunction f) {
  audioData_.Set(std::move(t), std::move(f));
}

void PlatformHelper::LoginLuaCallBack() { Raise(login_, "================回掉lua的登录成功"); }
void PlatformHelper::LogoutLuaCallBack() { Raise(logout_, "================回掉lua logout成功"); }
// The code stays optional all the way into the script call, so a payment result without a code is
// passed on as nullopt and not as an empty string.
void PlatformHelper::PayLuaCallBack(const std::optional<std::string>& code) {
  Raise(pay_, "================回掉lua pay成功", code);
}
void PlatformHelper::PlatformVerificationSuccess() { Raise(verifySuccess_, "================回掉lua 验证成功"); }
void PlatformHelper::PlatformVerificationFail(const std::string& code) {
  Raise(verifyFail_, "================回掉lua 验证失败", code);
}
void PlatformHelper::OpenActivityDetailsCallback(const std::string& code) {
  Raise(activityDetails_, "================回掉lua OpenActivityDetailsCallback", code);
}
void PlatformHelper::LoginFailLuaCallBack(const std::string& code) {
  Raise(loginFail_, "================回掉lua的登录失败", code);
}
void PlatformHelper::LoginBindLuaCallBack(const std::string& code) {
  Raise(loginBind_, "================回掉lua的登录账号绑定", code);
}
void PlatformHelper::GetPayCurrencyCallback(const std::string& code) {
  Raise(payCurrency_, "================回掉lua GetPayCurrencyCallback", code);
}
bool PlatformHelper::RecordAudioStart(lua::LuaTable t, lua::LuaFunction f) {
  // The pair is stored before input starts, so data that arrives early already finds its callback.
  // It stays registered even when StartInput returns false.
  SetRecordAudioCallBack(std::move(t), std::move(f));
  return RecordAudio::Instance().StartInput();
}
void PlatformHelper::RecordAudioFinish() { RecordAudio::Instance().FinishInput(); }
void PlatformHelper::RecordAudioCancel() { RecordAudio::Instance().CancelInput(); }
void PlatformHelper::PlayAudioByData(double id, const std::string& data) { RecordAudio::Instance().PlayAudio(id, data); }
void PlatformHelper::PlayAudioById(double id) { RecordAudio::Instance().PlayAudioById(id); }
void PlatformHelper::StopAudio() { RecordAudio::Instance().StopAudio(); }

// The script function receives the table, the data and then the length in seconds, in that order.
void PlatformHelper::SendAudioDataToLua(const std::string& data, float seconds) {
  Raise(audioData_, "================回掉lua SendAudioDataToLua", data, seconds);
}
void PlatformHelper::SendAudioStatus(double id, bool playing) { Raise(audioStatus_, nullptr, id, playing); }

// ---- keys ---------------------------------------------------------------------------------------

void PlatformHelper::OpenCloseForumCallBack(const std::string& code) {
  Logman::Log("================回掉lua的打开论坛");
  Call("OpenCloseForumCB", code);
}

void PlatformHelper::UnlockGoogleCallBack(const std::string& result) { Call("AchievementResult", result); }

void PlatformHelper::SetGDPRResult(const std::string&) {}
void PlatformHelper::OpenGDPRCallBack() {}

// Picks the registry that AddCall, RemoveCall and Call work on: the platform glue's when type
// names it and its instance exists, else this object's own. The choice is made anew on each call,
// so a key is found again only while type and the glue instance are the same as when it was added.
// The result refers into the glue object and must not be kept beyond it.
LuaObjectTool& PlatformHelper::KeyRegistry() {
  if (type == "android") {
    if (AndroidPlatform* glue = AndroidPlatform::Instance()) return glue->luaOT;
  } else if (type == "ios") {
    if (IOSPlatform* glue = IOSPlatform::Instance()) return glue->luaOT;
  }
  return luaOT;
}

void PlatformHelper::AddCall(const std::string& key, lua::LuaTable table, lua::LuaFunction func) {
  KeyRegistry().AddCall(key, std::move(table), std::move(func));
}

void PlatformHelper::RemoveCall(const std::string& key) { KeyRegistry().Remove(key); }

// A param of nullopt raises the key without a value, which differs from raising it with an empty
// string.
void PlatformHelper::Call(const std::string& key, const std::optional<std::string>& param) {
  KeyRegistry().Call(key, param);
}

// ---- platform glue ------------------------------------------------------------------------------

void PlatformHelper::CopyTextToClipboard(const std::string& text) {
  if (type == "android") {
    if (AndroidPlatform* glue = AndroidPlatform::Instance()) glue->CopyTextToClipboard(text);
  } else if (type == "ios") {
    if (IOSPlatform* glue = IOSPlatform::Instance()) glue->CopyTextToClipboard(text);
  }
}

// An empty result can mean an empty clipboard, a missing glue instance or a type other than
// android and ios; the caller cannot tell these apart.
std::string PlatformHelper::GetTextFromClipboard() {
  if (type == "android") {
    if (AndroidPlatform* glue = AndroidPlatform::Instance()) return glue->GetTextFromClipboard();
  } else if (type == "ios") {
    if (IOSPlatform* glue = IOSPlatform::Instance()) return glue->GetTextFromClipboard();
  }
  return {};
}

void PlatformHelper::PlatformExitGame() {
  if (type != "android") return;
  if (AndroidPlatform* glue = AndroidPlatform::Instance()) glue->PlatformExitGame();
}

std::string PlatformHelper::GetAndroidDeviceTokenId() {
  // Asks for the Android glue without looking at type; the missing instance alone leads to the
  // empty string.
  AndroidPlatform* glue = AndroidPlatform::Instance();
  return glue ? glue->GetAndroidDeviceTokenId() : std::string();
}

void PlatformHelper::GetIosDeviceToken(lua::LuaTable table, lua::LuaFunction func) {
  // Registered in this object's own luaOT and not through KeyRegistry, because SetIosDeviceToken
  // raises the key there. It must come first, since the key is raised within this same call, also
  // when there is no iOS glue and the token is empty.
  luaOT.AddCall("GetIosDeviceToken", std::move(table), std::move(func));
  IOSPlatform* glue = IOSPlatform::Instance();
  SetIosDeviceToken(glue ? glue->GetIOSDeviceToken() : std::string());
}

void PlatformHelper::SetIosDeviceToken(const std::string& deviceToken) {
  Logman::Log("SetIosDeviceToken--------------------" + SdkText::Mask(deviceToken));
  // Stored before the key is raised, because the key carries no value: the new token has to be in
  // place when the script's callback runs.
  iosDeviceToken = deviceToken;
  luaOT.LuaCall("GetIosDeviceToken", std::nullopt);
}

// ---- telemetry timing -----------------------------------------------------------------------------

namespace {

void LogCall(const char* method) { Logman::LogFormat("------------调用: PlatformHelper.{0}------------", {method}); }
// Written after Send has returned, whether or not a manager was there to take the event.
void LogSent(const char* method) { Logman::LogFormat("------------请求Quorvanesdk事件: {0}------------", {method}); }

void Send(const std::string& eventID, VexaManager::Params params) {
  // Without a manager the event is dropped with a warning; nothing is queued for later.
  if (VexaManager* vexa = VexaManager::Instance()) vexa->send(eventID, params);
  else Logman::LogWarning("VexaManager====no telemetry manager for the event " + eventID);
}

// A price text as a JSON number: an integer when it is one, else a finite decimal number.
std::optional<VexaManager::Value> PriceOf(const std::string& text) {
  const char* b = text.data();
  const char* e = b + text.size();
  if (text.empty()) return std::nullopt;
  int64_t whole = 0;
  // The test p == e demands that the whole text was used. "648" becomes the integer 648; for
  // "6.48" this parse stops at the point, so the text goes on to the decimal parse. from_chars
  // ignores the locale and accepts neither leading spaces nor a plus sign, so " 5" and "+5" end as
  // nullopt.
  if (auto [p, ec] = std::from_chars(b, e, whole); ec == std::errc() && p == e) return VexaManager::Value(whole);
  double number = 0;
  // Also catches whole numbers too large for int64_t. from_chars reads "inf" and "nan" as well,
  // and isfinite turns them away because JSON has no such numbers.
  if (auto [p, ec] = std::from_chars(b, e, number); ec == std::errc() && p == e && std::isfinite(number))
    return VexaManager::Value(number);
  return std::nullopt;
}

// Divides differences of file times into whole seconds; the fraction is cut off.
constexpr int64_t kTicks = engine::WallClock::kTicksPerSecond;

}  // namespace

void PlatformHelper::ZephVexaInitializeSdk() {
  Logman::LogFormat("------------调用00: PlatformHelper.{0}------------", {"ZephVexaInitializeSdk"});
  if (VexaManager* vexa = VexaManager::Instance()) vexa->StartInitialized();
  Logman::LogFormat("------------初始化: {0}------------", {"ZephServices.zephservices.initializeSdk"});
}

void PlatformHelper::ZephVexaSendMobileStart() {
  LogCall("ZephVexaSendMobileStart");
  // A new session starts as non-paying; ZephVexaSendPlayerIap sets the flag, and the stop event
  // reports it.
  isPay = 0;
  Send("mobile.start", {{"abtesting", std::string()}, {"playerProgress", level}});
  // Besides giving the session's length later, a value other than 0 marks a session as running:
  // OpenUIRemind starts one only at 0, and Update stops one only above 0.
  ZephMobileStartTime = engine::WallClock::FileTimeNow();
  LogSent("ZephVexaSendMobileStart");
}

// Reports the end of a session; "1" gives the cause no_activity and any other text app_closed. It
// needs a started session, since sessionPlaytime is measured from ZephMobileStartTime. That stamp
// is left as it is, and Update sets it to 0 after the call.
void PlatformHelper::ZephVexaSendMobileStop(const std::string& stopType) {
  LogCall("ZephVexaSendMobileStop");
  const int64_t now = engine::WallClock::FileTimeNow();
  int64_t totalPlaytime = 0;
  const std::string installText = CommTools::GetGameAppInstallTime();
  if (std::optional<int64_t> install = CommTools::ParseInstallTime(installText)) {
    // The install time is scaled to ticks and moved to the file-time base so that it can be
    // subtracted from now. An install 3600 seconds ago gives a totalPlaytime of 3600. It is thus
    // the time since installation, not the time spent playing.
    totalPlaytime = (now - engine::WallClock::FileTimeOfUnixTicks(*install * kTicks)) / kTicks;
  } else {
    Logman::LogWarning("------------安装时间不可读: \"" + installText + "\", totalPlaytime = 0------------");
  }
  Send("mobile.stop", {{"isPayingSessions", int64_t{isPay}},
                       {"playerProgress", level},
                       {"stopCause", std::string(stopType == "1" ? "no_activity" : "app_closed")},
                       {"totalPlaytime", totalPlaytime},
                       {"sessionPlaytime", (now - ZephMobileStartTime) / kTicks}});
  LogSent("ZephVexaSendMobileStop");
}

void PlatformHelper::ZephVexaSendPlayerIap(const std::string& param) {
  LogCall("ZephVexaSendPlayerIap");
  // Set before the order is read, so the session counts as paying even if one of the exceptions
  // below ends the call. It stays 1 until the next mobile.start.
  isPay = 1;
  const std::optional<nlohmann::json> order = SdkText::ParseObject(param);
  // An order that is no JSON object throws, as does a price that is no number, and then no event
  // is sent. Callers must be ready for std::invalid_argument.
  if (!order) throw std::invalid_argument("ZephVexaSendPlayerIap: the order is not a JSON object");
  // A field that cannot be read becomes an empty string. For the ids and the type that is sent as
  // it is; an empty price is refused by PriceOf below.
  const std::string productId = SdkText::Read(*order, "productId").value_or("");
  const std::string orderId = SdkText::Read(*order, "orderId").value_or("");
  const std::string productType = SdkText::Read(*order, "productType").value_or("");
  const std::string price = SdkText::Read(*order, "price").value_or("");
  Logman::LogFormat("------------请求Quorvanesdk充值事件---productId: {0}---orderId: {1}---productType: {2}---price: {3}----------",
                    {productId, orderId, productType, price});
  const std::optional<VexaManager::Value> money = PriceOf(price);
  if (!money) throw std::invalid_argument("ZephVexaSendPlayerIap: the price \"" + price + "\" is not a number");
  // Both counters are only read here, with 0 when nothing has been stored; sending the event does
  // not raise them.
  const int64_t purchases = engine::PlayerPrefs::GetInt("pay_totalPurchases", 0);
  const int64_t visits = engine::PlayerPrefs::GetInt("pay_totalStoreVisits", 0);
  Send("player.iap", {{"storeTransactionID", orderId},
                      {"houstonTransactionID", std::string()},
                      {"itemID", productId},
                      {"promotionType", std::string()},
                      {"playerProgress", level},
                      {"moneyCurrency", productType},
                      {"moneyIAP", *money},
                      {"totalPurchases", purchases},
                      {"totalStoreVisits", visits}});
  LogSent("ZephVexaSendPlayerIap");
}

// Called with a key that becomes the playerProgress of later events. It restarts the idle time
// that Update measures, and it starts a session if none is running.
void PlatformHelper::OpenUIRemind(const std::string& key) {
  level = key;
  ZephOpenUITime = engine::WallClock::FileTimeNow();
  VexaManager* vexa = VexaManager::Instance();
  // Until the manager has its session the start is skipped, and the next call tries again. After
  // an idle stop ZephMobileStartTime is 0, so the next call opens a new session.
  if (ZephMobileStartTime == 0 && vexa && vexa->sessionCreated) ZephVexaSendMobileStart();
}

void PlatformHelper::Update() {
  // Only each 100th call goes on to the check, so an idle session ends up to 99 updates after the
  // limit has passed.
  if (++updateNum < 100) return;
  updateNum = 0;
  const int64_t idle = engine::WallClock::FileTimeNow() - ZephOpenUITime;
  // The division drops fractions: 300.9 idle seconds count as 300 and keep the session, and 301
  // end it. The second condition keeps an ended session from being stopped again.
  if (idle / kTicks > 300 && ZephMobileStartTime > 0) {
    ZephVexaSendMobileStop("1");
    // Must follow the stop event, which still needs the start time for sessionPlaytime.
    ZephMobileStartTime = 0;
  }
}

// ---- push -----------------------------------------------------------------------------------------

namespace {
// The key of a push result: success for code 0, else failure with the code as decimal text.
void RaiseResult(const std::string& name, int32_t code, const std::optional<std::string>& success) {
  // Looked up when the result arrives and not captured with the request, so an answer that comes
  // after the helper is gone is dropped.
  PlatformHelper* relay = PlatformHelper::Instance();
  if (!relay) return;
  // With the name JPushSetAlias, code 0 raises JPushSetAliasSuccessCB with the success value, and
  // code 7 raises JPushSetAliasFailureCB with "7". Scripts register these composed names, so a
  // changed name here breaks them.
  if (code == 0) relay->Call(name + "SuccessCB", success);
  else relay->Call(name + "FailureCB", std::to_string(code));
}

// {"a", "b"} gives "a,b" and an empty list gives an empty string. A comma inside an item is not
// escaped, so the reader would see two items.
std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out;
}
}  // namespace

std::string PlatformHelper::JPushGetRegistrationId() { return JPushSDKImpl::Instance()->GetRegistrationId(); }

// The answer comes back through the key, not as a return value. On failure the alias is ignored
// and only the code reaches the script.
void PlatformHelper::JPushGetAlias() {
  JPushSDKImpl::Instance()->GetAlias(
      [](int32_t code, const std::string& alias) { RaiseResult("JPushGetAlias", code, alias); });
}

// Success carries no value here, unlike JPushGetAlias, which hands over the alias.
void PlatformHelper::JPushSetAlias(const std::string& alias) {
  JPushSDKImpl::Instance()->SetAlias(alias, [](int32_t code) { RaiseResult("JPushSetAlias", code, std::nullopt); });
}

// A success without tags still carries a value, the empty string, because Joined returns text in
// any case.
void PlatformHelper::JPushGetTags() {
  JPushSDKImpl::Instance()->GetTags(
      [](int32_t code, const std::vector<std::string>& tags) { RaiseResult("JPushGetTags", code, Joined(tags)); });
}

void PlatformHelper::JPushSetTags(const std::vector<std::string>& tags) {
  JPushSDKImpl::Instance()->SetTags(tags, [](int32_t code) { RaiseResult("JPushSetTags", code, std::nullopt); });
}

// The arguments go on as they are, without a range check, and no result key is raised for the
// script, unlike with aliases and tags.
void PlatformHelper::JPushAddLocalNotification(int32_t nid, const std::string& title, const std::string& content,
                                               int32_t delaySecond, const std::string& jsonExtra) {
  JPushSDKImpl::Instance()->AddLocalNotification(nid, title, content, delaySecond, jsonExtra);
}

void PlatformHelper::JPushAddLocalNotificationByDate(int32_t nid, const std::string& title, const std::string& content,
                                                     int32_t year, int32_t mon, int32_t day, int32_t hour, int32_t min,
                                                     int32_t sec, const std::string& jsonExtra) {
  JPushSDKImpl::Instance()->AddLocalNotificationByDate(nid, title, content, year, mon, day, hour, min, sec, jsonExtra);
}

void PlatformHelper::JPushRemoveLocalNotification(int32_t nid) { JPushSDKImpl::Instance()->RemoveLocalNotification(nid); }

void PlatformHelper::JPushClearAllNotifications() { JPushSDKImpl::Instance()->ClearAllNotifications(); }

// ---- gift codes -----------------------------------------------------------------------------------

void PlatformHelper::CDKeyExchange(const std::string& json) { CDKeySDKImpl::Instance()->Exchange(json); }

}  // namespace Vorkelgame
