#pragma once
// The script-facing facade of the account SDK (channel builds only), on the object "VorkelGameSDK".
// Of its services this holds what the launcher and the record points use: the platform type, the
// group id, the channel and device ids, the initialisation flag set by the host's "SDKInit"
// message, and the record-point hand-over to the Android bridge.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Vorkelgame {

class SDKHelper : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.SDKHelper")
 public:
  // The facade; null while none exists (always on builds that are not channel builds).
  static SDKHelper* Instance() { return sInstance.get(); }

  void Awake() override;
  bool OnMessage(const std::string& method, const std::string& text) override;

  // Host message: the SDK has initialised; param is the SDK's JSON text.
  void SDKInit(const std::string& param);
  // Hands a record-point text to the platform variant selected by sdkType.
  void RecordPoint(const std::string& param);

  const std::string& GroupId() const { return mGroupId; }
  void SetGroupId(const std::string& id) { mGroupId = id; }
  const std::string& channelid() const { return mChannelId; }
  void set_channelid(const std::string& id) { mChannelId = id; }

  // "android" or "ios" select a platform variant; anything else makes forwarded requests do nothing.
  std::string sdkType = "win";
  std::string deviceId;
  // True once the SDK reported its initialisation; never reset.
  bool Success = false;

 private:
  std::string mChannelId;
  std::string mGroupId;
  static engine::Ref<SDKHelper> sInstance;
};

}  // namespace Vorkelgame
