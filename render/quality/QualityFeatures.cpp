/*
 * Turns feature levels into global engine settings. Each OnSwitch is called by
 * QualityFeatureBase::Switch before the units hear of the level, and writes its settings without
 * keeping state. The resolution feature alone prepares data, a preset list built once in its
 * constructor and indexed by level later.
 */
#include "render/quality/QualityFeatures.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/storage/Application.h"

namespace Vorkelgame::Quality::Runtime {

void QualityFeatureShadowQuality::OnSwitch(int level) {
  using engine::QualitySettings;
  using engine::ShadowQuality;
  using engine::ShadowResolution;
  switch (level) {
    case 1:
      QualitySettings::set_shadows(ShadowQuality::HardOnly);
      QualitySettings::set_shadowResolution(ShadowResolution::Medium);
      break;
    case 2:
      QualitySettings::set_shadows(ShadowQuality::HardOnly);
      QualitySettings::set_shadowResolution(ShadowResolution::High);
      break;
    case 3:
      QualitySettings::set_shadows(ShadowQuality::All);
      QualitySettings::set_shadowResolution(ShadowResolution::VeryHigh);
      break;
    default:
      QualitySettings::set_shadows(ShadowQuality::Disable);
      QualitySettings::set_shadowResolution(ShadowResolution::Low);
      break;
  }
}

bool QualityFeatureAntiAnlising::IsSupported() const { return engine::SystemInfo::systemMemorySize() >= 1024; }

void QualityFeatureAntiAnlising::OnSwitch(int level) {
  const int samples = level == 1 ? 2 : level == 2 ? 4 : level == 3 ? 8 : 1;
  engine::QualitySettings::set_antiAliasing(samples);
}

int QualityFeatureRenderQuality::PBRQualityPropertyId() {
  static const int id = engine::Shader::PropertyToID("_PBRQuality");
  return id;
}

void QualityFeatureRenderQuality::OnSwitch(int level) {
  const int lod = level == 0 ? 200 : level == 1 ? 300 : level == 2 ? 500 : 0;
  engine::Shader::set_globalMaximumLOD(lod);
  engine::Shader::SetGlobalFloat(PBRQualityPropertyId(), static_cast<float>(level));
}

QualityFeatureResolutionQuality::QualityFeatureResolutionQuality() {
  const engine::Resolution current = engine::Screen::currentResolution();
  const int W = current.width, H = current.height;
  const float ratio = static_cast<float>(H) / static_cast<float>(W);
  // FLT_MIN is the smallest normal float, so practically any ratio other than exactly 9:16 counts
  // as different.
  const bool adjust = std::fabs(mPresetRatio - ratio) > FLT_MIN;
  auto offer = [&](int w, int h, bool flag) {
    // Presets larger than the display are left out, so the list holds one to four entries,
    // smallest first.
    if (w > W || h > H) return;
    // Keeps the width and fits the height to the display's shape. On 2560 by 1600 the ratio is
    // 0.625, and the list becomes 1280x800, 1600x1000, 1920x1200 and 2560x1600.
    if (flag) h = static_cast<int>(std::floor(static_cast<float>(w) * ratio));
    mPresetResolution.push_back({w, h});
  };
  offer(1280, 720, adjust);
  offer(1600, 900, adjust);
  offer(1920, 1080, adjust);
  // The display's own size comes last; on a 1920x1080 display it repeats the preset before it.
  offer(W, H, true);
}

void QualityFeatureResolutionQuality::OnSwitch(int level) {
  if (level < 0 || mPresetResolution.empty()) return;
  // Levels past the end take the last entry: level 5 with four presets uses index 3. Negative
  // levels were turned away above and leave the screen as it is.
  const Resolution& r = mPresetResolution[std::min<size_t>(static_cast<size_t>(level), mPresetResolution.size() - 1)];
  engine::Debug::Log("分辨率由 : " + std::to_string(engine::Screen::width()) + " X " +
                     std::to_string(engine::Screen::height()) + " 修改为 " + std::to_string(r.width) + " X " +
                     std::to_string(r.height));
  engine::Screen::SetResolution(r.width, r.height, true);
}

void QualityFeatureFPS::OnSwitch(int level) {
  engine::Application::setTargetFrameRate(level < 1 ? GameFrameRate : GameHighFrameRate);
}

bool QualityFeaturePostProcessing::IsSupported() const {
  return engine::SystemInfo::supportsImageEffects() && engine::SystemInfo::systemMemorySize() >= 1024;
}

void QualityFeatureTextureQuality::OnSwitch(int level) {
  // A limit of 2 skips the two largest mips, so a 1024 texture is used at 256.
  engine::QualitySettings::set_masterTextureLimit(level == 0 ? 2 : 0);
}

bool QualityFeatureLightmap::IsSupported() const { return engine::SystemInfo::graphicsShaderLevel() > 34; }

}  // namespace Vorkelgame::Quality::Runtime
