#include "platform/CDKeySDKImpl.h"

namespace {
const bool kRegistered = (engine::TypeRegistry::Register<CDKeySDKImpl>(), true);
}
