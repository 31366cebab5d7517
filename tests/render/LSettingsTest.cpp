// The scene lightmap component: the quality-level gate, the directional-lightmap switch and the
// installed lighting.
#include <gtest/gtest.h>

#include "engine/render/DeviceProfile.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "render/LSettings.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

class LSettingsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LSettings::ClearCurrent();
    LSettings::SetRenderQualitySource([this] { return level; });
  }
  void TearDown() override {
    LSettings::SetRenderQualitySource(nullptr);
    LSettings::ClearCurrent();
    engine::DeviceProfile::Reset();
    EngineTest::TearDown();
  }
  LSettings* Lit(const char* name) {
    auto* s = engine::GameObject::Create(name)->AddComponent<LSettings>();
    s->lightmapsColor.emplace_back(engine::Texture2D::Create(2, 2));
    s->lightmapsDir.emplace_back(engine::Texture2D::Create(2, 2));
    return s;
  }
  static float Directional() { return engine::Shader::GetGlobalFloat("_Directional_Lightmap"); }

  int level = 2;
};

TEST_F(LSettingsTest, TheDirectionalSwitchFollowsLevelAndShaderLevel) {
  struct Case {
    int level;
    int shaderLevel;
    float expected;
  };
  for (const Case& c : {Case{2, 50, 1.0f}, Case{1, 35, 1.0f}, Case{0, 50, 0.0f}, Case{2, 30, 0.0f}}) {
    engine::DeviceProfile profile;
    profile.graphicsShaderLevel = c.shaderLevel;
    engine::DeviceProfile::Set(profile);
    level = c.level;
    Lit("lit")->Init(true);
    EXPECT_EQ(Directional(), c.expected) << c.level << " " << c.shaderLevel;
  }
}

TEST_F(LSettingsTest, AnUnforcedCallWithTheSameLevelChangesNothing) {
  auto* a = Lit("a");
  a->Init(false);
  EXPECT_EQ(LSettings::Current().owner.get(), a);
  ASSERT_EQ(LSettings::Current().colors.size(), 1u);
  EXPECT_EQ(LSettings::Current().colors[0].get(), a->lightmapsColor[0].get());

  auto* b = Lit("b");
  b->Init(false);
  LSettings::ClearCurrent();
  b->Init(false);  // same level as its last call
  EXPECT_EQ(LSettings::Current().owner.get(), nullptr);
  b->Init(true);
  EXPECT_EQ(LSettings::Current().owner.get(), b);
  level = 0;
  LSettings::ClearCurrent();
  b->Init(false);  // the level changed
  EXPECT_EQ(LSettings::Current().owner.get(), b);
  EXPECT_EQ(b->lastLevel(), 0);
}

TEST_F(LSettingsTest, WithoutLightingDataNothingHappens) {
  engine::Shader::SetGlobalFloat("_Directional_Lightmap", 7.0f);
  auto* empty = engine::GameObject::Create("empty")->AddComponent<LSettings>();
  empty->Init(true);
  EXPECT_EQ(Directional(), 7.0f);
  EXPECT_EQ(LSettings::Current().owner.get(), nullptr);
  EXPECT_EQ(empty->lastLevel(), -1);
}

}  // namespace
