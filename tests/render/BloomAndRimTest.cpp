// Bloom flash, rim-light pass and the main specular light direction on the fixed-step clock.
#include <gtest/gtest.h>

#include "content/ShaderHelper.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/effects/BloomAndRim.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shaders registered with the helper outlive a test unless cleared. The rim test depends on this,
// since its first part needs the rim shader to be absent.
class BloomAndRimTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    Vorkelgame::ShaderHelper::Clear();
    EngineTest::TearDown();
  }
  static Shader* MakeShader(const std::string& name, std::vector<ShaderProperty> props) {
    Shader::Description d;
    d.name = name;
    d.properties = std::move(props);
    return Shader::Create(d);
  }
};

}  // namespace

TEST_F(BloomAndRimTest, RampThenOldMaterialAndHeldColourBlocksRamps) {
  Shader* s = MakeShader("Tests/Outline", {{"_Color", ShaderPropertyType::Color, Vector4(1, 1, 1, 1)},
                                           {"_ExpandValue", ShaderPropertyType::Float, Vector4()}});
  GameObject* go = GameObject::Create("model");
  auto* r = go->AddComponent<MeshRenderer>();
  r->set_sharedMaterial(Material::Create(s));
  auto* bloom = go->AddComponent<EGMaterialBloom>();
  // The component has its two materials only after a first frame, so the pointers are read after
  // this tick.
  Tick(1, 0.05f);
  Material* old = bloom->OldMaterial.get();
  Material* flash = bloom->BloomMaterial.get();
  ASSERT_NE(old, nullptr);
  ASSERT_NE(flash, nullptr);
  EXPECT_NE(old, flash);

  bloom->BeginBloom();  // e = 0
  EXPECT_EQ(r->sharedMaterial(), flash);
  EXPECT_EQ(flash->color(), Color::white());
  EXPECT_NEAR(flash->GetFloat("_ExpandValue"), 0.2f, 1e-5f);
  // The ramp is linear over 0.2 s, from white to black and from 0.2 to 0 for the expansion. At 0.1
  // s the factor is 0.5, giving green 0.5 and expansion 0.1.
  Tick(2, 0.05f);  // e = 0.1: halfway
  EXPECT_NEAR(flash->color().g, 0.5f, 1e-4f);
  EXPECT_NEAR(flash->GetFloat("_ExpandValue"), 0.1f, 1e-4f);
  Tick(3, 0.05f);  // past 0.2 s: back
  EXPECT_EQ(r->sharedMaterial(), old);

  // A held colour during a ramp stops it and blocks new ramps for its time.
  bloom->BeginBloom();
  Tick(1, 0.05f);
  bloom->SetBloomColor(Color(0, 0, 1, 1), 1.0f);
  EXPECT_TRUE(bloom->m_IsBlooming);
  EXPECT_EQ(r->sharedMaterial(), flash);
  EXPECT_EQ(flash->color(), Color(0, 0, 1, 1));
  // 10 steps are 0.5 s of the 1 s hold, so the ramp asked for next is refused. The 11 steps after
  // it reach 1.05 s and end the hold.
  Tick(10, 0.05f);
  bloom->BeginBloom();  // refused
  EXPECT_EQ(flash->color(), Color(0, 0, 1, 1));
  Tick(11, 0.05f);
  EXPECT_FALSE(bloom->m_IsBlooming);
  EXPECT_EQ(r->sharedMaterial(), old);
  // Ending when nothing is blooming must leave the old material in place.
  bloom->EndBloom();
  EXPECT_EQ(r->sharedMaterial(), old);

  // Without a renderer nothing happens.
  auto* bare = GameObject::Create("bare")->AddComponent<EGMaterialBloom>();
  Tick(1, 0.05f);
  bare->BeginBloom();
  EXPECT_FALSE(bare->SetToBloomMaterial());
}

