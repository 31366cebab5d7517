#include "platform/VexaManager.h"

namespace {
const bool kRegistered = (engine::TypeRegistry::Register<VexaManager>(), true);
}

engine::Ref<VexaManager> VexaManager::sInstance;

void VexaManager::Awake() { sInstance = this; }
