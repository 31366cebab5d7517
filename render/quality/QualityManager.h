#pragma once
// The quality manager: one level per quality feature and one preset level for the device. It reads
// the per-feature configuration asset, decides each feature's level from the preset (or, under the
// Custom preset, from the levels the player stored), applies it through the feature objects and
// tells every registered scene unit. Levels and presets live in the key-value store. Main thread.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Singleton.h"
#include "render/quality/QualityFeatureBase.h"
#include "render/quality/QualityTypes.h"

namespace Vorkelgame::Quality::Runtime {

class QualityFeatureUnitBase;

class QualityManager : public Vorkelgame::Singleton<QualityManager> {
 public:
  static constexpr const char* PrefsKeyFormat = "QualityLevel_";
  static constexpr const char* RecommendLevelKey = "Quality_RecommendLevelKey";
  static constexpr const char* PresetKey = "Quality_PresetLevelKey";
  static constexpr const char* PresetLevelKey = PresetKey;
  static constexpr const char* ConfigFilePath = "DynLoad/Quality/QualityConfigs.asset";

  // Logs, creates the feature objects and reads the configuration.
  QualityManager();
  static QualityManager& Instance() { return Singleton<QualityManager>::Instance(); }

  // Loads the configuration through the content loader and applies it.
  void ReadConfig();
  // Loads the configuration first when none is loaded; the setter only replaces the reference.
  std::shared_ptr<QualityConfigs> Configs();
  void set_Configs(std::shared_ptr<QualityConfigs> configs) { m_Configs = std::move(configs); }

  // Cached, stored levels: Recommend (preset) and High (recommended) are stored on a first read.
  EQualityPresetLevel PresetLevel();
  void set_PresetLevel(EQualityPresetLevel level);
  EQualityPresetLevel RecommendLevel();
  void set_RecommendLevel(EQualityPresetLevel level);
  // True once a recommended level is stored (the launcher's benchmark step measures only without).
  bool HasRecommendLevel() const;

  void SwitchPresetLevel(EQualityPresetLevel level);
  void SwitchFeatureLevel(EQualityFeature feature, int level);
  void SwitchRecommendLevel(EQualityPresetLevel recommendLevel);
  // The one place a feature's level changes.
  void switchFeature(QualityConfig& config, int level, bool save);

  int GetFeatureQualityLevel(EQualityFeature feature);
  std::shared_ptr<QualityConfig> GetQualityConfigByFeatureType(EQualityFeature fearture);

  void Register(QualityFeatureUnitBase* qualityUnit);
  void Remove(QualityFeatureUnitBase* qualityUnit);
  // Gives the configuration asset back to the content loader; the next Configs access reloads it.
  void Reset();

  static int GetFeatureLevel(EQualityFeature feature, int defaultValue = -1);
  static void SaveFeatureLevel(EQualityFeature feature, int level, bool save);
  static std::string GetPrefsKey(EQualityFeature feature);
  static std::vector<EQualityPresetLevel> GetPresetLevels();

  // Records by feature value in load order; none before the first successful load.
  using ConfigMapType = std::vector<std::pair<int, std::shared_ptr<QualityConfig>>>;
  const std::shared_ptr<ConfigMapType>& ConfigMap() const { return mConfigMap; }
  void set_ConfigMap(std::shared_ptr<ConfigMapType> map) { mConfigMap = std::move(map); }
  // The feature object of a feature (none for None and unknown values).
  QualityFeatureBase* FeatureObject(EQualityFeature feature) const;

 private:
  std::shared_ptr<QualityConfig> Find(EQualityFeature feature) const;

  std::vector<std::pair<EQualityFeature, std::unique_ptr<QualityFeatureBase>>> mQualityFeatures;
  std::shared_ptr<ConfigMapType> mConfigMap;
  std::shared_ptr<QualityConfigs> m_Configs;
  // The loaded asset behind m_Configs, given back on Reset.
  engine::Ref<engine::Object> mConfigAsset;
  EQualityPresetLevel m_PresetLevel = EQualityPresetLevel::None;
  EQualityPresetLevel m_RecommendLevel = EQualityPresetLevel::None;
};

}  // namespace Vorkelgame::Quality::Runtime
