/*
 * Simulates a push service that holds one alias and a list of tags. The constructor registers
 * handlers that follow one pattern: change the held state if resultCode is 0, then post the state
 * with the request's sequence number. The handlers read the public fields when they are called, so
 * a new resultCode or autoAnswer applies from the next request.
 */
#include "engine/host/DesktopPushBridge.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Only a value held as long long counts; a missing argument or another type, even a double, gives
// 0.
long long IntArg(const std::vector<HostValue>& args, size_t i) {
  if (i < args.size())
    if (const long long* v = std::get_if<long long>(&args[i])) return *v;
  return 0;
}

std::string TextArg(const std::vector<HostValue>& args, size_t i) {
  if (i < args.size())
    if (const std::string* v = std::get_if<std::string>(&args[i])) return *v;
  return {};
}

// The tags of a {"Items":[...]} text; empty when it is not one.
std::vector<std::string> Items(const std::string& text) {
  std::vector<std::string> out;
  // With exceptions turned off, malformed text yields a discarded value, which fails the object
  // check below. From {"Items":["a",1,"b"]} the result is a and b, as non-text items are skipped.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("Items") || !j["Items"].is_array()) return out;
  for (const auto& item : j["Items"])
    if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

}  // namespace

DesktopPushBridge::DesktopPushBridge() {
  SetHandler("initPush", [this](const std::vector<HostValue>& a) {
    objectName = TextArg(a, 0);
    return HostValue{};
  });
  SetHandler("getRegistrationId", [this](const std::vector<HostValue>&) { return HostValue(registrationId); });
  SetAnswer("isPushStopped", false);
  SetAnswer("getConnectionState", true);

  const auto aliasOp = [this](auto change) {
    // The change runs before the post, so the result carries the alias as it stands afterwards.
    // Each alias change checks resultCode itself.
    return [this, change](const std::vector<HostValue>& a) {
      change(a);
      if (autoAnswer) PostAliasResult(IntArg(a, 0), resultCode, alias);
      return HostValue{};
    };
  };
  SetHandler("setAlias", aliasOp([this](const std::vector<HostValue>& a) {
               if (resultCode == 0) alias = TextArg(a, 1);
             }));
  SetHandler("getAlias", aliasOp([](const std::vector<HostValue>&) {}));
  SetHandler("deleteAlias", aliasOp([this](const std::vector<HostValue>&) {
               if (resultCode == 0) alias.clear();
             }));

  const auto tagOp = [this](auto change) {
    return [this, change](const std::vector<HostValue>& a) {
      // Here the wrapper checks resultCode for every tag operation. A failing request still posts,
      // with the failure code and the unchanged tags.
      if (resultCode == 0) change(a);
      if (autoAnswer) PostTagResult(IntArg(a, 0), resultCode, tags);
      return HostValue{};
    };
  };
  // The whole list is replaced, so a text without a valid Items array leaves no tags.
  SetHandler("setTags", tagOp([this](const std::vector<HostValue>& a) { tags = Items(TextArg(a, 1)); }));
  SetHandler("addTags", tagOp([this](const std::vector<HostValue>& a) {
               for (const std::string& t : Items(TextArg(a, 1)))
                 if (std::find(tags.begin(), tags.end(), t) == tags.end()) tags.push_back(t);
             }));
  SetHandler("deleteTags", tagOp([this](const std::vector<HostValue>& a) {
               for (const std::string& t : Items(TextArg(a, 1))) std::erase(tags, t);
             }));
  SetHandler("cleanTags", tagOp([this](const std::vector<HostValue>&) { tags.clear(); }));
  SetHandler("getAllTags", tagOp([](const std::vector<HostValue>&) {}));
}

void DesktopPushBridge::PostAliasResult(long long sequence, int code, const std::string& a) const {
  nlohmann::json j = {{"sequence", sequence}, {"code", code}, {"alias", a}};
  // The object name is read at posting time, so initPush must come first for the result to have a
  // named receiver.
  HostActivity::Current().SendCallback(objectName, "OnJPushAliasOperateResult", j.dump());
}

void DesktopPushBridge::PostTagResult(long long sequence, int code, const std::vector<std::string>& t,
                                      bool isBind) const {
  nlohmann::json j = {{"sequence", sequence}, {"code", code}, {"tag", t}, {"isBind", isBind}};
  HostActivity::Current().SendCallback(objectName, "OnJPushTagOperateResult", j.dump());
}

}  // namespace engine
