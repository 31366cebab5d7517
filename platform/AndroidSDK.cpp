#include "platform/AndroidSDK.h"

#include "engine/host/HostActivity.h"

namespace Vorkelgame {

engine::Ref<AndroidSDK> AndroidSDK::sInstance;

void AndroidSDK::Awake() { sInstance = this; }

void AndroidSDK::OnDestroy() {
  if (sInstance.get() == this) sInstance.reset();
}

float AndroidSDK::GetApplicationBrightness() {
  return engine::HostActivity::Current().getWindow().getAttributes().screenBrightness;
}

void AndroidSDK::SetApplicationBrightness(float brightness) {
  engine::HostActivity& host = engine::HostActivity::Current();
  host.runOnUiThread([brightness] {
    auto window = engine::HostActivity::Current().getWindow();
    auto attributes = window.getAttributes();
    attributes.screenBrightness = brightness;
    window.setAttributes(attributes);
  });
}

}  // namespace Vorkelgame
