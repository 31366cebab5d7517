/*
 * JPushPlatform is the interface for callers, JPushAndroid implements it, and JPushAndroidNative
 * turns each request into a named call on the bridge. Tag and alias requests carry a sequence
 * number; their answers come back later as JSON text, which the record types parse, and the
 * sequence in it tells which request is meant. Tag lists cross the bridge as one JSON string made
 * by JPushJsonHelper.
 */
#pragma once
// The push service (JPush) as the system reaches it: the abstract platform, its Android variant
// over the bridge object of the host application, the tag-list JSON and the result records the
// bridge sends. Main thread.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/WallClock.h"
#include "engine/host/HostActivity.h"

namespace JPushOstrel {

// Result of an alias request.
struct JPushAliasArgs {
  // The number sent with the request; JPushSDKImpl compares it with the latest number of each
  // alias request kind to find the callback.
  int32_t sequence = 0;
  // Handed to the callback as it came, without being judged.
  int32_t code = 0;
  std::string alias;
  // Throws nlohmann::json::exception for text that is not such a record.
  static JPushAliasArgs FromJson(const std::string& text);
};

// Result of a tag request.
struct JPushTagArgs {
  // JPushSDKImpl draws it from the same counter as the alias numbers, so tag and alias requests do
  // not share a number.
  int32_t sequence = 0;
  int32_t code = 0;
  // Must be an array of strings in the message; null or a missing member leaves it empty, and any
  // other type makes FromJson throw.
  std::vector<std::string> tag;
  // Read from the message, but JPushSDKImpl does not pass it on: its tag callbacks receive the
  // code and, for a read, the tags.
  bool isBind = false;
  static JPushTagArgs FromJson(const std::string& text);
};

// A notification as the bridge reports it. Absent members stay empty, so the text {} gives a
// valid, empty record.
struct JPushNotifyArgs {
  std::string title;
  std::string content;
  // Values must be strings: {"id":"7"} is read, {"id":7} makes FromJson throw.
  std::map<std::string, std::string> extras;
  static JPushNotifyArgs FromJson(const std::string& text);
};

struct JPushMessageArgs {
  std::string message;
  // Follows the same string-only rule as the extras of a notification.
  std::map<std::string, std::string> extras;
  static JPushMessageArgs FromJson(const std::string& text);
};

// The tag list as the bridge expects it: {"Items":[...]} without spaces.
class JPushJsonHelper {
 public:
  static std::string ToJson(const std::vector<std::string>& tags);
  // With prettyPrint the text gets line breaks and an indent of four spaces; the data is the same.
  static std::string ToJson(const std::vector<std::string>& tags, bool prettyPrint);
  // The "Items" array of such a text; empty for anything else.
  static std::vector<std::string> FromJson(const std::string& text);
};

// Base with a do-nothing default for each request, so a variant overrides just what it supports
// and callers need no platform checks. Apart from GetConnectionState, the bool methods answer
// false here, as nothing was carried out.
class JPushPlatform {
 public:
  // Virtual because JPushSDKImpl makes a JPushAndroid but works with it as a JPushPlatform.
  virtual ~JPushPlatform() = default;
  virtual void Init(const std::string& goName) {}
  virtual void RequestPermission() {}
  virtual void SetDebug(bool isDebug) {}
  virtual std::string GetRegistrationId() { return {}; }
  // The outcome does not come back from this call: the sequence is the caller's own number and
  // returns in a JPushTagArgs message.
  virtual void SetTags(int32_t sequence, const std::vector<std::string>& tags) {}
  virtual void AddTags(int32_t sequence, const std::vector<std::string>& tags) {}
  virtual void DeleteTags(int32_t sequence, const std::vector<std::string>& tags) {}
  virtual void CleanTags(int32_t sequence) {}
  virtual void GetAllTags(int32_t sequence) {}
  virtual void CheckTagBindState(int32_t sequence, const std::string& tag) {}
  // Answered in the same way as the tag requests, but with a JPushAliasArgs message.
  virtual void SetAlias(int32_t sequence, const std::string& alias) {}
  virtual void DeleteAlias(int32_t sequence) {}
  virtual void GetAlias(int32_t sequence) {}
  virtual void AddLocalNotification(int32_t nid, const std::string& title, const std::string& content,
                                    int32_t delaySecond, const std::string& jsonExtra) {}
  virtual void AddLocalNotificationByDate(int32_t nid, const std::string& title, const std::string& content,
                                          int32_t year, int32_t mon, int32_t day, int32_t hour, int32_t min,
                                          int32_t sec, const std::string& jsonExtra) {}
  virtual void RemoveLocalNotification(int32_t nid) {}
  virtual void ClearAllNotifications() {}
  virtual bool StopPush() { return false; }
  virtual bool ResumePush() { return false; }
  virtual bool IsPushStopped() { return false; }
  virtual bool SetPushTime(const std::string& days, int32_t startHour, int32_t endHour) { return false; }
  virtual bool SetSilenceTime(int32_t startHour, int32_t startMinute, int32_t endHour, int32_t endMinute) {
    return false;
  }
  virtual bool InitCrashHandler() { return false; }
  virtual bool StopCrashHandler() { return false; }
  // Unlike the other bool defaults this is true, so a variant that does not override it does not
  // look disconnected.
  virtual bool GetConnectionState() { return true; }

