/*
 * Covers lights and post-processing components as plain state: values set on a component must
 * survive when its object is instantiated. Post-process settings live in a profile that volumes
 * refer to, so a copied volume keeps its own weight but points at the same profile.
 */
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/PostProcess.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using LightTest = testsupport::EngineTest;

TEST_F(LightTest, LightsKeepTheirStateAndCopyWithTheirObject) {
  auto* go = GameObject::Create("sun");
  auto* light = go->AddComponent<Light>();
  // A new light is a point light, so the directional type found on the copy must have come from
  // the source.
  EXPECT_EQ(light->type(), LightType::Point);
  light->set_type(LightType::Directional);
  light->set_color(Color(1, 0.5f, 0.25f, 1));
  light->set_intensity(2);
  auto* copy = GameObject::Instantiate(go)->GetComponent<Light>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->type(), LightType::Directional);
  EXPECT_EQ(copy->color(), Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(copy->intensity(), 2.0f);
  // Components can also be added by their registered text name.
  EXPECT_NE(GameObject::Create("x")->AddComponent("engine.Light"), nullptr);
}

TEST_F(LightTest, PostProcessProfilesVolumesAndLayers) {
  auto* profile = PostProcessProfile::Create("rud");
  Vignette* v = nullptr;
  // Asking for a missing setting returns false and does not create one.
  EXPECT_FALSE(profile->TryGetSettings(v));
  Vignette* added = profile->AddSettings<Vignette>();
  EXPECT_EQ(profile->AddSettings<Vignette>(), added);  // one per type
  // Override stores the value and also raises overrideState, both checked below.
  profile->AddSettings<ChromaticAberration>()->intensity.Override(0.5f);
  ASSERT_TRUE(profile->TryGetSettings(v));
  EXPECT_EQ(v, added);
  EXPECT_TRUE(profile->HasSettings("engine.ChromaticAberration"));
  EXPECT_FLOAT_EQ(profile->GetSetting<ChromaticAberration>()->intensity.value, 0.5f);
  EXPECT_TRUE(profile->GetSetting<ChromaticAberration>()->intensity.overrideState);

  auto* go = GameObject::Create("PostProcessingVolume");
  auto* volume = go->AddComponent<PostProcessVolume>();
  volume->set_sharedProfile(profile);
  volume->weight = 0.5f;
  auto* copy = GameObject::Instantiate(go)->GetComponent<PostProcessVolume>();
  EXPECT_EQ(copy->sharedProfile(), profile);  // the profile is shared, not copied
  EXPECT_FLOAT_EQ(copy->weight, 0.5f);
  auto* layer = GameObject::Create("cam")->AddComponent<PostProcessLayer>();
  layer->volumeLayer = 1 << 8;
  EXPECT_TRUE(layer->enabled());
}

}  // namespace
