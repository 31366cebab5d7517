#include "world/camera/UserData.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<UserData>(), true);
}
}  // namespace Vorkelgame
