// Effect components from scripts: the preloaded classes and LuaUtil.ResetDelay restarting a DelayFx.
#include <gtest/gtest.h>

#include "engine/content/AssetBundle.h"
#include "engine/content/Assets.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Prefab.h"
#include "support/BundleBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaRef.h"
#include "render/DelayFx.h"
#include "render/effects/BuildEffect.h"
#include "render/effects/EffectTiming.h"
#include "render/effects/MaterialAnimators.h"
#include "engine/anim/Animator.h"
#include "render/ParticleScaler.h"
#include "scripting/LuaMain.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"

using namespace Vorkelgame;

namespace {
class EffectsLua : public testsupport::EngineTest {};
}  // namespace

TEST_F(EffectsLua, PreloadedEffectClassesAndResetDelay) {
  testsupport::LogCapture log;
  LuaMain main;
  main.Bind(nullptr);
  lua::LuaState& s = *main.State();
  for (const char* key : {"Vorkelgame.ParticleAutoDestruction", "Vorkelgame.FxSetVelocity", "Vorkelgame.EffectStatusReset",
                          "Vorkelgame.BuildEffect", "Vorkelgame.ParticleScaler"})
    EXPECT_EQ(luatest::Eval(s, std::string("type(require('") + key + "'))"), "table") << key;

  auto* pad = engine::GameObject::Create("a")->AddComponent<ParticleAutoDestruction>();
  auto* bad = engine::GameObject::Create("b")->AddComponent<ParticleAutoDestruction>();
  engine::GameObject* fx = engine::GameObject::Create("fx");
  fx->SetActive(false);
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  ps->main().startDelay = 3.0f;
  auto* vel = fx->AddComponent<FxSetVelocity>();
  vel->particleList = {engine::Ref<engine::ParticleSystem>(ps)};
  auto* trail = fx->AddComponent<engine::TrailRenderer>();
  auto* reset = fx->AddComponent<EffectStatusReset>();
  fx->SetActive(true);
  auto* body = fx->AddComponent<engine::MeshRenderer>();
  auto* build = fx->AddComponent<BuildEffect>();
  engine::GameObject* tmpl = engine::GameObject::Create("template");
  engine::GameObject* delayed = engine::GameObject::Create("delayed");
  delayed->transform()->SetParent(tmpl->transform());
  auto* delay = delayed->AddComponent<DelayFx>();
  delay->delayTime = 0.5f;

  lua::LuaTable g = s.GetTable("_G");
  g.Set("pad", pad);
  g.Set("bad", bad);
  g.Set("vel", vel);
  g.Set("reset", reset);
  g.Set("build", build);
  g.Set("tmpl", tmpl);
  ASSERT_EQ(luatest::RunError(s, R"(
    n = 0
    pad:SetDestroyFunction(function() n = n + 1 end)
    pad:SetDestroyFunction(function() n = n + 100 end)
    bad:SetDestroyFunction(function() error('script fault') end)
    vel:SetScale(2)
    reset:Reset()
    build:PlayClickEffect(0.5, 1)
    require('Vorkelgame.LuaUtil').ResetDelay(tmpl)
  )"),
            "");
  EXPECT_EQ(log.Count("add ParticleAutoDestruction error callback != null"), 1);
  EXPECT_EQ(ps->main().startDelay, 1.5f);
  EXPECT_EQ(luatest::Eval(s, "vel.initData[1]"), "3");
  EXPECT_EQ(trail->clearCount(), 1);
  EXPECT_FALSE(delayed->activeSelf());
  Tick(3, 0.25f);
  EXPECT_EQ(luatest::Eval(s, "n"), "1");
  EXPECT_EQ(log.Count("script fault"), 1);
  EXPECT_TRUE(body->HasPropertyBlock());
  EXPECT_TRUE(delayed->activeSelf());
  EXPECT_EQ(delay->startCount(), 1);
}

TEST_F(EffectsLua, ResetDelayRestartsATemplateFromABundle) {
  // The template: an effect whose burst shows 0.5 s after a restart and ends 1 s after showing.
  engine::GameObject* src = engine::GameObject::Create("Fx");
  engine::GameObject* burst = engine::GameObject::Create("burst");
  burst->transform()->SetParent(src->transform());
  auto* d = burst->AddComponent<DelayFx>();
  d->delayTime = 0.5f;
  d->duration = 1.0f;
  const std::string text = engine::PrefabFormat::WritePrefab(src).dump();
  engine::Object::DestroyImmediate(src);
  testsupport::BundleBuilder b(temp_->path() / "content");
  b.Asset("Res/Effect/Fx.prefab", text);
  ASSERT_TRUE(b.Pack(temp_->path() / "out").ok);
  auto* bundle = engine::AssetBundle::LoadFromFile(
      testsupport::BundleBuilder::BundleFile(temp_->path() / "out", "res/effect.gamepak.bytes").string());
  ASSERT_TRUE(bundle);
  auto* raw = bundle->LoadAsset<engine::RawAsset>("Fx.prefab");
  ASSERT_TRUE(raw);
  engine::Prefab* prefab = engine::Prefab::Parse(raw->bytes(), "Fx");
  ASSERT_TRUE(prefab);
  engine::GameObject* fx = prefab->Instantiate();
  ASSERT_TRUE(fx);
  engine::GameObject* shown = fx->transform()->GetChild(0)->gameObject();
  EXPECT_TRUE(shown->activeSelf());  // a DelayFx shows at once
  ASSERT_EQ(shown->GetComponent<DelayFx>()->delayTime, 0.5f);

  LuaMain main;
  main.Bind(nullptr);
  lua::LuaState& s = *main.State();
  s.GetTable("_G").Set("fx", fx);
  ASSERT_EQ(luatest::RunError(s, "require('Vorkelgame.LuaUtil').ResetDelay(fx)"), "");
  EXPECT_FALSE(shown->activeSelf());
  engine::Ref<engine::GameObject> ref(shown);
  Tick(2, 0.25f);
  EXPECT_TRUE(shown->activeSelf());
  Tick(4, 0.25f);
  EXPECT_FALSE(ref.alive());  // ended its duration after showing
}

