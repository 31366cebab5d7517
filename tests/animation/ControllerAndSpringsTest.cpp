// The animation controller over the player, the animator and the legacy animation; spring bones
// with colliders; the test animator scene.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimationTestSupport.h"
#include "animation/AnimationController.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/storage/Application.h"
#include "engine/ui/Button.h"
#include "foundation/EventManager.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;
using engine::Vector3;

namespace {

class ControllerAndSpringsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Time::set_fixedDeltaTime(0.02f);
  }
  void TearDown() override {
    engine::Application::setTargetFrameRate(-1);
    EventManager::Release();
    EngineTest::TearDown();
  }
  engine::RuntimeAnimatorController* Controller() {
    auto* c = engine::RuntimeAnimatorController::Create("c");
    for (const char* s : {"stand", "run", "open"}) c->AddState(s, engine::AnimationClip::Create(s, 1.0f, true));
    return c;
  }
  // A chain root > bone > tip along +y, springs on root and bone.
  struct Chain {
    engine::GameObject* root;
    SpringManager* manager;
    SpringBone* bone;
    SpringBone* tip;
  };
  Chain MakeChain() {
    Chain c;
    c.root = engine::GameObject::Create("Hair");
    c.manager = c.root->AddComponent<SpringManager>();
    engine::GameObject* b = engine::GameObject::Create("Bone");
    b->transform()->SetParent(c.root->transform(), false);
    engine::GameObject* t = engine::GameObject::Create("Tip");
    t->transform()->SetParent(b->transform(), false);
    t->transform()->set_localPosition({0, 1, 0});
    c.bone = b->AddComponent<SpringBone>();
    c.tip = t->AddComponent<SpringBone>();
    c.bone->Child = engine::Ref<SpringBone>(c.tip);
    c.bone->SpringForce = Vector3(1, 0, 0);  // blows the tip towards +x
    c.manager->ListBone = {engine::Ref<SpringBone>(c.bone)};
    return c;
  }
};

}  // namespace

TEST_F(ControllerAndSpringsTest, ControllerPlaysEachActionOnceOnWhatTheObjectHas) {
  auto* go = engine::GameObject::Create("Leader");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->set_runtimeAnimatorController(Controller());
  auto* ctl = go->AddComponent<AnimationController>();
  EXPECT_EQ(ctl->type(), AnimationController::AnimationType::Animator);
  ctl->Play("run");
  Tick(3, 0.1f);
  const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  ctl->Play("run");  // not restarted
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
  ctl->Play("stand");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "stand");
  ctl->Play("run");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "run");

  // A player wins over an animator on the same object.
  animtest::MakeCamera();
  auto m = animtest::MakeModel<animtest::RecordingRenderer>("Hero", "controller", {{"stand", "Stand"}, {"run", "Run"}});
  m.renderer->clips = {animtest::Clip("Stand", 10), animtest::Clip("Run", 10)};
  m.root->AddComponent<engine::Animator>()->set_runtimeAnimatorController(Controller());
  auto* both = m.root->AddComponent<AnimationController>();
  m.root->SetActive(true);
  EXPECT_EQ(both->type(), AnimationController::AnimationType::GPUAnimation);
  both->Play("run", true, false);
  EXPECT_EQ(m.player->CurrentName, "run");

  auto* legacy = engine::GameObject::Create("Old");
  auto* anim = legacy->AddComponent<engine::Animation>();
  anim->AddClip(engine::AnimationClip::Create("stand", 1.0f, true), "stand");
  auto* lc = legacy->AddComponent<AnimationController>();
  EXPECT_EQ(lc->type(), AnimationController::AnimationType::Animation);
  lc->Play("stand");
  EXPECT_TRUE(anim->IsPlaying("stand"));
  EXPECT_EQ(engine::GameObject::Create("Bare")->AddComponent<AnimationController>()->type(),
            AnimationController::AnimationType::None);
}

TEST_F(ControllerAndSpringsTest, SpringsSoftnessLengthAndFrameRates) {
  struct Row {
    float softness;
    int fps;
    bool swings;
  };
  const std::vector<Row> rows = {{0.0f, -1, false}, {1.0f, -1, true}, {1.0f, 60, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.softness);
    engine::Application::setTargetFrameRate(row.fps);
    Chain c = MakeChain();
    EXPECT_EQ(c.manager->StiffnessCurve.Evaluate(0.5f), 1.0f);  // flat 1 from 0 to 1
    EXPECT_EQ(c.manager->DragCurve.length(), 2);
    c.manager->Softness = row.softness;
    Tick(10, 1.0f / 30.0f);
    const Vector3 tipPos = c.tip->transform()->position();
    if (row.swings) EXPECT_GT(tipPos.x, 0.05f);
    else EXPECT_EQ(c.bone->transform()->localRotation(), engine::Quaternion::identity());
    // The simulated tip keeps the rest length from the bone.
    EXPECT_NEAR(Vector3::Distance(c.bone->tip(), c.bone->transform()->position()), 1.0f, 1e-4f);
    engine::Object::DestroyImmediate(c.root);
  }
  // At a target of 60 frames the stiffness is half that at 30: less pull back, a wider swing.
  auto swing = [&](int fps) {
    engine::Application::setTargetFrameRate(fps);
    Chain c = MakeChain();
    c.bone->StiffnessForce = 0.5f;
    c.bone->SpringForce = Vector3(0.2f, 0, 0);
    Tick(1, 1.0f / 30.0f);
    Tick(1, 1.0f / 30.0f);
    const float x = c.bone->tip().x;
    engine::Object::DestroyImmediate(c.root);
    return x;
  };
  EXPECT_GT(swing(60), swing(30));
  // And exactly half: after the first update the tip is the rest tip moved by the stiffness along
  // the rest direction (+y) and by the spring force (0.2, 0, 0), put back at the rest length 1 from
  // the bone at the origin, so x / y = 0.2 / (1 + stiffness).
  auto stiffness = [&](int fps) {
    engine::Application::setTargetFrameRate(fps);
    Chain c = MakeChain();
    c.bone->StiffnessForce = 0.5f;
    c.bone->SpringForce = Vector3(0.2f, 0, 0);
    Tick(1, 1.0f / 30.0f);
    const Vector3 tip = c.bone->tip();
    engine::Object::DestroyImmediate(c.root);
    return 0.2f * tip.y / tip.x - 1.0f;
  };
  EXPECT_NEAR(stiffness(30), 0.5f, 1e-4f);
  EXPECT_NEAR(stiffness(60), 0.25f, 1e-4f);
}

