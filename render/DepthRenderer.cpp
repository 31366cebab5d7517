#include "render/DepthRenderer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<DepthRenderer>(), true);
}

void DepthRenderer::OnEnable() { Apply(true); }
void DepthRenderer::OnDisable() { Apply(false); }

void DepthRenderer::Apply(bool on) {
  engine::Camera* cam = GetComponent<engine::Camera>();
  if (!cam) return;
  const int mode = static_cast<int>(cam->depthTextureMode());
  const int depth = static_cast<int>(engine::DepthTextureMode::Depth);
  cam->set_depthTextureMode(static_cast<engine::DepthTextureMode>(on ? mode | depth : mode & ~depth));
}

}  // namespace Vorkelgame
