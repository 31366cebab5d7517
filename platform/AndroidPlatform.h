#pragma once
// The Android platform glue on the object "VorkelGameSDK": carries the platform requests that need
// no account SDK to the host activity. Of its requests this holds the splash screen.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class AndroidPlatform : public engine::Behaviour {
  ENGINE_TYPE("AndroidPlatform")
 public:
  // The glue; null while none exists.
  static AndroidPlatform* Instance() { return sInstance.get(); }

  void Awake() override;

  // Host "HideSplash"().
  void HideSplash();

 private:
  static engine::Ref<AndroidPlatform> sInstance;
};
