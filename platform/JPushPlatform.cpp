/*
 * Turns JSON from the push bridge into typed records, writes tag lists as JSON and sends calls to
 * the host's bridge object. The record parsers go through ObjectOf and then read their members
 * with Take, so unusable text reaches the caller as an nlohmann exception. Outgoing calls run from
 * JPushAndroid through the JPushAndroidNative wrappers to Call, which finds the bridge by the
 * class name held in BridgeClass.
 */
#include "platform/JPushPlatform.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/host/HostClass.h"
#include "engine/storage/Application.h"
#include "foundation/Logman.h"
#include "platform/SdkText.h"

namespace JPushOstrel {
namespace {

using nlohmann::json;

// A member read as the record expects it; a missing member keeps the initial value, a member of
// another type throws (the message is then unreadable).
template <class T>
void Take(const json& j, const char* key, T& out) {
  // Type checks are left to get: a number where a string is expected throws type_error, and so
  // does a string map with a non-string value.
  auto it = j.find(key);
  if (it != j.end() && !it->is_null()) out = it->get<T>();
}

// A 32-bit member: an integer within range, else the message is unreadable.
void Take(const json& j, const char* key, int32_t& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  // get would quietly convert 1.5 to 1, so the type is checked first.
  if (!it->is_number_integer()) throw json::type_error::create(302, std::string(key) + " is not an integer", nullptr);
  const auto v = it->get<long long>();
  // Reading as long long keeps the value whole for this test: 3000000000 exceeds INT32_MAX
  // (2147483647) and throws instead of wrapping to a negative number.
  if (v < INT32_MIN || v > INT32_MAX) throw json::out_of_range::create(406, std::string(key) + " is out of range", nullptr);
  out = static_cast<int32_t>(v);
}

// Parse reports failure as an empty optional. Turning that into an exception lets broken text and
// a non-object such as [1] reach the caller in the same way.
json ObjectOf(const std::string& text) {
  std::optional<json> j = Vorkelgame::SdkText::Parse(text);
  if (!j) throw json::parse_error::create(101, 0, "the message is no JSON within " + std::to_string(Vorkelgame::SdkText::kMaxDepth) + " levels", nullptr);
  if (!j->is_object()) throw json::type_error::create(302, "the message is not a JSON object", nullptr);
  return std::move(*j);
}

}  // namespace

// From {"sequence":3,"alias":"x"} comes sequence 3, code 0 and alias x, so a missing code cannot
// be told from a code of 0.
JPushAliasArgs JPushAliasArgs::FromJson(const std::string& text) {
  const json j = ObjectOf(text);
  JPushAliasArgs a;
  Take(j, "sequence", a.sequence);
  Take(j, "code", a.code);
  Take(j, "alias", a.alias);
  return a;
}

JPushTagArgs JPushTagArgs::FromJson(const std::string& text) {
  const json j = ObjectOf(text);
  JPushTagArgs a;
  Take(j, "sequence", a.sequence);
  Take(j, "code", a.code);
  Take(j, "tag", a.tag);
  Take(j, "isBind", a.isBind);
  return a;
}

JPushNotifyArgs JPushNotifyArgs::FromJson(const std::string& text) {
  const json j = ObjectOf(text);
  JPushNotifyArgs a;
  Take(j, "title", a.title);
  Take(j, "content", a.content);
  Take(j, "extras", a.extras);
  return a;
}

JPushMessageArgs JPushMessageArgs::FromJson(const std::string& text) {
  const json j = ObjectOf(text);
  JPushMessageArgs a;
  Take(j, "message", a.message);
  Take(j, "extras", a.extras);
  return a;
}

std::string JPushJsonHelper::ToJson(const std::vector<std::string>& tags) { return ToJson(tags, false); }

std::string JPushJsonHelper::ToJson(const std::vector<std::string>& tags, bool prettyPrint) {
  // The inner braces form a key and value pair, which makes this an object: tags a and b become
  // {"Items":["a","b"]}. The replace handler writes U+FFFD for invalid UTF-8, where the default
  // one would throw.
  return json{{"Items", tags}}.dump(prettyPrint ? 4 : -1, ' ', false, json::error_handler_t::replace);
}

std::vector<std::string> JPushJsonHelper::FromJson(const std::string& text) {
  std::vector<std::string> out;
  // Unparsable text becomes a null value, which the object test below turns into an empty list;
  // the record parsers throw instead.
  const json j = Vorkelgame::SdkText::Parse(text).value_or(json());
  if (!j.is_object()) return out;
  auto it = j.find("Items");
  if (it == j.end() || !it->is_array()) return out;
  // Items of other types are skipped: ["a",1,"b"] yields a and b.
  for (const json& item : *it)
    if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

int64_t JPushPlatform::GetTimestamp64(const engine::CivilTime& time) { return engine::WallClock::UnixSecondsOf(time); }

int32_t JPushPlatform::GetTimestamp(const engine::CivilTime& time) {
  return static_cast<int32_t>(GetTimestamp64(time));
}

// ---- bridge binding ---------------------------------------------------------------------------

std::string& JPushAndroidNative::BridgeClass() {
  // A function-local static returned by reference: assigning to it changes the class used by the
  // next Call, which looks the bridge up afresh each time.
  static std::string name = "com.vorkelgame.push.JPushBridge";
  return name;
}

engine::HostValue JPushAndroidNative::Call(const std::string& method, const std::vector<engine::HostValue>& args) {
  engine::HostObject* bridge = engine::HostClass::GetInstance(BridgeClass());
  if (!bridge) {
    Logman::LogError("JPush bridge class not found: " + BridgeClass());
    return {};
  }
  return bridge->Call(method, args);
}

std::string JPushAndroidNative::getRegistrationId() {
  const engine::HostValue v = Call("getRegistrationId");
  // get_if gives null when the reply is no string, so a missing bridge reads as an empty id.
  const std::string* s = std::get_if<std::string>(&v);
  return s ? *s : std::string();
}

bool JPushAndroidNative::isPushStopped() {
  // Any reply but true counts as false: without the bridge, push is reported as not stopped, while
  // getConnectionState reports no connection.
  const engine::HostValue v = Call("isPushStopped");
  const bool* b = std::get_if<bool>(&v);
  return b && *b;
}

bool JPushAndroidNative::getConnectionState() {
  const engine::HostValue v = Call("getConnectionState");
  const bool* b = std::get_if<bool>(&v);
  return b && *b;
}

void JPushAndroidNative::addLocalNotification(int32_t builderId, const std::string& content, const std::string& title,
                                              int32_t nid, int32_t delaySecond, const std::string& jsonExtra) {
  Call("addLocalNotification", {Int(builderId), content, title, Int(nid), Int(delaySecond), jsonExtra});
}

void JPushAndroidNative::addLocalNotificationByDate(int32_t builderId, const std::string& content,
                                                    const std::string& title, int32_t nid, int32_t year, int32_t mon,
                                                    int32_t day, int32_t hour, int32_t min, int32_t sec,
                                                    const std::string& jsonExtra) {
  Call("addLocalNotificationByDate", {Int(builderId), content, title, Int(nid), Int(year), Int(mon), Int(day),
                                      Int(hour), Int(min), Int(sec), jsonExtra});
}

// ---- Android platform ---------------------------------------------------------------------------

void JPushAndroid::Init(const std::string& goName) {
  // Debug mode is switched on before initPush so that it already applies during initialization.
  if (engine::Application::isDebugBuild()) JPushAndroidNative::setDebug(true);
  JPushAndroidNative::initPush(goName);
  JPushAndroidNative::clearAllNotifications();
  JPushAndroidNative::setLatestNotificationNumber(5);
}

void JPushAndroid::AddLocalNotification(int32_t nid, const std::string& title, const std::string& content,
                                        int32_t delaySecond, const std::string& jsonExtra) {
  if (delaySecond <= 0) return;
  JPushAndroidNative::addLocalNotification(0, content, title, nid, delaySecond, jsonExtra);
}

void JPushAndroid::AddLocalNotificationByDate(int32_t nid, const std::string& title, const std::string& content,
                                              int32_t year, int32_t mon, int32_t day, int32_t hour, int32_t min,
                                              int32_t sec, const std::string& jsonExtra) {
  const engine::CivilTime when{year, mon, day, hour, min, sec};
  // The host schedules the fields in its local zone: compare with the local time now.
  const int64_t delta = GetTimestamp64(when) - GetTimestamp64(engine::WallClock::LocalNow());
  // Both times pass through the same zone-blind conversion, so the zone cancels out: 12:00:30
  // against 12:00:00 now gives 30 and is sent, an equal time gives 0 and is dropped. The 64-bit
  // values keep dates beyond the 32-bit range comparable.
  if (delta <= 0) return;
  JPushAndroidNative::addLocalNotificationByDate(0, content, title, nid, year, mon, day, hour, min, sec, jsonExtra);
}

}  // namespace JPushOstrel