  // Seconds from 1970-01-01 00:00:00 to the clock fields (any zone ignored).
  static int32_t GetTimestamp(const engine::CivilTime& time);
  // The same without the 32-bit limit.
  static int64_t GetTimestamp64(const engine::CivilTime& time);
};

// The static binding of the bridge object: its class (a setting) gives the object through
// "getInstance"; methods are called on it by name. Without the class the calls do nothing.
class JPushAndroidNative {
 public:
  static std::string& BridgeClass();  // "com.vorkelgame.push.JPushBridge" by default
  // Logs an error when the class is missing and then returns a default HostValue, which the typed
  // readers turn into false or an empty string.
  static engine::HostValue Call(const std::string& method, const std::vector<engine::HostValue>& args = {});

  // The wrappers repeat the bridge's method names as strings; since Call resolves them at run
  // time, the compiler does not catch a misspelled one.
  static void setDebug(bool enable) { Call("setDebug", {enable}); }
  static void initPush(const std::string& goName) { Call("initPush", {goName}); }
  static void requestPermission() { Call("requestPermission"); }
  static std::string getRegistrationId();
  // tagsJson is expected to be the "Items" text from JPushJsonHelper; it is passed on without a
  // check.
  static void setTags(int32_t sequence, const std::string& tagsJson) { Call("setTags", {Int(sequence), tagsJson}); }
  static void addTags(int32_t sequence, const std::string& tagsJson) { Call("addTags", {Int(sequence), tagsJson}); }
  static void deleteTags(int32_t sequence, const std::string& tagsJson) {
    Call("deleteTags", {Int(sequence), tagsJson});
  }
  static void cleanTags(int32_t sequence) { Call("cleanTags", {Int(sequence)}); }
  static void getAllTags(int32_t sequence) { Call("getAllTags", {Int(sequence)}); }
  static void checkTagBindState(int32_t sequence, const std::string& tag) {
    Call("checkTagBindState", {Int(sequence), tag});
  }
  static void setAlias(int32_t sequence, const std::string& alias) { Call("setAlias", {Int(sequence), alias}); }
  static void deleteAlias(int32_t sequence) { Call("deleteAlias", {Int(sequence)}); }
  static void getAlias(int32_t sequence) { Call("getAlias", {Int(sequence)}); }
  // Content comes before title here, the reverse of JPushPlatform::AddLocalNotification. Both are
  // strings, so a swap compiles without complaint; the date variant has the same order.
  static void addLocalNotification(int32_t builderId, const std::string& content, const std::string& title,
                                   int32_t nid, int32_t delaySecond, const std::string& jsonExtra);
  // The date travels as six separate integers with no zone attached. The check against past dates
  // sits in JPushAndroid, so a direct call skips it.
  static void addLocalNotificationByDate(int32_t builderId, const std::string& content, const std::string& title,
                                         int32_t nid, int32_t year, int32_t mon, int32_t day, int32_t hour,
                                         int32_t min, int32_t sec, const std::string& jsonExtra);
  static void removeLocalNotification(int32_t nid) { Call("removeLocalNotification", {Int(nid)}); }
  static void clearAllNotifications() { Call("clearAllNotifications"); }
  static void clearLocalNotifications() { Call("clearLocalNotifications"); }
  static void clearNotificationById(int32_t nid) { Call("clearNotificationById", {Int(nid)}); }
  static void setLatestNotificationNumber(int32_t number) { Call("setLatestNotificationNumber", {Int(number)}); }
  // The reply is dropped here, as in the other void wrappers, so JPushAndroid has no outcome to
  // return from StopPush.
  static void stopPush() { Call("stopPush"); }
  static void resumePush() { Call("resumePush"); }
  static bool isPushStopped();
  static void setPushTime(const std::string& days, int32_t startHour, int32_t endHour) {
    Call("setPushTime", {days, Int(startHour), Int(endHour)});
  }
  static void setSilenceTime(int32_t startHour, int32_t startMinute, int32_t endHour, int32_t endMinute) {
    Call("setSilenceTime", {Int(startHour), Int(startMinute), Int(endHour), Int(endMinute)});
  }
  static void initCrashHandler() { Call("initCrashHandler"); }
  static void stopCrashHandler() { Call("stopCrashHandler"); }
  static bool getConnectionState();
  static void setBasicPushNotificationBuilder(int32_t builderId, int32_t notiDefaults, int32_t notiFlags) {
    Call("setBasicPushNotificationBuilder", {Int(builderId), Int(notiDefaults), Int(notiFlags)});
  }
  static void setCustomPushNotificationBuilder(int32_t builderId, const std::string& layoutName,
                                               const std::string& statusBarDrawableName,
                                               const std::string& layoutIconDrawableName) {
    Call("setCustomPushNotificationBuilder", {Int(builderId), layoutName, statusBarDrawableName, layoutIconDrawableName});
  }

