#pragma once
// The Android account-SDK bridge (channel builds only) on the object "VorkelGameSDK": carries each
// request of the SDK facade to a method of the host activity, called by name with a fixed list of
// arguments on the calling (main) thread, and takes the Android-only host messages. The messages
// both platforms send are SDKBase's. Host calls are neither checked nor retried.
//
// Keys of its registry: "Login" (raised once by the login message, then removed), "sdkShare"
// (raised by every share message), "PlatformLogout" and "SwithAccount" (never raised: the logout
// result reaches scripts through the message Logout and the relay's logout pair).
//
// Brightness changes and RunJavaMainThread tasks run on the host's UI thread; they touch only
// host objects and the values they hold.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "platform/SDKBase.h"

namespace engine {
class HostActivity;
}

class AndroidSDK : public SDKBase {
  ENGINE_TYPE("AndroidSDK")
 public:
  // The bridge; null while none exists.
  static AndroidSDK* Instance() { return sInstance.get(); }

  void Awake() override;
  void OnDestroy() override;
  bool OnMessage(const std::string& method, const std::string& text) override;

  // Requests (host method and arguments as named in AndroidSDK.cpp).
  void InitSDK();
  void Login(lua::LuaTable table, lua::LuaFunction func);
  void PlatformLogout(lua::LuaTable table, lua::LuaFunction func);
  void SwithAccount(lua::LuaTable table, lua::LuaFunction func);
  void PlatformAccountCenter();
  void PlatformRoleInfo(const std::string& param);
  void PlatformStartVerification();
  void SetSdkLanguage(const std::string& language);
  void Pay(const std::string& param);
  void GetPayCurrency(const std::string& type);
  void PlatformShowPurchaseFailedTipView();
  void ShareImage(const std::string& param, lua::LuaTable table, lua::LuaFunction func);
  void ShareText(const std::string& param, lua::LuaTable table, lua::LuaFunction func);
  void ShareUrl(const std::string& param, lua::LuaTable table, lua::LuaFunction func);
  void RecordPoint(const std::string& param);
  void RecordPointRepeat(const std::string& param);
  std::string GetAndroidDeviceTokenId();
  void SetNotificationEnable(bool enable);
  bool CheckPhonePermission();
  void RequestPhonePermission(int code);
  bool CheckExternalPermission();
  void RequestExternalPermission(int code);
  bool CheckAudioPermission();
  void RequestAudioPermission(int code);
  void AddLocalNotification(int nid, const std::string& title, const std::string& content, int delaySecond,
                            const std::string& jsonExtra);
  void RemoveLocalNotification(int notificationId);
  void ClearAllNotification();
  void PlatformFeedback();
  void PlatformShowPrivacyView();
  void OpenGDPR();
  void OpenShopScore();
  void OpenActivityDetails(const std::string& activityId, const std::string& roleLevel,
                           const std::string& roleVipLevel);
  void SDKOpenWebview(const std::string& url);
  void SDKOpenForum();
  void SDKOpenForumByParam(const std::string& param);
  void SDKOpenPersonalInfolist();
  void SDKOpenThirdInfolist();
  void unlockGoogleAchievements(const std::string& key);
  void openGoogleAchievements();
  void openGoogleRank(const std::string& rankID);
  void addGoogleRankScore(const std::string& rankID, const std::string& score);
  // The host window's "screenBrightness" attribute: -1 without an override, else 0 to 1.
  float GetApplicationBrightness();
  // Posts the change of the host window's "screenBrightness" to the host's UI thread; returns at once.
  void SetApplicationBrightness(float brightness);
  // Runs the task later on the host's UI thread.
  void RunJavaMainThread(std::function<void()> task);

  // Messages.
  void Logout(const std::string& param);
  void VerificationSuccess(const std::string& param);
  void VerificationFail(const std::string& param);
  void OpenActivityDetailsCallback(const std::string& code);
  void GetPayCurrencyCallback(const std::string& code);
  void unlockGoogleCallBack(const std::string& result);
  void SetGDPRResult(const std::string& result);
  void OpenGDPR_CB(const std::string& result);
  void SetPushToken(const std::string& param);
  void OnOpenNotification(const std::string& param);
  void SetAdvertisingId(const std::string& param);

  // The host activity every call goes to (taken when the component is created).
  engine::HostActivity* javaObject = nullptr;

 private:
  engine::HostActivity& Host();

  static engine::Ref<AndroidSDK> sInstance;
};
