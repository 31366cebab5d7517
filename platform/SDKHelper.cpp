/*
 * Gives the game one entry to the account SDK, voice chat, notifications and customer support,
 * choosing the Android or iOS implementation by sdkType at the time of the call. The host's
 * "SDKInit" message is the turning point: SDKInit reads the start payload, sets Success and
 * creates the voice and customer-support objects that the later sections forward to. While those
 * objects are null, calls to them do nothing or return false, 0 or an empty string. sdkType
 * therefore has to be set before the host reports the start. The release area "cht" adds steps to
 * the start and changes the route of Android notifications.
 */
#include "platform/SDKHelper.h"

#include <nlohmann/json.hpp>

#include "content/GameLanguage.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Logman.h"
#include "launcher/VersionControl.h"
#include "platform/AIHelpBase.h"
#include "platform/AndroidRealTimeVoice.h"
#include "platform/AndroidSDK.h"
#include "platform/IOSRealTimeVoice.h"
#include "platform/JPushSDKImpl.h"
#include "platform/IOSSDK.h"
#include "platform/PlatformHelper.h"
#include "platform/SdkText.h"

namespace Vorkelgame {

namespace {

// Asks the relay each time instead of caching, so the answer follows the relay's current area.
// Without a relay it is false, and callers take the path for the other areas.
bool ChtArea() {
  PlatformHelper* relay = PlatformHelper::Instance();
  return relay && relay->GetReleaseArea() == "cht";
}

// Shared by the three FAQ calls below. openId carries a section id or a question id depending on
// the caller, and is empty when all sections are shown.
AIHelpBase::FAQConfig FaqConfig(bool human, const std::string& openId, int moment, int intent,
                                const std::string& welcome) {
  AIHelpBase::FAQConfig c(human);
  c.openId = openId;
  c.moment = moment;
  c.intent = intent;
  c.welcome = welcome;
  return c;
}

}  // namespace

engine::Ref<SDKHelper> SDKHelper::sInstance;

SDKHelper::SDKHelper() = default;
SDKHelper::~SDKHelper() = default;

// The newest component to wake becomes the instance, replacing an earlier one without destroying
// it.
void SDKHelper::Awake() { sInstance = this; }

void SDKHelper::OnDestroy() {
  aiHelp_.reset();
  // Cleared only while it still points here: if a second helper woke before this one was
  // destroyed, the second stays reachable.
  if (sInstance.get() == this) sInstance.reset();
}

// Android() and Ios() both need the matching sdkType and an existing bridge, so at most one of
// them is non-null. The forwarding methods rely on this: with no match the call is dropped without
// a log line.
AndroidSDK* SDKHelper::Android() const { return sdkType == "android" ? AndroidSDK::Instance() : nullptr; }
IOSSDK* SDKHelper::Ios() const { return sdkType == "ios" ? IOSSDK::Instance() : nullptr; }

bool SDKHelper::OnMessage(const std::string& method, const std::string& text) {
  if (method == "SDKInit") {
    SDKInit(text);
    return true;
  }
  if (method == "SDKInitFail") {
    SDKInitFail(text);
    return true;
  }
  return false;
}

// An empty id is stored here but not passed on, so VersionControl keeps the channel id it had.
void SDKHelper::set_channelid(const std::string& id) {
  mChannelId = id;
  if (!id.empty()) Package::Runtime::VersionControl::Instance()->ChannelId = id;
}

// Runs the whole start sequence for one "SDKInit" message. A repeated message runs it again, which
// replaces the voice and customer-support objects on Android and iOS.
void SDKHelper::SDKInit(const std::string& param) {
  PlatformHelper* relay = PlatformHelper::Instance();
  // Without a relay the literal key names are used, so the two settings are written either way;
  // Save then stores them before the rest of the start runs.
  engine::PlayerPrefs::SetString(relay ? relay->ForumEvent_cs : "ForumEvent_cs", "1");
  engine::PlayerPrefs::SetString(relay ? relay->PresonalInfoEvent_cs : "PresonalInfoEvent_cs", "1");
  engine::PlayerPrefs::Save();
  Logman::LogFormat("=====初始化成功：{0}", {"===="});
  Logman::Log("SDKInit:" + param);
  // An unreadable payload counts as an empty object: the SDK did start.
  const nlohmann::json payload = SdkText::ParseObject(param).value_or(nlohmann::json::object());
  // A flag is only ever switched on here. With "logoutType" given as "2" LogoutEnable becomes
  // true; another value or a missing key leaves the flag as it was, also on a repeated start.
  const std::pair<const char*, bool*> flags[] = {
      {"switchAccountType", &SwitchAccountEnable},
      {"userCenterType", &UserCenterEnable},
      {"logoutType", &LogoutEnable},
  };
  for (const auto& [key, flag] : flags)
    if (SdkText::Read(payload, key) == "2") *flag = true;
  // A payload without "snid" gives an empty id, which clears mChannelId but not the id in
  // VersionControl.
  set_channelid(SdkText::Read(payload, "snid").value_or(""));
  // The area is read once and used for both steps below, so the CDN path and the language step
  // always go together.
  const bool cht = ChtArea();
  if (cht) ReadCdnPath(payload);
  Success = true;
  // Goes through the platform forwarder, so it has no effect when the bridge for sdkType does not
  // exist.
  if (cht) SetSdkLanguage(Asset::Runtime::GameLanguage::Instance().CurrentLanguage());
  InitAIHelp();
  InitRealTimeVoice();
}

// Fills CDNPath with a comma-separated list of domains. The payload's "CDNPath" value is itself
// JSON text, so it is parsed a second time: a "domainList" of ["a","b"] gives "a,b". If the value
// is missing or unreadable, or has no list, an error is logged and CDNPath stays empty.
void SDKHelper::ReadCdnPath(const nlohmann::json& payload) {
  // Cleared first so that a failed read cannot leave the domains of an earlier start in place.
  CDNPath.clear();
  if (std::optional<std::string> node = SdkText::Read(payload, "CDNPath")) {
    std::optional<nlohmann::json> cdn = SdkText::ParseObject(*node);
    if (!cdn) {
      Logman::LogError("SDK cdnPathJson Is Null");
    } else if (auto list = cdn->find("domainList"); list == cdn->end()) {
      Logman::LogError("SDK domainList Is Null");
    } else if (list->is_array()) {
      for (size_t i = 0; i < list->size(); ++i) {
        if (i > 0) CDNPath += ",";
        // SdkText::Read takes an object and a key, so each element is wrapped in a small object
        // under "v". An element it cannot read still keeps its place: with three entries and the
        // middle one unreadable the result is "a,,c".
        nlohmann::json holder = {{"v", (*list)[i]}};
        CDNPath += SdkText::Read(holder, "v").value_or("");
      }
    } else {
      // A "domainList" that is not an array is still used as a single text, although the error
      // line is written as well.
      CDNPath = SdkText::Read(*cdn, "domainList").value_or("");
      Logman::LogError("SDK CDNArray Is Null");
    }
  } else {
    Logman::LogError("SDK CDNNode Is Null");
  }
  Logman::Log("SDK CDNPath = " + CDNPath);
}

// Starts the SDK again on iOS only; on Android the message is accepted without any action. Success
// is not touched.
void SDKHelper::SDKInitFail(const std::string&) {
  if (IOSSDK* ios = Ios()) ios->InitSDK();
}

// For any other sdkType aiHelp_ is left as it is, and the log line then ends without a name if it
// is null.
void SDKHelper::InitAIHelp() {
  if (sdkType == "android") aiHelp_ = std::make_unique<AndroidAIHelp>();
  else if (sdkType == "ios") aiHelp_ = std::make_unique<IOSAIHelp>();
  Logman::Log("InitAIHelp" + (aiHelp_ ? aiHelp_->ToString() : std::string()));
}
// Follows the same choice as InitAIHelp. Assigning the new object releases this helper's share of
// the previous one.
void SDKHelper::InitRealTimeVoice() {
  if (sdkType == "android")
    realTimeVoice = std::make_shared<AndroidRealTimeVoice>();
  else if (sdkType == "ios")
    realTimeVoice = std::make_shared<IOSRealTimeVoice>();
  Logman::Log("InitRealTimeVoice" + (realTimeVoice ? realTimeVoice->ToString() : std::string()));
}

// ---- forwarding ---------------------------------------------------------------------------------

void SDKHelper::InitSDK() {
  if (AndroidSDK* a = Android()) a->InitSDK();
  else if (IOSSDK* i = Ios()) i->InitSDK();
}

// The table and the function are moved into the bridge. Only one branch can run, so they are moved
// at most once; with no bridge the function is never called.
void SDKHelper::Login(lua::LuaTable table, lua::LuaFunction func) {
  if (AndroidSDK* a = Android()) a->Login(std::move(table), std::move(func));
  else if (IOSSDK* i = Ios()) i->Login(std::move(table), std::move(func));
}

// Android has no separate quick login here and uses the normal Login, so both methods behave alike
// there.
void SDKHelper::QuickLogin(lua::LuaTable table, lua::LuaFunction func) {
  if (AndroidSDK* a = Android()) a->Login(std::move(table), std::move(func));
  else if (IOSSDK* i = Ios()) i->QuickLogin(std::move(table), std::move(func));
}

// Forwarded on iOS only. Elsewhere the callback is dropped without being called, so a script must
// not wait for it.
void SDKHelper::PreLogin(const std::string& mobID, const std::string& expandMark, lua::LuaTable table,
                         lua::LuaFunction func) {
  if (IOSSDK* i = Ios()) i->PreLogin(mobID, expandMark, std::move(table), std::move(func));
}

// iOS only as well, with the same consequence for the callback.
void SDKHelper::SDKBind(const std::string& param, lua::LuaTable table, lua::LuaFunction func) {
  if (IOSSDK* i = Ios()) i->SDKBind(param, std::move(table), std::move(func));
}

void SDKHelper::PlatformLogout(lua::LuaTable table, lua::LuaFunction func) {
  if (AndroidSDK* a = Android()) a->PlatformLogout(std::move(table), std::move(func));
  else if (IOSSDK* i = Ios()) i->PlatformLogout(std::move(table), std::move(func));
}

void SDKHelper::SwithAccount(lua::LuaTable table, lua::LuaFunction func) {
  if (AndroidSDK* a = Android()) a->SwithAccount(std::move(table), std::move(func));
  else if (IOSSDK* i = Ios()) i->SwithAccount(std::move(table), std::move(func));
}

// Generates a forwarder for methods that have the same name and parameters on both bridges. Params
// and Args carry their own parentheses: Pay with (param) becomes a->Pay (param) or i->Pay (param).
// Methods whose names or arguments differ between the platforms are written out by hand.
#define VALCOR_FORWARD(Name, Params, Args) \
  void SDKHelper::Name Params {            \
    if (AndroidSDK* a = Android()) a->Name Args; \
    else if (IOSSDK* i = Ios()) i->Name Args;    \
  }

// Written by hand because the bridges call this PlatformAccountCenter.
void SDKHelper::OpenUserCenter() {
  if (AndroidSDK* a = Android()) a->PlatformAccountCenter();
  else if (IOSSDK* i = Ios()) i->PlatformAccountCenter();
}

VALCOR_FORWARD(PlatformRoleInfo, (const std::string& param), (param))
VALCOR_FORWARD(PlatformStartVerification, (), ())
VALCOR_FORWARD(SetSdkLanguage, (const std::string& language), (language))
VALCOR_FORWARD(Pay, (const std::string& param), (param))
VALCOR_FORWARD(GetPayCurrency, (const std::string& type), (type))
VALCOR_FORWARD(PlatformShowPurchaseFailedTipView, (), ())
VALCOR_FORWARD(RecordPoint, (const std::string& param), (param))
VALCOR_FORWARD(PlatformFeedback, (), ())
VALCOR_FORWARD(PlatformShowPrivacyView, (), ())
VALCOR_FORWARD(OpenGDPR, (), ())
VALCOR_FORWARD(OpenShopScore, (), ())
VALCOR_FORWARD(OpenActivityDetails,
               (const std::string& activityId, const std::string& roleLevel, const std::string& roleVipLevel),
               (activityId, roleLevel, roleVipLevel))
#undef VALCOR_FORWARD

void SDKHelper::ShareImage(const std::string& param, lua::LuaTable table, lua::LuaFunction func) {
  if (AndroidSDK* a = Android()) a->ShareImage(param, std::move(table), std::move(func));
  else if (IOSSDK* i = Ios()) i->ShareImage(param, std::move(table), std::move(func));
}

void SDKHelper::ShareText(const std::string& param, lua::LuaTable table, lua::LuaFunction func) {
  if (AndroidSDK* a = Android()) a->ShareText(param, std::move(table), std::move(func));
  else if (IOSSDK* i = Ios()) i->ShareText(param, std::move(table), std::move(func));
}

void SDKHelper::ShareUrl(const std::string& param, lua::LuaTable table, lua::LuaFunction func) {
  if (AndroidSDK* a = Android()) a->ShareUrl(param, std::move(table), std::move(func));
  else if (IOSSDK* i = Ios()) i->ShareUrl(param, std::move(table), std::move(func));
}

// On iOS a repeatable point goes through the ordinary RecordPoint.
void SDKHelper::RecordPointRepeat(const std::string& param) {
  if (AndroidSDK* a = Android()) a->RecordPointRepeat(param);
  else if (IOSSDK* i = Ios()) i->RecordPoint(param);
}

// True is also the answer when there is no Android bridge, so callers on iOS are not held up by a
// permission that is not asked for there.
bool SDKHelper::CheckPhonePermission() {
  AndroidSDK* a = Android();
  return a ? a->CheckPhonePermission() : true;
}

bool SDKHelper::CheckExternalPermission() {
  AndroidSDK* a = Android();
  return a ? a->CheckExternalPermission() : true;
}

bool SDKHelper::CheckAudioPermission() {
  if (AndroidSDK* a = Android()) return a->CheckAudioPermission();
  if (IOSSDK* i = Ios()) return i->CheckAudioPermission();
  return true;
}

// On Android photos are covered by the external-storage permission. RequestPhotoPermission must
// ask for that same one, or the check would not reflect the player's answer.
bool SDKHelper::CheckPhotoPermission() {
  if (AndroidSDK* a = Android()) return a->CheckExternalPermission();
  if (IOSSDK* i = Ios()) return i->CheckPhotoPermission();
  return true;
}

// The title and message are ignored, and on platforms other than Android the request does nothing.
void SDKHelper::RequestPhonePermission(int code, const std::string&, const std::string&) {
  if (AndroidSDK* a = Android()) a->RequestPhonePermission(code);
}

void SDKHelper::RequestExternalPermission(int code, const std::string&, const std::string&) {
  if (AndroidSDK* a = Android()) a->RequestExternalPermission(code);
}

// Each platform takes a different part of the arguments: Android the request code, iOS the title
// and message.
void SDKHelper::RequestAudioPermission(int code, const std::string& title, const std::string& msg) {
  if (AndroidSDK* a = Android()) a->RequestAudioPermission(code);
  else if (IOSSDK* i = Ios()) i->RequestAudioPermission(title, msg);
}

void SDKHelper::RequestPhotoPermission(int code, const std::string& title, const std::string& msg) {
  if (AndroidSDK* a = Android()) a->RequestExternalPermission(code);
  else if (IOSSDK* i = Ios()) i->RequestPhotoPermission(title, msg);
}

// Looks up the Android bridge directly, without regard to sdkType, and returns an empty string if
// there is none.
std::string SDKHelper::GetAndroidDeviceTokenId() {
  AndroidSDK* a = AndroidSDK::Instance();
  return a ? a->GetAndroidDeviceTokenId() : std::string();
}

void SDKHelper::SDKOpenWebview(const std::string& url) {
  if (AndroidSDK* a = Android()) a->SDKOpenWebview(url);
  // On iOS the customer-support bridge shows the page (nothing before InitAIHelp made it).
  else if (sdkType == "ios" && aiHelp_) aiHelp_->ShowUrl(url);
}

// A missing parameter and an empty one both open the plain forum; the ByParam variant is called
// only with a non-empty text.
void SDKHelper::SDKOpenForum(const std::optional<std::string>& param) {
  const bool plain = !param || param->empty();
  if (AndroidSDK* a = Android()) {
    if (plain) a->SDKOpenForum();
    else a->SDKOpenForumByParam(*param);
  } else if (IOSSDK* i = Ios()) {
    if (plain) i->SDKOpenForum();
    else i->SDKOpenForumByParam(*param);
  }
}

void SDKHelper::SDKOpenPersonalInfolist() {
  if (AndroidSDK* a = Android()) a->SDKOpenPersonalInfolist();
  else if (IOSSDK* i = Ios()) i->SDKShowPersonalInfoList();
}

void SDKHelper::SDKOpenThirdInfolist() {
  if (AndroidSDK* a = Android()) a->SDKOpenThirdInfolist();
  else if (IOSSDK* i = Ios()) i->SDKShowThirdInfoList();
}

// The four Google Play calls from here on have no iOS counterpart and do nothing there.
void SDKHelper::unlockGoogleAchievements(const std::string& key) {
  if (AndroidSDK* a = Android()) a->unlockGoogleAchievements(key);
}

void SDKHelper::openGoogleAchievements() {
  if (AndroidSDK* a = Android()) a->openGoogleAchievements();
}

void SDKHelper::openGoogleRank(const std::string& rankID) {
  if (AndroidSDK* a = Android()) a->openGoogleRank(rankID);
}

void SDKHelper::addGoogleRankScore(const std::string& rankID, const std::string& score) {
  if (AndroidSDK* a = Android()) a->addGoogleRankScore(rankID, score);
}

// ---- voice chat ---------------------------------------------------------------------------------

void SDKHelper::Pause() {
  // The voice methods below share this null check. A call made while realTimeVoice is null is
  // dropped and not repeated later, so a state set before the start has to be set again.
  if (realTimeVoice) realTimeVoice->Pause();
}
void SDKHelper::Resume() {
  if (realTimeVoice) realTimeVoice->Resume();
}
void SDKHelper::SetSpeakerNum(int num) {
  if (realTimeVoice) realTimeVoice->SetSpeakerNum(num);
}
void SDKHelper::EnterRoom(const std::string& roomId, int quality, const std::optional<std::string>& signature) {
  if (realTimeVoice) realTimeVoice->EnterRoom(roomId, quality, signature);
}
bool SDKHelper::CheckEnteredRoom() {
  // False covers both "not in a room" and "no voice object".
  return realTimeVoice ? realTimeVoice->CheckEnteredRoom() : false;
}
void SDKHelper::ExitRoom() {
  if (realTimeVoice) realTimeVoice->ExitRoom();
}
std::string SDKHelper::GetUserId() {
  return realTimeVoice ? realTimeVoice->GetUserId() : std::string();
}
void SDKHelper::ChangeSoundQuality(int quality) {
  if (realTimeVoice) realTimeVoice->ChangeSoundQuality(quality);
}
int SDKHelper::GetSoundQuality() {
  // For this and the other numeric getters, 0 can also mean that no voice object exists.
  return realTimeVoice ? realTimeVoice->GetSoundQuality() : 0;
}
void SDKHelper::SetMicrophoneState(bool state) {
  if (realTimeVoice) realTimeVoice->SetMicrophoneState(state);
}
int SDKHelper::GetMicrophoneState() {
  return realTimeVoice ? realTimeVoice->GetMicrophoneState() : 0;
}
void SDKHelper::SetMicrophoneVolume(int volume) {
  if (realTimeVoice) realTimeVoice->SetMicrophoneVolume(volume);
}
int SDKHelper::GetMicrophoneVolume() {
  return realTimeVoice ? realTimeVoice->GetMicrophoneVolume() : 0;
}
int SDKHelper::GetMicrophoneLevel() {
  return realTimeVoice ? realTimeVoice->GetMicrophoneLevel() : 0;
}
void SDKHelper::SetSpeakerState(bool state) {
  if (realTimeVoice) realTimeVoice->SetSpeakerState(state);
}
int SDKHelper::GetSpeakerState() {
  return realTimeVoice ? realTimeVoice->GetSpeakerState() : 0;
}
void SDKHelper::SetSpeakerVolume(int volume) {
  if (realTimeVoice) realTimeVoice->SetSpeakerVolume(volume);
}
int SDKHelper::GetSpeakerVolume() {
  return realTimeVoice ? realTimeVoice->GetSpeakerVolume() : 0;
}
int SDKHelper::GetSpeakerLevel() {
  return realTimeVoice ? realTimeVoice->GetSpeakerLevel() : 0;
}
void SDKHelper::SetCaptureDeviceState(bool state) {
  if (realTimeVoice) realTimeVoice->SetCaptureDeviceState(state);
}
bool SDKHelper::GetCaptureDeviceState() {
  return realTimeVoice ? realTimeVoice->GetCaptureDeviceState() : false;
}
void SDKHelper::SetAudioSendState(bool state) {
  if (realTimeVoice) realTimeVoice->SetAudioSendState(state);
}
bool SDKHelper::GetAudioSendState() {
  return realTimeVoice ? realTimeVoice->GetAudioSendState() : false;
}
int SDKHelper::GetAudioSendLevel() {
  return realTimeVoice ? realTimeVoice->GetAudioSendLevel() : 0;
}
void SDKHelper::SetAudioRecvState(bool state) {
  if (realTimeVoice) realTimeVoice->SetAudioRecvState(state);
}
bool SDKHelper::GetAudioRecvState() {
  return realTimeVoice ? realTimeVoice->GetAudioRecvState() : false;
}
void SDKHelper::SetPlayDeviceState(bool state) {
  if (realTimeVoice) realTimeVoice->SetPlayDeviceState(state);
}
bool SDKHelper::GetPlayDeviceState() {
  return realTimeVoice ? realTimeVoice->GetPlayDeviceState() : false;
}
void SDKHelper::GetOtherUserAudioVolume(const std::string& userId) {
  // Returns nothing to the caller, unlike the getters for the own user; the same holds for
  // GetUserMicrophoneState and GetUserSpeakerState.
  if (realTimeVoice) realTimeVoice->GetOtherUserAudioVolume(userId);
}
void SDKHelper::SetAudioLoopState(bool state) {
  if (realTimeVoice) realTimeVoice->SetAudioLoopState(state);
}
void SDKHelper::SetUserMicrophoneState(const std::string& userId, bool state) {
  if (realTimeVoice) realTimeVoice->SetUserMicrophoneState(userId, state);
}
void SDKHelper::SetUserAudioSendState(const std::string& userId, bool state) {
  if (realTimeVoice) realTimeVoice->SetUserAudioSendState(userId, state);
}
void SDKHelper::SetUserAudioCaptureDevice(const std::string& userId, bool state) {
  if (realTimeVoice) realTimeVoice->SetUserAudioCaptureDevice(userId, state);
}
void SDKHelper::SetUserSpeakerState(const std::string& userId, bool state) {
  if (realTimeVoice) realTimeVoice->SetUserSpeakerState(userId, state);
}
void SDKHelper::SetUserAudioRecvState(const std::string& userId, bool state) {
  if (realTimeVoice) realTimeVoice->SetUserAudioRecvState(userId, state);
}
void SDKHelper::SetUserPlayDeviceState(const std::string& userId, bool state) {
  if (realTimeVoice) realTimeVoice->SetUserPlayDeviceState(userId, state);
}
void SDKHelper::GetUserMicrophoneState(const std::string& userId) {
  if (realTimeVoice) realTimeVoice->GetUserMicrophoneState(userId);
}
void SDKHelper::GetUserSpeakerState(const std::string& userId) {
  if (realTimeVoice) realTimeVoice->GetUserSpeakerState(userId);
}
void SDKHelper::ForbidUserOperation(const std::string& userId, bool state) {
  if (realTimeVoice) realTimeVoice->ForbidUserOperation(userId, state);
}

// ---- notifications and push ------------------------------------------------------------------------

void SDKHelper::AddLocalNotification(int nid, const std::string& title, const std::string& content, int delaySecond,
                                     const std::string& jsonExtra, int repeat) {
  // Android has two schedulers: JPush outside the area "cht", the SDK bridge inside it. Adding,
  // removing and clearing must choose alike, or a notification would be looked for where it was
  // never added. Android is not given repeat, and iOS is not given jsonExtra.
  if (sdkType == "android") {
    if (!ChtArea()) JPushSDKImpl::Instance()->AddLocalNotification(nid, title, content, delaySecond, jsonExtra);
    else if (AndroidSDK* a = AndroidSDK::Instance()) a->AddLocalNotification(nid, title, content, delaySecond, jsonExtra);
  } else if (IOSSDK* i = Ios()) {
    i->AddLocalNotification(nid, title, content, delaySecond, repeat);
  }
}

void SDKHelper::RemoveLocalNotification(int nid) {
  if (sdkType == "android") {
    if (!ChtArea()) JPushSDKImpl::Instance()->RemoveLocalNotification(nid);
    else if (AndroidSDK* a = AndroidSDK::Instance()) a->RemoveLocalNotification(nid);
  } else if (IOSSDK* i = Ios()) {
    i->RemoveLocalNotification(nid);
  }
}

void SDKHelper::ClearAllNotifications() {
  if (sdkType == "android") {
    // Without a relay ChtArea is false, so JPush is the one cleared.
    if (!ChtArea()) JPushSDKImpl::Instance()->ClearAllNotifications();
    else if (AndroidSDK* a = AndroidSDK::Instance()) a->ClearAllNotification();
  } else if (IOSSDK* i = Ios()) {
    i->ClearAllNotifications();
  }
}

void SDKHelper::InitPush() {
  // Push is started in every Android area, even in "cht", where local notifications do not go
  // through JPush.
  if (sdkType == "android") JPushSDKImpl::Instance()->Init(false);
}

void SDKHelper::RequestJpushPermission() {
  if (sdkType == "android") JPushSDKImpl::Instance()->RequestPermission();
}

// ---- customer support ---------------------------------------------------------------------------

void SDKHelper::AIHelpShowConversationDefault() {
  if (aiHelp_) aiHelp_->ShowConversation();
}

void SDKHelper::AIHelpShowConversation(bool human, int intent, const std::string& welcomeTips) {
  if (!aiHelp_) return;
  // FaqConfig is not used because this call has no openId or moment; both keep the defaults of
  // FAQConfig.
  AIHelpBase::FAQConfig c(human);
  c.intent = intent;
  c.welcome = welcomeTips;
  aiHelp_->ShowConversation(c);
}

void SDKHelper::AIHelpShowAllFaqSectionsDefault() {
  if (aiHelp_) aiHelp_->ShowAllFaqSections();
}

void SDKHelper::AIHelpShowAllFaqSections(bool human, int moment, int intent, const std::string& welcomeTips) {
  if (!aiHelp_) return;
  // The empty openId means that no single section is chosen.
  aiHelp_->ShowAllFaqSections(FaqConfig(human, "", moment, intent, welcomeTips));
}

void SDKHelper::AIHelpShowFaqSectionDefault(const std::string& sectionId) {
  if (aiHelp_) aiHelp_->ShowFaqSection(sectionId);
}

void SDKHelper::AIHelpShowFaqSection(const std::string& id, bool human, int moment, int intent,
                                     const std::string& welcomeTips) {
  if (!aiHelp_) return;
  aiHelp_->ShowFaqSection(FaqConfig(human, id, moment, intent, welcomeTips));
}

void SDKHelper::AIHelpShowSingleFaqDefault(const std::string& faqId) {
  if (aiHelp_) aiHelp_->ShowSingleFaq(faqId);
}

void SDKHelper::AIHelpShowSingleFaq(const std::string& id, bool human, int moment, int intent,
                                    const std::string& welcomeTips) {
  if (!aiHelp_) return;
  aiHelp_->ShowSingleFaq(FaqConfig(human, id, moment, intent, welcomeTips));
}

void SDKHelper::AIHelpShowOperationDefault() {
  if (aiHelp_) aiHelp_->ShowOperation();
}

void SDKHelper::AIHelpShowOperation(int index, bool human, int intent, const std::string& title,
                                    const std::string& welcomeTips) {
  if (!aiHelp_) return;
  AIHelpBase::OperationConfig c(human);
  c.openIndex = index;
  c.title = title;
  c.intent = intent;
  c.welcome = welcomeTips;
  aiHelp_->ShowOperation(c);
}

// Builds the support user from the player data, given as JSON text. If that text is unreadable the
// method stops before UpdateUserInfo, so the user data set earlier is not overwritten with blanks.
void SDKHelper::AIHelpUpdateUserInfo(const std::string& userData, const std::string& customData) {
  if (!aiHelp_) return;
  const std::optional<nlohmann::json> data = SdkText::ParseObject(userData);
  if (!data) {
    Logman::LogError("AIHelpUpdateUserInfo: the player data is not a JSON object");
    return;
  }
  AIHelpBase::UserConfig c;
  c.roleId = SdkText::Read(*data, "userId").value_or("");
  c.roleName = SdkText::Read(*data, "userName").value_or("");
  c.serverId = SdkText::Read(*data, "serverId").value_or("");
  // Left as an optional, unlike the fields above, so a missing tag stays distinct from an empty
  // one.
  c.userTags = SdkText::Read(*data, "userTag");
  // Passed on as received; unlike userData it is not parsed or checked here.
  c.customData = customData;
  aiHelp_->UpdateUserInfo(c);
}

void SDKHelper::AIHelpResetUserInfo() {
  if (aiHelp_) aiHelp_->ResetUserInfo();
}

}  // namespace Vorkelgame
