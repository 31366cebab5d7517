// Lightmap sets and light elements: the render-quality gate, the directional-lightmap switch, the
// engine's current lightmaps, dependent elements found by path and the dynamic group.
#include <gtest/gtest.h>

#include "engine/render/DeviceProfile.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "render/features/LSettings.h"
#include "render/quality/QualityManager.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame::LightSystem::Runtime;
using Vorkelgame::Quality::Runtime::EQualityFeature;
using Vorkelgame::Quality::Runtime::QualityManager;

namespace {

// Checks how LSettings installs its lightmaps for the current quality level, and how LDynamicGroup
// changes and restores the light placement of renderers. Init() takes the level from
// QualityManager and, when it has data and either is forced or sees a new level, writes the global
// directional switch and the engine's lightmap list. Switch, list and install counter are global,
// so tests compare the counter with a value read beforehand.
class LSettingsTest : public testsupport::EngineTest {
 protected:
  // The device profile is global too; without the reset, a shader level set by one test would
  // carry over into the next.
  void TearDown() override {
    engine::DeviceProfile::Reset();
    EngineTest::TearDown();
  }
  static void SetLevel(int level) {
    QualityManager::Instance().FeatureObject(EQualityFeature::RenderQuality)->Switch(level);
  }
  // One entry with two textures is the least that makes Init() act; it is also why the tests
  // expect a list of size 1.
  LSettings* Lit(const char* name) {
    auto* s = engine::GameObject::Create(name)->AddComponent<LSettings>();
    s->mLightingData.emplace_back(engine::Texture2D::Create(2, 2), engine::Texture2D::Create(2, 2));
    return s;
  }
  static float Directional() { return engine::Shader::GetGlobalFloat("_Directional_Lightmap"); }
  static int Installs() { return engine::LightmapSettings::installCount(); }
};

TEST_F(LSettingsTest, TheDirectionalSwitchFollowsLevelAndShaderLevel) {
  // The two shader levels lie on either side of the limit, which is 35 inclusive.
  for (int shaderLevel : {30, 35}) {
    engine::DeviceProfile profile;
    profile.graphicsShaderLevel = shaderLevel;
    engine::DeviceProfile::Set(profile);
    for (int level : {0, 1, 2}) {
      SetLevel(level);
      // Sets from earlier rounds are still alive, yet the list holds one entry each time: Init()
      // replaces the list and does not append to it.
      Lit("lit")->Init(true);
      // Both conditions must hold: level 1 with shader level 35 gives 1, while level 0 with 35 and
      // level 2 with 30 both give 0.
      const float expected = level > 0 && shaderLevel >= 35 ? 1.0f : 0.0f;
      EXPECT_EQ(Directional(), expected) << level << " " << shaderLevel;
      EXPECT_EQ(LSettings::IsDirLightmapEnableByLevel(level), expected == 1.0f);
      // The direction maps are installed whatever the switch says.
      ASSERT_EQ(engine::LightmapSettings::lightmaps().size(), 1u);
      EXPECT_TRUE(engine::LightmapSettings::lightmaps()[0].lightmapDir);
    }
  }
}

TEST_F(LSettingsTest, UnforcedInitAtTheSameLevelInstallsOnce) {
  SetLevel(2);
  auto* a = Lit("a");
  const int before = Installs();
  a->Init(false);
  a->Init(false);
  // The first call installs and remembers level 2; the second finds the same level and does
  // nothing.
  EXPECT_EQ(Installs(), before + 1);
  ASSERT_EQ(engine::LightmapSettings::lightmaps().size(), 1u);
  EXPECT_EQ(engine::LightmapSettings::lightmaps()[0].lightmapColor.get(), a->mLightingData[0].LightmapColor.get());
  // Forcing skips the comparison of levels, so this installs again although level 2 is unchanged.
  a->Init(true);
  EXPECT_EQ(Installs(), before + 2);
  SetLevel(1);
  a->Init(false);  // the level changed
  EXPECT_EQ(Installs(), before + 3);
  EXPECT_EQ(a->mCurrentQualityLevel, 1);
}

TEST_F(LSettingsTest, WithoutLightingDataNothingHappensAndDestroyEmptiesTheLightmaps) {
  // Init() writes only 0 or 1 here, so a 7 that is still there afterwards proves that the switch
  // was not touched.
  engine::Shader::SetGlobalFloat("_Directional_Lightmap", 7.0f);
  auto* empty = engine::GameObject::Create("empty")->AddComponent<LSettings>();
  const int before = Installs();
  empty->Init(true);
  EXPECT_EQ(Directional(), 7.0f);
  EXPECT_EQ(Installs(), before);
  // No level was recorded. As -1 equals none of the levels used here, a later unforced Init() with
  // data would not be taken for a repeat.
  EXPECT_EQ(empty->mCurrentQualityLevel, -1);

  auto* lit = Lit("lit");
  lit->Init(true);
  EXPECT_EQ(engine::LightmapSettings::lightmaps().size(), 1u);
  // Destruction happens within this call, so the list can be checked without running a frame.
  engine::Object::DestroyImmediate(lit->gameObject());
  EXPECT_TRUE(engine::LightmapSettings::lightmaps().empty());
}

TEST_F(LSettingsTest, HierarchyPathsAndDependentElements) {
  EXPECT_EQ(LDependentElement::GetGameObjectHierarchies(nullptr), "");
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  b->transform()->SetParent(a->transform());
  // The path begins with a slash and includes the root object itself.
  EXPECT_EQ(LDependentElement::GetGameObjectHierarchies(a->transform()), "/A");
  EXPECT_EQ(LDependentElement::GetGameObjectHierarchies(b->transform()), "/A/B");

  auto* r = b->AddComponent<engine::MeshRenderer>();
  r->set_lightmapIndex(3);
  r->set_lightmapScaleOffset(engine::Vector4(0.5f, 0.5f, 0.25f, 0.0f));
  // Building the element from a renderer records its path and its present placement, which becomes
  // the static data to return to.
  LDependentElement recorded(r);
  EXPECT_EQ(recorded.ElementPath, "/A/B");
  EXPECT_EQ(recorded.StaticLightData.LightmapIndex, 3);

  auto* group = engine::GameObject::Create("Group")->AddComponent<LDynamicGroup>();
  // Enabling is what applies the placements, so the group is switched off until its lists are
  // filled.
  group->set_enabled(false);
  LDependentElement found;
  found.ElementPath = "/A/B";
  // LightData is the placement used while the group is enabled; StaticLightData repeats what the
  // renderer has now and is used when the group is disabled.
  found.LightData.LightmapIndex = 1;
  found.LightData.LightmapScaleOffset = engine::Vector4(1, 1, 0.5f, 0.5f);
  found.StaticLightData.LightmapIndex = 3;
  found.StaticLightData.LightmapScaleOffset = engine::Vector4(0.5f, 0.5f, 0.25f, 0.0f);
  LDependentElement missing;
  missing.ElementPath = "/A/Nothing";
  group->Dependents = {found, missing};
  auto* dynamicGo = engine::GameObject::Create("Dyn");
  auto* dr = dynamicGo->AddComponent<engine::MeshRenderer>();
  // A dynamic element is given its renderer directly, so no path has to be looked up.
  LDynamicElement element(dr);
  element.LightData.LightmapIndex = 5;
  group->Elements = {element};

  group->set_enabled(true);  // placements applied; the missing path is skipped
  EXPECT_EQ(r->lightmapIndex(), 1);
  EXPECT_EQ(r->lightmapScaleOffset(), engine::Vector4(1, 1, 0.5f, 0.5f));
  EXPECT_EQ(dr->lightmapIndex(), 5);
  // Asked of the group's own copy, since filling the list copied the local elements.
  EXPECT_EQ(group->Dependents[1].GetRender(), nullptr);
  group->set_enabled(false);  // the dependents get their own placement back
  EXPECT_EQ(r->lightmapIndex(), 3);
  EXPECT_EQ(r->lightmapScaleOffset(), engine::Vector4(0.5f, 0.5f, 0.25f, 0.0f));
  // Clear() must cope with an element whose renderer is null.
  group->Dependents[1].Clear();  // nothing found, nothing to restore
}

}  // namespace