 private:
  // Widens to long long so that integers reach the bridge as one type, and wraps explicitly
  // instead of leaving the choice to an implicit conversion in the braced argument lists.
  static engine::HostValue Int(int32_t v) { return engine::HostValue(static_cast<long long>(v)); }
};

// Holds no state of its own: the calls go to the static binding, so two instances would drive the
// same bridge.
class JPushAndroid : public JPushPlatform {
 public:
  // Has to run before the other requests; JPushSDKImpl::JPush calls it right after construction
  // with the name of its game object.
  void Init(const std::string& goName) override;
  void RequestPermission() override { JPushAndroidNative::requestPermission(); }
  void SetDebug(bool isDebug) override { JPushAndroidNative::setDebug(isDebug); }
  std::string GetRegistrationId() override { return JPushAndroidNative::getRegistrationId(); }
  // Serializing here keeps the JSON form away from callers; an empty list is sent as {"Items":[]}.
  void SetTags(int32_t sequence, const std::vector<std::string>& tags) override {
    JPushAndroidNative::setTags(sequence, JPushJsonHelper::ToJson(tags));
  }
  void AddTags(int32_t sequence, const std::vector<std::string>& tags) override {
    JPushAndroidNative::addTags(sequence, JPushJsonHelper::ToJson(tags));
  }
  void DeleteTags(int32_t sequence, const std::vector<std::string>& tags) override {
    JPushAndroidNative::deleteTags(sequence, JPushJsonHelper::ToJson(tags));
  }
  void CleanTags(int32_t sequence) override { JPushAndroidNative::cleanTags(sequence); }
  void GetAllTags(int32_t sequence) override { JPushAndroidNative::getAllTags(sequence); }
  // Takes one plain tag, not the JSON list that SetTags, AddTags and DeleteTags send.
  void CheckTagBindState(int32_t sequence, const std::string& tag) override {
    JPushAndroidNative::checkTagBindState(sequence, tag);
  }
  void SetAlias(int32_t sequence, const std::string& alias) override { JPushAndroidNative::setAlias(sequence, alias); }
  void DeleteAlias(int32_t sequence) override { JPushAndroidNative::deleteAlias(sequence); }
  void GetAlias(int32_t sequence) override { JPushAndroidNative::getAlias(sequence); }
  void AddLocalNotification(int32_t nid, const std::string& title, const std::string& content, int32_t delaySecond,
                            const std::string& jsonExtra) override;
  // Sent only when the date lies after the current local time (the zone the host schedules in).
  void AddLocalNotificationByDate(int32_t nid, const std::string& title, const std::string& content, int32_t year,
                                  int32_t mon, int32_t day, int32_t hour, int32_t min, int32_t sec,
                                  const std::string& jsonExtra) override;
  void RemoveLocalNotification(int32_t nid) override { JPushAndroidNative::removeLocalNotification(nid); }
  void ClearAllNotifications() override { JPushAndroidNative::clearAllNotifications(); }
  // True means that the call was issued, and it is returned even when the bridge class is missing.
  // The same holds for ResumePush, SetPushTime, SetSilenceTime and the crash handler methods.
  bool StopPush() override {
    JPushAndroidNative::stopPush();
    return true;
  }
  bool ResumePush() override {
    JPushAndroidNative::resumePush();
    return true;
  }
  // Reads the bridge's reply, so here false can also mean that there was no bridge to ask.
  bool IsPushStopped() override { return JPushAndroidNative::isPushStopped(); }
  bool SetPushTime(const std::string& days, int32_t startHour, int32_t endHour) override {
    JPushAndroidNative::setPushTime(days, startHour, endHour);
    return true;
  }
  bool SetSilenceTime(int32_t startHour, int32_t startMinute, int32_t endHour, int32_t endMinute) override {
    JPushAndroidNative::setSilenceTime(startHour, startMinute, endHour, endMinute);
    return true;
  }
  bool InitCrashHandler() override {
    JPushAndroidNative::initCrashHandler();
    return true;
  }
  bool StopCrashHandler() override {
    JPushAndroidNative::stopCrashHandler();
    return true;
  }
  // False without a bridge, where the base class answers true.
  bool GetConnectionState() override { return JPushAndroidNative::getConnectionState(); }
};

}  // namespace JPushOstrel
