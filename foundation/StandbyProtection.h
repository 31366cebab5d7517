#pragma once
// Idle power saving: once switched on, a configured time without touches or keys lowers the target
// frame rate and the window brightness and marks the frame-rate monitor Idle; the next touch or key
// restores both. Switching it off while saving is in force restores them at once.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class HostActivity;
}

namespace Vorkelgame {

class StandbyProtection : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.StandbyProtection")
 public:
  // The component; null while none exists.
  static StandbyProtection* Instance() { return sInstance.get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OpenStandbyProtection(bool vaild, int frame, float brightness, float maxTime);
  void SetApplicationFrameRate(int frame);
  // Reads the current window brightness into fbrightness, then sets the new one.
  void SetApplicationBrightness(float brightness);
  float GetApplicationBrightness_Android();
  void SetApplicationBrightness_Android(float brightness);
  void SetUIActive(bool) {}

  bool isVaild = false;
  float MaxStandbyTime = 15;
  int protectFrame = 15;
  float protectBrightness = 0.2f;
  int iFrame = 30;
  float fbrightness = -1;
  bool bStandby = false;
  float mCurStandbyTime = 0;

 private:
  void ProtectionSetting();
  void RevertSetting();
  engine::HostActivity* Activity();

  engine::HostActivity* javaObject = nullptr;
  static engine::Ref<StandbyProtection> sInstance;
};

}  // namespace Vorkelgame
