// The quality manager over a packed configuration asset and a seeded store.
#include <gtest/gtest.h>

#include "content/LanguageTestLoader.h"
#include "engine/content/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "render/quality/QualityFeatureUnitBase.h"
#include "render/quality/QualityManager.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame::Quality::Runtime;

namespace {
using QualityManagerTest = testsupport::EngineTest;
}

// No configuration asset is served here, so the load made while Instance() builds the manager
// fails and logs once. The rest shows which calls still work without records: the recommended
// level, the preset and the key names.
TEST_F(QualityManagerTest, WithoutConfigurationTheLevelsAreStillStoredAndSwitched) {
  auto& q = QualityManager::Instance();
  EXPECT_EQ(log_->Count("质量配置文件为空！"), 1);
  EXPECT_EQ(q.RecommendLevel(), EQualityPresetLevel::High);  // stored on first read
  EXPECT_TRUE(q.HasRecommendLevel());
  EXPECT_EQ(q.PresetLevel(), EQualityPresetLevel::Recommend);
  q.SwitchPresetLevel(EQualityPresetLevel::None);
  EXPECT_EQ(log_->Count("非法参数 : None 切换预设等级失败！"), 1);
  q.SwitchPresetLevel(EQualityPresetLevel::Middle);
  // The preset is stored as its enum number, so Middle is kept as 1 although no feature had a
  // record to switch.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(QualityManager::PresetKey), 1);
  // -1 marks a feature that was never switched. None is not a feature at all, and gets 0 and a log
  // line instead.
  EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Shadow), -1);
  EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::None), 0);
  EXPECT_EQ(log_->Count("None功能质量设置未找到！"), 1);
  EXPECT_EQ(q.GetQualityConfigByFeatureType(EQualityFeature::Shadow), nullptr);
  EXPECT_EQ(QualityManager::GetPresetLevels().size(), 5u);
  EXPECT_EQ(QualityManager::GetPrefsKey(EQualityFeature::AntiAnlising), "QualityLevel_AntiAnlising");
  // A value without an enum name falls back to its number, so the key still differs from the named
  // ones.
  EXPECT_EQ(QualityManager::GetPrefsKey(static_cast<EQualityFeature>(42)), "QualityLevel_42");
}

namespace {

class QualityFixtureLoaderTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loader = testsupport::FixtureLoader::Create();
  }
  // Puts the asset under the path the manager loads from. It takes effect at the next load, so
  // call it before the first Instance() or before ReadConfig().
  void Serve(const std::string& type, const char* json) {
    loader->objects[QualityManager::ConfigFilePath] =
        engine::ObjectStore::New<engine::DataAsset>(type, nlohmann::json::parse(json));
  }
  testsupport::FixtureLoader* loader = nullptr;
};

class ShadowUnit : public QualityFeatureUnitBase {
  ENGINE_TYPE("Test.ShadowUnit")
 public:
  EQualityFeature Feature() const override { return EQualityFeature::Shadow; }
};

}  // namespace

TEST_F(QualityFixtureLoaderTest, AWronglyTypedAssetIsRefusedAndGivenBack) {
  Serve("SafeAreaConfig", R"({"Configs": []})");
  auto& q = QualityManager::Instance();
  EXPECT_EQ(log_->Count("质量配置文件为空！"), 1);
  EXPECT_EQ(loader->unloads, 1);  // not kept
  auto* unit = engine::GameObject::Create("Unit")->AddComponent<ShadowUnit>();
  EXPECT_EQ(unit->QualityLevel(), -1);  // acts as level 0
  q.Reset();                            // tries again, holds nothing to give back
  // One refused load in the constructor and one in Reset() make 2. A third would mean that
  // something refused had been held.
  EXPECT_EQ(loader->unloads, 2);
}

TEST_F(QualityFixtureLoaderTest, UnitsRegisteredBeforeALoadFollowItAndDuplicatesAreNeutral) {
  auto& q = QualityManager::Instance();  // nothing served yet
  auto* unit = engine::GameObject::Create("Unit")->AddComponent<ShadowUnit>();
  EXPECT_EQ(unit->QualityLevel(), -1);
  // The number 2 and the name "Shadow" decode to the same feature. At the recommended High level
  // the first record would give 2 and the second 1, so the result tells which one won.
  Serve("Vorkelgame.Quality.Runtime.QualityConfigs", R"({"Configs": [
      {"Feature": 2, "Levels": 4, "Preset": [0, 1, 2]},
      {"Feature": "Shadow", "Levels": 4, "Preset": [1, 1, 1]}]})");
  // The manager already exists and its first load found nothing, so the load has to be asked for
  // again.
  q.ReadConfig();
  EXPECT_EQ(unit->QualityLevel(), 1);  // the later record of the feature
  ASSERT_TRUE(q.ConfigMap());
  EXPECT_EQ(q.ConfigMap()->size(), 1u);
  const int unloadsBefore = loader->unloads;
  q.Reset();
  q.Reset();  // loads again before giving back: one give-back per load
  EXPECT_EQ(loader->unloads, unloadsBefore + 2);
  EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Shadow), 1);
}
