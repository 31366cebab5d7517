/*
 * Connects the scripts to the host platform through two scene components, one for Android and one
 * for iOS, each reachable through a static reference set in Awake. Requests go out from the
 * Android component to the host activity by method name. Messages come back through OnMessage,
 * which looks the name up in a table and runs the matching handler. A handler then passes the text
 * to the Lua callback registered under the same key, stores it, or hands it to PlatformHelper,
 * which may be absent and is tested for null before use.
 */
#include "platform/AndroidPlatform.h"

#include "engine/host/HostActivity.h"
#include "foundation/Logman.h"
#include "platform/JPushSDKImpl.h"
#include "platform/PlatformHelper.h"
#include "platform/SdkText.h"

namespace {

// Yields the text only when the host answered with a string. An empty answer, a number or a
// boolean becomes an empty string, so callers need no error path.
std::string TextOf(const engine::HostValue& v) {
  const std::string* s = std::get_if<std::string>(&v);
  return s ? *s : std::string();
}
}  // namespace

engine::Ref<AndroidPlatform> AndroidPlatform::sInstance;
engine::Ref<IOSPlatform> IOSPlatform::sInstance;

void AndroidPlatform::Awake() {
  // The component that woke last is the one Instance() returns. Awake must run before a request is
  // made, because it is what sets javaObject, and the requests below use that pointer without a
  // test.
  sInstance = this;
  javaObject = &engine::HostActivity::Current();  // the player's "currentActivity"
}

void AndroidPlatform::OnDestroy() {
  luaOT.Destroy();
  // Clears the reference only if it still points here. If A wakes, then B, destroying A must leave
  // B in place.
  if (sInstance.get() == this) sInstance.reset();
}

// Returns true when the name is in the table, whatever the handler does with the text, and false
// for an unknown name. Names are compared exactly, including case.
bool AndroidPlatform::OnMessage(const std::string& method, const std::string& text) {
  using Handler = void (AndroidPlatform::*)(const std::string&);
  // Built once, on the first message. A new message needs a row here as well as its handler, or
  // OnMessage reports it as unknown.
  static const std::pair<const char*, Handler> kMessages[] = {
      {"ViewChange", &AndroidPlatform::ViewChange},
      {"ExitCallOstrel", &AndroidPlatform::ExitCallOstrel},
      {"SetAndroidDeviceTokenId", &AndroidPlatform::SetAndroidDeviceTokenId},
      {"SensorChanged", &AndroidPlatform::SensorChanged},
      {"huaweiNavigationBarViewChange", &AndroidPlatform::huaweiNavigationBarViewChange},
  };
  for (const auto& [name, handler] : kMessages)
    if (method == name) {
      (this->*handler)(text);
      return true;
    }
  return false;
}

void AndroidPlatform::AddCall(const std::string& key, lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall(key, std::move(table), std::move(func));
}
// An absent param is handed on as absent, which differs from an empty string.
void AndroidPlatform::Call(const std::string& key, const std::optional<std::string>& param) { luaOT.Call(key, param); }
void AndroidPlatform::RemoveCall(const std::string& key) { luaOT.Remove(key); }

void AndroidPlatform::CopyTextToClipboard(const std::string& param) {
  Logman::Log("CopyTextToClipboard:" + param);
  javaObject->Call("copyTextToClipboard", {param});
}

std::string AndroidPlatform::GetTextFromClipboard() { return TextOf(javaObject->Call("getTextFromClipboard")); }

void AndroidPlatform::HideSplash() { javaObject->Call("HideSplash"); }

void AndroidPlatform::PlatformExitGame() {
  Logman::Log("请求退出游戏");
  javaObject->Call("PlatformExitGame");
}

