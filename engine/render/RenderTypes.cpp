#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

void RegisterRenderTypes() {
  TypeRegistry::Register<Camera>();
  TypeRegistry::Register<MeshFilter>();
  TypeRegistry::Register<MeshRenderer>();
  TypeRegistry::Register<SkinnedMeshRenderer>();
  TypeRegistry::Register<TrailRenderer>();
  TypeRegistry::Register<ParticleSystem>();
  TypeRegistry::Register<ParticleSystemRenderer>();
}

namespace {
const bool registered = (RegisterRenderTypes(), true);
}

}  // namespace engine
