#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "render/QualityManager.h"
#include "support/EngineFixture.h"

using Vorkelgame::Quality::Runtime::QualityManager;

namespace {
using QualityManagerTest = testsupport::EngineTest;
}

TEST_F(QualityManagerTest, LevelsDefaultStoreAndSwitch) {
  auto& q = QualityManager::Instance();
  EXPECT_FALSE(q.HasRecommendLevel());
  EXPECT_EQ(q.RecommendLevel(), 2);  // High, stored on first read
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(QualityManager::RecommendLevelKey));
  EXPECT_EQ(q.PresetLevel(), 100);  // Recommend
  q.SwitchPresetLevel(-1);
  EXPECT_EQ(log_->Count("非法参数 : -1 切换预设等级失败！"), 1);
  EXPECT_EQ(q.PresetLevel(), 100);
  q.SwitchPresetLevel(1);
  EXPECT_EQ(q.PresetLevel(), 1);
  EXPECT_EQ(q.AppliedLevel(), 1);
  q.SetRecommendLevel(0);
  q.SwitchPresetLevel(100);  // Recommend applies the recommended level
  EXPECT_EQ(q.AppliedLevel(), 0);
}
