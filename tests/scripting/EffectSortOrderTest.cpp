// Effect sort orders: shifts from the authored order kept in UserData, the tree walk, and the
// whole-tree effect helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "render/DelayFx.h"
#include "render/ParticleScaler.h"
#include "render/StaticBatching.h"
#include "scripting/LuaUtilEffect.h"
#include "scripting/UIPanel.h"
#include "support/EngineFixture.h"
#include "ui/effects/ParticleMask.h"
#include "world/UserData.h"

using namespace Vorkelgame;
namespace LU = Vorkelgame::LuaUtil;

namespace {

class EffectSortOrder : public testsupport::EngineTest {
 protected:
  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    auto* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  static engine::ParticleSystemRenderer* Particle(engine::GameObject* go, int authored) {
    go->AddComponent<engine::ParticleSystem>();
    auto* r = go->GetComponent<engine::ParticleSystemRenderer>();
    r->set_sortingOrder(authored);
    return r;
  }
  static std::string Record(engine::GameObject* go) {
    auto* d = go->GetComponent<UserData>();
    return d && d->ContainsKey("sortingOrder") ? d->GetUserData("sortingOrder") : "-";
  }
};

TEST_F(EffectSortOrder, AShiftIsAlwaysFromTheAuthoredOrder) {
  auto* fx = Child(nullptr, "fx");
  auto* r = Particle(fx, 3);
  struct Step {
    int offset;
    int expected;
  };
  for (const Step& s : std::vector<Step>{{101, 104}, {6001, 6004}, {6001, 6004}, {0, 3}, {-10, -7}}) {
    LU::SetSortOrderParticle(fx, s.offset);
    EXPECT_EQ(r->sortingOrder(), s.expected) << s.offset;
  }
  EXPECT_EQ(Record(fx), "3");
}

TEST_F(EffectSortOrder, EveryKindOfPieceKeepsItsBaseAndOneRecordServesTheObject) {
  auto* canvasGo = Child(nullptr, "canvas");
  auto* canvas = canvasGo->AddComponent<engine::Canvas>();
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(7);
  auto* trailGo = Child(nullptr, "trail");
  auto* trail = trailGo->AddComponent<engine::TrailRenderer>();
  trail->set_sortingOrder(2);
  auto* meshGo = Child(nullptr, "mesh");
  auto* mesh = meshGo->AddComponent<engine::MeshRenderer>();
  mesh->set_sortingOrder(-1);

  for (int round = 0; round < 2; ++round) {
    LU::SetSortOrderCanvas(canvas, 100);
    LU::SetSortOrderTrailRenderer(trail, 100);
    LU::SetSortOrderMeshRenderer(mesh, 100);
  }
  EXPECT_EQ(canvas->sortingOrder(), 107);
  EXPECT_EQ(trail->sortingOrder(), 102);
  EXPECT_EQ(mesh->sortingOrder(), 99);

  // A second piece on the same object uses the record the first one wrote.
  auto* both = Child(nullptr, "both");
  auto* first = Particle(both, 5);
  auto* second = both->AddComponent<engine::TrailRenderer>();
  second->set_sortingOrder(40);
  LU::SetSortOrderParticle(both, 10);
  LU::SetSortOrderTrailRenderer(second, 10);
  EXPECT_EQ(first->sortingOrder(), 15);
  EXPECT_EQ(second->sortingOrder(), 15);

  // Null pieces do nothing.
  LU::SetSortOrderCanvas(nullptr, 1);
  LU::SetSortOrderParticle(nullptr, 1);
  LU::SetSortOrderParticle(Child(nullptr, "no renderer"), 1);
}

TEST_F(EffectSortOrder, AUserDataWithoutTheKeyGivesThePlainOffset) {
  auto* fx = Child(nullptr, "fx");
  auto* r = Particle(fx, 3);
  fx->AddComponent<UserData>()->SetUserData("other", "x");
  LU::SetSortOrderParticle(fx, 250);
  EXPECT_EQ(r->sortingOrder(), 250);
  EXPECT_EQ(Record(fx), "-");
}

TEST_F(EffectSortOrder, TheTreeWalkShiftsDescendantsOnlyAndInactiveOnesToo) {
  auto* root = Child(nullptr, "root");
  auto* rootRenderer = Particle(root, 1);
  auto* rootCanvas = root->AddComponent<engine::Canvas>();
  rootCanvas->set_sortingOrder(9);
  auto* a = Child(root, "a");
  auto* ra = Particle(a, 2);
  auto* hidden = Child(a, "hidden");
  auto* rh = Particle(hidden, 4);
  hidden->SetActive(false);
  auto* b = Child(root, "b");
  auto* canvasB = b->AddComponent<engine::Canvas>();
  canvasB->set_overrideSorting(true);
  canvasB->set_sortingOrder(20);

  LU::SetSortOrderByParticalSystem(root->transform(), 1000);
  EXPECT_EQ(rootRenderer->sortingOrder(), 1);
  EXPECT_EQ(rootCanvas->sortingOrder(), 9);
  EXPECT_EQ(ra->sortingOrder(), 1002);
  EXPECT_EQ(rh->sortingOrder(), 1004);
  EXPECT_EQ(canvasB->sortingOrder(), 1020);

  LU::SetEffectSortOrder(root, 50);  // no ParticleScaler: the root's renderer stays
  EXPECT_EQ(rootRenderer->sortingOrder(), 1);
  EXPECT_EQ(ra->sortingOrder(), 52);
  root->AddComponent<ParticleScaler>();
  LU::SetEffectSortOrder(root, 50);
  EXPECT_EQ(rootRenderer->sortingOrder(), 51);
  EXPECT_EQ(ra->sortingOrder(), 52);
  LU::SetEffectSortOrder(nullptr, 50);
}

TEST_F(EffectSortOrder, FixedOrdersIgnoreRecords) {
  auto* root = Child(nullptr, "root");
  auto* r0 = Particle(root, 3);
  LU::SetSortOrderParticle(root, 100);
  auto* hidden = Child(root, "hidden");
  hidden->SetActive(false);
  auto* r1 = hidden->AddComponent<engine::MeshRenderer>();
  LU::SetParticleSystemRenderOrder(root, 77);
  EXPECT_EQ(r0->sortingOrder(), 77);
  EXPECT_EQ(r1->sortingOrder(), 77);
  EXPECT_EQ(Record(root), "3");

  auto* canvasGo = Child(nullptr, "canvas");
  auto* canvas = canvasGo->AddComponent<engine::Canvas>();
  LU::SetCanvasSortOrder(canvasGo, 12);
  EXPECT_EQ(canvas->sortingOrder(), 12);
  EXPECT_FALSE(canvas->overrideSorting());
  LU::SetCanvasSortOrder(Child(nullptr, "plain"), 12);  // no canvas: nothing
}

TEST_F(EffectSortOrder, CanvasSwitchesReachActiveDescendantsOnly) {
  auto* root = Child(nullptr, "root");
  auto* own = root->AddComponent<engine::Canvas>();
  auto* child = Child(root, "child");
  auto* childCanvas = child->AddComponent<engine::Canvas>();
  auto* hidden = Child(root, "hidden");
  auto* hiddenCanvas = hidden->AddComponent<engine::Canvas>();
  hidden->SetActive(false);

  LU::SetUIActive(root, false);
  EXPECT_FALSE(own->enabled());
  EXPECT_TRUE(childCanvas->enabled());
  LU::SetUIActive(root, true);
  LU::SetAllCanvasActive(root, false);
  EXPECT_FALSE(own->enabled());
  EXPECT_FALSE(childCanvas->enabled());
  EXPECT_TRUE(hiddenCanvas->enabled());
  LU::UpdateCanvasEnabled(root, true);
  EXPECT_TRUE(own->enabled());
  EXPECT_TRUE(childCanvas->enabled());
}

TEST_F(EffectSortOrder, WholeTreeHelpersTouchTheActivePartOnly) {
  auto* root = Child(nullptr, "root");
  root->AddComponent<engine::ParticleSystem>();
  auto* trail = Child(root, "trail")->AddComponent<engine::TrailRenderer>();
  auto* delayGo = Child(root, "delay");
  auto* delay = delayGo->AddComponent<DelayFx>();
  auto* hidden = Child(root, "hidden");
  auto* hiddenParticles = hidden->AddComponent<engine::ParticleSystem>();
  auto* hiddenTrail = hidden->AddComponent<engine::TrailRenderer>();
  hidden->SetActive(false);
  auto* rootParticles = root->GetComponent<engine::ParticleSystem>();
  rootParticles->Stop();
  hiddenParticles->Stop();
  const int plays = rootParticles->playCount(), hiddenPlays = hiddenParticles->playCount();

  LU::ReplayParticle(root);
  LU::TrailRendererClear(root);
  LU::ResetDelay(root);
  EXPECT_EQ(rootParticles->playCount(), plays + 1);
  EXPECT_EQ(hiddenParticles->playCount(), hiddenPlays);
  EXPECT_EQ(trail->clearCount(), 1);
  EXPECT_EQ(hiddenTrail->clearCount(), 0);
  EXPECT_EQ(delay->startCount(), 1);
}

TEST_F(EffectSortOrder, CombineLeavesOutShadowMeshes) {
  StaticBatching::Clear();
  auto* root = Child(nullptr, "root");
  root->AddComponent<engine::MeshRenderer>();
  Child(root, "wall")->AddComponent<engine::MeshRenderer>();
  Child(root, "wall_Shadow")->AddComponent<engine::MeshRenderer>();
  Child(root, "big_Shadow_lod1")->AddComponent<engine::MeshRenderer>();
  auto* hidden = Child(root, "hidden");
  hidden->AddComponent<engine::MeshRenderer>();
  hidden->SetActive(false);
  LU::Combine(root);
  ASSERT_EQ(StaticBatching::Batches().size(), 1u);
  const auto& batch = StaticBatching::Batches()[0];
  EXPECT_EQ(batch.root.get(), root);
  std::vector<std::string> names;
  for (const auto& o : batch.objects) names.push_back(o->name());
  EXPECT_EQ(names, (std::vector<std::string>{"root", "wall"}));
  StaticBatching::Clear();
}

TEST_F(EffectSortOrder, TheParticleMaskIsReplacedAndTheHeadUpPanelAddedDisabled) {
  auto* go = Child(nullptr, "fx");
  LU::SetParticleMask(go);
  auto* first = go->GetComponent<ParticleMask>();
  ASSERT_TRUE(first);
  const int firstId = first->GetInstanceID();
  LU::SetParticleMask(go);
  ASSERT_EQ(go->GetComponents<ParticleMask>().size(), 1u);
  EXPECT_NE(go->GetComponent<ParticleMask>()->GetInstanceID(), firstId);
  LU::SetParticleMask(nullptr);

  LU::AddDisableUIPanel(go);
  ASSERT_TRUE(go->GetComponent<UIPanel>());
  EXPECT_FALSE(go->GetComponent<UIPanel>()->enabled());
  LU::AddDisableUIPanel(nullptr);
}

}  // namespace

#include "scripting/LuaUtilEffectLua.h"
#include "lua/LuaBind.h"
#include "lua/LuaState.h"

namespace {

TEST_F(EffectSortOrder, ScriptsReachTheHelpersThroughLuaUtil) {
  lua::LuaState state;
  lua::Module(state, "").Class<engine::GameObject>("GameObject");
  RegisterLuaUtilEffect(state);
  auto* fx = Child(nullptr, "fx");
  auto* r = Particle(fx, 3);
  lua::LuaValue<engine::GameObject*>::Push(state.L(), fx);
  lua_setglobal(state.L(), "fx");
  ASSERT_TRUE(state.DoString(R"(
    local LuaUtil = require("Vorkelgame.LuaUtil")
    LuaUtil.SetSortOrderParticle(fx, 101)
    LuaUtil.SetSortOrderParticle(fx, 6001)
    LuaUtil.SetEffectSortOrder(nil, 1)
  )"));
  EXPECT_EQ(r->sortingOrder(), 6004);
}

}  // namespace
