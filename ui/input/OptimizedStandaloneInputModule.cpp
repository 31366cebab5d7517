#include "ui/input/OptimizedStandaloneInputModule.h"

#include "engine/core/TypeRegistry.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<OptimizedStandaloneInputModule>(), true);
}
}  // namespace Vorkelgame
