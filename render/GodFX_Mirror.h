#pragma once
// A planar mirror: whenever a camera is about to draw the surface, the scene is rendered once more from
// that camera's mirror position (a hidden reflection camera per viewing camera, clipped at the plane by
// an oblique near plane) into a square texture given to the surface's materials as "_Ref".
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

class GodFX_Mirror : public engine::Behaviour {
  ENGINE_TYPE("GodFX_Mirror")
 public:
  bool m_DisablePixelLights = true;
  int m_TextureSize = 256;
  float m_ClipPlaneOffset = 0.07f;
  bool m_IsFlatMirror = true;
  int m_ReflectLayers = -1;
  // A reflection is being rendered (shared by every mirror).
  static inline bool s_InsideRendering = false;

  engine::RenderTexture* reflectionTexture() const { return m_ReflectionTexture.get(); }
  engine::Camera* ReflectionCameraFor(engine::Camera* viewer) const;
  int reflectionCameraCount() const { return static_cast<int>(m_ReflectionCameras.size()); }

  void Fields(engine::FieldArchive& a) override;
  void OnWillRenderObject() override;

 protected:
  void OnDisable() override;

 private:
  engine::Camera* PrepareCamera(engine::Camera* viewer);

  std::vector<std::pair<engine::Ref<engine::Camera>, engine::Ref<engine::Camera>>> m_ReflectionCameras;
  engine::Ref<engine::RenderTexture> m_ReflectionTexture;
  int m_OldReflectionTextureSize = 0;
};
