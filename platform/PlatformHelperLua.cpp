#include "platform/PlatformHelperLua.h"

#include "lua/LuaBind.h"
#include "platform/PlatformHelper.h"

namespace Vorkelgame {

void RegisterPlatformHelperLua(lua::LuaState& state) {
  using PH = PlatformHelper;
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
      .Method("RemoveCall", &PH::RemoveCall);
}

}  // namespace Vorkelgame
