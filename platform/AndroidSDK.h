#pragma once
// The Android account-SDK bridge component (channel builds only). Of its services this holds the
// window brightness calls into the host activity.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Vorkelgame {

class AndroidSDK : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.AndroidSDK")
 public:
  // The bridge component; null while none exists.
  static AndroidSDK* Instance() { return sInstance.get(); }

  void Awake() override;
  void OnDestroy() override;

  // The host window's "screenBrightness" attribute: -1 without an override, else 0 to 1.
  float GetApplicationBrightness();
  // Posts the change of the host window's "screenBrightness" to the host's UI thread; returns at once.
  void SetApplicationBrightness(float brightness);

 private:
  static engine::Ref<AndroidSDK> sInstance;
};

}  // namespace Vorkelgame
