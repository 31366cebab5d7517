/*
 * Turns a script's gift-code request into one scrambled form POST and reports the outcome through
 * the relay. Exchange checks the settings, builds the form and queues a GiftCodeTask on the thread
 * pool, then starts Poll on the component. The two sides share only a Transfer: the task fills it
 * under its mutex and sets done, and Poll looks at done once a frame, copies the result and calls
 * Finish. isInvoking is set just before the task is queued and cleared by Finish or onDestroy, and
 * it keeps requests from overlapping.
 */
#include "platform/CDKeySDKImpl.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "foundation/Config.h"
#include "foundation/Logman.h"
#include "net/FormEncode.h"
#include "net/Http.h"
#include "net/Task.h"
#include "net/ThreadPool.h"
#include "net/VadEnDeCrypt.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"
#include "platform/SdkText.h"

using Vorkelgame::FormEncode;

namespace {

// Guards the settings held by Given(); Current, SetCurrent and UseConfiguration take it before
// touching them.
std::mutex gSettingsMutex;
// Settings given by SetCurrent in place of the configuration's.
std::optional<CDKeySettings>& Given() {
  // A function-local static is built on first use, so it is ready even if another file's static
  // initialisation asks for settings.
  static std::optional<CDKeySettings> s;
  return s;
}

// Without a relay the event is dropped silently.
void Raise(const char* key, const std::string& param) {
  if (Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance()) relay->Call(key, param);
}

// The POST on a worker thread of the HTTP pool.
class GiftCodeTask final : public Vorkelgame::Task {
 public:
  GiftCodeTask(std::shared_ptr<CDKeySDKImpl::Transfer> transfer, std::string url, std::string form,
               std::string apiKey, int timeout)
      : transfer_(std::move(transfer)), url_(std::move(url)), form_(std::move(form)), apiKey_(std::move(apiKey)),
        timeout_(timeout) {}

  // Exceptions derived from std::exception become code 0 with their text as the error, so Done
  // still runs and Poll does not wait forever.
  void WorkRun() override {
    int code = 0;
    std::string body, error;
    try {
      Vorkelgame::Http http;
      http.SetHeaders({{"apikey", apiKey_}});
      http.SetRequestTimeout(timeout_);
      body = http.Post(url_, form_, Vorkelgame::HttpPostContentType::Original);
      code = http.StatusCode();
      // The message is kept only for an unsuccessful transfer; Finish treats a non-empty error as
      // failure even beside code 200.
      if (http.Status() != Vorkelgame::HTTPStates::Successful) error = http.Message();
    } catch (const std::exception& e) {
      code = 0;
      error = e.what();
    }
    Done(code, std::move(body), std::move(error));
  }
  // A task dropped before it runs must also set done, otherwise Poll would loop on and isInvoking
  // would block later requests.
  void WorkDropped() override { Done(0, {}, Vorkelgame::Http::kCancelledMessage); }

 private:
  void Done(int code, std::string body, std::string error) {
    // All four fields are written under one lock, so a reader that sees done also sees the
    // matching code, body and error.
    std::lock_guard lock(transfer_->mutex);
    transfer_->code = code;
    transfer_->body = std::move(body);
    transfer_->error = std::move(error);
    transfer_->done = true;
  }
  std::shared_ptr<CDKeySDKImpl::Transfer> transfer_;
  std::string url_, form_, apiKey_;
  int timeout_;
};

}  // namespace

CDKeySettings CDKeySettings::Current() {
  {
    std::lock_guard lock(gSettingsMutex);
    // Returns a copy made under the lock, so a later SetCurrent cannot change settings a caller is
    // already using.
    if (Given()) return *Given();
  }
  return FromConfiguration();
}

void CDKeySettings::SetCurrent(const CDKeySettings& settings) {
  std::lock_guard lock(gSettingsMutex);
  Given() = settings;
}

void CDKeySettings::UseConfiguration() {
  std::lock_guard lock(gSettingsMutex);
  Given().reset();
}

CDKeySettings CDKeySettings::FromConfiguration() {
  CDKeySettings s;
  const nlohmann::json* config = Vorkelgame::Config::Instance().data();
  // Optional keys: only a value of the wrong kind is worth a line (most builds redeem no gift codes).
  auto text = [&](const char* key, std::string& out) {
    // With no configuration, or one that is not an object, each setting keeps its default and
    // nothing is logged.
    if (!config || !config->is_object()) return;
    auto it = config->find(key);
    if (it == config->end()) return;
    if (it->is_string()) out = it->get<std::string>();
    else Logman::LogWarning(std::string("config.json: \"") + key + "\" is not a text; the gift-code setting stays empty");
  };
  text(kChtEndpointKey, s.chtEndpoint);
  text(kChinaEndpointKey, s.chinaEndpoint);
  text(kGlobalEndpointKey, s.globalEndpoint);
  text(kApiKeyKey, s.apiKey);
  text(kBodyKeyKey, s.bodyKey);
  text(kGameIdKey, s.fallbackGameId);
  return s;
}

std::optional<CDKeyArgs> CDKeyArgs::FromJson(const std::string& json) {
  const std::optional<nlohmann::json> j = Vorkelgame::SdkText::ParseObject(json);
  if (!j) return std::nullopt;
  CDKeyArgs a;
  const std::pair<const char*, std::string CDKeyArgs::*> fields[] = {
      {"cdkey", &CDKeyArgs::cdkey},       {"channelid", &CDKeyArgs::channelid}, {"extension", &CDKeyArgs::extension},
      {"level", &CDKeyArgs::level},       {"playerid", &CDKeyArgs::playerid},   {"serverid", &CDKeyArgs::serverid},
      {"uid", &CDKeyArgs::uid},           {"viplevel", &CDKeyArgs::viplevel},
  };
  // Each field is filled through its member pointer; a key that yields no text leaves an empty
  // string instead of rejecting the request.
  for (const auto& [key, field] : fields) a.*field = Vorkelgame::SdkText::Read(*j, key).value_or("");
  return a;
}

