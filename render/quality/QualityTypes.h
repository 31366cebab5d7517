#pragma once
// Quality features, preset levels and the per-feature configuration records of the quality asset.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Vorkelgame::Quality::Runtime {

// The names are part of the stored keys ("QualityLevel_" + name): spelled so.
enum class EQualityFeature : int {
  None = 0, Distortion = 1, Shadow = 2, AntiAnlising = 3, RenderQuality = 4, ResolutionQuality = 5, FPS = 6,
  Terrain = 7, EffectDetail = 8, PostProcessing = 9, TextureQuality = 10,
};

enum class EQualityPresetLevel : int { None = -1, Low = 0, Middle = 1, High = 2, Recommend = 100, Custom = 101 };

// The enumeration name of a value, or its decimal digits when it has none.
std::string FeatureName(EQualityFeature f);
std::string PresetLevelName(EQualityPresetLevel l);

// One feature's configuration; scripts read and write every field.
struct QualityConfig {
  std::string Name;
  int Levels = 2;
  bool CanSetting = true;
  EQualityFeature Feature = EQualityFeature::None;
  // The feature's level for preset Low, Middle, High; none when the asset gives no table.
  std::optional<std::vector<int>> Preset = std::vector<int>{0, 0, 1};
  int CurrentLevel = -1;
  bool IsSupported = true;

  // A record from its JSON object; fields that are absent or of another type keep a new record's
  // value, except `Preset`, which is none when absent.
  static std::shared_ptr<QualityConfig> FromJson(const nlohmann::json& j);
};

// The configuration asset: one record per feature.
struct QualityConfigs {
  static constexpr const char* TypeName = "QualityConfigs";
  std::vector<std::shared_ptr<QualityConfig>> Configs;
  // The records of a data asset's value ({"Configs": [...]}); records that are not objects are skipped.
  static std::shared_ptr<QualityConfigs> FromJson(const nlohmann::json& value);
};

}  // namespace Vorkelgame::Quality::Runtime
