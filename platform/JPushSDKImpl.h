#pragma once
// The single entry to the push service: numbers the alias and tag requests, remembers which
// caller waits for which number (one per kind; a newer request replaces the older), receives the
// push service's messages on its own object "(singleton) JPushSDKImpl" and hands the results to
// the waiting callers. A result whose number is not the one waited for is ignored; unreadable
// JSON is logged and changes nothing. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameObjectSingleton.h"
#include "platform/JPushPlatform.h"

class JPushSDKImpl : public Vorkelgame::GameObjectSingleton<JPushSDKImpl> {
  ENGINE_TYPE("JPushSDKImpl")
 public:
  using AliasRead = std::function<void(int32_t code, const std::string& alias)>;
  using Done = std::function<void(int32_t code)>;
  using TagsRead = std::function<void(int32_t code, const std::vector<std::string>& tags)>;

  bool OnMessage(const std::string& method, const std::string& text) override;

  // The platform, made (and its bridge initialised with this object's name) on first use.
  JPushOstrel::JPushPlatform& JPush();

  void Init(bool isDebug);
  void RequestPermission() { JPush().RequestPermission(); }
  std::string GetRegistrationId() { return JPush().GetRegistrationId(); }
  void GetAlias(AliasRead callback);
  void SetAlias(const std::string& alias, Done callback);
  void GetTags(TagsRead callback);
  void SetTags(const std::vector<std::string>& tags, Done callback);
  void AddLocalNotification(int32_t nid, const std::string& title, const std::string& content, int32_t delaySecond,
                            const std::string& jsonExtra) {
    JPush().AddLocalNotification(nid, title, content, delaySecond, jsonExtra);
  }
  void AddLocalNotificationByDate(int32_t nid, const std::string& title, const std::string& content, int32_t year,
                                  int32_t mon, int32_t day, int32_t hour, int32_t min, int32_t sec,
                                  const std::string& jsonExtra) {
    JPush().AddLocalNotificationByDate(nid, title, content, year, mon, day, hour, min, sec, jsonExtra);
  }
  void RemoveLocalNotification(int32_t nid) { JPush().RemoveLocalNotification(nid); }
  void ClearAllNotifications() { JPush().ClearAllNotifications(); }

  // Messages of the push service.
  void OnJPushAliasOperateResult(const std::string& json);
  void OnJPushTagOperateResult(const std::string& json);
  void OnOpenNotification(const std::string& json);
  void OnReceiveNotification(const std::string& json);
  void OnReceiveMessage(const std::string& json);

  int32_t sequence = 1;
  int32_t getAliasSequence = 0;
  AliasRead getAliasCallback;
  int32_t setAliasSequence = 0;
  Done setAliasCallback;
  int32_t getTagsSequence = 0;
  TagsRead getTagsCallback;
  int32_t setTagsSequence = 0;
  Done setTagsCallback;

 private:
  std::unique_ptr<JPushOstrel::JPushPlatform> jPush;
};
