// Effect timing components on the fixed-step clock: delays, hit end, particle watcher, trail and
// speed resets, timed ends.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "lua/LuaState.h"
#include "render/DelayFx.h"
#include "render/effects/EffectTiming.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"

using namespace engine;

namespace {

class EffectTimingTest : public testsupport::EngineTest {
 protected:
  // Runs frames of 0.25 s up to game time t.
  void TickTo(double t) {
    while (Time::time() + 1e-6 < t) Tick(1, 0.25f);
  }
  static lua::LuaFunction Function(lua::LuaState& s, const std::string& name) {
    lua_getglobal(s.L(), name.c_str());
    lua::LuaFunction f = lua::LuaFunction::FromStack(s.L(), -1);
    lua_pop(s.L(), 1);
    return f;
  }
};

}  // namespace

TEST_F(EffectTimingTest, DelayHidesShowsAndEnds) {
  GameObject* go = GameObject::Create("fx");
  Ref<GameObject> ref(go);
  auto* d = go->AddComponent<Delay>();
  d->delayTime = 2.0f;
  d->duration = 3.0f;
  Tick(1, 0.25f);  // starts at 0.25 s
  const double start = Time::time();
  struct Row {
    double t;  // seconds after start
    bool alive, active;
  };
  for (const Row& r : {Row{0.0, true, false}, Row{1.75, true, false}, Row{2.0, true, true}, Row{4.75, true, true},
                       Row{5.0, false, false}}) {
    TickTo(start + r.t);
    EXPECT_EQ(ref.alive(), r.alive) << r.t;
    if (ref.alive()) EXPECT_EQ(go->activeSelf(), r.active) << r.t;
  }

  // ETDelayEffect: hidden at start, shown after its delay.
  GameObject* et = GameObject::Create("et");
  et->AddComponent<ETDelayEffect>()->Delay = 1.0f;
  Tick(1, 0.25f);
  EXPECT_FALSE(et->activeSelf());
  Tick(4, 0.25f);
  EXPECT_TRUE(et->activeSelf());
}

TEST_F(EffectTimingTest, DelayFxShowsAtOnceAndRestartsOnRequest) {
  GameObject* go = GameObject::Create("fx");
  auto* d = go->AddComponent<Vorkelgame::DelayFx>();
  EXPECT_EQ(d->delayTime, 1.0f);
  Tick(2, 0.25f);
  EXPECT_TRUE(go->activeSelf());  // nothing at start
  d->StartDelay();
  EXPECT_FALSE(go->activeSelf());
  Tick(2, 0.25f);
  d->StartDelay();  // again within the delay
  Tick(2, 0.25f);   // 1 s after the first: shown by the first step
  EXPECT_TRUE(go->activeSelf());
  Tick(2, 0.25f);  // the second step shows it again (already visible)
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(d->startCount(), 2);
  EXPECT_FALSE(Delayed::IsInvoking(d));

  // With a duration the object goes that long after it was shown.
  Ref<GameObject> ref(go);
  d->duration = 0.5f;
  d->StartDelay();
  Tick(4, 0.25f);
  EXPECT_TRUE(ref.alive());
  Tick(2, 0.25f);
  EXPECT_FALSE(ref.alive());
}

