#pragma once
// The small quality feature units: screen distortion, the shadow layer of a camera, the lightmap
// set, post-processing, and effect detail with its markers.
#include <vector>

#include "engine/scene/Component.h"
#include "render/quality/QualityFeatureUnitBase.h"

namespace engine {
class Camera;
class PostProcessLayer;
}  // namespace engine

namespace Vorkelgame::LightSystem::Runtime {
class LSettings;
}

// Effect detail markers (no namespace): `Delete` removes the marked object instead of hiding it.
class EffectDetailBase : public engine::Behaviour {
  ENGINE_TYPE("EffectDetailBase")
 public:
  bool Delete = false;
  void Fields(engine::FieldArchive& a) override;
};
class EffectDetailHigh : public EffectDetailBase {
  ENGINE_TYPE("EffectDetailHigh")
};
class EffectDetailMiddle : public EffectDetailBase {
  ENGINE_TYPE("EffectDetailMiddle")
};

namespace Vorkelgame::Quality::Runtime {

// Enabled above level 0; while enabled its object sits on `Layer` and, unless it includes the
// transparent objects itself, it holds the main camera's screen capture from the first time a
// camera is about to draw it. Disabled (or cleared) it gives the captures up and moves to the
// camera registry's ignore layer.
class Distortion : public QualityFeatureUnitBase {
  ENGINE_TYPE("Vorkelgame.Quality.Runtime.Distortion")
 public:
  int Layer = 0;
  bool IncludeTransparence = false;

  EQualityFeature Feature() const override { return EQualityFeature::Distortion; }
  void set_QualityLevel(int level) override;
  void Clear() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnWillRenderObject() override;
  int CaptureCount() const { return static_cast<int>(mCameraInited.size()); }
  void Fields(engine::FieldArchive& a) override;

 private:
  void WithdrawCaptures();
  std::vector<engine::Ref<engine::Camera>> mCameraInited;
};

// While the game runs: above level 0 the camera stops drawing the layer "Shadow".
class ShadowQualityCamera : public QualityFeatureUnitBase {
  ENGINE_TYPE("Vorkelgame.Quality.Runtime.ShadowQualityCamera")
 public:
  EQualityFeature Feature() const override { return EQualityFeature::Shadow; }
  void OnAwake() override;
  void set_QualityLevel(int level) override;

 private:
  engine::Ref<engine::Camera> m_Camera;
  int m_OriginCullingMask = -1;
  int m_ShadowLayer = 0;
};

// Re-installs the lightmap set beside it on every render-quality switch.
class LightmapSwitcher : public QualityFeatureUnitBase {
  ENGINE_TYPE("Vorkelgame.Quality.Runtime.LightmapSwitcher")
 public:
  EQualityFeature Feature() const override { return EQualityFeature::RenderQuality; }
  void set_QualityLevel(int level) override;
  void Refresh() override;

 private:
  LightSystem::Runtime::LSettings* Settings();
  engine::Ref<LightSystem::Runtime::LSettings> mSetting;
};

// Enables the engine's post-processing layer beside it above level 0.
class PostProcessingControl : public QualityFeatureUnitBase {
  ENGINE_TYPE("Vorkelgame.Quality.Runtime.PostProcessingControl")
 public:
  EQualityFeature Feature() const override { return EQualityFeature::PostProcessing; }
  void OnAwake() override;
  void set_QualityLevel(int level) override;

 private:
  engine::Ref<engine::PostProcessLayer> mLayer;
};

// Shows the middle markers above level 0 and the high markers above level 1; hidden markers with
// `Delete` are destroyed.
class QualityFeatureEffectDetail : public QualityFeatureUnitBase {
  ENGINE_TYPE("Vorkelgame.Quality.Runtime.QualityFeatureEffectDetail")
 public:
  EQualityFeature Feature() const override { return EQualityFeature::EffectDetail; }
  void OnAwake() override;
  void set_QualityLevel(int level) override;

 private:
  template <class T>
  static void Apply(const std::vector<engine::Ref<T>>& markers, bool show);
  std::vector<engine::Ref<EffectDetailHigh>> m_High;
  std::vector<engine::Ref<EffectDetailMiddle>> m_Middle;
};

}  // namespace Vorkelgame::Quality::Runtime
