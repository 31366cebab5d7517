#include "world/camera/UserData.h"

namespace Vorkelgame {
}  // namespace Vorkelgame
