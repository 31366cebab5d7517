#pragma once
// Projected shadows of chosen objects: an orthographic camera looking along the main light draws the
// casters (`ProjectionLayer`) with the replacement shader into a small texture, and a projector with
// the shadow material casts that texture, tinted by `ShadowColor`, onto everything outside
// `IgnoreLayers`. Camera and projector are fitted to the ground the main camera sees and follow it.
// A Shadow quality unit: on at levels 1 (1024² texture) and 2 and above (2048²), off at 0.
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentRef.h"
#include "render/quality/QualityFeatureUnitBase.h"

namespace engine {
class Camera;
class Light;
class Material;
class Projector;
class RenderTexture;
class Shader;
}  // namespace engine

namespace Vorkelgame::Quality::Runtime {

class ProjectionShadow : public QualityFeatureUnitBase {
  ENGINE_TYPE("Vorkelgame.Quality.Runtime.ProjectionShadow")
 public:
  static constexpr const char* ReplaceShaderName = "Hidden/Custom/ShadowSystem/ShadowReplace";
  static constexpr const char* ProjectorShaderName = "Hidden/Custom/Projector-Shadow";
  static constexpr const char* ReplaceShaderTag = "RenderType";
  static int COLOR_PROPERTY();
  // The shadow texture's side for a level (0 below level 1).
  static int TextureSize(int level);

  int ProjectionLayer = 0;
  int IgnoreLayers = 0;
  // The scene's directional light: in the component's hierarchy, or another root object of its scene.
  engine::ComponentRef<engine::Light> MainLight{this};
  engine::Color ShadowColor = engine::Color::black();

  EQualityFeature Feature() const override { return EQualityFeature::Shadow; }
  void set_QualityLevel(int level) override;
  void Clear() override;
  void Fields(engine::FieldArchive& a) override;

  engine::Camera* projectionCamera() const;
  engine::Projector* projector() const;
  engine::RenderTexture* projectionTexture() const;
  engine::Material* projectionMaterial() const;
  engine::Vector3 oldPosition() const { return mOldPosition; }
  float syncDistance() const { return mSyncDistance; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void SetUp();
  void SyncCamera();

  engine::Ref<engine::Camera> mProjectionCamera;
  engine::Ref<engine::Projector> mProjector;
  engine::Ref<engine::RenderTexture> mProjectionRT;
  engine::Ref<engine::Material> mProjectionMat;
  engine::Ref<engine::Shader> m_ReplaceShader;
  engine::Ref<engine::Shader> m_ProjectorShader;
  engine::Vector3 mOldPosition;
  float mSyncDistance = 0.0f;
  bool mDirty = false;
};

}  // namespace Vorkelgame::Quality::Runtime
