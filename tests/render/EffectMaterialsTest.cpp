// Material colour and fade animators on the fixed-step clock.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/effects/BuildEffect.h"
#include "render/effects/FadeInOut.h"
#include "render/effects/MaterialAnimators.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class EffectMaterialsTest : public testsupport::EngineTest {
 protected:
  // A material whose shader has "_Color" and "_TintColor".
  static Material* FxMaterial(const std::string& name = "fx") {
    // A handle, not a pointer: the fixture's tear-down frees the shader between tests.
    static Ref<Shader> shader;
    if (!shader) {
      Shader::Description d;
      d.name = "Tests/FadeFx";
      d.properties = {{"_Color", ShaderPropertyType::Color, Vector4(1, 1, 1, 1)},
                      {"_TintColor", ShaderPropertyType::Color, Vector4(0.5f, 0.5f, 0.5f, 0.5f)}};
      shader = Shader::Create(d);
    }
    Material* m = Material::Create(shader.get());
    m->set_name(name);
    return m;
  }
  static MeshRenderer* RendererWith(GameObject* go, Material* m) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(m);
    return r;
  }
};

}  // namespace

TEST(FadeRuleTest, MaterialDefaultsFadeInHoldOutAndEnd) {
  const FadeSettings s;
  const float k = 128.0f / 255.0f;
  struct Case {
    float t, alpha;
    bool over;
  };
  for (const Case& c : {Case{0.5f, 0.5f * k, false}, Case{1.5f, k, false}, Case{2.5f, 0.5f * k, false},
                        Case{3.5f, 0.0f, false}, Case{5.0f, 0.0f, true}, Case{9.0f, 0.0f, true}}) {
    const FadeStep st = FadeAt(s, c.t);
    EXPECT_TRUE(st.write) << c.t;
    EXPECT_NEAR(st.alpha, c.alpha, 1e-5f) << c.t;
    EXPECT_EQ(st.over, c.over) << c.t;
  }
  // Fade-out before the fade-in ends: nothing written.
  FadeSettings early;
  early.FadeOutStartAt = 0.5f;
  EXPECT_FALSE(FadeAt(early, 0.7f).write);
  // Endless loop: the cycle of 5 s repeats.
  FadeSettings endless;
  endless.FadeLoopCount = 0;
  EXPECT_NEAR(FadeAt(endless, 10.5f).alpha, 0.5f * k, 1e-4f);
  EXPECT_FALSE(FadeAt(endless, 100.0f).over);
  // Without fading: the plain scale, or nothing without alpha.
  FadeSettings plain;
  plain.UseFadeInOut = false;
  EXPECT_NEAR(FadeAt(plain, 3.0f).alpha, k, 1e-6f);
  plain.UseAlpha = false;
  EXPECT_FALSE(FadeAt(plain, 3.0f).write);
}

TEST_F(EffectMaterialsTest, FadeVariantsOnTheirTargets) {
  // Renderer variant with defaults (fade-in at 0): collects nothing and writes nothing.
  GameObject* go = GameObject::Create("fade");
  MeshRenderer* r = RendererWith(go, FxMaterial());
  auto* fade = go->AddComponent<Script_FadeInOut_new>();
  Tick(30, 0.1f);
  EXPECT_TRUE(fade->rds.empty());
  EXPECT_EQ(r->sharedMaterial()->GetColor("_Color").a, 1.0f);

  // Renderer variant with a later fade-in: alpha 0 at start, the child renderer (inactive) too.
  GameObject* go2 = GameObject::Create("fade2");
  MeshRenderer* r2 = RendererWith(go2, FxMaterial());
  GameObject* kid = GameObject::Create("kid");
  kid->transform()->SetParent(go2->transform());
  MeshRenderer* rk = RendererWith(kid, FxMaterial());
  kid->SetActive(false);
  auto* fade2 = go2->AddComponent<Script_FadeInOut_new>();
  fade2->settings.FadeInStartAt = 0.5f;
  Tick(1, 0.1f);
  EXPECT_EQ(fade2->rds.size(), 2u);
  EXPECT_EQ(rk->material()->GetColor("_TintColor").a, 0.0f);
  Tick(9, 0.1f);  // 1.0 s: halfway in
  EXPECT_NEAR(r2->material()->GetColor("_Color").a, 0.5f * 128 / 255, 1e-3f);

  // Material variant with defaults fades the shared material and ends at 5 s.
  Material* shared = FxMaterial("shared");
  auto* fm = GameObject::Create("fm")->AddComponent<Script_FadeInOut_new_Material>();
  fm->ShareMaterial = shared;
  Tick(15, 0.1f);
  EXPECT_NEAR(shared->GetColor("_TintColor").a, 128.0f / 255, 1e-3f);
  EXPECT_NEAR(shared->GetColor("_Color").r, 1.0f, 1e-6f);  // colour kept
  Tick(36, 0.1f);
  EXPECT_TRUE(fm->over);
  EXPECT_EQ(shared->GetColor("_Color").a, 0.0f);
}

