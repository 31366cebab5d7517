/*
 * Routes host messages by name to handlers that reach the scripts in two ways: through callbacks
 * registered on this bridge in luaOT, and through the PlatformHelper relay. A login first fills
 * the SDKHelper facade, so a script called afterwards finds the new values there. The facade and
 * the relay are looked up again for each message, and their part is skipped when they are null.
 * The two game ids belong to no bridge object and have their own lock; they must be set before a
 * login arrives, or the facade gets an empty gameid.
 */
#include "platform/SDKBase.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <nlohmann/json.hpp>

#include "foundation/Logman.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"
#include "platform/SdkText.h"

using Vorkelgame::PlatformHelper;
using Vorkelgame::SDKHelper;
namespace SdkText = Vorkelgame::SdkText;

namespace {

struct GameIds {
  std::mutex mutex;
  std::string cht;
  std::string other;
};
// A function-local static is built on first use, so the ids can be set even while globals of other
// files are still being constructed.
GameIds& Ids() {
  static GameIds ids;
  return ids;
}

}  // namespace

// Both ids are replaced under one lock. A login handled earlier keeps the gameid it copied.
void SDKBase::SetGameIds(const std::string& chtGameId, const std::string& otherGameId) {
  std::lock_guard lock(Ids().mutex);
  Ids().cht = chtGameId;
  Ids().other = otherGameId;
}

// Every area other than the exact text "cht", an empty one included, gets the second id. The copy
// is made while the lock is held.
std::string SDKBase::GameIdFor(const std::string& area) {
  std::lock_guard lock(Ids().mutex);
  return area == "cht" ? Ids().cht : Ids().other;
}

void SDKBase::OnDestroy() { luaOT.Destroy(); }

bool SDKBase::OnMessage(const std::string& method, const std::string& text) {
  using Handler = void (SDKBase::*)(const std::string&);
  // All handlers share one signature, which is why the forum ones take a text they do not use.
  // Names must match exactly, case included, and a new message needs a row here to be reached.
  static const std::pair<const char*, Handler> kMessages[] = {
      {"PlatformLogin", &SDKBase::PlatformLogin},
      {"PlatformLoginFail", &SDKBase::PlatformLoginFail},
      {"PaySuccess", &SDKBase::PaySuccess},
      {"ShareSuccess", &SDKBase::ShareSuccess},
      {"ShareFail", &SDKBase::ShareFail},
      {"AccountBindCallBack", &SDKBase::AccountBindCallBack},
      {"OpenForumCallBack", &SDKBase::OpenForumCallBack},
      {"CloseForumCallBack", &SDKBase::CloseForumCallBack},
      {"AIHelpUnreadMessageCallBack", &SDKBase::AIHelpUnreadMessageCallBack},
      {"SetBuildVersion", &SDKBase::SetBuildVersion},
  };
  for (const auto& [name, handler] : kMessages)
    if (method == name) {
      (this->*handler)(text);
      return true;
    }
  return false;
}

// A missing, empty or all-blank address gives an empty string. For example " 0A:1B:2C " is trimmed
// and comes out as "0a1b2c"; other separators such as "-" stay.
std::string SDKBase::NormaliseMac(const std::optional<std::string>& address) {
  if (!address || address->empty()) return {};
  const std::string& a = *address;
  // The casts to unsigned char below are needed because isspace and tolower are undefined for
  // negative char values.
  size_t begin = 0, end = a.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(a[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(a[end - 1]))) --end;
  std::string out;
  out.reserve(end - begin);
  for (size_t i = begin; i < end; ++i)
    if (a[i] != ':') out += static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
  return out;
}

void SDKBase::PlatformLogin(const std::string& param) {
  const std::optional<nlohmann::json> payload = SdkText::ParseObject(param);
  if (!payload) {
    // Nothing is known of this login: reporting it would tell scripts an empty login succeeded.
    Logman::LogError("登录成功cs的返回无法读取，已忽略");
    return;
  }
  Logman::Log("登录成功cs的返回");
  const auto read = [&](const char* key) { return SdkText::Read(*payload, key); };
  // Without a facade the login data is dropped, but the script callbacks further down still run.
  if (SDKHelper* facade = SDKHelper::Instance()) {
    // Each login overwrites these fields: a key the payload lacks clears its field, so no uid or
    // token of an earlier account stays behind.
    facade->uid = read("uid").value_or("");
    facade->token = read("token").value_or("");
    facade->phoneModel = read("phoneModel").value_or("");
    facade->phoneManufacturer = read("phoneManufacturer").value_or("");
    facade->systemVersion = read("systemVersion").value_or("");
    facade->macAdress = NormaliseMac(read("macAddress"));
    PlatformHelper* relay = PlatformHelper::Instance();
    facade->gameid = GameIdFor(relay ? relay->GetReleaseArea() : std::string());
    // Kept from an earlier login unless this one carries them ("gameid" and "channelid" are not used).
    const std::pair<const char*, std::string*> kept[] = {
        {"deviceId", &facade->deviceId},     {"mobID", &facade->mobID},
        {"expandMark", &facade->expandMark}, {"serviceCode", &facade->serviceCode},
        {"loginType", &facade->loginType},
    };
    for (const auto& [key, field] : kept)
      if (auto v = read(key)) *field = std::move(*v);
  }
  // Must come after the facade update, because a script called here may read uid or token at once.
  luaOT.LuaCall("Login", std::nullopt);
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->LoginLuaCallBack();
}

void SDKBase::PlatformLoginFail(const std::string& param) {
  Logman::LogFormat("登录失败cs的返回：{0}", {param});
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->LoginFailLuaCallBack(param);
}

// Unlike a login, an unreadable payload does not end the handling: the relay is still called, with
// an empty optional as the payType.
void SDKBase::PaySuccess(const std::string& param) {
  Logman::Log("充值完成:" + param);
  const std::optional<nlohmann::json> payload = SdkText::ParseObject(param);
  std::optional<std::string> payType = payload ? SdkText::Read(*payload, "payType") : std::nullopt;
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->PayLuaCallBack(payType);
}

void SDKBase::ShareSuccess(const std::string& param) {
  Logman::Log("分享成功:" + param);
  luaOT.Call("sdkShare", "success");
}

void SDKBase::ShareFail(const std::string& param) {
  Logman::Log("分享失败:" + param);
  luaOT.Call("sdkShare", "fail");
}

void SDKBase::AccountBindCallBack(const std::string& type) {
  Logman::LogFormat("绑定账号cs的返回：{0}", {type});
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->LoginBindLuaCallBack(type);
}

void SDKBase::OpenForumCallBack(const std::string&) {
  Logman::Log("打开论坛回调");
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->OpenCloseForumCallBack("0");
}

void SDKBase::CloseForumCallBack(const std::string&) {
  Logman::Log("退出论坛回调");
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->OpenCloseForumCallBack("1");
}

void SDKBase::AIHelpUnreadMessageCallBack(const std::string& count) {
  Logman::LogFormat("AIHelp未读消息：{0}", {count});
  if (PlatformHelper* relay = PlatformHelper::Instance()) relay->Call("AIHelpUnreadMessage", count);
}

void SDKBase::SetBuildVersion(const std::string& param) { Logman::Log("获得build的版本号完成====:" + param); }
