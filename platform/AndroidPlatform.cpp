#include "platform/AndroidPlatform.h"

#include "engine/host/HostActivity.h"

namespace {
const bool kRegistered = (engine::TypeRegistry::Register<AndroidPlatform>(), true);
}

engine::Ref<AndroidPlatform> AndroidPlatform::sInstance;

void AndroidPlatform::Awake() { sInstance = this; }

void AndroidPlatform::HideSplash() { engine::HostActivity::Current().Call("HideSplash"); }
