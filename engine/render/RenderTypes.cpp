/*
 * Enters the render component types in the type registry while static objects are being
 * initialised, before main in an ordinary program.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LegacyParticles.h"
#include "engine/render/LineRenderer.h"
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
  TypeRegistry::Register<LineRenderer>();
  TypeRegistry::Register<ParticleEmitter>();
  TypeRegistry::Register<ParticleAnimator>();
}

namespace {
// The comma expression calls the function for its effect and yields true, giving the constant a
// value to hold.
const bool registered = (RegisterRenderTypes(), true);
}

}  // namespace engine
