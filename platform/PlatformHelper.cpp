#include "platform/PlatformHelper.h"

#include "platform/AndroidPlatform.h"

namespace Vorkelgame {

namespace {
const bool kRegistered = (engine::TypeRegistry::Register<PlatformHelper>(), true);
}

engine::Ref<PlatformHelper> PlatformHelper::sInstance;

void PlatformHelper::Awake() { sInstance = this; }

void PlatformHelper::HideSplash() {
  if (type != "android") return;
  if (AndroidPlatform* glue = AndroidPlatform::Instance()) glue->HideSplash();
}

}  // namespace Vorkelgame