TEST_F(BloomAndRimTest, RimPassClampsEndsAndStaysInertWithoutAShader) {
  Material* base = Material::Create(Shader::Find("Standard"));
  GameObject* go = GameObject::Create("hero");
  auto* smr = go->AddComponent<SkinnedMeshRenderer>();
  smr->set_sharedMaterial(base);

  // No rim shader and no material given: nothing appended, the component stays and does nothing.
  {
    testsupport::LogCapture log;
    auto* inert = go->AddComponent<FX_Light>();
    Tick(3, 0.25f);
    EXPECT_EQ(smr->sharedMaterials().size(), 1u);
    EXPECT_FALSE(inert->isOpen);
    EXPECT_EQ(inert->materialLight.get(), nullptr);
    // Removed so that the component added next is the only one working on this renderer.
    Object::DestroyImmediate(inert);
  }

  Vorkelgame::ShaderHelper::AddShader(MakeShader(FX_Light::kShaderName, {}));
  auto* fx = go->AddComponent<FX_Light>();
  // The longer curve sets the run time: 1 s here against 0.5 s for RimPower, hence allMaxTime 1.
  fx->AllPower = AnimationCurve({Keyframe(0, 1.5f), Keyframe(1, 1.5f)});
  fx->RimPower = AnimationCurve({Keyframe(0, -0.5f), Keyframe(0.5f, -0.5f)});
  // The component destroys itself at the end of its run, so its end is checked through this
  // reference; the raw pointer must not be used after that.
  Ref<FX_Light> ref(fx);
  Tick(1, 0.25f);
  ASSERT_EQ(smr->sharedMaterials().size(), 2u);
  Material* pass = smr->sharedMaterials()[1];
  EXPECT_EQ(pass->name(), "material1");
  EXPECT_EQ(fx->allMaxTime, 1.0f);
  EXPECT_EQ(pass->GetFloat("_AllPower"), 10.0f);   // 1.5 clamped to 1 x 10
  // RimPower is scaled by 5, so -0.5 gives -2.5. Unlike AllPower it is not clamped at zero.
  EXPECT_EQ(pass->GetFloat("_RimPower"), -2.5f);   // negative kept
  // With the step already taken this makes 4 x 0.25 s, exactly the run time. The added pass is
  // gone and the base material remains.
  Tick(3, 0.25f);  // 1 s: ends
  EXPECT_FALSE(ref.alive());
  ASSERT_EQ(smr->sharedMaterials().size(), 1u);
  EXPECT_EQ(smr->sharedMaterials()[0], base);

  // Looping keeps the pass and restarts the timers.
  auto* loop = go->AddComponent<FX_Light>();
  loop->isLoop = true;
  loop->AllPower = AnimationCurve({Keyframe(0, 0), Keyframe(1, 1)});
  // 6 steps are 1.5 s: the timer wraps at 1 s and stands at 0.5.
  Tick(6, 0.25f);
  EXPECT_TRUE(loop->isOpen);
  EXPECT_EQ(smr->sharedMaterials().size(), 2u);
  EXPECT_EQ(loop->timeAllPower, 0.5f);
}

TEST_F(BloomAndRimTest, MainSpecularLightIsPublishedOnce) {
  GameObject* go = GameObject::Create("sun");
  go->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  // No tick follows, so the direction is published while the component is being added. A yaw of 90
  // degrees turns forward to +x, and the value is its opposite, -1.
  go->AddComponent<MainSpecularLight>();
  const Vector4 v = Shader::GetGlobalVector("_MainSpecularLight");
  EXPECT_NEAR(v.x, -1.0f, 1e-5f);
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, 0.0f, 1e-5f);
  EXPECT_EQ(v.w, 0.0f);
  // A later turn of the light must not reach the global vector, which still reads -1 after two
  // frames.
  go->transform()->set_rotation(Quaternion::Euler(0, 0, 0));
  Tick(2);
  EXPECT_NEAR(Shader::GetGlobalVector(MainSpecularLight::MainSpecularLightId()).x, -1.0f, 1e-5f);
}
