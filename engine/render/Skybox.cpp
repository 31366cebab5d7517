#include "engine/render/Skybox.h"

#include "engine/render/Material.h"

namespace engine {
}  // namespace engine
