#pragma once
// The iOS variant of the account-SDK bridge. This build never creates it on its own; its requests
// only register callbacks, log or answer with fixed values, and it takes the iOS host messages.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "platform/SDKBase.h"

class IOSSDK : public SDKBase {
  ENGINE_TYPE("IOSSDK")
 public:
  static IOSSDK* Instance() { return sInstance.get(); }

  void Awake() override;
  void OnDestroy() override;
  bool OnMessage(const std::string& method, const std::string& text) override;

  // Requests that register their pair ("Login", "PlatformLogout", "SwithAccount", "sdkShare").
  void Login(lua::LuaTable table, lua::LuaFunction func);
  void QuickLogin(lua::LuaTable table, lua::LuaFunction func);
  void PreLogin(const std::string& mobID, const std::string& expandMark, lua::LuaTable table, lua::LuaFunction func);
  void SDKBind(const std::string& param, lua::LuaTable table, lua::LuaFunction func);
  void PlatformLogout(lua::LuaTable table, lua::LuaFunction func);
  void SwithAccount(lua::LuaTable table, lua::LuaFunction func);
  void ShareImage(const std::string& param, lua::LuaTable table, lua::LuaFunction func);
  void ShareText(const std::string& param, lua::LuaTable table, lua::LuaFunction func);
  void ShareUrl(const std::string& param, lua::LuaTable table, lua::LuaFunction func);
  void InitSDK();  // logs only

  // Fixed answers.
  bool CheckAudioPermission();
  bool CheckPhotoPermission();
  void RequestAudioPermission(const std::string& title, const std::string& msg);
  void RequestPhotoPermission(const std::string& title, const std::string& msg);
  float GetApplicationBrightness() { return 0.5f; }
  std::string CurIOSLang() { return "zh-Hans"; }

  // Requests that do nothing on this variant.
  void PlatformAccountCenter() {}
  void PlatformRoleInfo(const std::string&) {}
  void RecordPoint(const std::string&) {}
  void Pay(const std::string&) {}
  void GetPayCurrency(const std::string&) {}
  void PlatformShowPurchaseFailedTipView() {}
  void SetApplicationBrightness(float) {}
  void PlatformStartVerification() {}
  void SetSdkLanguage(const std::string&) {}
  void PlatformFeedback() {}
  void PlatformShowPrivacyView() {}
  void OpenGDPR() {}
  void OpenShopScore() {}
  void OpenActivityDetails(const std::string&, const std::string&, const std::string&) {}
  void SDKOpenForum() {}
  void SDKOpenForumByParam(const std::string&) {}
  void SDKShowPersonalInfoList() {}
  void SDKShowThirdInfoList() {}
  // Local notifications: logged only.
  void AddLocalNotification(int nid, const std::string& title, const std::string& content, int delaySecond,
                            int repeat);
  void RemoveLocalNotification(int nid);
  void ClearAllNotifications();

  // Messages.
  void Logout(const std::string& param);
  void VerificationSuccess(const std::string& param);
  void VerificationFail(const std::string& param);
  void OpenActivityDetailsCallback(const std::string& code);
  void GetPayCurrencyCallback(const std::string& code);
  void SetGDPRResult(const std::string& result);
  void OpenGDPR_CB(const std::string& result);
  void AppStoreClickIcon(const std::string& param);
  // No network: the launcher's OK panel with "NO_NET" and "RETRY".
  void NotReachable(const std::string& param);

 private:
  std::function<void()> noNetAction_;  // made on first use, then reused
  static engine::Ref<IOSSDK> sInstance;
};
