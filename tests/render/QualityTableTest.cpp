// The quality manager over a packed QualityConfigs asset and a seeded store: each row seeds the
// store and the device, builds the manager, acts, and checks levels, store and unit levels.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "content/LoaderFixture.h"
#include "content/MobileLoader.h"
#include "engine/render/DeviceProfile.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "render/quality/QualityFeatureUnitBase.h"
#include "render/quality/QualityManager.h"
#include "render/quality/QualityManagerLua.h"
#include "lua/LuaState.h"
#include "support/LuaTestSupport.h"

using namespace Vorkelgame;
using namespace Vorkelgame::Quality::Runtime;
using engine::PlayerPrefs;

namespace {

// A unit of a chosen feature that records every level it is told.
class TestUnit : public QualityFeatureUnitBase {
  ENGINE_TYPE("Test.QualityTestUnit")
 public:
  // AddComponent takes no constructor arguments, so the wanted feature travels through this static
  // and is copied into the member when the component is constructed.
  static EQualityFeature next;
  EQualityFeature feature = next;
  std::vector<int> told;
  EQualityFeature Feature() const override { return feature; }
  // The base applies the level first, then the call is recorded, so told also shows repeated calls
  // that QualityLevel() alone would hide.
  void set_QualityLevel(int level) override {
    QualityFeatureUnitBase::set_QualityLevel(level);
    told.push_back(level);
  }
};
EQualityFeature TestUnit::next = EQualityFeature::Shadow;

// next must be set before AddComponent, because the feature is fixed at construction and
// registration asks for it.
TestUnit* MakeUnit(EQualityFeature f) {
  TestUnit::next = f;
  return engine::GameObject::Create("Unit")->AddComponent<TestUnit>();
}

// Preset is indexed by preset level: 0 for Low, 1 for Middle, 2 for High. Several records are
// irregular on purpose: Texture has no entry for High and falls to 0, Effect has Levels 0 yet
// still takes its preset value 1, Terrain has no table and FPS an empty one.
const char* kConfigs = R"({"type": "QualityConfigs", "value": {"Configs": [
  {"Name": "Shadow", "Levels": 4, "Feature": 2, "Preset": [0, 1, 3]},
  {"Name": "AA", "Levels": 4, "Feature": 3, "Preset": [0, 1, 2]},
  {"Name": "Render", "Levels": 3, "Feature": 4, "Preset": [0, 1, 2], "CurrentLevel": 1},
  {"Name": "Texture", "Levels": 2, "Feature": 10, "Preset": [0, 1]},
  {"Name": "Effect", "Levels": 0, "Feature": 8, "Preset": [0, 0, 1]},
  {"Name": "Terrain", "Levels": 2, "Feature": 7},
  {"Name": "FPS", "Levels": 2, "Feature": 6, "Preset": []}
]}})";

class QualityTable : public contenttest::ContentTest {
 protected:
  // Assets have to be added before Pack(), and the loader is initialized after it so that it can
  // find them. The manager is not touched here, which leaves each test free to seed the store
  // first.
  void SetUp() override {
    ContentTest::SetUp();
    builder_->Asset(QualityManager::ConfigFilePath, kConfigs);
    builder_->Asset("DynLoad/Quality/Wrong.asset", R"({"type": "SafeAreaConfig", "value": {}})");
    Pack();
    loader_ = engine::GameObject::Create("Loader")->AddComponent<MobileLoader>();
    loader_->Initialize();
  }
  // The device profile is global state. Without the reset, the memory size of the last row would
  // reach later tests.
  void TearDown() override {
    engine::DeviceProfile::Reset();
    ContentTest::TearDown();
  }
  // -99 stands for an absent key. No row stores that value, so it can't be confused with a real
  // entry such as -7.
  static int Stored(const std::string& key) { return PlayerPrefs::GetInt(key, -99); }
  static int Level(EQualityFeature f) { return QualityManager::Instance().GetFeatureQualityLevel(f); }
  MobileLoader* loader_ = nullptr;
};

