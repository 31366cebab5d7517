/*
 * Publishes SDKHelper to Lua scripts by describing its properties, fields and methods to a binder.
 * Registration puts accessor-backed properties first, then plain data members through two loops
 * over member pointers, one for text and one for flags, and last one long chain of methods. A
 * script starts from the static Instance property and calls through it into the facade, whose
 * sdkType decides which bridge receives a forwarded request. Almost no logic lives here: the one
 * adaptation turns absent permission texts into empty ones. The quoted names are what scripts look
 * up, and the compiler does not compare them with the C++ names.
 */
#include "platform/SDKHelperLua.h"

#include <optional>

#include "lua/LuaBind.h"
#include "platform/SDKHelper.h"

namespace Vorkelgame {

namespace {
// Title and message of a permission request matter on iOS only; scripts may leave them out.
std::string Or(const std::optional<std::string>& v) { return v.value_or(""); }
}  // namespace

// Describes the class to the given Lua state and touches no SDKHelper object, so it can run before
// the facade exists; instances come into play when a script reads a property or calls a method.
// When a member of SDKHelper that is bound here is renamed, its member pointer stops compiling,
// but the quoted script name stays as it is and existing scripts keep working.
void RegisterSDKHelperLua(lua::LuaState& state) {
  using S = SDKHelper;
  using Opt = std::optional<std::string>;
  // The loops and chains below all add to this one binder, and the results of the chained calls
  // are dropped, so the entries count only because they are recorded through c itself. The quoted
  // name must stay equal to the one scripts use for the class, including the "Vorkelgame." prefix.
  auto c = lua::Preload<S>(state, "Vorkelgame.SDKHelper");
  // Instance is read through a function rather than stored as a pointer, so the binding never
  // holds on to a facade that has gone; the value is null while none exists, and scripts have to
  // allow for that. GroupId and channelid go through accessors. For channelid this matters: its
  // setter also passes a value that is not empty on to the hot update, which a plain field write
  // would not do.
  c.StaticProperty("Instance", [] { return S::Instance(); })
      .Property("GroupId", &S::GroupId, &S::SetGroupId)
      .Property("channelid", &S::channelid, &S::set_channelid);
  // Pairs a script name with a pointer to a string member, so one getter and one setter body serve
  // every entry. The pointer is copied into each lambda as f because the loop's own variables end
  // with the iteration, while the lambdas run later. The setter takes its text by value and moves
  // it into the field. Writing mChannelId here changes the field alone, whereas channelid runs
  // set_channelid; mGroupId and GroupId reach the same string with the same effect. Writing
  // sdkType redirects later forwarded requests, for example from "win", which forwards nothing, to
  // "android".
  for (auto [name, field] : std::initializer_list<std::pair<const char*, std::string S::*>>{
           {"sdkType", &S::sdkType},         {"uid", &S::uid},
           {"gameid", &S::gameid},           {"mChannelId", &S::mChannelId},
           {"CDNPath", &S::CDNPath},         {"serviceId", &S::serviceId},
           {"snid", &S::snid},               {"token", &S::token},
           {"sid", &S::sid},                 {"phoneModel", &S::phoneModel},
           {"phoneManufacturer", &S::phoneManufacturer}, {"systemVersion", &S::systemVersion},
           {"deviceId", &S::deviceId},       {"macAdress", &S::macAdress},
           {"mobID", &S::mobID},             {"expandMark", &S::expandMark},
           {"serviceCode", &S::serviceCode}, {"loginType", &S::loginType},
           {"mGroupId", &S::mGroupId}})
    c.Property(name, [f = field](S& s) -> const std::string& { return s.*f; },
               [f = field](S& s, std::string v) { s.*f = std::move(v); });
  // The same pattern for the flags, in a loop of its own because a pointer to a bool member has a
  // different type from a pointer to a string member. Scripts can write these as well as read
  // them; a write changes only the stored flag and sends nothing to a bridge, so setting Success
  // does not initialise the SDK.
  for (auto [name, field] : std::initializer_list<std::pair<const char*, bool S::*>>{
           {"Success", &S::Success},
           {"SwitchAccountEnable", &S::SwitchAccountEnable},
           {"UserCenterEnable", &S::UserCenterEnable},
           {"LogoutEnable", &S::LogoutEnable}})
    c.Property(name, [f = field](S& s) { return s.*f; }, [f = field](S& s, bool v) { s.*f = v; });
  // Most entries bind the member function directly, so its C++ parameter list is also the script's
  // argument list, and changing a signature changes what scripts must pass. The four permission
  // requests go through lambdas because their C++ versions demand both texts: a script call with
  // only code 7 arrives as 7, "", "". EnterRoom and SDKOpenForum need no such wrapper, since their
  // own last parameter is already optional. Odd spellings such as SwithAccount are part of the
  // script interface and must be kept.
  c.Method("InitSDK", &S::InitSDK)
      .Method("SDKInit", &S::SDKInit)
      .Method("SDKInitFail", &S::SDKInitFail)
      .Method("Login", &S::Login)
      .Method("QuickLogin", &S::QuickLogin)
      .Method("PreLogin", &S::PreLogin)
      .Method("SDKBind", &S::SDKBind)
      .Method("PlatformLogout", &S::PlatformLogout)
      .Method("SwithAccount", &S::SwithAccount)
      .Method("OpenUserCenter", &S::OpenUserCenter)
      .Method("PlatformRoleInfo", &S::PlatformRoleInfo)
      .Method("PlatformStartVerification", &S::PlatformStartVerification)
      .Method("SetSdkLanguage", &S::SetSdkLanguage)
      .Method("Pay", &S::Pay)
      .Method("GetPayCurrency", &S::GetPayCurrency)
      .Method("PlatformShowPurchaseFailedTipView", &S::PlatformShowPurchaseFailedTipView)
      .Method("ShareImage", &S::ShareImage)
      .Method("ShareText", &S::ShareText)
      .Method("ShareUrl", &S::ShareUrl)
      .Method("RecordPoint", &S::RecordPoint)
      .Method("RecordPointRepeat", &S::RecordPointRepeat)
      .Method("CheckPhonePermission", &S::CheckPhonePermission)
      .Method("CheckExternalPermission", &S::CheckExternalPermission)
      .Method("CheckAudioPermission", &S::CheckAudioPermission)
      .Method("CheckPhotoPermission", &S::CheckPhotoPermission)
      .Method("RequestPhonePermission",
              [](S& s, int code, Opt title, Opt msg) { s.RequestPhonePermission(code, Or(title), Or(msg)); })
      .Method("RequestExternalPermission",
              [](S& s, int code, Opt title, Opt msg) { s.RequestExternalPermission(code, Or(title), Or(msg)); })
      .Method("RequestAudioPermission",
              [](S& s, int code, Opt title, Opt msg) { s.RequestAudioPermission(code, Or(title), Or(msg)); })
      .Method("RequestPhotoPermission",
              [](S& s, int code, Opt title, Opt msg) { s.RequestPhotoPermission(code, Or(title), Or(msg)); })
      .Method("GetAndroidDeviceTokenId", &S::GetAndroidDeviceTokenId)
      .Method("PlatformFeedback", &S::PlatformFeedback)
      .Method("PlatformShowPrivacyView", &S::PlatformShowPrivacyView)
      .Method("OpenGDPR", &S::OpenGDPR)
      .Method("OpenShopScore", &S::OpenShopScore)
      .Method("OpenActivityDetails", &S::OpenActivityDetails)
      .Method("SDKOpenWebview", &S::SDKOpenWebview)
      .Method("SDKOpenForum", &S::SDKOpenForum)
      .Method("SDKOpenPersonalInfolist", &S::SDKOpenPersonalInfolist)
      .Method("SDKOpenThirdInfolist", &S::SDKOpenThirdInfolist)
      .Method("unlockGoogleAchievements", &S::unlockGoogleAchievements)
      .Method("openGoogleAchievements", &S::openGoogleAchievements)
      .Method("openGoogleRank", &S::openGoogleRank)
      .Method("addGoogleRankScore", &S::addGoogleRankScore)
      // Voice chat.
      .Method("InitRealTimeVoice", &S::InitRealTimeVoice)
      .Method("Pause", &S::Pause)
      .Method("Resume", &S::Resume)
      .Method("SetSpeakerNum", &S::SetSpeakerNum)
      .Method("EnterRoom", &S::EnterRoom)
      .Method("CheckEnteredRoom", &S::CheckEnteredRoom)
      .Method("ExitRoom", &S::ExitRoom)
      .Method("GetUserId", &S::GetUserId)
      .Method("ChangeSoundQuality", &S::ChangeSoundQuality)
      .Method("GetSoundQuality", &S::GetSoundQuality)
      .Method("SetMicrophoneState", &S::SetMicrophoneState)
      .Method("GetMicrophoneState", &S::GetMicrophoneState)
      .Method("SetMicrophoneVolume", &S::SetMicrophoneVolume)
      .Method("GetMicrophoneVolume", &S::GetMicrophoneVolume)
      .Method("GetMicrophoneLevel", &S::GetMicrophoneLevel)
      .Method("SetSpeakerState", &S::SetSpeakerState)
      .Method("GetSpeakerState", &S::GetSpeakerState)
      .Method("SetSpeakerVolume", &S::SetSpeakerVolume)
      .Method("GetSpeakerVolume", &S::GetSpeakerVolume)
      .Method("GetSpeakerLevel", &S::GetSpeakerLevel)
      .Method("SetCaptureDeviceState", &S::SetCaptureDeviceState)
      .Method("GetCaptureDeviceState", &S::GetCaptureDeviceState)
      .Method("SetAudioSendState", &S::SetAudioSendState)
      .Method("GetAudioSendState", &S::GetAudioSendState)
      .Method("GetAudioSendLevel", &S::GetAudioSendLevel)
      .Method("SetAudioRecvState", &S::SetAudioRecvState)
      .Method("GetAudioRecvState", &S::GetAudioRecvState)
      .Method("SetPlayDeviceState", &S::SetPlayDeviceState)
      .Method("GetPlayDeviceState", &S::GetPlayDeviceState)
      .Method("GetOtherUserAudioVolume", &S::GetOtherUserAudioVolume)
      .Method("SetAudioLoopState", &S::SetAudioLoopState)
      .Method("SetUserMicrophoneState", &S::SetUserMicrophoneState)
      .Method("SetUserAudioSendState", &S::SetUserAudioSendState)
      .Method("SetUserAudioCaptureDevice", &S::SetUserAudioCaptureDevice)
      .Method("SetUserSpeakerState", &S::SetUserSpeakerState)
      .Method("SetUserAudioRecvState", &S::SetUserAudioRecvState)
      .Method("SetUserPlayDeviceState", &S::SetUserPlayDeviceState)
      .Method("GetUserMicrophoneState", &S::GetUserMicrophoneState)
      .Method("GetUserSpeakerState", &S::GetUserSpeakerState)
      .Method("ForbidUserOperation", &S::ForbidUserOperation)
      // Local notifications and the push service.
      .Method("AddLocalNotification", &S::AddLocalNotification)
      .Method("RemoveLocalNotification", &S::RemoveLocalNotification)
      .Method("ClearAllNotifications", &S::ClearAllNotifications)
      .Method("InitPush", &S::InitPush)
      .Method("RequestJpushPermission", &S::RequestJpushPermission)
      // Customer support.
      .Method("InitAIHelp", &S::InitAIHelp)
      .Method("AIHelpShowConversationDefault", &S::AIHelpShowConversationDefault)
      .Method("AIHelpShowConversation", &S::AIHelpShowConversation)
      .Method("AIHelpShowAllFaqSectionsDefault", &S::AIHelpShowAllFaqSectionsDefault)
      .Method("AIHelpShowAllFaqSections", &S::AIHelpShowAllFaqSections)
      .Method("AIHelpShowFaqSectionDefault", &S::AIHelpShowFaqSectionDefault)
      .Method("AIHelpShowFaqSection", &S::AIHelpShowFaqSection)
      .Method("AIHelpShowSingleFaqDefault", &S::AIHelpShowSingleFaqDefault)
      .Method("AIHelpShowSingleFaq", &S::AIHelpShowSingleFaq)
      .Method("AIHelpShowOperationDefault", &S::AIHelpShowOperationDefault)
      .Method("AIHelpShowOperation", &S::AIHelpShowOperation)
      .Method("AIHelpUpdateUserInfo", &S::AIHelpUpdateUserInfo)
      .Method("AIHelpResetUserInfo", &S::AIHelpResetUserInfo);
}

}  // namespace Vorkelgame
