// Script binding of QualityManager, QualityConfig, QualityConfigs, the quality enumerations and the
// projected shadows' authored fields.
#include "render/quality/QualityManagerLua.h"

#include "engine/render/Light.h"
#include "lua/LuaBind.h"
#include "render/quality/ProjectionShadow.h"
#include "render/quality/QualityFeatureUnitBase.h"
#include "render/quality/QualityManager.h"

namespace Vorkelgame::Quality::Runtime {
namespace {

using Records = std::vector<std::shared_ptr<QualityConfig>>;

// ConfigMap crosses as the records in load order; a written list is keyed by each record's feature.
Records MapToList(const QualityManager& m) {
  // An unloaded configuration gives an empty list rather than nil, because ConfigMap() holds a
  // null pointer until the first successful load.
  Records out;
  // The keys are dropped: each record carries its own Feature, from which ListToMap builds the
  // keys again. The list holds the same shared records as the manager, not clones of them.
  if (const auto& map = m.ConfigMap())
    for (const auto& [key, config] : *map) out.push_back(config);
  return out;
}

// Rebuilds the whole map, so a record left out of the list is gone from the manager's map
// afterwards. Only the map is replaced; the reference behind Configs stays as it was.
void ListToMap(QualityManager& m, const Records& list) {
  auto map = std::make_shared<QualityManager::ConfigMapType>();
  for (const auto& c : list) {
    // An empty slot in the list has no feature to take a key from.
    if (!c) continue;
    // The key is taken once, here. Changing a record's Feature later does not move it to another
    // key until a list is written again.
    const int key = static_cast<int>(c->Feature);
    auto it = std::find_if(map->begin(), map->end(), [key](const auto& p) { return p.first == key; });
    // A repeated feature keeps its first position but takes the last record. A list with features
    // 2, 6, 2 becomes two entries, 2 (holding the third record) and then 6, so keys stay unique.
    if (it != map->end()) it->second = c;
    else map->emplace_back(key, c);
  }
  // An empty list installs an empty map, which is not the same as the null map from before
  // loading.
  m.set_ConfigMap(std::move(map));
}

}  // namespace

// Data members are bound by pointer, so scripts read and write them directly, while methods go
// through small lambdas that fix the argument types. switchFeature, HasRecommendLevel and the
// setters of the two preset levels are not bound; scripts change those levels through the Switch
// methods.
void RegisterQualityManagerLua(lua::LuaState& state) {
  lua::Module m(state, "Vorkelgame.Quality.Runtime");
  // The names repeat the spelling that FeatureName returns, AntiAnlising included. A new feature
  // needs its entry here, in the enumeration and in the name table.
  m.Enum<EQualityFeature>("EQualityFeature", {{"None", EQualityFeature::None},
                                              {"Distortion", EQualityFeature::Distortion},
                                              {"Shadow", EQualityFeature::Shadow},
                                              {"AntiAnlising", EQualityFeature::AntiAnlising},
                                              {"RenderQuality", EQualityFeature::RenderQuality},
                                              {"ResolutionQuality", EQualityFeature::ResolutionQuality},
                                              {"FPS", EQualityFeature::FPS},
                                              {"Terrain", EQualityFeature::Terrain},
                                              {"EffectDetail", EQualityFeature::EffectDetail},
                                              {"PostProcessing", EQualityFeature::PostProcessing},
                                              {"TextureQuality", EQualityFeature::TextureQuality}});
  // The values are not contiguous (-1, 0 to 2, 100, 101), so a script cannot use Recommend or
  // Custom as an index into a record's Preset table.
  m.Enum<EQualityPresetLevel>("EQualityPresetLevel", {{"None", EQualityPresetLevel::None},
                                                      {"Low", EQualityPresetLevel::Low},
                                                      {"Middle", EQualityPresetLevel::Middle},
                                                      {"High", EQualityPresetLevel::High},
                                                      {"Recommend", EQualityPresetLevel::Recommend},
                                                      {"Custom", EQualityPresetLevel::Custom}});
  // Plain field access with no side effects: writing CurrentLevel changes the number in the record
  // and applies nothing. SwitchFeatureLevel is the way to change a level so that it takes effect.
  m.Class<QualityConfig>("QualityConfig")
      .Constructor<>()
      .Property("Name", &QualityConfig::Name)
      .Property("Levels", &QualityConfig::Levels)
      .Property("CanSetting", &QualityConfig::CanSetting)
      .Property("Feature", &QualityConfig::Feature)
      .Property("Preset", &QualityConfig::Preset)
      .Property("CurrentLevel", &QualityConfig::CurrentLevel)
      .Property("IsSupported", &QualityConfig::IsSupported);
  // A script can fill Configs itself and assign the object to the manager's Configs property, but
  // that assignment does not rebuild ConfigMap.
  m.Class<QualityConfigs>("QualityConfigs").Constructor<>().Property("Configs", &QualityConfigs::Configs);
  // The lambdas call virtual functions, so assigning QualityLevel runs the override of the
  // concrete unit. On a Distortion, for example, it also enables or disables the component. There
  // is no constructor here.
  m.Class<QualityFeatureUnitBase>("QualityFeatureUnitBase")
      .Property("Feature", [](QualityFeatureUnitBase& u) { return u.Feature(); })
      .Property(
          "QualityLevel", [](QualityFeatureUnitBase& u) { return u.QualityLevel(); },
          [](QualityFeatureUnitBase& u, int level) { u.set_QualityLevel(level); })
      .Method("Refresh", [](QualityFeatureUnitBase& u) { u.Refresh(); })
      .Method("Clear", [](QualityFeatureUnitBase& u) { u.Clear(); });
  // Its camera and projector are hidden objects, so scripts see the authored fields only.
  lua::Preload<ProjectionShadow, QualityFeatureUnitBase>(state, "Vorkelgame.Quality.Runtime.ProjectionShadow")
      .Property("ProjectionLayer", &ProjectionShadow::ProjectionLayer)
      .Property("IgnoreLayers", &ProjectionShadow::IgnoreLayers)
      .Property("MainLight", [](ProjectionShadow& p) { return p.MainLight.get(); },
                [](ProjectionShadow& p, engine::Light* l) { p.MainLight.set(l); })
      .Property("ShadowColor", &ProjectionShadow::ShadowColor);
  // Instance is handed out as a shared pointer built on an empty owner: it points at the singleton
  // but counts no references, so a script dropping it never deletes the manager. PresetLevel and
  // RecommendLevel are read-only here, yet reading them may store a default on first use, just as
  // reading Configs may load the asset.
  m.Class<QualityManager>("QualityManager")
      .Constructor<>()
      .StaticProperty("Instance",
                      [] { return std::shared_ptr<QualityManager>(std::shared_ptr<void>(), &QualityManager::Instance()); })
      .StaticProperty("ConfigFilePath", [] { return std::string(QualityManager::ConfigFilePath); })
      .Method("ReadConfig", [](QualityManager& q) { q.ReadConfig(); })
      .Static("GetPresetLevels", [] { return QualityManager::GetPresetLevels(); })
      .Method("SwitchPresetLevel", [](QualityManager& q, EQualityPresetLevel l) { q.SwitchPresetLevel(l); })
      .Method("SwitchFeatureLevel", [](QualityManager& q, EQualityFeature f, int l) { q.SwitchFeatureLevel(f, l); })
      .Method("SwitchRecommendLevel", [](QualityManager& q, EQualityPresetLevel l) { q.SwitchRecommendLevel(l); })
      .Method("GetQualityConfigByFeatureType",
              [](QualityManager& q, EQualityFeature f) { return q.GetQualityConfigByFeatureType(f); })
      .Method("Register", [](QualityManager& q, QualityFeatureUnitBase* u) { q.Register(u); })
      .Method("Remove", [](QualityManager& q, QualityFeatureUnitBase* u) { q.Remove(u); })
      .Method("GetFeatureQualityLevel", [](QualityManager& q, EQualityFeature f) { return q.GetFeatureQualityLevel(f); })
      .Method("Reset", [](QualityManager& q) { q.Reset(); })
      .Static("GetFeatureLevel", [](EQualityFeature f, std::optional<int> def) {
        // The default argument of the C++ function does not survive the lambda, so it is repeated:
        // a call without a second argument passes -1, a call with 1 passes 1.
        return QualityManager::GetFeatureLevel(f, def.value_or(-1));
      })
      .Static("SaveFeatureLevel",
              [](EQualityFeature f, int level, bool save) { QualityManager::SaveFeatureLevel(f, level, save); })
      .Static("GetPrefsKey", [](EQualityFeature f) { return QualityManager::GetPrefsKey(f); })
      .Property("ConfigMap", [](QualityManager& q) { return MapToList(q); },
                [](QualityManager& q, Records list) { ListToMap(q, list); })
      .Property("Configs", [](QualityManager& q) { return q.Configs(); },
                [](QualityManager& q, std::shared_ptr<QualityConfigs> c) { q.set_Configs(std::move(c)); })
      .Property("PresetLevel", [](QualityManager& q) { return q.PresetLevel(); })
      .Property("RecommendLevel", [](QualityManager& q) { return q.RecommendLevel(); });
}

}  // namespace Vorkelgame::Quality::Runtime
