#pragma once
// Camera component that renders a depth map of chosen layers: before its camera culls a frame, and
// only when the camera has moved since the last depth render, the layers are drawn once more with the
// depth replacement shader (tag "RenderType") into a reduced texture published as "_CustomDepthMap".
// Devices without depth textures get the depth packed into 8-bit ARGB ("_PackedDepthMap" on). While
// enabled the camera's depth texture mode also includes Depth; disabling it takes Depth away again only
// when enabling added it. Disabling leaves the camera without a target texture and gives the depth
// texture back to the pool.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/TextureFormat.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RenderTexture;
class Shader;
}  // namespace engine

namespace Vorkelgame {

class DepthRenderer : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.DepthRenderer")
 public:
  static constexpr const char* DepthShaderName = "Hidden/vorkelgame/CustomDepthRenderer";
  static constexpr const char* EditorPreviewKeyword = "_EdtorPreview";
  static constexpr const char* PackedDepthMapKeyword = "_PackedDepthMap";
  static int DepthMapPropertyId();
  static int EditorPreviewDepthMapPropertyId();

  // Layer mask of what the depth map holds.
  int DepthLayer = 0;
  // The texture is the display size shifted right by this many bits per axis.
  int TextureOffset = 2;

  engine::RenderTexture* depthTexture() const;
  engine::RenderTextureFormat format() const { return mFormat; }
  bool inProgress() const { return m_Skip; }

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPreCull() override;

 private:
  void Apply(bool on);
  void Release();

  engine::Ref<engine::RenderTexture> mDepthRenderTexture;
  engine::Ref<engine::Camera> mCamera;
  engine::Vector3 mLastPos;
  engine::RenderTextureFormat mFormat = engine::RenderTextureFormat::Depth;
  engine::Ref<engine::Shader> m_DepthShader;
  bool m_Skip = false;
  bool mAddedDepth = false;  // the camera's mode lacked Depth when the component was enabled
};

}  // namespace Vorkelgame
