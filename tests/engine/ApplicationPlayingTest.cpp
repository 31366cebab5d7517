// Application::isPlaying: true for the player, false only when configured so (an editor at rest).
#include <gtest/gtest.h>

#include "engine/storage/Application.h"
#include "support/EngineFixture.h"

namespace {

class ApplicationPlayingTest : public testsupport::EngineTest {};

TEST_F(ApplicationPlayingTest, PlayingUnlessConfiguredOtherwise) {
  EXPECT_TRUE(engine::Application::isPlaying());
  const engine::Application::Settings saved = engine::Application::Current();
  engine::Application::Settings s = saved;
  s.isPlaying = false;
  engine::Application::Configure(s);
  EXPECT_FALSE(engine::Application::isPlaying());
  engine::Application::Configure(saved);
  EXPECT_TRUE(engine::Application::isPlaying());
}

}  // namespace
