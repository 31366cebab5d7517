#include "engine/render/Skybox.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {
namespace {
const bool kRegistered = (TypeRegistry::Register<Skybox>(), TypeRegistry::Register<FlareLayer>(), true);
}
}  // namespace engine
