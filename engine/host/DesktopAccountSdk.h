#pragma once
// The desktop stand-in of the account and payment SDK inside the host activity. Installed on a
// HostActivity it answers the host methods a device's SDK answers with a message to the scene
// object the SDK talks to:
//   "Android_InitSdk"() -> "SDKInit"(initPayload)
//   "Login"()           -> "PlatformLogin"(loginPayload)
//   "Pay"(order)        -> "PaySuccess"(payPayload)
// AnnounceStart sends "SDKInit" as the device's SDK does once it has started by itself.
// Messages arrive on the main thread through the dispatcher (HostActivity::SendCallback).
#include <string>

namespace engine {

class HostActivity;

struct DesktopAccountSdk {
  std::string objectName = "VorkelGameSDK";
  std::string initPayload;
  std::string loginPayload;
  std::string payPayload;

  // The default answers: every account feature offered ("2"), `snid` as the SDK's channel id, a
  // desktop player with its device fields, and a payment of the type "desktop".
  static DesktopAccountSdk Default(const std::string& snid);

  // Sets the handlers of the three methods on `host` (replacing earlier ones).
  void Install(HostActivity& host) const;
  void AnnounceStart(HostActivity& host) const;
};

}  // namespace engine
