#pragma once
// The desktop stand-in of the push service's bridge object (JPush). Registered under a class
// name (a setting of the caller), it records every call and answers like the service: alias and
// tag requests ("setAlias", "getAlias", "deleteAlias", "setTags", "addTags", "deleteTags",
// "cleanTags", "getAllTags") post their result to the scene object named by "initPush", as
// "OnJPushAliasOperateResult" {"sequence","code","alias"} or "OnJPushTagOperateResult"
// {"sequence","code","tag","isBind"}, carrying the request's sequence and `resultCode`. With
// `autoAnswer` false nothing is posted (tests answer by hand with PostAliasResult/PostTagResult).
// "getRegistrationId" answers `registrationId`; "isPushStopped" false and "getConnectionState"
// true unless the table says otherwise. Results arrive on the main thread through the
// dispatcher (HostActivity::SendCallback).
#include <string>
#include <vector>

#include "engine/host/HostClass.h"

namespace engine {

class DesktopPushBridge : public HostObject {
 public:
  DesktopPushBridge();

  int resultCode = 0;
  bool autoAnswer = true;
  std::string registrationId = "desktop-registration-id";
  // What the service holds.
  std::string alias;
  std::vector<std::string> tags;
  // The scene object results go to ("initPush"); empty before that.
  std::string objectName;

  void PostAliasResult(long long sequence, int code, const std::string& alias) const;
  void PostTagResult(long long sequence, int code, const std::vector<std::string>& tags, bool isBind = false) const;
};

}  // namespace engine
