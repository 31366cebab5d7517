/*
 * Keeps two levels in the player preferences, the recommended one and the chosen preset, and
 * passes the resulting level to the engine. The preset may be the Recommend entry, which is
 * resolved to a real level only when it is switched to.
 */
#include "render/QualityManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/render/QualitySettings.h"
#include "engine/storage/PlayerPrefs.h"

namespace Vorkelgame::Quality::Runtime {

int QualityManager::RecommendLevel() {
  // The first read stores High, so HasRecommendLevel answers true from then on.
  if (!engine::PlayerPrefs::HasKey(RecommendLevelKey)) SetRecommendLevel(static_cast<int>(EQualityPresetLevel::High));
  return engine::PlayerPrefs::GetInt(RecommendLevelKey, static_cast<int>(EQualityPresetLevel::High));
}

bool QualityManager::HasRecommendLevel() const { return engine::PlayerPrefs::HasKey(RecommendLevelKey); }

void QualityManager::SetRecommendLevel(int level) {
  engine::PlayerPrefs::SetInt(RecommendLevelKey, level);
  engine::PlayerPrefs::Save();
}

int QualityManager::PresetLevel() {
  if (!engine::PlayerPrefs::HasKey(PresetLevelKey)) {
    engine::PlayerPrefs::SetInt(PresetLevelKey, static_cast<int>(EQualityPresetLevel::Recommend));
    engine::PlayerPrefs::Save();
  }
  return engine::PlayerPrefs::GetInt(PresetLevelKey, static_cast<int>(EQualityPresetLevel::Recommend));
}

void QualityManager::SwitchPresetLevel(int level) {
  if (level < 0) {
    engine::Debug::LogError("非法参数 : " + std::to_string(level) + " 切换预设等级失败！");
    return;
  }
  engine::PlayerPrefs::SetInt(PresetLevelKey, level);
  engine::PlayerPrefs::Save();
  // The preferences keep Recommend itself, not the level it resolves to. SetRecommendLevel only
  // saves, so a new recommendation takes effect at the next switch.
  Apply(level == static_cast<int>(EQualityPresetLevel::Recommend) ? RecommendLevel() : level);
}

void QualityManager::Apply(int level) {
  mApplied = level;
  engine::QualitySettings::SetQualityLevel(level);
}

// Forgets the applied level only; the engine's level and the preferences stay.
void QualityManager::Reset() { mApplied = -1; }

}  // namespace Vorkelgame::Quality::Runtime
