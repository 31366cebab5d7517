#pragma once
// Base of the two account-SDK bridges (AndroidSDK, IOSSDK) on the object "VorkelGameSDK": owns
// their registry of script callbacks (luaOT) and takes the host messages both platforms send:
//   PlatformLogin        login data into the SDK facade, the key "Login" once, the relay's login pair
//   PlatformLoginFail    the relay's login-failed pair
//   PaySuccess           the relay's payment pair with the payload's "payType"
//   ShareSuccess/Fail    the key "sdkShare" with "success" or "fail" (the entry stays)
//   AccountBindCallBack  the relay's account-bind pair
//   Open/CloseForumCallBack  the relay's key "OpenCloseForumCB" with "0" or "1"
//   AIHelpUnreadMessageCallBack  the relay's key "AIHelpUnreadMessage"
//   SetBuildVersion      logged only
// Payload values are read as text. A login payload that is not a JSON object changes and raises
// nothing; neither the payload nor the token is ever logged. Main thread only.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "scripting/LuaObjectTool.h"

class SDKBase : public engine::Behaviour {
 public:
  // The product's game ids at the account SDK: one for the release area "cht", one for the others.
  static void SetGameIds(const std::string& chtGameId, const std::string& otherGameId);
  static std::string GameIdFor(const std::string& area);

  void OnDestroy() override;
  bool OnMessage(const std::string& method, const std::string& text) override;

  void PlatformLogin(const std::string& param);
  void PlatformLoginFail(const std::string& param);
  void PaySuccess(const std::string& param);
  void ShareSuccess(const std::string& param);
  void ShareFail(const std::string& param);
  void AccountBindCallBack(const std::string& type);
  void OpenForumCallBack(const std::string& type);
  void CloseForumCallBack(const std::string& type);
  void AIHelpUnreadMessageCallBack(const std::string& count);
  void SetBuildVersion(const std::string& param);

  // The network address as the facade keeps it: trimmed, without ":", lower case.
  static std::string NormaliseMac(const std::optional<std::string>& address);

  // The bridge's script callbacks by key ("Login", "sdkShare", "PlatformLogout", "SwithAccount").
  Vorkelgame::LuaObjectTool luaOT;
};