std::string CDKeyArgs::GetPostData() const {
  const std::pair<const char*, const std::string*> fields[] = {
      {"cdkey", &cdkey}, {"channelid", &channelid}, {"extension", &extension}, {"level", &level},
      {"playerid", &playerid}, {"serverid", &serverid}, {"uid", &uid}, {"viplevel", &viplevel},
  };
  std::string out;
  // Empty values keep their name, so the field list is fixed: cdkey "X1" and level "5" alone give
  // "cdkey=X1&channelid=&extension=&level=5&playerid=&serverid=&uid=&viplevel=".
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += name;
    out += '=';
    out += FormEncode(*value);
  }
  return out;
}

void CDKeySDKImpl::Init(bool china) {
  isChina = china;
  const std::string plain = CDKeySettings::Current().chinaEndpoint;
  if (plain.rfind("http://", 0) == 0)
    Logman::LogWarning("gift-code endpoint " + plain + " is plain HTTP: requests to it are not encrypted");
}

std::string CDKeySDKImpl::Endpoint() const {
  const CDKeySettings s = CDKeySettings::Current();
  Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance();
  // The area "cht" wins over isChina. Without a relay the area is unknown and isChina alone
  // decides.
  if (relay && relay->GetReleaseArea() == "cht") return s.chtEndpoint;
  return isChina ? s.chinaEndpoint : s.globalEndpoint;
}

void CDKeySDKImpl::Exchange(const std::string& json) {
  // The dropped call raises no event; scripts hear only the outcome of the request already under
  // way.
  if (isInvoking) {
    Logman::LogFormat("isInvoking = {0}", {"True"});
    return;
  }
  const CDKeySettings s = CDKeySettings::Current();
  const std::string url = Endpoint();
  Logman::LogFormat("url = {0}", {url});
  std::string missing;
  // Only the first gap is reported, in the order endpoint, API key, body key.
  if (url.empty()) missing = "no gift-code endpoint is configured";
  else if (s.apiKey.empty()) missing = "no gift-code API key is configured";
  else if (s.bodyKey.empty()) missing = "no gift-code body key is configured";
  if (!missing.empty()) {
    Logman::LogError("gift code not sent: " + missing);
    Raise("CDKeyFailureCB", "[0] " + missing);
    return;
  }
  const std::optional<CDKeyArgs> args = CDKeyArgs::FromJson(json);
  if (!args) {
    Logman::LogError("gift code not sent: the request is not a JSON object");
    Raise("CDKeyFailureCB", "[0] the request is not a JSON object");
    return;
  }
  const std::optional<std::string> code = Vad::VadEnDeCrypt::encrypt(args->GetPostData(), s.bodyKey);
  if (!code) {
    Logman::LogError("gift code not sent: the request could not be scrambled");
    Raise("CDKeyFailureCB", "[0] the request could not be scrambled");
    return;
  }
  Vorkelgame::SDKHelper* facade = Vorkelgame::SDKHelper::Instance();
  const std::string gameid = facade ? facade->gameid : s.fallbackGameId;
  // The scrambled text is encoded again as a whole, since a '&' or '=' inside it would otherwise
  // split the outer form.
  const std::string form = "gameid=" + FormEncode(gameid) + "&code=" + FormEncode(*code);

  isInvoking = true;
  // Shared ownership lets the worker write its result even if the component and its routine are
  // gone by then.
  auto transfer = std::make_shared<Transfer>();
  Logman::LogFormat("HttpPost = {0}", {url});
  Vorkelgame::ThreadPool::Instance().AddTask(
      std::make_shared<GiftCodeTask>(transfer, url, form, s.apiKey, s.timeoutMilliseconds));
  if (StartRoutine(Poll(transfer)) == 0 && isInvoking) {
    // The component cannot run routines (inactive): the answer would never be heard.
    Finish(0, {}, "the gift-code service is not active");
  }
}

engine::Routine CDKeySDKImpl::Poll(std::shared_ptr<Transfer> transfer) {
  for (;;) {
    {
      // The lock is confined to this block so that it is released before the routine suspends;
      // held across frames, it would block the worker in Done.
      std::lock_guard lock(transfer->mutex);
      if (transfer->done) break;
    }
    co_await engine::NextFrame{};
  }
  std::unique_lock lock(transfer->mutex);
  const int code = transfer->code;
  const std::string body = transfer->body;
  const std::string error = transfer->error;
  // Unlocked before Finish, because Finish calls out to script handlers that may run for any
  // length of time.
  lock.unlock();
  Finish(code, body, error);
}

void CDKeySDKImpl::Finish(int code, const std::string& body, const std::string& error) {
  isInvoking = false;  // cleared after every outcome, before scripts hear it (they may redeem again)
  // Success needs code 200 and an empty error. A 500 without a message raises "[500] " with
  // nothing after the bracket.
  if (code != 200 || !error.empty()) {
    Logman::LogFormat("request.code = {0}, error = {1}", {std::to_string(code), error});
    Raise("CDKeyFailureCB", "[" + std::to_string(code) + "] " + error);
  } else {
    Raise("CDKeySuccessCB", body);
  }
}

// Destruction raises no event for a request still in flight.
void CDKeySDKImpl::onDestroy() { isInvoking = false; }
