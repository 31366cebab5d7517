#pragma once
// The script-facing facade of the account and payment SDK (channel builds only), on the object
// "VorkelGameSDK". It forwards every script request to the bridge its platform type selects
// ("android": AndroidSDK, "ios": IOSSDK; any other type, or no bridge: nothing, and the queries
// give the stated neutral value), takes the SDK's initialisation message, and holds the login data
// SDKBase writes after a login. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "lua/LuaRef.h"

class AndroidSDK;
class IOSSDK;

namespace Vorkelgame {
class RealTimeVoiceBase;
}

namespace Vorkelgame {

class SDKHelper : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.SDKHelper")
 public:
  // The facade; null while none exists (always on builds that are not channel builds).
  static SDKHelper* Instance() { return sInstance.get(); }

  void Awake() override;
  bool OnMessage(const std::string& method, const std::string& text) override;

  // Host messages: the SDK has initialised (param: its JSON text), or failed to.
  void SDKInit(const std::string& param);
  void SDKInitFail(const std::string& param);
  // The customer-support and voice-chat bridges made after the initialisation.
  void InitAIHelp();
  void InitRealTimeVoice();

  // Account.
  void InitSDK();
  void Login(lua::LuaTable table, lua::LuaFunction func);
  void QuickLogin(lua::LuaTable table, lua::LuaFunction func);
  void PreLogin(const std::string& mobID, const std::string& expandMark, lua::LuaTable table, lua::LuaFunction func);
  void SDKBind(const std::string& param, lua::LuaTable table, lua::LuaFunction func);
  void PlatformLogout(lua::LuaTable table, lua::LuaFunction func);
  void SwithAccount(lua::LuaTable table, lua::LuaFunction func);
  void OpenUserCenter();
  void PlatformRoleInfo(const std::string& param);
  void PlatformStartVerification();
  void SetSdkLanguage(const std::string& language);

  // Payment, sharing, record points.
  void Pay(const std::string& param);
  void GetPayCurrency(const std::string& type);
  void PlatformShowPurchaseFailedTipView();
  void ShareImage(const std::string& param, lua::LuaTable table, lua::LuaFunction func);
  void ShareText(const std::string& param, lua::LuaTable table, lua::LuaFunction func);
  void ShareUrl(const std::string& param, lua::LuaTable table, lua::LuaFunction func);
  void RecordPoint(const std::string& param);
  void RecordPointRepeat(const std::string& param);

  // Permissions (title and msg are used on iOS only).
  bool CheckPhonePermission();
  bool CheckExternalPermission();
  bool CheckAudioPermission();
  bool CheckPhotoPermission();
  void RequestPhonePermission(int code, const std::string& title, const std::string& msg);
  void RequestExternalPermission(int code, const std::string& title, const std::string& msg);
  void RequestAudioPermission(int code, const std::string& title, const std::string& msg);
  void RequestPhotoPermission(int code, const std::string& title, const std::string& msg);

  // The Android bridge's device token whatever the type; empty text without the bridge.
  std::string GetAndroidDeviceTokenId();

  // Pages of the SDK and of the stores.
  void PlatformFeedback();
  void PlatformShowPrivacyView();
  void OpenGDPR();
  void OpenShopScore();
  void OpenActivityDetails(const std::string& activityId, const std::string& roleLevel,
                           const std::string& roleVipLevel);
  void SDKOpenWebview(const std::string& url);
  // Without a parameter (none or empty) the forum opens on its first page.
  void SDKOpenForum(const std::optional<std::string>& param);
  void SDKOpenPersonalInfolist();
  void SDKOpenThirdInfolist();
  void unlockGoogleAchievements(const std::string& key);
  void openGoogleAchievements();
  void openGoogleRank(const std::string& rankID);
  void addGoogleRankScore(const std::string& rankID, const std::string& score);

  // Voice chat: forwarded to the bridge InitRealTimeVoice made (none: nothing, neutral answers).
  void Pause();
  void Resume();
  void SetSpeakerNum(int num);
  void EnterRoom(const std::string& roomId, int quality, const std::optional<std::string>& signature);
  bool CheckEnteredRoom();
  void ExitRoom();
  std::string GetUserId();
  void ChangeSoundQuality(int quality);
  int GetSoundQuality();
  void SetMicrophoneState(bool state);
  int GetMicrophoneState();
  void SetMicrophoneVolume(int volume);
  int GetMicrophoneVolume();
  int GetMicrophoneLevel();
  void SetSpeakerState(bool state);
  int GetSpeakerState();
  void SetSpeakerVolume(int volume);
  int GetSpeakerVolume();
  int GetSpeakerLevel();
  void SetCaptureDeviceState(bool state);
  bool GetCaptureDeviceState();
  void SetAudioSendState(bool state);
  bool GetAudioSendState();
  int GetAudioSendLevel();
  void SetAudioRecvState(bool state);
  bool GetAudioRecvState();
  void SetPlayDeviceState(bool state);
  bool GetPlayDeviceState();
  void GetOtherUserAudioVolume(const std::string& userId);
  void SetAudioLoopState(bool state);
  void SetUserMicrophoneState(const std::string& userId, bool state);
  void SetUserAudioSendState(const std::string& userId, bool state);
  void SetUserAudioCaptureDevice(const std::string& userId, bool state);
  void SetUserSpeakerState(const std::string& userId, bool state);
  void SetUserAudioRecvState(const std::string& userId, bool state);
  void SetUserPlayDeviceState(const std::string& userId, bool state);
  void GetUserMicrophoneState(const std::string& userId);
  void GetUserSpeakerState(const std::string& userId);
  void ForbidUserOperation(const std::string& userId, bool state);
  // The voice-chat bridge; shared with the per-user requests still in flight.
  std::shared_ptr<RealTimeVoiceBase> realTimeVoice;

  const std::string& GroupId() const { return mGroupId; }
  void SetGroupId(const std::string& id) { mGroupId = id; }
  const std::string& channelid() const { return mChannelId; }
  // Also the hot update's channel id when the value is not empty.
  void set_channelid(const std::string& id);

  // "android" or "ios" select a platform variant; anything else makes forwarded requests do nothing.
  std::string sdkType = "win";
  std::string uid;
  std::string gameid;
  std::string mChannelId;
  // Content server addresses of the area "cht", joined by ",".
  std::string CDNPath;
  std::string serviceId;
  std::string snid;
  std::string token;
  std::string sid;
  std::string phoneModel;
  std::string phoneManufacturer;
  std::string systemVersion;
  std::string deviceId;
  std::string macAdress;
  std::string mobID;
  std::string expandMark;
  std::string serviceCode;
  std::string loginType;
  // True once the SDK reported its initialisation; never reset.
  bool Success = false;
  // Account features the SDK offers; set by the initialisation message, never reset.
  bool SwitchAccountEnable = false;
  bool UserCenterEnable = false;
  bool LogoutEnable = false;
  std::string mGroupId;

 private:
  // The bridge the type selects, null when it is another type or the bridge does not exist.
  AndroidSDK* Android() const;
  IOSSDK* Ios() const;
  void ReadCdnPath(const nlohmann::json& payload);

  static engine::Ref<SDKHelper> sInstance;
};

}  // namespace Vorkelgame
