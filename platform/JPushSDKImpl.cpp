/*
 * Runs alias and tag requests against the push platform and hands their later results to stored
 * callbacks. Each request takes the next number of a shared counter, stores it with its callback
 * and then goes out; the result message arrives through OnMessage and is matched by that number.
 * One callback per kind is kept, so a newer request replaces an older one of its kind, whose late
 * result is then ignored.
 */
#include "platform/JPushSDKImpl.h"

#include <exception>

#include "engine/storage/Application.h"
#include "foundation/Logman.h"
#include "platform/PlatformHelper.h"

namespace {

// Each message first logs its name, " => " and the text.
void LogMessage(const char* name, const std::string& json) { Logman::Log(std::string(name) + " => " + json); }

void LogUnreadable(const std::exception& e) {
  Logman::LogException(std::runtime_error(std::string("JPush message is not readable: ") + e.what()));
}
}  // namespace

// Any request may come first, even before Init: the platform is created and initialized here, and
// the name of this game object is passed to the bridge.
JPushOstrel::JPushPlatform& JPushSDKImpl::JPush() {
  if (!jPush) {
    jPush = std::make_unique<JPushOstrel::JPushAndroid>();
    jPush->Init(gameObject()->name());
  }
  return *jPush;
}

// A debug build forces debug mode on, so Init(false) still sets true there; other builds follow
// the argument.
void JPushSDKImpl::Init(bool isDebug) { JPush().SetDebug(engine::Application::isDebugBuild() ? true : isDebug); }

void JPushSDKImpl::GetAlias(AliasRead callback) {
  const int32_t n = sequence++;
  // Number and callback are stored before the call goes out, so a result that arrives during the
  // call already finds them. With the counter at 7, this request carries 7 and the next one of any
  // kind carries 8.
  getAliasSequence = n;
  getAliasCallback = std::move(callback);
  JPush().GetAlias(n);
}

void JPushSDKImpl::SetAlias(const std::string& alias, Done callback) {
  const int32_t n = sequence++;
  setAliasSequence = n;
  setAliasCallback = std::move(callback);
  JPush().SetAlias(n, alias);
}

void JPushSDKImpl::GetTags(TagsRead callback) {
  const int32_t n = sequence++;
  getTagsSequence = n;
  getTagsCallback = std::move(callback);
  JPush().GetAllTags(n);
}

void JPushSDKImpl::SetTags(const std::vector<std::string>& tags, Done callback) {
  const int32_t n = sequence++;
  setTagsSequence = n;
  setTagsCallback = std::move(callback);
  JPush().SetTags(n, tags);
}

bool JPushSDKImpl::OnMessage(const std::string& method, const std::string& text) {
  using Handler = void (JPushSDKImpl::*)(const std::string&);
  static const std::pair<const char*, Handler> kMessages[] = {
      {"OnJPushAliasOperateResult", &JPushSDKImpl::OnJPushAliasOperateResult},
      {"OnJPushTagOperateResult", &JPushSDKImpl::OnJPushTagOperateResult},
      {"OnOpenNotification", &JPushSDKImpl::OnOpenNotification},
      {"OnReceiveNotification", &JPushSDKImpl::OnReceiveNotification},
      {"OnReceiveMessage", &JPushSDKImpl::OnReceiveMessage},
  };
  for (const auto& [name, handler] : kMessages)
    if (method == name) {
      (this->*handler)(text);
      return true;
    }
  // An unknown name is left to the caller; unlike IOSSDK, no base class is asked.
  return false;
}

void JPushSDKImpl::OnJPushAliasOperateResult(const std::string& json) {
  LogMessage("OnJPushAliasOperateResult", json);
  JPushOstrel::JPushAliasArgs args;
  try {
    args = JPushOstrel::JPushAliasArgs::FromJson(json);
  } catch (const std::exception& e) {
    // An unreadable message ends here: the stored callback is not called and stays in place.
    LogUnreadable(e);
    return;
  }
  // Copies: a callback may start a newer request of its kind.
  if (getAliasCallback && args.sequence == getAliasSequence) {
    AliasRead callback = getAliasCallback;
    callback(args.code, args.alias);
  } else if (setAliasCallback && args.sequence == setAliasSequence) {
    Done callback = setAliasCallback;
    callback(args.code);
  }
}

void JPushSDKImpl::OnJPushTagOperateResult(const std::string& json) {
  LogMessage("OnJPushTagOperateResult", json);
  JPushOstrel::JPushTagArgs args;
  try {
    args = JPushOstrel::JPushTagArgs::FromJson(json);
  } catch (const std::exception& e) {
    LogUnreadable(e);
    return;
  }
  // Since all kinds share one counter, a result matches at most one of the two branches; one that
  // matches neither is dropped after the log line.
  if (getTagsCallback && args.sequence == getTagsSequence) {
    TagsRead callback = getTagsCallback;
    callback(args.code, args.tag);
  } else if (setTagsCallback && args.sequence == setTagsSequence) {
    Done callback = setTagsCallback;
    callback(args.code);
  }
}

void JPushSDKImpl::OnOpenNotification(const std::string& json) {
  LogMessage("OnOpenNotification", json);
  if (Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance()) {
    // The message text is logged but not parsed; what remains of the event is this flag in
    // PlatformHelper, and without an instance nothing is noted.
    relay->isPushOpenApp = 1;
    Logman::Log("PlatformHelper.isPushOpenApp = 1");
  }
}

void JPushSDKImpl::OnReceiveNotification(const std::string& json) { LogMessage("OnReceiveNotification", json); }

void JPushSDKImpl::OnReceiveMessage(const std::string& json) { LogMessage("OnReceiveMessage", json); }
