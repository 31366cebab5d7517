// The quality manager over a packed configuration asset and a seeded store.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "render/quality/QualityManager.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame::Quality::Runtime;

namespace {
using QualityManagerTest = testsupport::EngineTest;
}

TEST_F(QualityManagerTest, WithoutConfigurationTheLevelsAreStillStoredAndSwitched) {
  auto& q = QualityManager::Instance();
  EXPECT_EQ(log_->Count("质量配置文件为空！"), 1);
  EXPECT_EQ(q.RecommendLevel(), EQualityPresetLevel::High);  // stored on first read
  EXPECT_TRUE(q.HasRecommendLevel());
  EXPECT_EQ(q.PresetLevel(), EQualityPresetLevel::Recommend);
  q.SwitchPresetLevel(EQualityPresetLevel::None);
  EXPECT_EQ(log_->Count("非法参数 : None 切换预设等级失败！"), 1);
  q.SwitchPresetLevel(EQualityPresetLevel::Middle);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(QualityManager::PresetKey), 1);
  EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Shadow), -1);
  EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::None), 0);
  EXPECT_EQ(log_->Count("None功能质量设置未找到！"), 1);
  EXPECT_EQ(q.GetQualityConfigByFeatureType(EQualityFeature::Shadow), nullptr);
  EXPECT_EQ(QualityManager::GetPresetLevels().size(), 5u);
  EXPECT_EQ(QualityManager::GetPrefsKey(EQualityFeature::AntiAnlising), "QualityLevel_AntiAnlising");
  EXPECT_EQ(QualityManager::GetPrefsKey(static_cast<EQualityFeature>(42)), "QualityLevel_42");
}
