/*
 * Turns the JSON of the quality asset into configuration records, and enumeration values into
 * names. The list reader passes each object in the Configs array to the record reader, which
 * starts from a default record and overwrites the fields whose JSON type fits. Feature names work
 * in both directions, since the record reader compares against FeatureName to find the value of a
 * spelled feature. No state is kept between calls.
 */
#include "render/quality/QualityTypes.h"

#include <nlohmann/json.hpp>

namespace Vorkelgame::Quality::Runtime {

std::string FeatureName(EQualityFeature f) {
  // Indexed by the enumeration value, so the order must follow EQualityFeature and the bound 10
  // must grow with it. Value 2 gives "Shadow", value 12 gives "12".
  static const char* const kNames[] = {"None",          "Distortion", "Shadow", "AntiAnlising",
                                       "RenderQuality", "ResolutionQuality", "FPS", "Terrain",
                                       "EffectDetail",  "PostProcessing", "TextureQuality"};
  const int v = static_cast<int>(f);
  return v >= 0 && v <= 10 ? kNames[v] : std::to_string(v);
}

std::string PresetLevelName(EQualityPresetLevel l) {
  switch (l) {
    case EQualityPresetLevel::None: return "None";
    case EQualityPresetLevel::Low: return "Low";
    case EQualityPresetLevel::Middle: return "Middle";
    case EQualityPresetLevel::High: return "High";
    case EQualityPresetLevel::Recommend: return "Recommend";
    case EQualityPresetLevel::Custom: return "Custom";
  }
  // Reached by values outside the enumeration, for example 7, which gives "7".
  return std::to_string(static_cast<int>(l));
}

namespace {

template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // The JSON type must match exactly: 1 does not set a bool, and 2.0 does not set an int. The old
  // value then stays.
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) out = it->get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    if (it->is_number_integer()) out = it->get<int>();
  } else {
    if (it->is_string()) out = it->get<std::string>();
  }
}

}  // namespace

std::shared_ptr<QualityConfig> QualityConfig::FromJson(const nlohmann::json& j) {
  auto c = std::make_shared<QualityConfig>();
  Read(j, "Name", c->Name);
  Read(j, "Levels", c->Levels);
  Read(j, "CanSetting", c->CanSetting);
  int feature = 0;
  // A number is taken without a range check; a string is matched by name, so "Shadow" gives 2. An
  // unknown name leaves 0, which is None.
  if (auto it = j.find("Feature"); it != j.end()) {
    if (it->is_number_integer()) {
      feature = it->get<int>();
    } else if (it->is_string()) {
      for (int v = 0; v <= 10; ++v)
        if (FeatureName(static_cast<EQualityFeature>(v)) == it->get<std::string>()) feature = v;
    }
  }
  c->Feature = static_cast<EQualityFeature>(feature);
  // A new record starts with the table {0, 0, 1}, so it has to be removed for an absent table to
  // read as none.
  c->Preset.reset();
  if (auto it = j.find("Preset"); it != j.end() && it->is_array()) {
    std::vector<int> preset;
    // A non-integer element becomes 0 instead of being skipped, so later entries keep their preset
    // position: [0, "x", 2] gives {0, 0, 2}.
    for (const auto& v : *it) preset.push_back(v.is_number_integer() ? v.get<int>() : 0);
    c->Preset = std::move(preset);
  }
  Read(j, "CurrentLevel", c->CurrentLevel);
  Read(j, "IsSupported", c->IsSupported);
  return c;
}

std::shared_ptr<QualityConfigs> QualityConfigs::FromJson(const nlohmann::json& value) {
  auto out = std::make_shared<QualityConfigs>();
  // The result is never null; a value of the wrong shape gives an object without records.
  if (!value.is_object()) return out;
  auto it = value.find("Configs");
  if (it == value.end() || !it->is_array()) return out;
  for (const auto& r : *it)
    if (r.is_object()) out->Configs.push_back(QualityConfig::FromJson(r));
  return out;
}

}  // namespace Vorkelgame::Quality::Runtime
