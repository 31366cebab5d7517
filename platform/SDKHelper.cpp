#include "platform/SDKHelper.h"

#include "engine/core/Debug.h"
#include "engine/host/HostActivity.h"
#include "platform/AndroidSDK.h"

namespace Vorkelgame {

namespace {
const bool kRegistered = (engine::TypeRegistry::Register<SDKHelper>(), true);
}

engine::Ref<SDKHelper> SDKHelper::sInstance;

void SDKHelper::Awake() { sInstance = this; }

bool SDKHelper::OnMessage(const std::string& method, const std::string& text) {
  if (method == "SDKInit") {
    SDKInit(text);
    return true;
  }
  return false;
}

void SDKHelper::SDKInit(const std::string& param) {
  engine::Debug::Log("=====初始化成功：====");
  engine::Debug::Log("SDKInit:" + param);
  Success = true;
}

void SDKHelper::RecordPoint(const std::string& param) {
  // The Android bridge carries the text to the host method of the same name.
  if (sdkType == "android" && AndroidSDK::Instance()) engine::HostActivity::Current().Call("RecordPoint", {param});
}

}  // namespace Vorkelgame