// In the release area "cht" the token is the one AndroidSDK::SetPushToken stored in the relay, so
// it depends on that message having arrived. With another area, or with no relay, the push SDK is
// asked for its registration id. The result replaces deviceTokenId in full and is masked only for
// the log.
std::string AndroidPlatform::GetAndroidDeviceTokenId() {
  Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance();
  std::string token;
  if (relay && relay->GetReleaseArea() == "cht") token = relay->PushToken;
  else token = JPushSDKImpl::Instance()->GetRegistrationId();
  deviceTokenId = token;
  Logman::Log("这是android PlotForm:" + Vorkelgame::SdkText::Mask(token));
  return token;
}

// Reaches a script only if one registered the key "ViewChange" through AddCall.
void AndroidPlatform::ViewChange(const std::string& param) { Call("ViewChange", param); }

void AndroidPlatform::ExitCallOstrel(const std::string& param) {
  // The telemetry stop for the app closing goes out before the scripts' exit handler runs.
  if (Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance()) relay->ZephVexaSendMobileStop("2");
  Call("ExitCallOstrel", param);
}

// Stores the host's token until the next message or the next GetAndroidDeviceTokenId call
// overwrites it.
void AndroidPlatform::SetAndroidDeviceTokenId(const std::string& param) {
  Logman::Log("SetAndroidDeviceTokenId:" + Vorkelgame::SdkText::Mask(param));
  deviceTokenId = param;
}

void AndroidPlatform::SensorChanged(const std::string& param) { Logman::Log("摇一摇:" + param); }

// Does nothing, but its row in the table makes OnMessage answer true for this message.
void AndroidPlatform::huaweiNavigationBarViewChange(const std::string&) {}

// ---- iOS ----------------------------------------------------------------------------------------

void IOSPlatform::Awake() { sInstance = this; }

void IOSPlatform::OnDestroy() {
  luaOT.Destroy();
  // Same guard as on Android: a component that has been replaced must not clear its successor's
  // reference.
  if (sInstance.get() == this) sInstance.reset();
}

bool IOSPlatform::OnMessage(const std::string& method, const std::string& text) {
  using Handler = void (IOSPlatform::*)(const std::string&);
  static const std::pair<const char*, Handler> kMessages[] = {
      {"ViewChange", &IOSPlatform::ViewChange},
      {"ExitCallOstrel", &IOSPlatform::ExitCallOstrel},
      {"IosPushDeviceToken", &IOSPlatform::IosPushDeviceToken},
      {"IosPushOpenApp", &IOSPlatform::IosPushOpenApp},
  };
  for (const auto& [name, handler] : kMessages)
    if (method == name) {
      (this->*handler)(text);
      return true;
    }
  return false;
}

void IOSPlatform::AddCall(const std::string& key, lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall(key, std::move(table), std::move(func));
}
void IOSPlatform::Call(const std::string& key, const std::optional<std::string>& param) { luaOT.Call(key, param); }
void IOSPlatform::RemoveCall(const std::string& key) { luaOT.Remove(key); }

void IOSPlatform::CopyTextToClipboard(const std::string& param) { Logman::Log("CopyTextToClipboard:" + param); }

void IOSPlatform::ViewChange(const std::string& param) { Call("ViewChange", param); }

void IOSPlatform::ExitCallOstrel(const std::string& param) {
  if (Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance()) relay->ZephVexaSendMobileStop("2");
  Call("ExitCallOstrel", param);
}

// The token is not kept in this component. Without a relay it is gone once the masked line is
// logged.
void IOSPlatform::IosPushDeviceToken(const std::string& deviceToken) {
  Logman::Log("IosPushDeviceToken.deviceToken:" + Vorkelgame::SdkText::Mask(deviceToken));
  if (Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance()) relay->SetIosDeviceToken(deviceToken);
}

void IOSPlatform::IosPushOpenApp(const std::string& param) {
  Logman::Log("IosPushOpenApp:" + param);
  if (Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance()) {
    // Only the flag records that a push opened the app; the message text goes no further than the
    // log.
    relay->isPushOpenApp = 1;
    Logman::Log("PlatformHelper.isPushOpenApp = 1");
  }
}
