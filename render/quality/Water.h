#pragma once
// A flat water surface, a unit of the render-quality feature. Above level 1 its "vorkelgame/Water"
// material gets a live planar reflection ("_RuntimeReflectionTex", rendered by a hidden reflection
// camera per main camera, clipped at the water plane) and a live refraction source (the main camera's
// screen capture, "_CaptureScreen"), as the material's flags ask; at lower levels neither runs.
#include <utility>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/ComponentRef.h"
#include "render/quality/QualityFeatureUnitBase.h"

namespace engine {
class Camera;
class Light;
class Material;
class RenderTexture;
}  // namespace engine

namespace Vorkelgame::Quality::Runtime {

// On each reflection camera: shadows are off while it renders.
class WaterDisableShadow : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Quality.Runtime.WaterDisableShadow")
 public:
  void OnPreRender() override;
  void OnPostRender() override;
  // Puts the saved shadow mode back if it is still held (idempotent).
  void Restore();
  bool holding() const { return mHolding; }

 private:
  engine::ShadowQuality mQuality = engine::ShadowQuality::All;
  bool mHolding = false;
};

class Water : public QualityFeatureUnitBase {
  ENGINE_TYPE("Vorkelgame.Quality.Runtime.Water")
 public:
  static constexpr const char* LightName = "Water Light";
  static constexpr int TextureSizeOffset = 1;
  static constexpr const char* WaterShaderName = "vorkelgame/Water";

  struct ShaderPropertyIDs {
    static int _LightDir();
    static int _LightColor();
    static int _RuntimeReflectionEnable();
    static int _RuntimeReflectionTex();
    static int _StaticReflectionEnable();
    static int _RuntimeRefractionEnable();
  };

  // Found by the name LightName when unset.
  engine::ComponentRef<engine::Light> Light{this};
  float ClipPlaneOffset = 0.07f;

  EQualityFeature Feature() const override { return EQualityFeature::RenderQuality; }
  void set_QualityLevel(int level) override;
  void Clear() override;
  void Start() override;
  void OnWillRenderObject() override;
  void OnBecameInvisible() override;

  bool enableReflection() const;
  bool enableRefraction() const;
  // Releases the reflection objects (when forced or reflection is off) and the capture hold (when
  // forced or refraction is off).
  void clearRT(bool forceClearReflection, bool forceClearRefraction);

  engine::Material* material() const { return m_Material.get(); }
  engine::Camera* ReflectionCameraFor(const engine::Camera* main) const;
  engine::RenderTexture* ReflectionTextureFor(const engine::Camera* main) const;
  int reflectionCameraCount() const { return static_cast<int>(mReflectionCameraDic.size()); }

  // The index of the layer "Water" (-1 without it) and the mask of the layer "Reflection" (0 without it).
  static int WaterLayer();
  static int ReflectionLayerMask();

  void Fields(engine::FieldArchive& a) override;

 private:
  // Chooses the material once, then passes the light to it.
  void init();
  void DrawReflection();
  engine::Camera* CreateReflectionCamera(engine::Camera* main);
  // Destroys the reflection cameras (and textures) of main cameras that are gone.
  void DropGoneMainCameras();
  engine::Light* FindLight();

  std::vector<std::pair<engine::Ref<engine::Camera>, engine::Ref<engine::Camera>>> mReflectionCameraDic;
  std::vector<std::pair<engine::Ref<engine::Camera>, engine::Matrix4x4>> mReflectionCameraMatrixDic;
  std::vector<std::pair<engine::Ref<engine::Camera>, engine::Ref<engine::RenderTexture>>> mReflectionRTDic;
  engine::Ref<engine::Material> m_Material;
  bool m_RuntimeReflectionEnable = false;
  bool m_RuntimeRefractionEnable = false;
  bool m_StaticReflectionEnable = false;
  bool m_Dirty = false;
};

}  // namespace Vorkelgame::Quality::Runtime
