#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using AnimTest = testsupport::EngineTest;

TEST_F(AnimTest, AnimatorPlaysTheDefaultStateThenTheOneAskedFor) {
  auto* idle = AnimationClip::Create("idle", 2.0f, true);
  auto* attack = AnimationClip::Create("attack_01", 0.5f);
  auto* ctrl = RuntimeAnimatorController::Create("hero");
  ctrl->AddState("Idle", idle);
  ctrl->AddState("Attack", attack, 2.0f);
  ctrl->AddState("IdleAgain", idle);

  auto* go = GameObject::Create("hero");
  auto* animator = go->AddComponent<Animator>();
  EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(0).empty());  // no controller yet
  EXPECT_EQ(animator->layerCount(), 0);
  animator->set_runtimeAnimatorController(ctrl);
  ASSERT_EQ(animator->GetCurrentAnimatorClipInfo(0).size(), 1u);
  EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip.get(), idle);
  EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(1).empty());  // one layer only

  Tick(10, 0.1f);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
  EXPECT_TRUE(info.loop);

  EXPECT_FALSE(animator->Play("Run"));
  EXPECT_FALSE(animator->Play("Attack", 1));
  ASSERT_TRUE(animator->Play("Attack"));
  EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip->name(), "attack_01");
  animator->set_speed(0.5f);  // times the state's speed of 2
  Tick(2, 0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);

  // The controller's clips in state order, duplicates kept.
  const std::vector<AnimationClip*> clips = ctrl->animationClips();
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_FLOAT_EQ(clips[1]->length(), 0.5f);
  EXPECT_EQ(clips[2], idle);
  Object::DestroyImmediate(attack);
  EXPECT_EQ(ctrl->animationClips().size(), 2u);
  EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(0).empty());  // its clip is gone
  EXPECT_EQ(AnimationClip::Create("bad", -3.0f)->length(), 0.0f);
}

TEST_F(AnimTest, LegacyAnimationClipsByName) {
  auto* walk = AnimationClip::Create("walk", 1.0f);
  auto* go = GameObject::Create("legacy");
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(walk, "walk");
  anim->AddClip(AnimationClip::Create("jump", 0.25f), "jump");
  anim->AddClip(nullptr, "none");
  EXPECT_EQ(anim->GetClipCount(), 2);
  EXPECT_EQ(anim->GetClip("walk"), walk);
  EXPECT_EQ(anim->GetClip("none"), nullptr);
  ASSERT_NE((*anim)["jump"], nullptr);
  EXPECT_FLOAT_EQ((*anim)["jump"]->length(), 0.25f);

  anim->set_clip(walk);
  Tick();  // plays the default clip on start
  EXPECT_TRUE(anim->IsPlaying("walk"));
  Tick(12, 0.1f);  // past its end: it does not loop
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_TRUE(anim->Play("jump"));
  EXPECT_FALSE(anim->Play("fly"));
  EXPECT_TRUE(anim->IsPlaying("jump"));
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
  anim->RemoveClip("jump");
  EXPECT_EQ(anim->GetClip("jump"), nullptr);
}

}  // namespace