TEST_F(ControllerAndSpringsTest, CollidersSpheresLayersAndHitches) {
  auto* colGo = engine::GameObject::Create("Col");
  auto* child = engine::GameObject::Create("Dir");
  child->transform()->SetParent(colGo->transform(), false);
  child->transform()->set_localPosition({0, 0, 1});
  auto* col = colGo->AddComponent<SpringCollider>();
  col->Count = 3;
  col->Offset = 0.1f;
  col->ColliderDis = 0.2f;
  EXPECT_EQ(col->GetColliderPos(0), Vector3(0, 0, 0.1f));
  EXPECT_EQ(col->GetColliderPos(1), Vector3(0, 0, 0.3f));
  EXPECT_EQ(col->GetColliderPos(2), Vector3(0, 0, 0.5f));
  auto* lone = engine::GameObject::Create("Lone")->AddComponent<SpringCollider>();
  lone->Count = 3;
  EXPECT_EQ(lone->GetColliderPos(2), Vector3::zero());  // no child: sphere 0 only, at the collider

  // A collider sphere in the tip's way pushes it out, unless the bone's mask lacks its layer.
  auto push = [&](int mask) {
    Chain c = MakeChain();
    c.bone->SpringForce = Vector3::zero();
    c.bone->ColliderCullMask = mask;
    auto* blocker = engine::GameObject::Create("Blocker");
    blocker->transform()->set_position({0.1f, 1, 0});
    auto* sc = blocker->AddComponent<SpringCollider>();
    sc->Layer = 5;
    sc->Radius = 0.3f;
    c.manager->ListCollider = {engine::Ref<SpringCollider>(sc)};
    Tick(1, 1.0f / 30.0f);
    const float x = c.bone->tip().x;
    EXPECT_NEAR(Vector3::Distance(c.bone->tip(), Vector3::zero()), 1.0f, 1e-4f);  // length kept after the push
    engine::Object::DestroyImmediate(c.root);
    engine::Object::DestroyImmediate(blocker);
    return x;
  };
  EXPECT_LT(push(-1), -0.2f);                 // pushed away from the sphere (radii 0.05 + 0.3)
  EXPECT_NEAR(push(~(1 << 5)), 0.0f, 1e-3f);  // layer 5 ignored

  Chain c = MakeChain();
  Tick(1, 0.0f);   // no time step: skipped
  Tick(1, 1.0f);   // a one-second hitch
  Tick(3, 1.0f / 30.0f);
  const Vector3 p = c.tip->transform()->position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  const engine::Quaternion q = c.bone->transform()->rotation();
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.w));
}

TEST_F(ControllerAndSpringsTest, TestAnimatorTogglesFromTheButton) {
  auto* camGo = engine::GameObject::Create("Main Camera");
  camGo->set_tag("MainCamera");
  camGo->transform()->set_position({0, 0, -10});
  camGo->AddComponent<engine::Camera>();
  auto* model = engine::GameObject::Create("Model");
  model->SetActive(false);
  auto* animator = model->AddComponent<engine::Animator>();
  animator->set_runtimeAnimatorController(Controller());
  auto* test = model->AddComponent<TestAnimator>();
  model->SetActive(true);
  EXPECT_NEAR(Vector3::Distance(camGo->transform()->position(), Vector3::zero()), 2.0f, 1e-4f);
  EXPECT_EQ(test->curState(), "stand");

  auto* ui = engine::GameObject::Create("UI");
  auto* btn = ui->AddComponent<engine::ui::Button>();
  auto* testUi = ui->AddComponent<TestAnimatorUI>();
  testUi->btnPlay = engine::Ref<engine::ui::Button>(btn);
  Tick();
  btn->onClick().Invoke();
  EXPECT_EQ(test->curState(), "open");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "open");
  btn->onClick().Invoke();
  EXPECT_EQ(test->curState(), "stand");
  engine::Object::DestroyImmediate(model);
  btn->onClick().Invoke();  // the listener is inert once the component is gone
  SUCCEED();
}
