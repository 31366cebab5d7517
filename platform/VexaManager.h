#pragma once
// The telemetry session manager on the object "VorkelGameSDK". Its session with the online-services
// SDK is started by scripts; the launcher only adds the component.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class VexaManager : public engine::Behaviour {
  ENGINE_TYPE("VexaManager")
 public:
  // The manager; null while none exists.
  static VexaManager* Instance() { return sInstance.get(); }

  void Awake() override;

 private:
  static engine::Ref<VexaManager> sInstance;
};