TEST_F(EffectMaterialsTest, ClickFlashDipsAndRemovesItsBlock) {
  GameObject* b = GameObject::Create("building");
  MeshRenderer* body = RendererWith(b, FxMaterial());
  GameObject* shadow = GameObject::Create("house_Shadow");
  shadow->transform()->SetParent(b->transform());
  MeshRenderer* sh = RendererWith(shadow, FxMaterial());
  auto* fx = b->AddComponent<Vorkelgame::BuildEffect>();
  Tick(1, 0.1f);
  fx->PlayClickEffect(0.5f, 1.0f);
  Tick(5, 0.1f);
  EXPECT_NEAR(Vorkelgame::BuildEffect::mPropertyBlock().GetColor("_ClickColor").r, 0.75f, 1e-4f);
  EXPECT_TRUE(body->HasPropertyBlock());
  EXPECT_FALSE(sh->HasPropertyBlock());
  Tick(5, 0.1f);
  EXPECT_NEAR(Vorkelgame::BuildEffect::mPropertyBlock().GetColor("_ClickColor").r, 1.0f, 1e-4f);
  Tick(1, 0.1f);  // at 1 s (within rounding of the summed frame times) the block goes
  EXPECT_NEAR(Vorkelgame::BuildEffect::mPropertyBlock().GetColor("_ClickColor").r, 1.0f, 1e-4f);
  EXPECT_FALSE(body->HasPropertyBlock());
  EXPECT_FALSE(fx->mIsPlay);
  EXPECT_EQ(fx->mTargetColor, 1.0f);
  // A zero time holds at 1 for ever.
  fx->PlayClickEffect(0.2f, 0.0f);
  Tick(50, 0.1f);
  EXPECT_TRUE(fx->mIsPlay);
  EXPECT_EQ(Vorkelgame::BuildEffect::mPropertyBlock().GetColor("_ClickColor").r, 1.0f);
}

TEST_F(EffectMaterialsTest, AdditiveTimerAdvancesPerMaterialAndLoops) {
  Time::set_fixedDeltaTime(0.125f);
  auto* c = GameObject::Create("add")->AddComponent<AdditiveAlphaController>();
  c->m_AlphaCurve = AnimationCurve::Linear(0, 0, 1, 1);
  c->m_RedCurve = AnimationCurve::Linear(0, 0, 1, 1);
  c->m_Loop = true;
  Material* a = FxMaterial("a");
  Material* b = FxMaterial("b");
  c->m_Material = {Ref<Material>(a), Ref<Material>(b)};
  Tick(1, 0.125f);  // one fixed step: a at 0, b at 0.125
  EXPECT_EQ(a->color().a, 0.0f);
  EXPECT_EQ(b->color().a, 0.125f);
  EXPECT_EQ(b->color().r, 0.125f);
  EXPECT_EQ(c->m_Timer, 0.25f);
  EXPECT_EQ(c->m_AnimTime, 1.0f);
  Tick(3, 0.125f);  // timer 1.0, not past the end
  EXPECT_EQ(c->m_Timer, 1.0f);
  Tick(1, 0.125f);  // 1.25 > 1: back to 0
  EXPECT_EQ(c->m_Timer, 0.0f);
  c->m_Reset = true;
  Tick(1, 0.125f);
  EXPECT_FALSE(c->m_Reset);
  EXPECT_EQ(c->m_Timer, 0.0f);
}

TEST_F(EffectMaterialsTest, TintLifeAndUpgradePulse) {
  GameObject* go = GameObject::Create("tint");
  MeshRenderer* r = RendererWith(go, FxMaterial());
  auto* bm = go->AddComponent<BaseMaterial>();
  bm->life = 1.0f;
  bm->UVSpeed = Vector2(1, 0);
  Ref<GameObject> ref(go);
  Tick(5, 0.1f);
  EXPECT_NEAR(r->material()->GetColor("_TintColor").a, 0.5f, 1e-5f);  // curve 1 x tint alpha 0.5
  EXPECT_NEAR(r->material()->mainTextureOffset().x, 0.5f, 1e-4f);
  Tick(7, 0.1f);
  EXPECT_FALSE(ref.alive());

  GameObject* up = GameObject::Create("up");
  Material* glow = FxMaterial("Fxpublicmtl296");
  glow->SetFloat("_AllPower", 3.5f);
  RendererWith(up, glow);
  Material* other = FxMaterial("plain");
  other->SetFloat("_AllPower", 1.0f);
  GameObject* kid = GameObject::Create("kid");
  kid->transform()->SetParent(up->transform());
  MeshRenderer* rk = RendererWith(kid, other);
  auto* anim = up->AddComponent<Vorkelgame::BuildUpgradeEffAnim>();
  Tick(2, 0.1f);
  ASSERT_EQ(anim->_materials.size(), 1u);
  EXPECT_NEAR(anim->_materials[0]->GetFloat("_AllPower"), 3.5f - 2 * 0.0685f, 1e-4f);  // falls per frame
  EXPECT_EQ(rk->material()->GetFloat("_AllPower"), 1.0f);
  Tick(46, 0.1f);  // below 0.3 after 47 frames
  EXPECT_GE(anim->_materials[0]->GetFloat("_AllPower"), 0.2f);
  EXPECT_TRUE(anim->_isFlag[0]);  // rising again after passing 0.3
}
