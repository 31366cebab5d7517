/*
 * Update counts unscaled time since the last input and switches between two states:
 * ProtectionSetting saves the current frame rate and brightness before lowering them,
 * RevertSetting puts the saved values back. bStandby records the state, so saving is not entered
 * twice in a row. Brightness goes through AndroidSDK when it exists, otherwise straight to the
 * host window.
 */
#include "foundation/StandbyProtection.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/host/HostActivity.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"
#include "foundation/FrameCollector.h"
#include "platform/AndroidSDK.h"

namespace Vorkelgame {

engine::Ref<StandbyProtection> StandbyProtection::sInstance;

void StandbyProtection::Awake() { sInstance = this; }

void StandbyProtection::OnDestroy() {
  // A newer component may have taken the slot; destroying an older one must leave it in place.
  if (sInstance.get() == this) sInstance.reset();
}

// The new frame rate and brightness are used on the next entry into saving, not applied to one
// already in force.
void StandbyProtection::OpenStandbyProtection(bool vaild, int frame, float brightness, float maxTime) {
  isVaild = vaild;
  protectFrame = frame;
  protectBrightness = brightness;
  MaxStandbyTime = maxTime;
  // Switched off while saving: nothing would ever end the saving, so end it now.
  if (!isVaild && bStandby) RevertSetting();
}

void StandbyProtection::Update() {
  if (!isVaild) return;
  mCurStandbyTime += engine::Time::unscaledDeltaTime();
  // Checked before the input: a touch in the very frame that reaches the limit enters saving and
  // leaves it again within the same call.
  if (mCurStandbyTime >= MaxStandbyTime && !bStandby) ProtectionSetting();
  if (engine::Input::touchCount() > 0 || engine::Input::anyKey()) {
    mCurStandbyTime = 0;
    if (bStandby) RevertSetting();
  }
}

void StandbyProtection::ProtectionSetting() {
  bStandby = true;
  iFrame = engine::Application::targetFrameRate();
  SetApplicationFrameRate(protectFrame);
  SetApplicationBrightness(protectBrightness);
  engine::Debug::LogWarning("ProtectionSetting");
  FrameCollector::Instance()->Mark(EFrameState::Idle);
}

void StandbyProtection::RevertSetting() {
  bStandby = false;
  SetApplicationFrameRate(iFrame);
  // Passed by value, so the saved level still reaches the window although the setter overwrites
  // fbrightness with the level it reads.
  SetApplicationBrightness(fbrightness);
  engine::Debug::LogWarning("RevertSetting");
  FrameCollector::Instance()->Unmark(EFrameState::Idle);
}

void StandbyProtection::SetApplicationFrameRate(int frame) { engine::Application::setTargetFrameRate(frame); }

void StandbyProtection::SetApplicationBrightness(float brightness) {
  if (AndroidSDK* sdk = AndroidSDK::Instance()) {
    fbrightness = sdk->GetApplicationBrightness();
    sdk->SetApplicationBrightness(brightness);
    return;
  }
  fbrightness = GetApplicationBrightness_Android();
  SetApplicationBrightness_Android(brightness);
}

engine::HostActivity* StandbyProtection::Activity() {
  if (!javaObject) javaObject = &engine::HostActivity::Current();
  return javaObject;
}

float StandbyProtection::GetApplicationBrightness_Android() {
  return Activity()->getWindow().getAttributes().screenBrightness;
}

void StandbyProtection::SetApplicationBrightness_Android(float brightness) {
  // Captures only the number, so the task does not depend on this component still existing when it
  // runs.
  Activity()->runOnUiThread([brightness] {
    auto window = engine::HostActivity::Current().getWindow();
    auto attributes = window.getAttributes();
    attributes.screenBrightness = brightness;
    window.setAttributes(attributes);
  });
}

}  // namespace Vorkelgame
