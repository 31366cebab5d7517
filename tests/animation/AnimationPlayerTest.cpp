#include <gtest/gtest.h>

#include "animation/AnimationPlayer.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {
using AnimationPlayerTest = testsupport::EngineTest;
}

TEST_F(AnimationPlayerTest, BoundsOfTheClipNowPlayingOrTheDefault) {
  auto* player = engine::GameObject::Create("Knight")->AddComponent<AnimationPlayer>();
  player->set_defaultBounds(engine::Bounds({0, 1, 0}, {1, 2, 1}));
  EXPECT_EQ(player->GetBounds().size(), engine::Vector3(1, 2, 1));
  EXPECT_TRUE(log_->Contains(" AnimationBoundsManifest 为空!"));

  auto manifest = std::make_shared<AnimationBoundsManifest>();
  manifest->bounds["Run"] = engine::Bounds({0, 1.5f, 0}, {2, 3, 4});
  player->SetBoundsManifest(manifest);
  EXPECT_EQ(player->GetBounds().size(), engine::Vector3(1, 2, 1));
  EXPECT_TRUE(log_->Contains("mCurrentAnimationMetadata 为空!"));

  player->SetCurrentAnimation(AnimationMetadata{"Idle"});
  EXPECT_EQ(player->GetBounds().size(), engine::Vector3(1, 2, 1));
  EXPECT_EQ(log_->Count(engine::LogType::Error, "Knight 动画 : Idle 边界信息未找到!"), 1) << log_->Dump();

  log_->Clear();
  player->SetCurrentAnimation(AnimationMetadata{"Run"});
  EXPECT_EQ(player->GetBounds().size(), engine::Vector3(2, 3, 4));
  EXPECT_EQ(player->GetBounds().center, engine::Vector3(0, 1.5f, 0));
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0);
}
