/*
 * Drives PlayableDirector components with fixed frame steps and compares their time and state
 * after each stretch. A director gets its length from its timeline asset, moves only while
 * playing, and at the end does what its wrap mode says: stop, hold or loop. The first test walks
 * one director through play, pause, resume and stop by hand; the second lets directors start on
 * their own. Paused is also the state of a director that was stopped or has not started.
 */
#include <gtest/gtest.h>

#include "engine/anim/PlayableDirector.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using DirectorTest = testsupport::EngineTest;

TEST_F(DirectorTest, TimeAdvancesOnTicksAndStopsAtTheEnd) {
  auto* go = GameObject::Create("cutscene");
  auto* d = go->AddComponent<PlayableDirector>();
  d->set_playOnAwake(false);
  EXPECT_EQ(d->duration(), 0.0);
  d->set_playableAsset(TimelineAsset::Create("intro", 1.0));
  EXPECT_EQ(d->duration(), 1.0);
  // Having an asset isn't enough: with playOnAwake off, three frames leave the time at 0.
  Tick(3, 0.1f);
  EXPECT_EQ(d->state(), PlayState::Paused);
  EXPECT_EQ(d->time(), 0.0);

  d->Play();
  Tick(4, 0.1f);
  EXPECT_EQ(d->state(), PlayState::Playing);
  EXPECT_NEAR(d->time(), 0.4, 1e-5);
  d->Pause();
  Tick(4, 0.1f);
  EXPECT_NEAR(d->time(), 0.4, 1e-5);
  d->Play();  // resumes
  Tick(2, 0.1f);
  EXPECT_NEAR(d->time(), 0.6, 1e-5);
  d->Stop();
  EXPECT_EQ(d->state(), PlayState::Paused);
  EXPECT_EQ(d->time(), 0.0);

  d->set_initialTime(0.7);
  d->Play();  // after a stop: from the initial time
  EXPECT_NEAR(d->time(), 0.7, 1e-9);
  Tick(4, 0.1f);  // passes the end: the default wrap mode stops
  EXPECT_EQ(d->state(), PlayState::Paused);
  // From 0.7 the end at 1.0 is about three frames away; stopping there puts the time back to the
  // initial time, not to 0 or 1.0.
  EXPECT_NEAR(d->time(), 0.7, 1e-9);
  // The resume counts as a play, so there are three. Stops are the one by hand and the one at the
  // end; Pause adds none.
  EXPECT_EQ(d->playCount(), 3);
  EXPECT_EQ(d->stopCount(), 2);
  EXPECT_EQ(d->ToString(), "cutscene (engine.PlayableDirector)");
}

TEST_F(DirectorTest, HoldLoopAndPlayOnAwake) {
  auto* hold = GameObject::Create("hold")->AddComponent<PlayableDirector>();
  hold->set_playableAsset(TimelineAsset::Create("a", 0.5));
  hold->set_extrapolationMode(DirectorWrapMode::Hold);
  auto* loop = GameObject::Create("loop")->AddComponent<PlayableDirector>();
  loop->set_playableAsset(TimelineAsset::Create("b", 0.5));
  loop->set_extrapolationMode(DirectorWrapMode::Loop);
  auto* empty = GameObject::Create("empty")->AddComponent<PlayableDirector>();
  // Seven frames make 0.7 s against a length of 0.5: Hold stays at 0.5 and keeps playing, Loop
  // wraps to 0.7 - 0.5 = 0.2.
  Tick(7, 0.1f);  // both start on their own at the first frame
  EXPECT_EQ(hold->state(), PlayState::Playing);
  EXPECT_NEAR(hold->time(), 0.5, 1e-6);
  EXPECT_EQ(loop->state(), PlayState::Playing);
  EXPECT_NEAR(loop->time(), 0.2, 1e-5);
  EXPECT_EQ(empty->playCount(), 0);  // nothing to play
  empty->Play();
  Tick();
  EXPECT_EQ(empty->state(), PlayState::Paused);  // a zero duration ends at once
}

}  // namespace