TEST_F(EffectsLua, ParticleScalerFromScripts) {
  testsupport::LogCapture log;
  LuaMain main;
  main.Bind(nullptr);
  lua::LuaState& s = *main.State();
  engine::GameObject* fx = engine::GameObject::Create("fx");
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  ps->main().startSize = 1.5f;
  auto* scaler = fx->AddComponent<ParticleScaler>();
  s.GetTable("_G").Set("scaler", scaler);
  ASSERT_EQ(luatest::RunError(s, R"(
    scaler.alsoScaleGameobject = false
    scaler.particleScale = 2
    scaler:Once()
    scaler.particleScale = 0
    scaler:Once()
  )"),
            "");
  EXPECT_EQ(ps->main().startSize, 3.0f);
  EXPECT_EQ(scaler->prevScale, 2.0f);
  EXPECT_EQ(fx->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(luatest::Eval(s, "scaler.particleScale"), "0");
  EXPECT_EQ(log.Count("particleScale must be above 0"), 1);
}

// Scripts require the upgrade glow and hand an effect the particle systems and animators it scales.
TEST_F(EffectsLua, UpgradeGlowAndWritableVelocityLists) {
  LuaMain main;
  main.Bind(nullptr);
  lua::LuaState& s = *main.State();
  engine::GameObject* fx = engine::GameObject::Create("fx");
  auto* glow = fx->AddComponent<BuildUpgradeEffAnim>();
  auto* vel = fx->AddComponent<FxSetVelocity>();
  engine::GameObject* a = engine::GameObject::Create("a");
  auto* ps = a->AddComponent<engine::ParticleSystem>();
  ps->main().startDelay = 0.0f;
  auto* anim = a->AddComponent<engine::Animator>();
  lua::LuaTable g = s.GetTable("_G");
  g.Set("glow", glow);
  g.Set("vel", vel);
  g.Set("ps", ps);
  g.Set("anim", anim);
  ASSERT_EQ(luatest::RunError(s, R"(
    local Glow = require('Vorkelgame.BuildUpgradeEffAnim')
    assert(type(Glow) == 'table')
    assert(glow.gameObject.name == 'fx' and glow.enabled)
    vel.particleList = {ps}
    vel.animatorList = {anim}
    vel.initData = {4}
    vel:SetScale(2)
    n = #vel.particleList .. ',' .. #vel.animatorList .. ',' .. tostring(vel.animatorList[1] == anim)
  )"),
            "");
  EXPECT_EQ(luatest::Eval(s, "n"), "1,1,true");
  EXPECT_FLOAT_EQ(ps->main().startDelay, 2.0f);
  EXPECT_FLOAT_EQ(anim->speed(), 2.0f);
}

// What an effect did shows to scripts: material values, a renderer's materials and lightmap place, a
// line's points and an animator's speed.
TEST_F(EffectsLua, ScriptsReadWhatEffectsShow) {
  LuaMain main;
  main.Bind(nullptr);
  lua::LuaState& s = *main.State();
  engine::GameObject* go = engine::GameObject::Create("fx");
  auto* mesh = go->AddComponent<engine::MeshRenderer>();
  engine::Material* m = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
  m->set_color(engine::Color(0.5f, 0.25f, 1, 1));
  m->SetFloat("_Power", 3);
  m->EnableKeyword("_GLOW");
  mesh->set_sharedMaterial(m);
  mesh->set_lightmapIndex(4);
  auto* line = engine::GameObject::Create("line")->AddComponent<engine::LineRenderer>();
  line->SetPositions({engine::Vector3(1, 2, 3), engine::Vector3(4, 5, 6)});
  auto* anim = go->AddComponent<engine::Animator>();
  anim->set_speed(2);
  lua::LuaTable g = s.GetTable("_G");
  g.Set("mesh", static_cast<engine::Renderer*>(mesh));
  g.Set("line", line);
  g.Set("anim", anim);
  EXPECT_EQ(luatest::Eval(s, "mesh.sharedMaterial:GetColor('_Color').g"), "0.25");
  EXPECT_EQ(luatest::Eval(s, "mesh.sharedMaterial:GetFloat('_Power')"), "3");
  EXPECT_EQ(luatest::Eval(s, "tostring(mesh.sharedMaterials[1]:IsKeywordEnabled('_GLOW'))"), "true");
  EXPECT_EQ(luatest::Eval(s, "mesh.sharedMaterial:GetTexture('_MainTex') == nil"), "true");
  EXPECT_EQ(luatest::Eval(s, "mesh.lightmapIndex"), "4");
  EXPECT_EQ(luatest::Eval(s, "line.positionCount .. ',' .. line:GetPosition(1).z"), "2,6");
  EXPECT_EQ(luatest::Eval(s, "anim.speed"), "2");
}
