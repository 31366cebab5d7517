/*
 * Stores Lua callback pairs for account requests under fixed names in luaOT and routes messages
 * from the iOS host to handlers. A message enters at OnMessage, which looks its name up in a table
 * and runs the matching method; names not in the table go on to SDKBase. NotReachable opens a
 * launcher panel itself; the other handlers forward to PlatformHelper when an instance exists and
 * otherwise drop the event. Awake publishes the object that Instance returns, and OnDestroy
 * withdraws it.
 */
#include "platform/IOSSDK.h"

#include "foundation/Logman.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/UiManager.h"
#include "platform/PlatformHelper.h"

using Vorkelgame::PlatformHelper;

engine::Ref<IOSSDK> IOSSDK::sInstance;

void IOSSDK::Awake() { sInstance = this; }

void IOSSDK::OnDestroy() {
  SDKBase::OnDestroy();
  // With two objects, the one that woke last is the instance; destroying the earlier one must
  // leave that reference in place.
  if (sInstance.get() == this) sInstance.reset();
}

void IOSSDK::Login(lua::LuaTable table, lua::LuaFunction func) { luaOT.AddCall("Login", std::move(table), std::move(func)); }
// QuickLogin, PreLogin and SDKBind all end in Login, so their callbacks share the key "Login" and
// their extra string arguments are ignored.
void IOSSDK::QuickLogin(lua::LuaTable table, lua::LuaFunction func) { Login(std::move(table), std::move(func)); }
void IOSSDK::PreLogin(const std::string&, const std::string&, lua::LuaTable table, lua::LuaFunction func) {
  Login(std::move(table), std::move(func));
}
void IOSSDK::SDKBind(const std::string&, lua::LuaTable table, lua::LuaFunction func) {
  Login(std::move(table), std::move(func));
}
void IOSSDK::PlatformLogout(lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall("PlatformLogout", std::move(table), std::move(func));
}
void IOSSDK::SwithAccount(lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall("SwithAccount", std::move(table), std::move(func));
}
// The three share requests use one key, "sdkShare", so the key does not tell which kind was asked
// for; the share parameter is not used.
void IOSSDK::ShareImage(const std::string&, lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall("sdkShare", std::move(table), std::move(func));
}
void IOSSDK::ShareText(const std::string&, lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall("sdkShare", std::move(table), std::move(func));
}
void IOSSDK::ShareUrl(const std::string&, lua::LuaTable table, lua::LuaFunction func) {
  luaOT.AddCall("sdkShare", std::move(table), std::move(func));
}
void IOSSDK::InitSDK() { Logman::Log("初始化SDK ios平台"); }

bool IOSSDK::CheckAudioPermission() {
  Logman::Log("检测语音权限");
  return true;
}
bool IOSSDK::CheckPhotoPermission() {
  Logman::Log("检测获取相册权限");
  return true;
}
void IOSSDK::RequestAudioPermission(const std::string&, const std::string&) { Logman::Log("请求语音权限"); }
void IOSSDK::RequestPhotoPermission(const std::string&, const std::string&) { Logman::Log("检测获取相册权限"); }

bool IOSSDK::OnMessage(const std::string& method, const std::string& text) {
  using Handler = void (IOSSDK::*)(const std::string&);
  // Built once, on the first message. Names are compared exactly, case included, so a new host
  // message needs a row here as well as a method.
  static const std::pair<const char*, Handler> kMessages[] = {
      {"Logout", &IOSSDK::Logout},
      {"VerificationSuccess", &IOSSDK::VerificationSuccess},
      {"VerificationFail", &IOSSDK::VerificationFail},
      {"OpenActivityDetailsCallback", &IOSSDK::OpenActivityDetailsCallback},
      {"GetPayCurrencyCallback", &IOSSDK::GetPayCurrencyCallback},
      {"SetGDPRResult", &IOSSDK::SetGDPRResult},
      {"OpenGDPR_CB", &IOSSDK::OpenGDPR_CB},
      {"AppStoreClickIcon", &IOSSDK::AppStoreClickIcon},
      {"NotReachable", &IOSSDK::NotReachable},
  };
  for (const auto& [name, handler] : kMessages)
    if (method == name) {
      (this->*handler)(text);
      // True means the name was known, even if the handler found no PlatformHelper and did
      // nothing.
      return true;
    }
  return SDKBase::OnMessage(method, text);
}

void IOSSDK::Logout(const std::string&) {
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->LogoutLuaCallBack();
}

void IOSSDK::VerificationSuccess(const std::string&) {
  Logman::Log("返回ios的VerificationSuccess ");
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->PlatformVerificationSuccess();
}

void IOSSDK::VerificationFail(const std::string& param) {
  Logman::Log("返回ios的VerificationFail ：" + param);
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->PlatformVerificationFail(param);
}

void IOSSDK::OpenActivityDetailsCallback(const std::string& code) {
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->OpenActivityDetailsCallback(code);
}

void IOSSDK::GetPayCurrencyCallback(const std::string& code) {
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->GetPayCurrencyCallback(code);
}

void IOSSDK::SetGDPRResult(const std::string& result) {
  Logman::Log("IOS返回-->SetGDPRResult Result:" + result);
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->SetGDPRResult(result);
}

// The result text goes to the log only: OpenGDPRCallBack takes no argument.
void IOSSDK::OpenGDPR_CB(const std::string& result) {
  Logman::Log("ios返回-->OpenGDPR:" + result);
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->OpenGDPRCallBack();
}

// Leaves the value in a PlatformHelper field instead of calling a method, so a later message
// overwrites an earlier one.
void IOSSDK::AppStoreClickIcon(const std::string& param) {
  Logman::Log("返回ios的AppStoreClickIcon ：" + param);
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->AppStoreIconName = param;
}

void IOSSDK::NotReachable(const std::string&) {
  using Vorkelgame::Core::Launch::Runtime::LauncherMultiLanguage;
  // The lambda captures nothing, so a panel that outlives this object can still run it. It is
  // handed to the panel as an lvalue, which leaves the member filled for the next message.
  if (!noNetAction_) noNetAction_ = [] { Logman::Log("ios平台"); };
  const LauncherMultiLanguage& texts = LauncherMultiLanguage::Instance();
  PanelParam param = {
      {"content", texts.GetText("NO_NET")},
      {"ok", texts.GetText("RETRY")},
      {"okCallBack", Vorkelgame::Core::Runtime::MessageCallback(noNetAction_)},
  };
  UiManager::Instance().OpenUI(UIDefine::eOkPanel, param);
}

// This build's iOS variant schedules no notifications: the requests do nothing.
void IOSSDK::AddLocalNotification(int, const std::string&, const std::string&, int, int) {}

void IOSSDK::RemoveLocalNotification(int) {}

void IOSSDK::ClearAllNotifications() {}