TEST_F(EffectTimingTest, HitPlayEndRestoresScaleAndAlpha) {
  GameObject* go = GameObject::Create("hit");
  go->transform()->set_localScale(Vector3(2, 2, 2));
  auto* img = go->AddComponent<ui::Image>();
  auto* hit = go->AddComponent<HitPlay>();
  Tick(1);
  go->transform()->set_localScale(Vector3(3, 1, 1));
  img->set_color(Color(0.2f, 0.4f, 0.6f, 0.1f));
  hit->PlayEnd();
  EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(img->color(), Color(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(EffectTimingTest, TimedEndsAndProjectile) {
  // DeadTime counts from when it wakes: configured on inactive objects, as on a template.
  GameObject* root = GameObject::Create("effect");
  GameObject* child = GameObject::Create("part");
  child->transform()->SetParent(root->transform());
  Ref<GameObject> rootRef(root);
  child->SetActive(false);
  child->AddComponent<DeadTime>()->destroyRoot = true;
  child->SetActive(true);
  GameObject* own = GameObject::Create("own");
  Ref<GameObject> ownRef(own);
  own->SetActive(false);
  own->AddComponent<DeadTime>()->deadTime = 0.5f;
  own->SetActive(true);
  GameObject* timed = GameObject::Create("timed");
  Ref<GameObject> timedRef(timed);
  timed->AddComponent<DestroyAfterTime>()->lifetime = 1.0f;
  GameObject* still = GameObject::Create("shell0");
  still->transform()->set_position(Vector3(1, 0, 0));
  still->AddComponent<TankProjectile>()->Lifetime = 2.0f;
  Ref<GameObject> stillRef(still);
  GameObject* moving = GameObject::Create("shell2");
  auto* tp = moving->AddComponent<TankProjectile>();
  tp->Speed = 2.0f;
  tp->Lifetime = 2.0f;

  TickTo(0.5);
  EXPECT_FALSE(ownRef.alive());
  EXPECT_TRUE(rootRef.alive());
  TickTo(1.0);
  EXPECT_TRUE(timedRef.alive());  // started at 0.25 s
  EXPECT_TRUE(rootRef.alive());
  EXPECT_EQ(still->transform()->position(), Vector3(1, 0, 0));
  EXPECT_NEAR(moving->transform()->position().z, 2.0f, 1e-4f);  // 4 frames of 0.25 s at 2
  TickTo(1.25);
  EXPECT_FALSE(timedRef.alive());
  TickTo(1.5);
  EXPECT_FALSE(rootRef.alive());  // 1.5 s by default: the whole effect
  TickTo(2.25);
  EXPECT_FALSE(stillRef.alive());
}

TEST_F(EffectTimingTest, AutoDestructionCallsOnceAndGoes) {
  testsupport::LogCapture log;
  lua::LuaState lua;
  ASSERT_EQ(luatest::RunError(lua, "n = 0; f = function() n = n + 1 end; g = function() n = n + 100 end; "
                                   "bad = function() error('boom in callback') end"),
            "");
  // Without systems: fires in its first frame; a second function is refused.
  GameObject* a = GameObject::Create("a");
  auto* pad = a->AddComponent<Vorkelgame::ParticleAutoDestruction>();
  pad->SetDestroyFunction(Function(lua, "f"));
  pad->SetDestroyFunction(Function(lua, "g"));
  EXPECT_EQ(log.Count("add ParticleAutoDestruction error callback != null"), 1);
  Ref<Vorkelgame::ParticleAutoDestruction> padRef(pad);
  Tick(1);
  EXPECT_EQ(luatest::Eval(lua, "n"), "1");
  EXPECT_FALSE(padRef.alive());
  EXPECT_TRUE(Ref<GameObject>(a).alive());
  Tick(3);
  EXPECT_EQ(luatest::Eval(lua, "n"), "1");

  // With a playing system: only once it stopped. A throwing function is logged and the component goes.
  GameObject* b = GameObject::Create("b");
  GameObject* kid = GameObject::Create("kid");
  kid->transform()->SetParent(b->transform());
  auto* ps = kid->AddComponent<ParticleSystem>();
  ps->main().loop = false;
  ps->main().duration = 1.0f;
  ps->Play();
  auto* pb = b->AddComponent<Vorkelgame::ParticleAutoDestruction>();
  pb->SetDestroyFunction(Function(lua, "bad"));
  Ref<Vorkelgame::ParticleAutoDestruction> pbRef(pb);
  Tick(2, 0.25f);
  EXPECT_TRUE(pbRef.alive());
  EXPECT_EQ(log.Count("boom in callback"), 0);
  ps->Stop();
  Tick(1, 0.25f);
  EXPECT_FALSE(pbRef.alive());
  EXPECT_EQ(log.Count("boom in callback"), 1);
  EXPECT_EQ(lua::LuaRef::LiveCount(), 0);
}

TEST_F(EffectTimingTest, TrailResetAndSpeedScale) {
  GameObject* fx = GameObject::Create("fx");
  auto* t1 = fx->AddComponent<TrailRenderer>();
  GameObject* kid = GameObject::Create("kid");
  kid->transform()->SetParent(fx->transform());
  auto* t2 = kid->AddComponent<TrailRenderer>();
  auto* reset = fx->AddComponent<Vorkelgame::EffectStatusReset>();
  EXPECT_EQ(reset->trails.size(), 2u);
  Object::DestroyImmediate(kid);
  reset->Reset();  // the destroyed trail is skipped
  EXPECT_EQ(t1->clearCount(), 1);
  (void)t2;

  testsupport::LogCapture log;
  GameObject* go = GameObject::Create("speed");
  go->SetActive(false);
  auto* p1 = GameObject::Create("p1")->AddComponent<ParticleSystem>();
  auto* p2 = GameObject::Create("p2")->AddComponent<ParticleSystem>();
  p1->main().startDelay = 1.0f;
  p2->main().startDelay = 4.0f;
  auto* anim = GameObject::Create("anim")->AddComponent<Animator>();
  auto* v = go->AddComponent<Vorkelgame::FxSetVelocity>();
  v->particleList = {Ref<ParticleSystem>(p1), Ref<ParticleSystem>(), Ref<ParticleSystem>(p2)};
  v->animatorList = {Ref<Animator>(anim)};
  go->SetActive(true);  // wakes
  EXPECT_EQ(log.Count("==============speed=======particleSystem is null========="), 1);
  ASSERT_EQ(v->initData.size(), 3u);  // the empty entry keeps its slot
  v->SetScale(2.0f);
  EXPECT_EQ(p1->main().startDelay, 0.5f);
  EXPECT_EQ(p2->main().startDelay, 2.0f);
  EXPECT_EQ(anim->speed(), 2.0f);
  v->SetScale(4.0f);  // from the recorded delays
  EXPECT_EQ(p1->main().startDelay, 0.25f);
  EXPECT_EQ(p2->main().startDelay, 1.0f);
  v->SetScale(0.0f);
  v->SetScale(-1.0f);
  EXPECT_EQ(p2->main().startDelay, 1.0f);
  EXPECT_EQ(anim->speed(), 4.0f);
}
