#pragma once
// The platform relay on the object "VorkelGameSDK": the platform type and channel flag the
// launcher sets, and the platform requests scripts make without the account SDK. Of those this
// holds the splash screen.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Vorkelgame {

class PlatformHelper : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.PlatformHelper")
 public:
  // The relay; null while none exists.
  static PlatformHelper* Instance() { return sInstance.get(); }

  void Awake() override;

  // "android" asks the Android glue to hide the host's splash screen; "ios" and other types do nothing.
  void HideSplash();

  // Platform type: the launcher sets "android"; "ios" selects the iOS glue.
  std::string type = "win";
  // True on channel builds (configuration SDKType "channel").
  bool Channel = false;

 private:
  static engine::Ref<PlatformHelper> sInstance;
};

}  // namespace Vorkelgame
