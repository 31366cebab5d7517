#pragma once
// The quality feature objects: each turns its feature's level into the device's global render
// settings and says whether the device supports the feature.
#include <vector>

#include "render/quality/QualityFeatureBase.h"

namespace Vorkelgame::Quality::Runtime {

// Level 1: hard shadows, medium map; 2: hard, high; 3: hard and soft, very high; else off, low.
class QualityFeatureShadowQuality : public QualityFeatureBase {
 public:
  void OnSwitch(int level) override;
};

// Supported with at least 1024 MB of memory. Multisampling: 1 → 2, 2 → 4, 3 → 8, else none.
class QualityFeatureAntiAnlising : public QualityFeatureBase {
 public:
  bool IsSupported() const override;
  void OnSwitch(int level) override;
};

// Global maximum shader LOD: 0 → 200, 1 → 300, 2 → 500, else 0; then "_PBRQuality" = the level.
class QualityFeatureRenderQuality : public QualityFeatureBase {
 public:
  static int PBRQualityPropertyId();
  void OnSwitch(int level) override;
};

// Picks one of the preset resolutions computed from the display's resolution at creation.
class QualityFeatureResolutionQuality : public QualityFeatureBase {
 public:
  static constexpr float mPresetRatio = 0.5625f;
  struct Resolution {
    int width;
    int height;
  };
  QualityFeatureResolutionQuality();
  const std::vector<Resolution>& PresetResolutions() const { return mPresetResolution; }
  void OnSwitch(int level) override;

 private:
  std::vector<Resolution> mPresetResolution;
};

// Target frame rate: 30 below level 1, else 60.
class QualityFeatureFPS : public QualityFeatureBase {
 public:
  static constexpr int GameFrameRate = 30;
  static constexpr int GameHighFrameRate = 60;
  void OnSwitch(int level) override;
};

// Supported with image effects and at least 1024 MB of memory; the unit does the work.
class QualityFeaturePostProcessing : public QualityFeatureBase {
 public:
  bool IsSupported() const override;
};

// Master texture mip limit: 2 at level 0, else 0.
class QualityFeatureTextureQuality : public QualityFeatureBase {
 public:
  void OnSwitch(int level) override;
};

// Supported above graphics shader level 34 (not registered by the manager).
class QualityFeatureLightmap : public QualityFeatureBase {
 public:
  bool IsSupported() const override;
};

}  // namespace Vorkelgame::Quality::Runtime
