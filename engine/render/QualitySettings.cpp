/*
 * Holds the level names, the current level and one set of live values in a per-run State.
 * Selecting a level overwrites the whole set with a preset, so a single value must be set after
 * the level to last. The accessors work on the live set directly, and of the value setters only
 * the one for antialiasing restricts its input.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/render/PlayerHooks.h"

namespace engine {
namespace {

// Preset fills this struct by position, so the order of the fields is part of the contract: moving
// one would hand its numbers to another setting wherever the types still convert. The defaults
// here equal the preset of level 3.
struct Values {
  ShadowQuality shadows = ShadowQuality::All;
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  float shadowDistance = 40.0f;
  int shadowCascades = 2;
  float lodBias = 1.0f;
  int maximumLODLevel = 0;
  int vSyncCount = 1;
  int antiAliasing = 0;
  int masterTextureLimit = 0;
  int pixelLightCount = 2;
  AnisotropicFiltering anisotropic = AnisotropicFiltering::Enable;
  bool softParticles = false;
  bool realtimeReflectionProbes = true;
  bool billboardsFaceCameraPosition = true;
};

// The preset of a level (levels beyond the sixth use the last preset).
Values Preset(int level) {
  Values v;
  // Level 9 becomes 5 and takes the default branch; level -2 becomes 0.
  switch (std::clamp(level, 0, 5)) {
    case 0:
      v = {ShadowQuality::Disable, ShadowResolution::Low, 15, 1, 0.3f, 0, 0, 0, 1, 0, AnisotropicFiltering::Disable, false, false, false};
      break;
    case 1:
      v = {ShadowQuality::Disable, ShadowResolution::Low, 20, 1, 0.4f, 0, 0, 0, 0, 0, AnisotropicFiltering::Disable, false, false, false};
      break;
    case 2:
      v = {ShadowQuality::HardOnly, ShadowResolution::Low, 20, 1, 0.7f, 0, 1, 0, 0, 1, AnisotropicFiltering::Enable, false, false, true};
      break;
    case 3:
      v = {ShadowQuality::All, ShadowResolution::Medium, 40, 2, 1.0f, 0, 1, 0, 0, 2, AnisotropicFiltering::Enable, false, true, true};
      break;
    case 4:
      v = {ShadowQuality::All, ShadowResolution::High, 70, 2, 1.5f, 0, 1, 2, 0, 3, AnisotropicFiltering::Enable, true, true, true};
      break;
    default:
      v = {ShadowQuality::All, ShadowResolution::High, 150, 4, 2.0f, 0, 1, 2, 0, 4, AnisotropicFiltering::Enable, true, true, true};
      break;
  }
  return v;
}

// The level is an index into names and must stay below its size; it starts at 3 together with the
// matching preset.
struct State {
  std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int level = 3;
  Values values = Preset(3);
};

State& S() { return RunState<State>(); }

}  // namespace

std::vector<std::string> QualitySettings::names() { return S().names; }
void QualitySettings::SetNames(std::vector<std::string> names) {
  // An empty list is ignored, so names always has an entry and the size minus one used as an upper
  // bound never drops to -1.
  if (names.empty()) return;
  State& s = S();
  s.names = std::move(names);
  s.level = std::min(s.level, static_cast<int>(s.names.size()) - 1);
}
int QualitySettings::GetQualityLevel() { return S().level; }
void QualitySettings::SetQualityLevel(int level, bool) {
  State& s = S();
  level = std::clamp(level, 0, static_cast<int>(s.names.size()) - 1);
  s.level = level;
  s.values = Preset(level);
}
// Stepping past either end is left to the clamp in SetQualityLevel: with six names, 5 + 1 becomes
// 5 again. The preset is still applied then, which replaces values set one by one.
void QualitySettings::IncreaseLevel(bool apply) { SetQualityLevel(GetQualityLevel() + 1, apply); }
void QualitySettings::DecreaseLevel(bool apply) { SetQualityLevel(GetQualityLevel() - 1, apply); }

// `name` forms the accessors and `member` picks the field; they differ for anisotropicFiltering,
// which is kept in `anisotropic`.
#define ENGINE_QUALITY_VALUE(type, name, member)                    \
  type QualitySettings::name() { return S().values.member; }         \
  void QualitySettings::set_##name(type v) { S().values.member = v; }
ENGINE_QUALITY_VALUE(ShadowQuality, shadows, shadows)
ENGINE_QUALITY_VALUE(ShadowResolution, shadowResolution, shadowResolution)
ENGINE_QUALITY_VALUE(float, shadowDistance, shadowDistance)
ENGINE_QUALITY_VALUE(int, shadowCascades, shadowCascades)
ENGINE_QUALITY_VALUE(float, lodBias, lodBias)
ENGINE_QUALITY_VALUE(int, maximumLODLevel, maximumLODLevel)
ENGINE_QUALITY_VALUE(int, vSyncCount, vSyncCount)
ENGINE_QUALITY_VALUE(int, masterTextureLimit, masterTextureLimit)
ENGINE_QUALITY_VALUE(int, pixelLightCount, pixelLightCount)
ENGINE_QUALITY_VALUE(AnisotropicFiltering, anisotropicFiltering, anisotropic)
ENGINE_QUALITY_VALUE(bool, softParticles, softParticles)
ENGINE_QUALITY_VALUE(bool, realtimeReflectionProbes, realtimeReflectionProbes)
ENGINE_QUALITY_VALUE(bool, billboardsFaceCameraPosition, billboardsFaceCameraPosition)
#undef ENGINE_QUALITY_VALUE

int QualitySettings::antiAliasing() { return S().values.antiAliasing; }
void QualitySettings::set_antiAliasing(int v) {
  // Tested from the top down: 16 gives 8, 7 gives 4, 3 gives 2, and 1 or a negative number gives
  // 0.
  S().values.antiAliasing = v >= 8 ? 8 : v >= 4 ? 4 : v >= 2 ? 2 : 0;
}

void QualitySettings::Reset() { S() = State{}; }

}  // namespace engine
