#pragma once
// Quality levels and the settings they carry, as recorded state.
#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };

class QualitySettings {
 public:
  // "Very Low", "Low", "Medium", "High", "Very High", "Ultra" unless configured otherwise.
  static std::vector<std::string> names();
  static void SetNames(std::vector<std::string> names);
  static int GetQualityLevel();
  // Levels outside the names are clamped. Changing the level applies that level's preset values.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static void IncreaseLevel(bool applyExpensiveChanges = false);
  static void DecreaseLevel(bool applyExpensiveChanges = false);

  static ShadowQuality shadows();
  static void set_shadows(ShadowQuality v);
  static ShadowResolution shadowResolution();
  static void set_shadowResolution(ShadowResolution v);
  static float shadowDistance();
  static void set_shadowDistance(float v);
  static int shadowCascades();
  static void set_shadowCascades(int v);
  static float lodBias();
  static void set_lodBias(float v);
  static int maximumLODLevel();
  static void set_maximumLODLevel(int v);
  static int vSyncCount();
  static void set_vSyncCount(int v);
  // 0, 2, 4 or 8; other values are rounded down to one of them.
  static int antiAliasing();
  static void set_antiAliasing(int v);
  static int masterTextureLimit();
  static void set_masterTextureLimit(int v);
  static int pixelLightCount();
  static void set_pixelLightCount(int v);
  static AnisotropicFiltering anisotropicFiltering();
  static void set_anisotropicFiltering(AnisotropicFiltering v);
  static bool softParticles();
  static void set_softParticles(bool v);
  static bool realtimeReflectionProbes();
  static void set_realtimeReflectionProbes(bool v);
  static bool billboardsFaceCameraPosition();
  static void set_billboardsFaceCameraPosition(bool v);

  // Back to the default names, level and values.
  static void Reset();
};

}  // namespace engine
