/*
 * Exposes the relay to Lua as one class: state fields, callback setters, voice-message requests,
 * the key registry and the platform services are all reached through the object that Instance
 * returns. A script's request goes straight to the bound member function, and results come back
 * later through the functions scripts handed over with the setters or AddCall. The raisers, such
 * as LoginLuaCallBack and SendAudioStatus, and Call itself are not bound, so scripts can subscribe
 * to results here but cannot raise them.
 */
#include "platform/PlatformHelperLua.h"

#include <optional>
#include <string>

#include "lua/LuaBind.h"
#include "platform/PlatformHelper.h"

namespace Vorkelgame {

// The Lua names are plain strings, so the compiler checks the C++ member of each entry but not the
// name scripts use; a changed string only shows when a script runs. SetRecordAudioCallBack has no
// entry: scripts fill that slot through RecordAudioStart, which takes the table and function
// itself.
void RegisterPlatformHelperLua(lua::LuaState& state) {
  using PH = PlatformHelper;
  // Instance is bound as a function and not as a pointer taken now, so registration needs no
  // existing relay, and a relay created or destroyed later is seen when the function runs. The
  // fields are bound straight to the members, with no accessor in which a value could be checked.
  lua::Preload<PH>(state, "Vorkelgame.PlatformHelper")
      .StaticProperty("Instance", [] { return PH::Instance(); })
      .Property("type", &PH::type)
      .Property("Channel", &PH::Channel)
      .Property("ZephMobileStartTime", &PH::ZephMobileStartTime)
      .Property("ZephOpenUITime", &PH::ZephOpenUITime)
      .Property("level", &PH::level)
      .Property("iosDeviceToken", &PH::iosDeviceToken)
      .Property("isPushOpenApp", &PH::isPushOpenApp)
      .Property("PushToken", &PH::PushToken)
      .Property("AppStoreIconName", &PH::AppStoreIconName)
      .Property("isPay", &PH::isPay)
      .Method("HideSplash", &PH::HideSplash)
      .Method("GetReleaseArea", &PH::GetReleaseArea)
      .Method("CheckNewPackage", &PH::CheckNewPackage)
      .Method("SetLuaCallBackFuns", &PH::SetLuaCallBackFuns)
      .Method("SetLogoutLuaCallBackFuns", &PH::SetLogoutLuaCallBackFuns)
      .Method("SetPayLuaCallBackFuns", &PH::SetPayLuaCallBackFuns)
      .Method("SetVerificationSuccessLuaCallBackFuns", &PH::SetVerificationSuccessLuaCallBackFuns)
      .Method("SetVerificationFailLuaCallBackFuns", &PH::SetVerificationFailLuaCallBackFuns)
      .Method("SetOpenActivityDetailsCallBackFuns", &PH::SetOpenActivityDetailsCallBackFuns)
      .Method("SetLoginFailLuaCallBackFuns", &PH::SetLoginFailLuaCallBackFuns)
      .Method("SetLoginBindLuaCallBackFuns", &PH::SetLoginBindLuaCallBackFuns)
      .Method("SetGetPayCurrencyCallBackFuns", &PH::SetGetPayCurrencyCallBackFuns)
      .Method("SetOpenForumCallBackFuns", &PH::SetOpenForumCallBackFuns)
      .Method("PlayAudioCallBack", &PH::PlayAudioCallBack)
      .Method("RecordAudioStart", &PH::RecordAudioStart)
      .Method("RecordAudioFinish", &PH::RecordAudioFinish)
      .Method("RecordAudioCancel", &PH::RecordAudioCancel)
      .Method("PlayAudioByData", &PH::PlayAudioByData)
      .Method("PlayAudioById", &PH::PlayAudioById)
      .Method("StopAudio", &PH::StopAudio)
      .Method("AddCall", &PH::AddCall)
      .Method("RemoveCall", &PH::RemoveCall)
      // Platform glue.
      .Method("CopyTextToClipboard", &PH::CopyTextToClipboard)
      .Method("GetTextFromClipboard", &PH::GetTextFromClipboard)
      .Method("PlatformExitGame", &PH::PlatformExitGame)
      .Method("GetAndroidDeviceTokenId", &PH::GetAndroidDeviceTokenId)
      .Method("GetIosDeviceToken", &PH::GetIosDeviceToken)
      .Method("SetIosDeviceToken", &PH::SetIosDeviceToken)
      // Telemetry session and mobile-session timing.
      .Method("ZephVexaInitializeSdk", &PH::ZephVexaInitializeSdk)
      .Method("ZephVexaSendMobileStart", &PH::ZephVexaSendMobileStart)
      .Method("ZephVexaSendMobileStop", &PH::ZephVexaSendMobileStop)
      .Method("ZephVexaSendPlayerIap", &PH::ZephVexaSendPlayerIap)
      .Method("OpenUIRemind", &PH::OpenUIRemind)
      // Push service.
      .Method("JPushGetRegistrationId", &PH::JPushGetRegistrationId)
      .Method("JPushGetAlias", &PH::JPushGetAlias)
      .Method("JPushSetAlias", &PH::JPushSetAlias)
      .Method("JPushGetTags", &PH::JPushGetTags)
      .Method("JPushSetTags", &PH::JPushSetTags)
      .Method("JPushAddLocalNotification", &PH::JPushAddLocalNotification)
      .Method("JPushAddLocalNotificationByDate", &PH::JPushAddLocalNotificationByDate)
      .Method("JPushRemoveLocalNotification", &PH::JPushRemoveLocalNotification)
      .Method("JPushClearAllNotifications", &PH::JPushClearAllNotifications)
      // Gift codes.
      .Method("CDKeyExchange", &PH::CDKeyExchange);
}

}  // namespace Vorkelgame
