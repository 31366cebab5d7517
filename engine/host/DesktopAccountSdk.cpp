/*
 * Answers account and payment calls with prepared JSON texts sent back as callbacks. Default
 * builds the texts, and Install binds each one to a host method. AnnounceStart sends the init
 * message directly, so no host call is recorded for it.
 */
#include "engine/host/DesktopAccountSdk.h"

#include <nlohmann/json.hpp>

#include "engine/host/HostActivity.h"

namespace engine {

DesktopAccountSdk DesktopAccountSdk::Default(const std::string& snid) {
  DesktopAccountSdk sdk;
  sdk.initPayload = nlohmann::json{{"switchAccountType", "2"},
                                   {"userCenterType", "2"},
                                   {"logoutType", "2"},
                                   {"snid", snid}}
                        .dump();
  sdk.loginPayload = nlohmann::json{{"uid", "desktop-player"},
                                    {"gameid", ""},
                                    {"channelid", snid},
                                    {"token", "desktop-session-token"},
                                    {"loginType", "guest"},
                                    {"phoneModel", "Desktop"},
                                    {"phoneManufacturer", "valcor"},
                                    {"systemVersion", "desktop"},
                                    {"deviceId", "desktop-device"},
                                    {"macAddress", "00:00:00:00:00:00"}}
                         .dump();
  sdk.payPayload = nlohmann::json{{"payType", "desktop"}}.dump();
  return sdk;
}

void DesktopAccountSdk::Install(HostActivity& host) const {
  // Each handler keeps its own copies of the object name, message and payload, so changing or
  // destroying this struct after Install doesn't affect it. The host is held by reference.
  const auto answer = [&host, object = objectName](std::string message, std::string payload) {
    // The call's arguments are ignored and its direct result is empty; the caller learns the
    // outcome only from the callback.
    return [&host, object, message = std::move(message), payload = std::move(payload)](const std::vector<HostValue>&) {
      host.SendCallback(object, message, payload);
      return HostValue{};
    };
  };
  host.SetHandler("Android_InitSdk", answer("SDKInit", initPayload));
  host.SetHandler("Login", answer("PlatformLogin", loginPayload));
  host.SetHandler("Pay", answer("PaySuccess", payPayload));
}

void DesktopAccountSdk::AnnounceStart(HostActivity& host) const { host.SendCallback(objectName, "SDKInit", initPayload); }

}  // namespace engine