TEST_F(QualityTable, StoreRecordsSupportAndActions) {
  using F = EQualityFeature;
  using P = EQualityPresetLevel;
  struct Row {
    // Printed through SCOPED_TRACE, and also compared below to pick the extra checks of a row, so
    // renaming a row silently drops its check.
    const char* name;
    std::map<std::string, int> store;
    // System memory in MB. AntiAnlising needs 1024, so rows with 1023 expect it at level 0.
    int memory;
    // Runs after the manager is built and the unit registered. A null action means the row tests
    // construction alone.
    std::function<void(QualityManager&)> action;
    // Shadow, AntiAnlising, RenderQuality, TextureQuality, EffectDetail, FPS (Terrain is listed but
    // without a table, so always 0).
    std::vector<int> levels;
    std::map<std::string, int> storeAfter;  // -99: absent
    int shadowUnit;                         // the shadow unit's level
  };
  // In the first run nothing is stored, so the preset is 100 (Recommend) and the recommended level
  // 2 (High), which gives Shadow Preset[2] = 3. In the custom clamp row the stored levels are
  // used: Shadow 5 becomes Levels - 1 = 3, AntiAnlising 2 becomes 0 for lack of support, and
  // EffectDetail 4 becomes 0 because its Levels is 0. The recommended level is never read there,
  // so its key stays absent.
  const Row rows[] = {
      {"first run", {}, 4096, nullptr, {3, 2, 2, 0, 1, 0},
       {{"Quality_PresetLevelKey", 100}, {"Quality_RecommendLevelKey", 2}, {"QualityLevel_Shadow", 3}}, 3},
      {"unsupported", {}, 1023, nullptr, {3, 0, 2, 0, 1, 0}, {{"QualityLevel_AntiAnlising", 0}}, 3},
      {"custom clamp",
       {{"Quality_PresetLevelKey", 101}, {"QualityLevel_Shadow", 5}, {"QualityLevel_AntiAnlising", 2},
        {"QualityLevel_RenderQuality", 1}, {"QualityLevel_EffectDetail", 4}},
       1023, nullptr,
       // Render: stored 1 equals the asset's CurrentLevel, so it is not switched (level -1).
       {3, 0, -1, 0, 0, 0},
       {{"QualityLevel_Shadow", 3}, {"QualityLevel_AntiAnlising", 0}, {"QualityLevel_EffectDetail", 0},
        {"Quality_RecommendLevelKey", -99}},
       3},
      {"recommend middle", {}, 4096, [](QualityManager& q) { q.SwitchRecommendLevel(P::Middle); },
       {1, 1, 1, 1, 0, 0}, {{"Quality_RecommendLevelKey", 1}}, 1},
      {"recommend refused", {}, 4096, [](QualityManager& q) { q.SwitchRecommendLevel(P::Recommend); },
       {3, 2, 2, 0, 1, 0}, {{"Quality_RecommendLevelKey", 2}}, 3},
      {"preset none", {}, 4096, [](QualityManager& q) { q.SwitchPresetLevel(P::None); }, {3, 2, 2, 0, 1, 0},
       {{"Quality_PresetLevelKey", 100}}, 3},
      {"preset custom", {}, 4096, [](QualityManager& q) { q.SwitchPresetLevel(P::Custom); }, {3, 2, 2, 0, 1, 0},
       {{"Quality_PresetLevelKey", 101}}, 3},
      {"same level",
       {},
       4096,
       [](QualityManager& q) {
         // The store is changed behind the manager's back. Shadow is already at 3, so the switch
         // below must return without writing, and the 9 that survives proves it.
         PlayerPrefs::SetInt("QualityLevel_Shadow", 9);
         q.SwitchFeatureLevel(F::Shadow, 3);
       },
       {3, 2, 2, 0, 1, 0}, {{"QualityLevel_Shadow", 9}}, 3},
      {"negative level", {}, 4096, [](QualityManager& q) { q.SwitchFeatureLevel(F::Shadow, -4); },
       {0, 2, 2, 0, 1, 0}, {{"QualityLevel_Shadow", 0}}, 0},
      {"stored preset 50", {{"Quality_PresetLevelKey", 50}}, 4096, nullptr, {0, 0, 0, 0, 0, 0},
       {{"Quality_PresetLevelKey", 50}}, 0},
      {"stored preset -7", {{"Quality_PresetLevelKey", -7}}, 4096, nullptr, {-1, -1, -1, -1, -1, -1},
       {{"Quality_PresetLevelKey", -7}, {"QualityLevel_Shadow", -99}}, -1},
      {"stored recommend 100", {{"Quality_RecommendLevelKey", 100}}, 4096, nullptr, {0, 0, 0, 0, 0, 0},
       {{"Quality_RecommendLevelKey", 100}}, 0},
      {"stored recommend 101", {{"Quality_RecommendLevelKey", 101}}, 4096, nullptr, {0, 0, 0, 0, 0, 0},
       {{"Quality_RecommendLevelKey", 101}}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The singleton outlives a row. Without this, Instance() would return a manager still holding
    // the previous row's levels, and the seeds below would never be read.
    QualityManager::Destroy();
    PlayerPrefs::DeleteAll();
    // Store and device profile must both be set before Instance(), since construction already
    // reads the stored levels, checks support and switches the features.
    for (const auto& [k, v] : row.store) PlayerPrefs::SetInt(k, v);
    engine::DeviceProfile p;
    p.systemMemorySize = row.memory;
    engine::DeviceProfile::Set(p);
    // The log counts below are per row, so lines of earlier rows have to go.
    log_->Clear();
    auto& q = QualityManager::Instance();
    // Created after the levels were applied, so the unit gets its first level from registration.
    // What the action changes must then reach it through the manager.
    TestUnit* unit = MakeUnit(F::Shadow);
    if (row.action) row.action(q);
    const std::vector<int> levels = {Level(F::Shadow), Level(F::AntiAnlising), Level(F::RenderQuality),
                                     Level(F::TextureQuality), Level(F::EffectDetail), Level(F::FPS)};
    EXPECT_EQ(levels, row.levels);
    for (const auto& [k, v] : row.storeAfter) EXPECT_EQ(Stored(k), v) << k;
    EXPECT_EQ(unit->QualityLevel(), row.shadowUnit);
    if (std::string(row.name) == "preset none")
      EXPECT_EQ(log_->Count("非法参数 : None 切换预设等级失败！"), 1);
    if (std::string(row.name) == "recommend refused")
      EXPECT_EQ(log_->Count("非法参数 : Recommend，切换推荐等级失败！"), 1);
    // Registration itself tells a Shadow unit twice. A third entry would mean that the switch to
    // the current level was passed on.
    if (std::string(row.name) == "same level") EXPECT_EQ(unit->told.size(), 2u);  // registration only
    EXPECT_EQ(log_->Count("质量配置文件为空！"), 0);
    // Removes the unit before the next row destroys the manager it is registered with.
    engine::Object::DestroyImmediate(unit->gameObject());
  }
}

TEST_F(QualityTable, RegistrationTwiceOfNoneAndDestroyedUnits) {
  // Starts from a fresh manager, so the unit gets the High level of the packed table, which is 3
  // for Shadow.
  QualityManager::Destroy();
  auto& q = QualityManager::Instance();
  TestUnit* unit = MakeUnit(EQualityFeature::Shadow);
  EXPECT_EQ(unit->QualityLevel(), 3);
  // The unit registered itself when it was created, so this is the second time: it is logged and
  // not added again.
  q.Register(unit);
  EXPECT_EQ(log_->Count("Already contain unit Shadow Unit!!!"), 1);
  q.SwitchFeatureLevel(EQualityFeature::Shadow, 1);
  // Level 1 did not occur during registration, so a unit listed twice would show up here as a
  // count of 2.
  EXPECT_EQ(std::count(unit->told.begin(), unit->told.end(), 1), 1);  // listed once
  TestUnit* none = MakeUnit(EQualityFeature::None);
  // A unit of None is told 0 a single time, with no feature level following it.
  EXPECT_EQ(none->told, std::vector<int>{0});
  // A destroyed unit is never told again.
  engine::Object::DestroyImmediate(unit->gameObject());
  // Shadow is at 1 by now, so High is a real change to 3 and the switch goes through to the
  // feature's units instead of stopping early.
  q.SwitchPresetLevel(EQualityPresetLevel::High);
  EXPECT_EQ(q.FeatureObject(EQualityFeature::Shadow)->UnitCount(), 0);
}

TEST_F(QualityTable, AMissingOrWronglyTypedConfigurationAndReset) {
  auto* unit = static_cast<AssetUnit*>(nullptr);
  auto& q = QualityManager::Instance();
  unit = Registry().FindAssetUnit(QualityManager::ConfigFilePath);
  ASSERT_NE(unit, nullptr);
  // Others may hold the asset too, so the test compares with this count instead of expecting a
  // fixed one.
  const int held = unit->ReferenceCount();
  EXPECT_GE(held, 1);
  q.Reset();  // gives the loader's reference back once
  unit = Registry().FindAssetUnit(QualityManager::ConfigFilePath);
  // The unit is looked up again because it may be gone once its last reference is given back. A
  // null result then counts as 0, which matches held = 1.
  EXPECT_EQ(unit ? unit->ReferenceCount() : 0, held - 1);
  EXPECT_TRUE(q.ConfigMap());  // records and levels stay
  EXPECT_EQ(Level(EQualityFeature::Shadow), 3);

  // A loader that hands out nothing: the error, nothing switched, units at -1.
  QualityManager::Destroy();
  PlayerPrefs::DeleteAll();
  // With the loader gone, the manager built below has nowhere to load from. The old manager is
  // destroyed first, or Instance() would return it with its records intact.
  engine::Object::DestroyImmediate(loader_->gameObject());
  log_->Clear();
  auto& bare = QualityManager::Instance();
  EXPECT_EQ(log_->Count("质量配置文件为空！"), 1);
  TestUnit* u = MakeUnit(EQualityFeature::Shadow);
  EXPECT_EQ(u->QualityLevel(), -1);
  EXPECT_EQ(bare.GetQualityConfigByFeatureType(EQualityFeature::Shadow), nullptr);
}

TEST_F(QualityTable, ScriptsSwitchAFeatureReadThePresetsAndEditARecord) {
  lua::LuaState state;
  // Must run before the script, which looks up the namespace tables and enums by name.
  RegisterQualityManagerLua(state);
  // Enum values act as plain numbers in scripts. Terrain + 40 is 47, a feature with no stored
  // level, so GetFeatureLevel returns the given default 7.
  ASSERT_EQ(luatest::RunError(state, R"(
    local R = Vorkelgame.Quality.Runtime
    local q = R.QualityManager.Instance
    q:SwitchFeatureLevel(R.EQualityFeature.Shadow, 1)
    shadow = q:GetFeatureQualityLevel(R.EQualityFeature.Shadow)
    stored = R.QualityManager.GetFeatureLevel(R.EQualityFeature.Shadow)
    missing = R.QualityManager.GetFeatureLevel(R.EQualityFeature.Terrain + 40, 7)
    presets = R.QualityManager.GetPresetLevels()
    local c = q:GetQualityConfigByFeatureType(R.EQualityFeature.AntiAnlising)
    c.Levels = 9
    c.Preset = {3, 2, 1}
    c.Name = "edited"
    preset = q.PresetLevel
    key = R.QualityManager.GetPrefsKey(R.EQualityFeature.FPS)
    path = R.QualityManager.ConfigFilePath
    count = #q.ConfigMap
  )"), "");
  EXPECT_EQ(luatest::Eval(state, "shadow"), "1");
  // The live level and the stored one are read by different calls; both must show the switch to 1.
  EXPECT_EQ(luatest::Eval(state, "stored"), "1");
  EXPECT_EQ(luatest::Eval(state, "missing"), "7");
  EXPECT_EQ(luatest::Eval(state, "#presets"), "5");
  // Lua counts from 1, so these are the first and last presets: Low as 0 and Custom as 101.
  EXPECT_EQ(luatest::Eval(state, "presets[1] .. ',' .. presets[5]"), "0,101");
  EXPECT_EQ(luatest::Eval(state, "preset"), "100");
  EXPECT_EQ(luatest::Eval(state, "key"), "QualityLevel_FPS");
  EXPECT_EQ(luatest::Eval(state, "path"), "DynLoad/Quality/QualityConfigs.asset");
  // Every packed record is kept, including Terrain and FPS, which have no preset values to offer.
  EXPECT_EQ(luatest::Eval(state, "count"), "7");
  auto c = QualityManager::Instance().GetQualityConfigByFeatureType(EQualityFeature::AntiAnlising);
  ASSERT_TRUE(c);
  // The script edited the manager's own record and not a copy, so C++ sees its changes.
  EXPECT_EQ(c->Levels, 9);
  EXPECT_EQ(c->Name, "edited");
  EXPECT_EQ(c->Preset, (std::vector<int>{3, 2, 1}));
  // The edited table applies at the next preset switch.
  QualityManager::Instance().SwitchPresetLevel(EQualityPresetLevel::Low);
  // Low takes Preset[0], which is 3 in the edited table and was 0 in the packed one.
  EXPECT_EQ(Level(EQualityFeature::AntiAnlising), 3);
}

}  // namespace
