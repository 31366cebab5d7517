/*
 * Loads the quality configuration, keeps the chosen preset and feature levels in PlayerPrefs, and
 * drives the feature objects. The constructor creates the features and then calls ReadConfig,
 * which fills mConfigMap and applies either the stored levels (Custom) or the preset's table.
 * Level changes pass through switchFeature, which updates the record, the stored value and the
 * feature in that order. Units come in through Register and are handed to their feature, which
 * tells them of later switches. None in the cached preset and recommended levels means "not read
 * yet".
 */
#include "render/quality/QualityManager.h"

#include <algorithm>

#include "content/GameLoader.h"
#include "engine/content/Assets.h"
#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "render/quality/QualityFeatureUnitBase.h"
#include "render/quality/QualityFeatures.h"

namespace Vorkelgame::Quality::Runtime {
namespace {

// Accepts the bare type name or one with a namespace before it: for a name T, "T" and "A.T" pass
// and "AT" does not. The size check keeps the subtraction from wrapping below zero.
bool IsQualityConfigs(const engine::DataAsset* a) {
  const std::string& t = a->dataType();
  const std::string name = QualityConfigs::TypeName;
  return t == name || (t.size() > name.size() && t.compare(t.size() - name.size() - 1, std::string::npos,
                                                           "." + name) == 0);
}

int Value(EQualityPresetLevel l) { return static_cast<int>(l); }

}  // namespace

QualityManager::QualityManager() {
  engine::Debug::Log("<<<<<<<<<<<<<<<<<<<<<<QualityManager()");
  auto add = [this](EQualityFeature f, std::unique_ptr<QualityFeatureBase> o) {
    mQualityFeatures.emplace_back(f, std::move(o));
  };
  // A plain QualityFeatureBase has no global settings; it only holds the level and relays it to
  // its units.
  add(EQualityFeature::Distortion, std::make_unique<QualityFeatureBase>());
  add(EQualityFeature::Shadow, std::make_unique<QualityFeatureShadowQuality>());
  add(EQualityFeature::AntiAnlising, std::make_unique<QualityFeatureAntiAnlising>());
  add(EQualityFeature::RenderQuality, std::make_unique<QualityFeatureRenderQuality>());
  add(EQualityFeature::ResolutionQuality, std::make_unique<QualityFeatureResolutionQuality>());
  add(EQualityFeature::FPS, std::make_unique<QualityFeatureFPS>());
  add(EQualityFeature::Terrain, std::make_unique<QualityFeatureBase>());
  add(EQualityFeature::EffectDetail, std::make_unique<QualityFeatureBase>());
  add(EQualityFeature::PostProcessing, std::make_unique<QualityFeaturePostProcessing>());
  add(EQualityFeature::TextureQuality, std::make_unique<QualityFeatureTextureQuality>());
  // Must come after the features are added, because it asks them for device support and switches
  // them.
  ReadConfig();
}

// Returns null for a feature without an object, None included, so callers have to check.
QualityFeatureBase* QualityManager::FeatureObject(EQualityFeature feature) const {
  for (const auto& [f, o] : mQualityFeatures)
    if (f == feature) return o.get();
  return nullptr;
}

std::shared_ptr<QualityConfig> QualityManager::Find(EQualityFeature feature) const {
  if (!mConfigMap) return nullptr;
  for (const auto& [f, c] : *mConfigMap)
    if (f == static_cast<int>(feature)) return c;
  return nullptr;
}

void QualityManager::ReadConfig() {
  // On a first run this already stores Recommend, so the preset is settled before any level is
  // applied.
  const EQualityPresetLevel preset = PresetLevel();
  GameLoader* loader = GameLoader::Instance();
  engine::Object* obj = loader ? loader->LoadAssetSync(ConfigFilePath, AssetType::Any(), false, false) : nullptr;
  auto* data = dynamic_cast<engine::DataAsset*>(obj);
  if (data && IsQualityConfigs(data)) {
    // A configuration loaded earlier goes back to the loader (once per load), so one is held.
    if (engine::Object* old = mConfigAsset.get(); old && loader) loader->UnLoadGameObject(old);
    m_Configs = QualityConfigs::FromJson(data->value());
    mConfigAsset = obj;
  } else {
    // An asset of another type is not kept: it goes back to the loader at once.
    if (obj && loader) loader->UnLoadGameObject(obj);
    if (engine::Object* old = mConfigAsset.get(); old && loader) loader->UnLoadGameObject(old);
    m_Configs.reset();
    mConfigAsset.reset();
  }
  engine::Debug::Log("<<<<<<<<<<<<<<<<<<<<<<QualityManager.ReadConfig()");
  // On failure mConfigMap is left alone, so records from an earlier load still answer lookups.
  if (!m_Configs) {
    engine::Debug::LogError("质量配置文件为空！");
    return;
  }
  mConfigMap = std::make_shared<ConfigMapType>();
  // Works on a copy, because switching a level runs unit code and the loop should not depend on
  // m_Configs staying in place meanwhile.
  const auto configs = m_Configs->Configs;
  for (const auto& config : configs) {
    if (!config) continue;
    const int key = static_cast<int>(config->Feature);
    auto it = std::find_if(mConfigMap->begin(), mConfigMap->end(), [key](const auto& p) { return p.first == key; });
    // A feature listed twice: the later record takes the earlier one's place.
    if (it != mConfigMap->end()) it->second = config;
    else mConfigMap->emplace_back(key, config);
    // Support must be known before a level is chosen, as an unsupported feature is held at 0.
    if (QualityFeatureBase* feature = FeatureObject(config->Feature)) config->IsSupported = feature->IsSupported();
    // Under the other presets the levels come from the tables, applied by SwitchPresetLevel at the
    // end.
    if (preset != EQualityPresetLevel::Custom) continue;
    int level = 0;
    if (config->IsSupported) {
      // With 3 levels, a stored 1 is used as it is, a stored 5 becomes 2 and is written back, and
      // a missing value gives 0.
      const int stored = GetFeatureLevel(config->Feature, -1);
      if (stored < 0) {
        level = 0;
      } else if (stored < config->Levels) {
        level = stored;
      } else {
        level = config->Levels > 0 ? config->Levels - 1 : 0;
        SaveFeatureLevel(config->Feature, level, true);
      }
    }
    // Looks the record up through Find, so it has to be in the map by now.
    SwitchFeatureLevel(config->Feature, level);
  }
  SwitchPresetLevel(preset);
}

// After a Reset the next call loads the configuration again, which also applies the levels again.
// The result is null if loading fails.
std::shared_ptr<QualityConfigs> QualityManager::Configs() {
  if (!m_Configs) ReadConfig();
  return m_Configs;
}

EQualityPresetLevel QualityManager::PresetLevel() {
  if (m_PresetLevel != EQualityPresetLevel::None) return m_PresetLevel;
  const int stored = engine::PlayerPrefs::GetInt(PresetKey, -1);
  if (stored == -1) {
    // The cached value is still None here, so the setter does not take this for an unchanged level
    // and writes the default to storage.
    set_PresetLevel(EQualityPresetLevel::Recommend);
    return EQualityPresetLevel::Recommend;
  }
  m_PresetLevel = static_cast<EQualityPresetLevel>(stored);
  return m_PresetLevel;
}

void QualityManager::set_PresetLevel(EQualityPresetLevel level) {
  if (level == m_PresetLevel) return;
  m_PresetLevel = level;
  engine::PlayerPrefs::SetInt(PresetKey, Value(level));
  engine::PlayerPrefs::Save();
}

EQualityPresetLevel QualityManager::RecommendLevel() {
  if (m_RecommendLevel != EQualityPresetLevel::None) return m_RecommendLevel;
  const int stored = engine::PlayerPrefs::GetInt(RecommendLevelKey, -1);
  if (stored == -1) {
    set_RecommendLevel(EQualityPresetLevel::High);
    return EQualityPresetLevel::High;
  }
  m_RecommendLevel = static_cast<EQualityPresetLevel>(stored);
  return m_RecommendLevel;
}

void QualityManager::set_RecommendLevel(EQualityPresetLevel level) {
  if (level == m_RecommendLevel) return;
  m_RecommendLevel = level;
  engine::PlayerPrefs::SetInt(RecommendLevelKey, Value(level));
  engine::PlayerPrefs::Save();
}

bool QualityManager::HasRecommendLevel() const { return engine::PlayerPrefs::HasKey(RecommendLevelKey); }

// Stores the preset, then sets each feature to its table entry. Custom stops after storing and
// leaves the current levels alone.
void QualityManager::SwitchPresetLevel(EQualityPresetLevel level) {
  if (Value(level) < 0) {
    engine::Debug::LogError("非法参数 : " + PresetLevelName(level) + " 切换预设等级失败！");
    return;
  }
  set_PresetLevel(level);
  if (level == EQualityPresetLevel::Custom) return;
  // Recommend stands for the stored recommended level; whatever that holds indexes the tables once.
  const int index = level == EQualityPresetLevel::Recommend ? Value(RecommendLevel()) : Value(level);
  // Without records only the choice is stored; ReadConfig applies it once they are loaded.
  if (!mConfigMap) return;
  // The copy holds its own references to the records, so they stay valid if a unit's reaction
  // causes a reload.
  const ConfigMapType records = *mConfigMap;
  for (const auto& [key, config] : records) {
    if (!config) continue;
    int target = 0;
    // A table {0, 1, 2} gives level 1 for index 1; index 3 lies past its end, so the feature goes
    // to 0, as do unsupported ones and those without a table.
    if (config->IsSupported && config->Preset && index >= 0 && static_cast<int>(config->Preset->size()) > index)
      target = (*config->Preset)[static_cast<size_t>(index)];
    // The level is still written to the preferences, only without a flush for each feature. Custom
    // levels stored earlier are therefore replaced by the preset's.
    switchFeature(*config, target, false);
  }
}

// Does not compare with the old level, so a preset switch applies the settings again even where
// the number stays the same. The record is updated first, so unit code that reads it sees the new
// level.
void QualityManager::switchFeature(QualityConfig& config, int level, bool save) {
  level = std::max(level, 0);
  config.CurrentLevel = level;
  SaveFeatureLevel(config.Feature, level, save);
  if (QualityFeatureBase* feature = FeatureObject(config.Feature)) feature->Switch(level);
}

// Does nothing if the level is unchanged, otherwise saves at once. The preset is not touched:
// unless it is Custom, the next ReadConfig puts the table's level back.
void QualityManager::SwitchFeatureLevel(EQualityFeature feature, int level) {
  std::shared_ptr<QualityConfig> config = Find(feature);
  if (!config) return;
  level = std::max(level, 0);
  if (level != config->CurrentLevel) switchFeature(*config, level, true);
}

// Accepts values from 0 to 99. The features are switched only while Recommend is the active
// preset; otherwise the new level just waits in storage.
void QualityManager::SwitchRecommendLevel(EQualityPresetLevel recommendLevel) {
  if (Value(recommendLevel) < 0 || Value(recommendLevel) >= 100) {
    engine::Debug::LogError("非法参数 : " + PresetLevelName(recommendLevel) + "，切换推荐等级失败！");
    return;
  }
  set_RecommendLevel(recommendLevel);
  if (PresetLevel() == EQualityPresetLevel::Recommend) SwitchPresetLevel(EQualityPresetLevel::Recommend);
}

// The feature object's own level comes first, which is -1 before its first switch; the record is
// asked only for features without an object.
int QualityManager::GetFeatureQualityLevel(EQualityFeature feature) {
  if (QualityFeatureBase* f = FeatureObject(feature)) return f->Level();
  if (auto config = Find(feature)) return config->CurrentLevel;
  engine::Debug::LogError(FeatureName(feature) + "功能质量设置未找到！");
  return 0;
}

// Before any configuration is loaded this returns null without logging; the error is kept for a
// feature missing from loaded records.
std::shared_ptr<QualityConfig> QualityManager::GetQualityConfigByFeatureType(EQualityFeature fearture) {
  if (!mConfigMap) return nullptr;
  if (auto config = Find(fearture)) return config;
  engine::Debug::LogError(FeatureName(fearture) + "功能质量未找到！");
  return nullptr;
}

void QualityManager::Register(QualityFeatureUnitBase* qualityUnit) {
  if (!qualityUnit) {
    engine::Debug::LogError("功能单元为空！");
    return;
  }
  const EQualityFeature feature = qualityUnit->Feature();
  // Units without a feature get level 0 once and are not listed, so no later switch reaches them.
  if (feature == EQualityFeature::None) {
    qualityUnit->set_QualityLevel(0);
    return;
  }
  auto config = Find(feature);
  // If a feature object exists, AddQualityFeatureUnit sends its own level right after this one,
  // and that is the level the unit keeps.
  qualityUnit->set_QualityLevel(config ? config->CurrentLevel : 0);
  if (QualityFeatureBase* f = FeatureObject(feature)) f->AddQualityFeatureUnit(qualityUnit);
  else engine::Debug::LogError(FeatureName(feature) + "功能单元未找到！");
}

void QualityManager::Remove(QualityFeatureUnitBase* qualityUnit) {
  if (!qualityUnit) return;
  if (QualityFeatureBase* f = FeatureObject(qualityUnit->Feature())) f->RemoveQualityFeatureUnit(qualityUnit);
}

// Gives the asset back to the loader and drops the parsed configuration. mConfigMap stays, so
// levels can still be looked up and switched.
void QualityManager::Reset() {
  Configs();
  if (engine::Object* asset = mConfigAsset.get())
    if (GameLoader* loader = GameLoader::Instance()) loader->UnLoadGameObject(asset);
  mConfigAsset.reset();
  m_Configs.reset();
}

int QualityManager::GetFeatureLevel(EQualityFeature feature, int defaultValue) {
  return engine::PlayerPrefs::GetInt(GetPrefsKey(feature), defaultValue);
}

void QualityManager::SaveFeatureLevel(EQualityFeature feature, int level, bool save) {
  // Negative levels are stored as 0, so a saved value cannot be mistaken for the -1 that
  // ReadConfig takes as "nothing stored".
  engine::PlayerPrefs::SetInt(GetPrefsKey(feature), std::max(level, 0));
  if (save) engine::PlayerPrefs::Save();
}

// The key contains the feature's name, so renaming a feature loses its stored level.
std::string QualityManager::GetPrefsKey(EQualityFeature feature) { return PrefsKeyFormat + FeatureName(feature); }

std::vector<EQualityPresetLevel> QualityManager::GetPresetLevels() {
  return {EQualityPresetLevel::Low, EQualityPresetLevel::Middle, EQualityPresetLevel::High,
          EQualityPresetLevel::Recommend, EQualityPresetLevel::Custom};
}

}  // namespace Vorkelgame::Quality::Runtime
